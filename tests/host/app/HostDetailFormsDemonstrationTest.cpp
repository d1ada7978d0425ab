// The element, drum key and arpeggio detail windows as a user meets them in
// the host, played against the embedded simulated device: element 3's detail
// window opened from its element window, each of its pages looked at, its
// level set to 100 and its wave chosen from the wave list; on a drum voice of
// the drum user bank, the drum key detail window opened on C 1 from the drum
// key window, each of its pages looked at, its level set to 100, then
// following C#1 as it is played; the drum arpeggio window's hold switched on.
#include "addons/shared/keyboard/CKeyboard.h"
#include "tests/host/app/HostDemonstration.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CTextSlider.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace demo;

const QByteArray kElement3Level100 = QByteArray::fromHex("F07D104B41022064F7");
const QByteArray kElement3WavePrefix = QByteArray::fromHex("F07D104B410203");
const QByteArray kKey12Level100 = QByteArray::fromHex("F07D104B470C2064F7");
const QByteArray kDrumHoldOn = QByteArray::fromHex("F07D104B46701601F7");
constexpr DeviceAddress kElement3Level{0x41, 0x02, 0x20};
// The drum key level in the memory interface: element and parameter, the key its channel.
constexpr short kDrumKeyAmplitude = 0x47;
constexpr short kDrumKeyLevel = 0x20;
constexpr int kC1 = 36;
constexpr int kCSharp1 = 37;
constexpr int kKeyOfNote = 24;

// The first shown widget of the class, or null past the deadline.
QWidget* shownOfClass(const char* className)
{
    QWidget* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (widget->inherits(className) && widget->isVisible())
                    return (found = widget) != nullptr;
            return false;
        },
        kDeadline);
    return shown ? found : nullptr;
}

// Every parameter-name label the window shows carries its parameter's name
// in words, never the placeholder or the parameter's symbol.
void expectParametersNamed(QWidget& window)
{
    static const QRegularExpression symbol(QStringLiteral("^k[A-Z][A-Za-z0-9]*$"));
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible()) {
            EXPECT_NE(label->text(), QStringLiteral("StaticText")) << label->objectName().toStdString();
            EXPECT_FALSE(symbol.match(label->text()).hasMatch())
                << label->objectName().toStdString() << " " << label->text().toStdString();
        }
}

// Each page of the window's tabs in turn: its names in words, its captions
// whole, every tab whole in the bar, and a picture of it.
void walkPages(QWidget& window, const char* shotName)
{
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget2"));
    ASSERT_NE(tabs, nullptr);
    const QTabBar* bar = tabs->tabBar();
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_LE(bar->tabRect(tabs->count() - 1).right(), bar->rect().right());
        EXPECT_LE(bar->tabRect(page).right(), bar->rect().right());
        expectParametersNamed(window);
        expectCaptionsWhole(window);
        saveShots(window, (QByteArray(shotName) + "-page" + QByteArray::number(page + 1)).constData());
    }
    tabs->setCurrentIndex(0);
}

class HostDetailFormsDemonstration : public HostDemonstration {
protected:
    bool acceptedSoon(const QByteArray& edit) const
    {
        return QTest::qWaitFor([&] { return accepted(edit); }, kDeadline) && idle();
    }

    bool exposed(QWidget* window) const { return window && QTest::qWaitForWindowExposed(window->window()) && idle(); }

    // Plays the note on the drum key window's keyboard, making its key current.
    void play(QWidget& drumKey, int note)
    {
        QWidget* keyboard = nullptr;
        for (QWidget* child : drumKey.findChildren<QWidget*>())
            keyboard = child->inherits("CKeyboard") ? child : keyboard;
        ASSERT_NE(keyboard, nullptr);
        // The first rectangle: a white key's lower part, or the black key.
        QRect first, second;
        bool black = false;
        ASSERT_TRUE(CKeyboard::GetKeyRectangles(note, first, second, black));
        QTest::mouseClick(keyboard, Qt::LeftButton, {}, first.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return document->getCurrDrumKeyChannel() == note - kKeyOfNote; }, kDeadline));
        ASSERT_TRUE(idle());
    }
};

TEST_F(HostDetailFormsDemonstration, TheDetailWindowsFollowTheirElementAndKeyAndEditTheDevice)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";

    // 1. Element 3's window, then its detail button: "Element 3 Detail".
    ASSERT_TRUE(click("butt_normal_elt_3", "COnOffButton"));
    QWidget* element = shownOfClass("NormalElement");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(exposed(element));
    auto* detailButton = child<QWidget>(*element, "detailButton");
    ASSERT_NE(detailButton, nullptr);
    QTest::mouseClick(detailButton, Qt::LeftButton, {}, detailButton->rect().center());
    QWidget* detail = shownOfClass("ELDetail");
    ASSERT_TRUE(exposed(detail));
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Element 3 Detail"));
    auto* wave = child<CHotspotLabel>(*detail, "cWaveLabel453");
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->text().isEmpty());
    walkPages(*detail, "detailforms-element3");

    // 2. The level box at 100.
    auto* level = child<CTextSlider>(*detail, "cTextSlider466");
    ASSERT_NE(level, nullptr);
    turnTo(*level, 100);
    ASSERT_TRUE(acceptedSoon(kElement3Level100));
    EXPECT_TRUE(deviceByteSoon(kElement3Level, 0x64));

    // 3. The wave label opens the wave list; the next wave is chosen and confirmed.
    const QString before = wave->text();
    const int logged = device->messageLog().size();
    QString chosen;
    ASSERT_TRUE(answer(
        "WaveSelectDialog",
        "WaveSelectDialog",
        [&] { QTest::mouseClick(wave, Qt::LeftButton, {}, wave->rect().center()); },
        [&](QWidget& dialog) {
            auto* list = child<QListWidget>(dialog, "WaveListBox");
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), list->currentRow() + 1);
            QListWidgetItem* next = list->item(list->currentRow() + 1);
            chosen = next->text().section(QLatin1Char(':'), 1);
            list->setCurrentItem(next);
            saveShots(dialog, "detailforms-wave-list");
            auto* ok = child<QPushButton>(dialog, "OKButton");
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        }));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return wave->text().contains(chosen); }, kDeadline))
        << wave->text().toStdString() << " after " << before.toStdString();
    bool waveEdited = false;
    for (const QByteArray& edit : editsSince(logged))
        waveEdited = waveEdited || edit.startsWith(kElement3WavePrefix);
    EXPECT_TRUE(waveEdited) << "no change of element 3's wave number reached the device";
    saveShots(*detail, "detailforms-element3-wave");

    // 4. A drum voice of the drum user bank; C 1 played on the drum key
    // window, its detail button opens the drum key detail window.
    loadFirstVoiceOf("Drum User", kDrumPage);
    ASSERT_TRUE(click("cOnOffButtonKeyDrum", "COnOffButton"));
    QWidget* drumKey = shownOfClass("DrumKey");
    ASSERT_TRUE(exposed(drumKey));
    play(*drumKey, kC1);
    ASSERT_TRUE(click("cOnOffButtonDrumKeyDetail", "COnOffButton"));
    QWidget* keyDetail = shownOfClass("DrumKeyDetail");
    ASSERT_TRUE(exposed(keyDetail));
    auto* keyLevel = child<CTextSlider>(*keyDetail, "cTextSlider2266");
    ASSERT_NE(keyLevel, nullptr);
    turnTo(*keyLevel, 100);
    ASSERT_TRUE(acceptedSoon(kKey12Level100));
    walkPages(*keyDetail, "detailforms-drumkey-c1");

    // 5. C#1 played: the window follows key 13.
    play(*drumKey, kCSharp1);
    const int key13Level =
        api->MAPI_getIndParam(kDrumKeyAmplitude, kDrumKeyLevel, kCSharp1 - kKeyOfNote, false, nullptr);
    ASSERT_GE(key13Level, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyLevel->value() == key13Level; }, kDeadline))
        << "the level box shows " << keyLevel->value() << ", key 13's level is " << key13Level;
    saveShots(*keyDetail, "detailforms-drumkey-csharp1");

    // 6. The drum arpeggio window from the voice edit window; hold on.
    ASSERT_TRUE(click("cOnOffButtonArpDetailDrum", "COnOffButton"));
    QWidget* arpeggio = shownOfClass("Arpeggio");
    ASSERT_TRUE(exposed(arpeggio));
    auto* hold = child<CTextSlider>(*arpeggio, "cTextSlider2395");
    ASSERT_NE(hold, nullptr);
    turnTo(*hold, 0);
    turnTo(*hold, 1);
    ASSERT_TRUE(acceptedSoon(kDrumHoldOn));
    expectCaptionsWhole(*arpeggio);
    saveShots(*arpeggio, "detailforms-drum-arpeggio-hold");

    // 7. Nothing the windows sent was refused.
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
