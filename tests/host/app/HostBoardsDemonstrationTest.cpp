// The plug-in boards' native-parameter windows and the plug-in element
// window as a user meets them in the host, played against the embedded
// simulated device: on a plug-in voice with the XQR715-QH board, the
// native-parameter button opens the board's window and its unison switch is
// switched on; choosing the XQR715-ZB board swaps the open window for the
// ZB one, whose two-byte Note Select 1 the device takes; the plug-in detail
// button opens the plug-in element window, whose LFO speed is set to 100;
// with the board window closed, choosing a board again opens none. The
// native-parameter button is lit while its window shows, whichever way the
// window goes.
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/RecordingDialogs.h"
#include "widgets/CFader.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <gtest/gtest.h>

namespace {

using namespace demo;

const QByteArray kUnisonOn = QByteArray::fromHex("F07D104B4C200001F7");
const QByteArray kLFOSpeed100 = QByteArray::fromHex("F07D104B4C100664F7");
constexpr DeviceAddress kUnisonSwitch{0x4C, 0x20, 0x00};
constexpr DeviceAddress kLFOSpeed{0x4C, 0x10, 0x06};
// ZB's Note Select 1 takes two bytes, 7-bit groups, highest first.
constexpr DeviceAddress kNoteSelectHigh{0x4C, 0x20, 0x00};
constexpr DeviceAddress kNoteSelectLow{0x4C, 0x20, 0x01};

const char* const kBoardPopup = "cPluginBoardName";
const QString kQH = QStringLiteral("XQR715-QH");
const QString kZB = QStringLiteral("XQR715-ZB");
// The frame names a board window after its board.
const char* const kQHWindow = "XQR715-QH Native Parameter";
const char* const kZBWindow = "XQR715-ZB Native Parameter";
constexpr int kNarrowBoardWidth = 487;
constexpr int kWideBoardWidth = 647;

// Clicks a fader at one end of its track: the far right end is its maximum.
void clickEnd(CFader& fader, bool right)
{
    const QPoint end(right ? fader.width() - 1 : 0, fader.height() / 2);
    QTest::mouseClick(&fader, Qt::LeftButton, {}, end);
}

// Every value box the window shows carries its parameter's value text.
void expectValuesShown(QWidget& window)
{
    for (const CTextSlider* box : window.findChildren<CTextSlider*>())
        if (box->isVisible()) {
            EXPECT_FALSE(box->displayText().isEmpty()) << box->objectName().toStdString();
        }
}

class HostBoardsDemonstration : public HostDemonstration {
protected:
    bool acceptedSoon(const QByteArray& edit) const
    {
        return QTest::qWaitFor([&] { return accepted(edit); }, kDeadline) && idle();
    }

    // The editor window shown and exposed, found by its name and its form's class.
    QWidget* shownWindow(const char* name, const char* formClass) const
    {
        QWidget* window = shown<QWidget>(name, formClass);
        return window && QTest::qWaitForWindowExposed(window->window()) && idle() ? window : nullptr;
    }

    // The byte the device holds at the address in the edit buffer of the
    // kind whose blocks hold it, whichever kind it plays now.
    int editBufferByte(const DeviceAddress& address) const
    {
        const DeviceKind* kind = device->map().kindOf(address);
        const auto [block, param] = kind ? kind->paramAt(address) : std::pair<const DeviceBlock*, const DeviceParam*>{};
        const QByteArray buffer = kind ? device->editBuffer(kind->templateNumber) : QByteArray();
        const int offset = block && param ? block->offset + param->offset : -1;
        return offset >= 0 && offset < buffer.size() ? static_cast<unsigned char>(buffer[offset]) : -1;
    }

    bool editBufferByteSoon(const DeviceAddress& address, int value) const
    {
        return QTest::qWaitFor([&] { return editBufferByte(address) == value; }, kDeadline) && idle();
    }

    CPopup* boardPopup() const { return child<CPopup>(*voiceEdit, kBoardPopup); }
    COnOffButton* nativeButton() const { return child<COnOffButton>(*voiceEdit, "cOnOffButtonNativeParamPlugin"); }

    // The button's lamp as the window's showing has left it.
    bool lampSoon(bool lit) const
    {
        return QTest::qWaitFor([&] { return nativeButton()->isOn() == lit; }, kDeadline);
    }

    // Chooses the board from the board popup's grid, shot first when named.
    void chooseBoard(const QString& board, const char* shot = nullptr)
    {
        ASSERT_TRUE(click(kBoardPopup, "CPopup"));
        QWidget* grid = shown<QWidget>((QByteArray(kBoardPopup) + "Grid").constData(), "QFrame");
        ASSERT_NE(grid, nullptr);
        if (shot)
            saveShots(*grid, shot);
        ASSERT_TRUE(clickItem(*grid, board)) << "no board " << board.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boardPopup()->currentText() == board; }, kDeadline));
        ASSERT_TRUE(idle());
    }

    // A shown window of any board.
    bool anyBoardWindowShown() const
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->inherits("BoardForm") && widget->isVisible() && !widget->inherits("PluginElementDetail"))
                return true;
        return false;
    }
};

TEST_F(HostBoardsDemonstration, TheBoardWindowsFollowTheBoardAndEditTheDevice)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);

    // 1. A plug-in voice on its page, its board set to XQR715-QH.
    loadFirstVoiceOf("Plugin User", kPluginPage);
    CPopup* board = boardPopup();
    ASSERT_NE(board, nullptr);
    if (board->currentText() != kQH)
        chooseBoard(kQH);
    EXPECT_FALSE(anyBoardWindowShown()) << "a board change opened a window although none was showing";
    saveShots(*voiceEdit, "boards-plugin-page");

    // 2. The native-parameter button opens the QH window on its first page.
    ASSERT_TRUE(click("cOnOffButtonNativeParamPlugin", "COnOffButton"));
    QPointer<QWidget> qh = shownWindow(kQHWindow, "XQR715QH");
    ASSERT_NE(qh, nullptr);
    EXPECT_EQ(qh->windowTitle(), QStringLiteral("XQR715-QH Native Parameter"));
    EXPECT_EQ(qh->width(), kNarrowBoardWidth);
    EXPECT_TRUE(document->NP_anyPluginNativeParamsDialogsOpen());
    expectValuesShown(*qh);
    expectCaptionsWhole(*qh);
    saveShots(*qh, "boards-qh");

    // 3. The unison switch on, by a click at the right end of its fader.
    auto* unisonBox = child<CTextSlider>(*qh, "cTextSlider0");
    auto* unison = child<CFader>(*qh, "cFader1");
    ASSERT_NE(unisonBox, nullptr);
    ASSERT_NE(unison, nullptr);
    if (unison->value() == unison->maxValue()) {
        clickEnd(*unison, false);
        ASSERT_TRUE(editBufferByteSoon(kUnisonSwitch, 0x00));
    }
    clickEnd(*unison, true);
    ASSERT_TRUE(acceptedSoon(kUnisonOn));
    EXPECT_TRUE(editBufferByteSoon(kUnisonSwitch, 0x01)) << editBufferByte(kUnisonSwitch);
    EXPECT_EQ(unisonBox->value(), 1);
    saveShots(*qh, "boards-qh-unison-on");

    // 4. The ZB board: the QH window closes and the wide ZB window opens.
    chooseBoard(kZB, "boards-board-list");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !qh || !qh->isVisible(); }, kDeadline)) << "the QH window stayed open";
    QPointer<QWidget> zb = shownWindow(kZBWindow, "XQR715ZB");
    ASSERT_NE(zb, nullptr);
    EXPECT_EQ(zb->width(), kWideBoardWidth);
    expectValuesShown(*zb);
    expectCaptionsWhole(*zb);
    saveShots(*zb, "boards-zb");

    // Note Select 1 a step on: the device takes both bytes.
    auto* noteSelect = child<CTextSlider>(*zb, "cTextSlider0");
    ASSERT_NE(noteSelect, nullptr);
    EXPECT_EQ(noteSelect->property("namedAddress").toString(), QStringLiteral("FEkPluginNativeZB/kPlgNtvZBNoteSel1"));
    const int note = noteSelect->value() < 255 ? noteSelect->value() + 1 : 254;
    turnTo(*noteSelect, note);
    const QByteArray noteSelected = QByteArray::fromHex("F07D104B4C2000") + QByteArray(1, char(note >> 7))
                                    + QByteArray(1, char(note & 0x7F)) + QByteArray::fromHex("F7");
    ASSERT_TRUE(acceptedSoon(noteSelected)) << noteSelected.toHex(' ').toStdString();
    EXPECT_TRUE(editBufferByteSoon(kNoteSelectHigh, note >> 7)) << editBufferByte(kNoteSelectHigh);
    EXPECT_TRUE(editBufferByteSoon(kNoteSelectLow, note & 0x7F)) << editBufferByte(kNoteSelectLow);

    // 5. The plug-in detail button opens the plug-in element window; its
    // LFO speed to 100.
    ASSERT_TRUE(click("cOnOffButtonElmDetailPlugin", "COnOffButton"));
    QWidget* element = shownWindow("Plugin Element", "PluginElementDetail");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->windowTitle(), QStringLiteral("Plugin Element Detail"));
    auto* speed = child<CTextSlider>(*element, "cTextSlider2467");
    auto* speedFader = child<CFader>(*element, "cFader2468");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(speedFader, nullptr);
    EXPECT_EQ(speed->property("namedAddress").toString(), QStringLiteral("00kPluginElement/kPlgElmLFOSpeed"));
    turnTo(*speed, 100);
    ASSERT_TRUE(acceptedSoon(kLFOSpeed100));
    EXPECT_TRUE(editBufferByteSoon(kLFOSpeed, 100)) << editBufferByte(kLFOSpeed);
    EXPECT_EQ(speedFader->value(), 100);
    auto* pageSpeed = child<CTextSlider>(*voiceEdit, "cTextSliderElmLFOSpeedPlugin");
    ASSERT_NE(pageSpeed, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageSpeed->value() == 100; }, kDeadline))
        << "the plug-in page shows LFO speed " << pageSpeed->value();
    expectValuesShown(*element);
    expectCaptionsWhole(*element);
    saveShots(*element, "boards-plugin-element");

    // 6. The ZB window closed, the QH board chosen again: no board window
    // opens, as none was showing.
    closeEditor(*zb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zb || !zb->isVisible(); }, kDeadline)) << "the ZB window stayed open";
    EXPECT_FALSE(document->NP_anyPluginNativeParamsDialogsOpen());
    chooseBoard(kQH);
    QApplication::processEvents();
    EXPECT_FALSE(anyBoardWindowShown()) << "a board change opened a window although none was showing";
    EXPECT_FALSE(document->NP_anyPluginNativeParamsDialogsOpen());

    // 7. Nothing the windows sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostBoardsDemonstration, TheNativeParameterLampFollowsItsWindow)
{
    RecordingDialogs dialogs;
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    loadFirstVoiceOf("Plugin User", kPluginPage);
    if (boardPopup()->currentText() != kZB)
        chooseBoard(kZB);
    ASSERT_NE(nativeButton(), nullptr);
    EXPECT_FALSE(nativeButton()->isOn());

    // The button opens the window and lights; its close box puts both out.
    ASSERT_TRUE(click("cOnOffButtonNativeParamPlugin", "COnOffButton"));
    QPointer<QWidget> zb = shownWindow(kZBWindow, "XQR715ZB");
    ASSERT_NE(zb, nullptr);
    EXPECT_TRUE(lampSoon(true));
    // A second click brings the open window forward and keeps the lamp lit.
    ASSERT_TRUE(click("cOnOffButtonNativeParamPlugin", "COnOffButton"));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(zb && zb->isVisible());
    EXPECT_TRUE(lampSoon(true));
    closeEditor(*zb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zb || !zb->isVisible(); }, kDeadline));
    EXPECT_TRUE(lampSoon(false)) << "the lamp stayed lit after the close box";

    // File > New, the edit not stored: the window goes, and the lamp with it.
    ASSERT_TRUE(click("cOnOffButtonNativeParamPlugin", "COnOffButton"));
    zb = shownWindow(kZBWindow, "XQR715ZB");
    ASSERT_NE(zb, nullptr);
    ASSERT_TRUE(lampSoon(true));
    saveShots(*voiceEdit, "boards-lamp-lit");
    QAction* newLibrary = menuAction(*host, QStringLiteral("&File"), QStringLiteral("&New"));
    ASSERT_NE(newLibrary, nullptr);
    dialogs.answers = {QMessageBox::No};
    newLibrary->trigger();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zb || !zb->isVisible(); }, kDeadline)) << "New left the window open";
    EXPECT_EQ(pages()->currentIndex(), kPluginPage);
    // The new library's plug-in voice has no board.
    EXPECT_FALSE(anyBoardWindowShown());
    EXPECT_TRUE(lampSoon(false)) << "the lamp stayed lit after New closed the window";
    saveShots(*voiceEdit, "boards-lamp-after-new");

    // A normal voice loaded closes the board's window: the lamp goes out.
    loadFirstVoiceOf("Plugin User", kPluginPage);
    chooseBoard(kZB);
    ASSERT_TRUE(click("cOnOffButtonNativeParamPlugin", "COnOffButton"));
    zb = shownWindow(kZBWindow, "XQR715ZB");
    ASSERT_NE(zb, nullptr);
    ASSERT_TRUE(lampSoon(true));
    loadFirstVoiceOf("Normal User", kNormalPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zb || !zb->isVisible(); }, kDeadline)) << "the load left the window open";
    EXPECT_TRUE(lampSoon(false)) << "the lamp stayed lit after a load closed the window";
}

} // namespace
