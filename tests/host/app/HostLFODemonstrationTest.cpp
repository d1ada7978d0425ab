// The LFO add-on's windows as a user meets them in the host, played against
// the embedded simulated device: the common controller-set and LFO window
// opened from the voice edit window, its envelope's fade-in corner dragged,
// an element switch pressed, a controller source chosen, compare mode
// greying the switches, then the User LFO window from its button, set to
// four steps, a pattern picked and reset; and the drum and plug-in
// controller-set windows on voices opened from the voice library, a source
// chosen in each, a depth dial turned, compare mode greying the pop-ups and
// every other bound control.
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/LibraryPages.h"
#include "tests/support/RecordingDialogs.h"
#include "widgets/CPopup.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace demo;

constexpr DeviceAddress kDelay{0x40, 0x06, 0x05};
constexpr DeviceAddress kFadeIn{0x40, 0x06, 0x06};
constexpr DeviceAddress kHold{0x40, 0x06, 0x07};
constexpr DeviceAddress kSet3Source{0x40, 0x05, 0x0A};
// Each element's controller-set switches; the press is element 2's, set 3.
constexpr DeviceAddress kCtrlBoxSw[] = {{0x41, 0x00, 0x18}, {0x41, 0x01, 0x18}, {0x41, 0x02, 0x18}, {0x41, 0x03, 0x18}};
constexpr int kSet3Bit = 1 << 2;
constexpr int kFC1 = 6;
constexpr int kTimeMax = 127;
// The envelope's left edge and how far its top lies above the middle line.
constexpr int kGraphLeft = 4;
constexpr int kGraphLevel = 20;
// How far the hold corner is dragged off the fade-in corner.
constexpr int kHoldAside = 20;
// The user LFO's wave: the total step, the slope, then the step values.
constexpr DeviceAddress kUserWave{0x40, 0x06, 0x13};
constexpr int kFourSteps = 2;
constexpr char kSawUpOnFour[] = {0x02, 0x03, 0x00, 0x2A, 0x54, 0x7F};
constexpr char kAll64OnFour[] = {0x02, 0x00, 0x40, 0x40, 0x40, 0x40};
// Drum controller set 4's source and plug-in set 2's, with the values AS2 and FC2 stand for.
constexpr DeviceAddress kDrumSet4Source{0x46, 0x05, 0x0F};
constexpr int kAS2 = 9;
constexpr DeviceAddress kPluginSet2Source{0x4C, 0x05, 0x05};
constexpr int kFC2 = 4;
// The plug-in element's aftertouch depth on pitch, and where the dial is turned to.
constexpr DeviceAddress kPluginATPitch{0x4C, 0x10, 0x0E};
constexpr int kATPitchTurnedTo = 70;
// The pop-ups of the plug-in controller-set window, which the window itself greys in compare mode.
const char* const kPluginPopups[] = {"cPullDownMenu1_1", "cPullDownMenu1_2", "cPullDownMenu1_3"};

// A press on the point, a move of the held button, a release.
void drag(QWidget& graph, QPoint from, QPoint to)
{
    sendMouse(graph, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The first child of the window of that class, and of that name when one is given.
template <class Widget = QWidget>
Widget* childOf(QWidget& window, const char* className, const char* name = nullptr)
{
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->inherits(className) && (!name || child->objectName() == QLatin1String(name)))
            return qobject_cast<Widget*>(child);
    return nullptr;
}

// Clicks a control of one window where a user clicks it: the other LFO
// windows have controls of the same names.
bool clickIn(QWidget& window, const char* name, const char* className, std::optional<QPoint> at = {})
{
    QWidget* control = childOf(window, className, name);
    if (!control || !control->isVisible())
        return false;
    QTest::mouseClick(control, Qt::LeftButton, {}, at.value_or(control->rect().center()));
    return true;
}

class HostLFODemonstration : public HostDemonstration {
protected:
    // The bytes of the parameters that follow each other from the address on.
    QByteArray deviceBytes(DeviceAddress address, int count) const
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i, ++address[2])
            bytes += char(deviceByte(address));
        return bytes;
    }

    bool deviceBytesSoon(const DeviceAddress& address, const QByteArray& expected) const
    {
        return QTest::qWaitFor([&] { return deviceBytes(address, expected.size()) == expected; }, kDeadline) && idle();
    }

    // Steps a value field to the value with clicks on its halves, the left
    // one down, the right one up, as a user does; each click is waited for.
    bool stepTo(QWidget& window, const char* field, const DeviceAddress& address, int value, int clicks)
    {
        QWidget* control = childOf(window, "CTextSlider", field);
        for (int i = 0; control && i < clicks && deviceByte(address) != value; ++i) {
            const int before = deviceByte(address);
            const QPoint half(before > value ? 2 : control->width() - 3, control->height() / 2);
            if (!clickIn(window, field, "CTextSlider", half)
                || !QTest::qWaitFor([&] { return deviceByte(address) != before; }, kDeadline))
                return false;
        }
        return deviceByteSoon(address, value);
    }

    // Turns a dial to the value with the arrow keys, after a click that gives it the focus.
    bool turnTo(QWidget& window, const char* dial, const DeviceAddress& address, int value, int keys)
    {
        if (!clickIn(window, dial, "CDial"))
            return false;
        QWidget* control = childOf(window, "CDial", dial);
        for (int i = 0; i < keys && deviceByte(address) != value; ++i) {
            const int before = deviceByte(address);
            QTest::keyClick(control, before > value ? Qt::Key_Down : Qt::Key_Up);
            if (!QTest::qWaitFor([&] { return deviceByte(address) != before; }, kDeadline))
                return false;
        }
        return deviceByteSoon(address, value);
    }

    // The library window's page of that bank brought to the front and its
    // first voice opened by a double click, which shows it on its page of
    // the voice edit window. An edited voice is left unstored.
    void openFirstVoiceFromLibrary(const char* bankName, int page)
    {
        QWidget* library = shown<QWidget>("VoiceLibrary", "VoiceLibrary");
        ASSERT_NE(library, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(library->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        host->findChild<QMdiArea*>()->setActiveSubWindow(frame);
        auto* tabs = library->findChild<QTabWidget*>(QStringLiteral("voiceBankTabWidget"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(showPage(tabs, QLatin1String(bankName))) << "no page " << bankName;
        auto* list = qobject_cast<QTreeWidget*>(tabs->currentWidget());
        ASSERT_NE(list, nullptr) << "the page is not a details list";
        dialogs.answers = {QMessageBox::No};
        doubleClickRow(list, 1);
        voiceEdit = shown<QWidget>("VoiceEdit", "VoiceEdit");
        ASSERT_NE(voiceEdit, nullptr) << "the voice edit window did not open";
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages()->currentIndex() == page; }, kDeadline))
            << bankName << " did not open on its page";
        ASSERT_TRUE(idle());
    }

    // Compare mode switched by the toolbar's button, and waited for.
    void switchCompare(bool on)
    {
        ASSERT_TRUE(click("CompareButton", "QToolButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return document->compareMode() == on; }, kDeadline));
        ASSERT_TRUE(idle());
        QApplication::processEvents();
    }

    RecordingDialogs dialogs;

    // The window of an LFO editor once it is shown and exposed, found by its form's class.
    QWidget* shownEditor(const char* formClass)
    {
        QWidget* window = shown<QWidget>(formClass, formClass);
        if (window && !QTest::qWaitForWindowExposed(window->window()))
            return nullptr;
        return window && idle() ? window : nullptr;
    }

    // Where the fade-in corner stands for the times the device holds.
    QPoint fadeInCorner(const QWidget& graph) const
    {
        const int segment = graph.width() / 4 - 2;
        const int x = kGraphLeft + deviceByte(kDelay) * segment / kTimeMax + deviceByte(kFadeIn) * segment / kTimeMax;
        return {x, graph.height() / 2 - kGraphLevel};
    }
};

TEST_F(HostLFODemonstration, TheCommonWindowEditsTheDeviceAndOpensTheUserLFOWindow)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";

    // 1. The common window from the voice edit window's controller-set button.
    ASSERT_TRUE(click("cOnOffButtonCtrlNormal", "COnOffButton"));
    QWidget* common = shownEditor("CtrlSet_ComLFO");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->size(), QSize(585, 419));
    saveShots(*common, "lfo-common");

    // 2. The fade-in corner dragged 10 pixels to the right. While the hold
    // time is 0 the hold corner lies on it and a press takes the hold corner:
    // a user first drags that one aside.
    QWidget* graph = childOf(*common, "CCommonLFO");
    ASSERT_NE(graph, nullptr);
    if (deviceByte(kHold) == 0) {
        const QPoint corner = fadeInCorner(*graph);
        drag(*graph, corner, corner + QPoint(kHoldAside, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return deviceByte(kHold) > 0; }, kDeadline) && idle())
            << "the hold corner did not move aside";
    }
    const int fadeIn = deviceByte(kFadeIn);
    ASSERT_GE(fadeIn, 0);
    const QPoint corner = fadeInCorner(*graph);
    drag(*graph, corner, corner + QPoint(10, 0));
    ASSERT_TRUE(deviceByteSoon(kFadeIn, std::min(fadeIn + 10, kTimeMax)))
        << "fade-in " << fadeIn << " became " << deviceByte(kFadeIn);
    saveShots(*common, "lfo-common-fadein");

    // 3. Element 2's switch of controller set 3: bit 2 of element 2 only.
    int switches[4];
    for (int e = 0; e < 4; ++e)
        switches[e] = deviceByte(kCtrlBoxSw[e]);
    ASSERT_TRUE(click("CSetEl2_3", "COnOffButton"));
    ASSERT_TRUE(deviceByteSoon(kCtrlBoxSw[1], switches[1] ^ kSet3Bit));
    for (int e : {0, 2, 3})
        EXPECT_EQ(deviceByte(kCtrlBoxSw[e]), switches[e]) << "element " << e + 1;

    // 4. Controller set 3's source chosen: FC1.
    ASSERT_TRUE(click("CSetFC1_3", "CRadioButton"));
    ASSERT_TRUE(deviceByteSoon(kSet3Source, kFC1));

    // 5. Compare mode greys the switches and pop-ups, not the User LFO button.
    switchCompare(true);
    QWidget* userButton = findWidget("cOnOffButton1", "COnOffButton");
    ASSERT_NE(userButton, nullptr);
    int greyed = 0;
    for (QWidget* child : common->findChildren<QWidget*>()) {
        if (!child->inherits("COnOffButton") || child == userButton)
            continue;
        EXPECT_FALSE(child->isEnabled()) << child->objectName().toStdString();
        ++greyed;
    }
    EXPECT_EQ(greyed, 36 + 17);
    EXPECT_TRUE(userButton->isEnabled());
    saveShots(*common, "lfo-compare");
    switchCompare(false);
    EXPECT_TRUE(findWidget("CSetEl2_3", "COnOffButton")->isEnabled());

    // 6. Editor 4 from the User LFO button, set to four steps; "Saw Up"
    // rises over them in straight lines.
    ASSERT_TRUE(click("cOnOffButton1", "COnOffButton"));
    QWidget* userLFO = shownEditor("userLFO");
    ASSERT_NE(userLFO, nullptr);
    EXPECT_EQ(userLFO->size(), QSize(376, 465));
    saveShots(*userLFO, "lfo-userlfo");
    ASSERT_TRUE(stepTo(*userLFO, "TotSteps", kUserWave, kFourSteps, 7));
    ASSERT_TRUE(choose("templateComboBox", QStringLiteral("Saw Up")));
    ASSERT_TRUE(deviceBytesSoon(kUserWave, QByteArray(kSawUpOnFour, sizeof kSawUpOnFour)))
        << deviceBytes(kUserWave, sizeof kSawUpOnFour).toHex(' ').toStdString();
    saveShots(*userLFO, "lfo-userlfo-sawup");

    // 7. The reset: every step 64, slope 0, and the pattern pop-up says so.
    ASSERT_TRUE(clickIn(*userLFO, "ResetButton", "COnOffButton"));
    ASSERT_TRUE(deviceBytesSoon(kUserWave, QByteArray(kAll64OnFour, sizeof kAll64OnFour)))
        << deviceBytes(kUserWave, sizeof kAll64OnFour).toHex(' ').toStdString();
    auto* pattern = childOf<CPopup>(*userLFO, "CPopup", "templateComboBox");
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->currentText(), QStringLiteral("All 64"));
    saveShots(*userLFO, "lfo-userlfo-reset");

    // 8. Nothing the windows sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostLFODemonstration, DrumAndPluginVoicesFromTheLibraryEditTheirControllerSets)
{
    // 1. A drum voice from the library's Drum User page; its controller-set
    // button opens the drum window, where AS2 becomes set 4's source.
    openFirstVoiceFromLibrary("Drum User", kDrumPage);
    ASSERT_TRUE(click("cOnOffButtonCtrlDrum", "COnOffButton"));
    QWidget* drum = shownEditor("Drum_CtrlSet");
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->size(), QSize(431, 223));
    ASSERT_TRUE(clickIn(*drum, "CSetAS2_4", "CRadioButton"));
    ASSERT_TRUE(deviceByteSoon(kDrumSet4Source, kAS2)) << deviceByte(kDrumSet4Source);
    saveShots(*drum, "lfo-drum");

    // 2. A plug-in voice from Plugin User 1 and its window: FC2 becomes set
    // 2's source, and the aftertouch-to-pitch dial is turned to 70.
    openFirstVoiceFromLibrary("Plugin User 1", kPluginPage);
    ASSERT_TRUE(click("cOnOffButtonCtrlPlugin", "COnOffButton"));
    QWidget* plugin = shownEditor("Plugin_CtrlSet");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->size(), QSize(565, 249));
    ASSERT_TRUE(clickIn(*plugin, "CSetFC2_2", "CRadioButton"));
    ASSERT_TRUE(deviceByteSoon(kPluginSet2Source, kFC2)) << deviceByte(kPluginSet2Source);
    ASSERT_TRUE(turnTo(*plugin, "cDial1_3_5_3", kPluginATPitch, kATPitchTurnedTo, 128)) << deviceByte(kPluginATPitch);
    saveShots(*plugin, "lfo-plugin");

    // 3. Compare mode: the window greys its three pop-ups, and as no
    // parameter of the compared voice may be edited, every other bound
    // control greys with its refresh from the stored voice; the button
    // groups and the hidden RB sources, bound to nothing, keep their state.
    // Leaving compare mode gives every control back.
    const auto bound = [](const QWidget* control) { return !control->property("namedAddress").toString().isEmpty(); };
    switchCompare(true);
    for (const char* popup : kPluginPopups)
        EXPECT_FALSE(childOf(*plugin, "CPopup", popup)->isEnabled()) << popup;
    for (QWidget* child : plugin->findChildren<QWidget*>())
        EXPECT_EQ(child->isEnabled(), !bound(child)) << child->objectName().toStdString();
    saveShots(*plugin, "lfo-plugin-compare");
    switchCompare(false);
    for (QWidget* child : plugin->findChildren<QWidget*>())
        EXPECT_TRUE(child->isEnabled()) << child->objectName().toStdString();

    // 4. Nothing the windows sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
