// The element and drum key editors as a user meets them in the host, played
// against the embedded simulated device: element 1's window opened from the
// voice edit window, its filter type chosen from the popup; the drum key
// window on a drum voice, a key played and chosen on its keyboard, its level
// turned with the keys, the window closed and opened again on that key.
#include "addons/shared/keyboard/CKeyboard.h"
#include "tests/host/app/HostDemonstration.h"
#include "widgets/CDial.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace demo;

const QByteArray kHpf24dEdit = QByteArray::fromHex("F07D104B43000006F7");
const QByteArray kLevel100Edit = QByteArray::fromHex("F07D104B470E2064F7");
// D 1: drum key 14.
constexpr int kD1 = 38;
constexpr int kD1Key = kD1 - 24;

class HostElementEditorsDemonstration : public HostDemonstration {
protected:
    QList<QByteArray> notesSince(int logged) const { return receivedSince(logged, false); }

    // Waits for the device to hold an accepted copy of the edit.
    bool acceptedSoon(const QByteArray& edit) const
    {
        return QTest::qWaitFor([&] { return accepted(edit); }, kDeadline) && idle();
    }
};

TEST_F(HostElementEditorsDemonstration, TheElementAndDrumKeyWindowsEditTheDevice)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";

    // Element 1's window; its filter type set to HPF24D from the popup.
    ASSERT_TRUE(click("butt_normal_elt_1", "COnOffButton"));
    // Each add-on carries its own copy of the graphs and the keyboard: they
    // are found by class name, not cast.
    QWidget* filter = shown<QWidget>("filter_edit", "CFilterEdit");
    ASSERT_NE(filter, nullptr);
    QWidget* element = filter->parentWidget();
    EXPECT_EQ(element->windowTitle(), QStringLiteral("Normal Element 1"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(element->window()));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(choose("filterTypePulldown", QStringLiteral("HPF24D")));
    ASSERT_TRUE(acceptedSoon(kHpf24dEdit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter->property("filterType").toInt() == 6; }, kDeadline))
        << "the filter graph did not take the high-pass shape";
    saveShots(*element, "elements-element1-hpf24d");

    // The drum key window on a drum voice; D 1 played and chosen.
    loadDrumVoice();
    ASSERT_TRUE(click("cOnOffButtonKeyDrum", "COnOffButton"));
    auto* label = shown<QLabel>("DrumKeyNoteLabel", "QLabel");
    ASSERT_NE(label, nullptr);
    QPointer<QWidget> drumKey = label->parentWidget();
    while (drumKey && !drumKey->inherits("DrumKey"))
        drumKey = drumKey->parentWidget();
    ASSERT_NE(drumKey, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drumKey->window()));
    ASSERT_TRUE(idle());
    QWidget* keyboard = nullptr;
    for (QWidget* child : drumKey->findChildren<QWidget*>())
        keyboard = child->inherits("CKeyboard") ? child : keyboard;
    ASSERT_NE(keyboard, nullptr);
    QRect lower, upper;
    bool black = false;
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(kD1, lower, upper, black));
    const int logged = device->messageLog().size();
    QTest::mouseClick(keyboard, Qt::LeftButton, {}, lower.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notesSince(logged).contains(QByteArray::fromHex("802664")); }, kDeadline));
    ASSERT_TRUE(idle());
    // The press first ends the key the window opened on (the keyboard's
    // repeated note-off of the marked key), then plays D 1.
    const QList<QByteArray> notes = notesSince(logged);
    ASSERT_GE(notes.size(), 2);
    EXPECT_EQ(notes.mid(notes.size() - 2),
              (QList<QByteArray>{QByteArray::fromHex("902664"), QByteArray::fromHex("802664")}));
    for (const QByteArray& before : notes.mid(0, notes.size() - 2))
        EXPECT_EQ(uint8_t(before[0]) & 0xF0, 0x80) << "only note-offs come before D 1";
    EXPECT_EQ(label->text(), QStringLiteral("D 1"));
    EXPECT_EQ(document->getCurrDrumKeyChannel(), kD1Key);
    auto* level = findWidget<CDial>("DrumKeyLevel", "CDial");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->channel, kD1Key) << "the controls do not show key 14";

    // The level turned to 100 with the arrow keys, a step at a time.
    level->setFocus();
    for (int steps = 0; level->value() != 100 && steps < 128; ++steps)
        QTest::keyClick(level, level->value() < 100 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(level->value(), 100);
    ASSERT_TRUE(acceptedSoon(kLevel100Edit));
    saveShots(*drumKey, "elements-drumkey-d1");

    // Closed and opened again: the same window, still on D 1.
    closeEditor(*drumKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drumKey || !drumKey->isVisible(); }, kDeadline));
    ASSERT_TRUE(click("cOnOffButtonKeyDrum", "COnOffButton"));
    ASSERT_NE(shown<QLabel>("DrumKeyNoteLabel", "QLabel"), nullptr);
    EXPECT_EQ(findWidget<QLabel>("DrumKeyNoteLabel", "QLabel"), label);
    EXPECT_EQ(label->text(), QStringLiteral("D 1"));
    saveShots(*drumKey, "elements-drumkey-reopened");

    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
