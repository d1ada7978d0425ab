// The LFO add-on's windows as a user meets them in the host, played against
// the embedded simulated device: the common controller-set and LFO window
// opened from the voice edit window, its envelope's fade-in corner dragged,
// an element switch pressed, a controller source chosen, compare mode
// greying the switches, then the User LFO window from its button and the
// drum and plug-in controller-set windows from the voice edit window.
#include "host/device/CDeviceMap.h"
#include "tests/host/app/HostDemonstration.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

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

// A press on the point, a move of the held button, a release.
void drag(QWidget& graph, QPoint from, QPoint to)
{
    sendMouse(graph, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The first child of the window of that class.
QWidget* childOf(QWidget& window, const char* className)
{
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->inherits(className))
            return child;
    return nullptr;
}

class HostLFODemonstration : public HostDemonstration {
protected:
    // The byte the device holds at the address in its edit buffer of the
    // voice kind it plays now.
    int deviceByte(const DeviceAddress& address) const
    {
        const int kind = device->currentKind();
        const DeviceKind* layout = device->map().kind(kind);
        if (!layout)
            return -1;
        const auto [block, param] = layout->paramAt(address);
        const QByteArray buffer = device->editBuffer(kind);
        const int offset = block && param ? block->offset + param->offset : -1;
        return offset >= 0 && offset < buffer.size() ? static_cast<unsigned char>(buffer[offset]) : -1;
    }

    bool deviceByteSoon(const DeviceAddress& address, int value) const
    {
        return QTest::qWaitFor([&] { return deviceByte(address) == value; }, kDeadline) && idle();
    }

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

TEST_F(HostLFODemonstration, TheCommonWindowEditsTheDeviceAndOpensTheOtherLFOWindows)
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
    ASSERT_TRUE(click("CompareButton", "QToolButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->compareMode(); }, kDeadline));
    ASSERT_TRUE(idle());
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
    ASSERT_TRUE(click("CompareButton", "QToolButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->compareMode(); }, kDeadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget("CSetEl2_3", "COnOffButton")->isEnabled(); }, kDeadline));
    ASSERT_TRUE(idle());

    // 6. Editor 4 from the User LFO button; editors 2 and 3 from the voice
    // edit window on a drum and a plug-in voice.
    ASSERT_TRUE(click("cOnOffButton1", "COnOffButton"));
    QWidget* userLFO = shownEditor("userLFO");
    ASSERT_NE(userLFO, nullptr);
    EXPECT_EQ(userLFO->size(), QSize(376, 465));
    saveShots(*userLFO, "lfo-userlfo");

    loadDrumVoice();
    ASSERT_TRUE(click("cOnOffButtonCtrlDrum", "COnOffButton"));
    QWidget* drum = shownEditor("Drum_CtrlSet");
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->size(), QSize(431, 223));
    saveShots(*drum, "lfo-drum");

    loadPluginVoice();
    ASSERT_TRUE(click("cOnOffButtonCtrlPlugin", "COnOffButton"));
    QWidget* plugin = shownEditor("Plugin_CtrlSet");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->size(), QSize(565, 249));
    saveShots(*plugin, "lfo-plugin");

    // 7. Nothing the window sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
