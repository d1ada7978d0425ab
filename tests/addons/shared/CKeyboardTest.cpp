/*
 * Checks how the drawn piano keyboard turns mouse positions into notes and which key it shows as
 * selected. The fixture shows a keyboard, sends it mouse events and writes both its signals into
 * one list, so that a test compares the whole sequence in order. The key geometry is tested by
 * itself, and the fixture uses the same geometry to aim at a key and to look for its colour in a
 * grabbed picture.
 */
#include "addons/shared/keyboard/CKeyboard.h"

#include "addons/shared/images/CatalogueCollection.h"
#include "utilities/ImageRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A keyboard shown on screen that records its signals as "on 60" / "off 60".
class KeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(
            &keyboard, &CKeyboard::keyOn, [this](int note) { heard << QStringLiteral("on %1").arg(note); });
        QObject::connect(
            &keyboard, &CKeyboard::keyOff, [this](int note) { heard << QStringLiteral("off %1").arg(note); });
        keyboard.show();
    }

    // A move has no button of its own, only those held; a release names the button that went up
    // and no longer counts it as held. The helpers below follow this.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, keyboard.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&keyboard, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    // A point inside the lower part of a white key or inside a black key.
    static QPoint on(int note)
    {
        QRect first;
        QRect second;
        bool black = false;
        CKeyboard::GetKeyRectangles(note, first, second, black);
        return first.center();
    }

    void restrictTo(int low, int high)
    {
        keyboard.restricted = 1;
        keyboard.lowNote = low;
        keyboard.highNote = high;
    }

    // Notes drawn selected: cyan at the centre of their first area.
    QList<int> drawnNotes()
    {
        const QImage picture = keyboard.grab().toImage();
        QList<int> drawn;
        for (int note = CKeyboard::kFirstNote; note <= CKeyboard::kLastNote; ++note) {
            // The grabbed picture is in device pixels, so the logical point is scaled.
            const QPoint at = on(note) * picture.devicePixelRatio();
            if (picture.pixelColor(at) == QColor(0, 255, 255))
                drawn << note;
        }
        return drawn;
    }

    CKeyboard keyboard{nullptr, "talvo_keybd.png", "keyboard"};
    QStringList heard;
};

} // namespace

TEST_F(KeyboardTest, HasItsFixedSizeAndName)
{
    // 46 pixels of height are asked for and 33 remain. The width is 52 white keys of 10 pixels
    // each.
    keyboard.setGeometry(8, 375, 520, 46);
    EXPECT_EQ(keyboard.size(), QSize(520, 33));
    EXPECT_EQ(keyboard.objectName(), QStringLiteral("keyboard"));
}

TEST(CKeyboard, HitTestFollowsTheKeyGeometry)
{
    struct Case {
        int x;
        int y;
        int note; // -1: no key
    };
    // Keys start at y 2 and end at y 33. Down to y 21 the black keys share the row: at y 10, x 25
    // is still note 24 and x 26 is note 25, whereas lower down a white key has its full 10 pixels.
    const Case cases[] = {
        {0, 25, 21},
        {5, 10, 21},
        {8, 10, 22},
        {9, 33, 21},
        {10, 33, 23},
        {25, 10, 24},
        {26, 10, 25},
        {519, 25, 108},
        {519, 2, 108},
        {232, 10, 60},
        {238, 10, 61},
        {244, 10, 62},
        {100, 0, -1},
        {100, 1, -1},
        {100, 34, -1},
        {520, 25, -1},
        {-1, 25, -1},
        {600, 10, -1},
    };
    for (const Case& c : cases) {
        int note = -1;
        const bool hit = CKeyboard::GetKeyFromPos(c.x, c.y, note);
        EXPECT_EQ(hit ? note : -1, c.note) << "at " << c.x << ", " << c.y;
    }
}

TEST(CKeyboard, KeyRectanglesFollowTheKeyTable)
{
    QRect first;
    QRect second;
    bool black = true;
    EXPECT_FALSE(CKeyboard::GetKeyRectangles(20, first, second, black));
    EXPECT_FALSE(CKeyboard::GetKeyRectangles(109, first, second, black));
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(61, first, second, black));
    EXPECT_TRUE(black);
    EXPECT_EQ(first, QRect(QPoint(235, 2), QPoint(241, 21)));
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(21, first, second, black));
    EXPECT_FALSE(black);
    // The corners are inclusive. A white key's first area is its full width below the black keys,
    // its second the part beside them; note 108 has no black neighbour and keeps 10 pixels there
    // too.
    EXPECT_EQ(first, QRect(QPoint(0, 22), QPoint(9, 33)));
    EXPECT_EQ(second, QRect(QPoint(0, 2), QPoint(6, 21)));
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(108, first, second, black));
    EXPECT_EQ(second, QRect(QPoint(510, 2), QPoint(519, 21)));
}

TEST(CKeyboard, NoteNames)
{
    // Names start at note 24. The octave is the note divided by 12, less 2: 60 / 12 - 2 = 3.
    const std::pair<int, const char*> cases[] = {{23, ""}, {24, "C 0"}, {60, "C 3"}, {61, "C# 3"}, {108, "C 7"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(CKeyboard::NoteName(note), QString::fromLatin1(name)) << note;
}

TEST_F(KeyboardTest, PressAndReleaseSoundOneNote)
{
    press({0, 25});
    release({0, 25});
    EXPECT_EQ(heard, QStringList({"on 21", "off 21"}));
}

TEST_F(KeyboardTest, DraggingWithTheLeftButtonMovesTheNote)
{
    press({232, 10});
    move({238, 10});
    move({244, 10});
    EXPECT_EQ(heard, QStringList({"on 60", "off 60", "on 61", "off 61", "on 62"}));
    // Leaving the keys ends the note, and coming back with the button still held starts one.
    move({244, 40});
    move({232, 10});
    release({232, 10});
    EXPECT_EQ(heard.mid(5), QStringList({"off 62", "on 60", "off 60"}));
}

TEST_F(KeyboardTest, MovesWithAnotherButtonEmitNothing)
{
    press({232, 10}, Qt::RightButton);
    move({238, 10}, Qt::RightButton);
    move({244, 10}, Qt::RightButton);
    EXPECT_EQ(heard, QStringList({"on 60"}));
    // Released over note 62, but the note that ends is 60, the one that was sounding.
    release({244, 10}, Qt::RightButton);
    EXPECT_EQ(heard, QStringList({"on 60", "off 60"}));
}

TEST_F(KeyboardTest, RestrictedModeAcceptsOnlyItsRangeAndKeepsTheSelection)
{
    restrictTo(24, 96);
    press(on(23));
    press(on(97));
    EXPECT_TRUE(heard.isEmpty());
    press(on(36));
    release(on(36));
    press(on(40));
    // The second "off 36" belongs to the press on 40: the key stayed selected after its release,
    // and a new choice first ends the old one.
    EXPECT_EQ(heard, QStringList({"on 36", "off 36", "off 36", "on 40"}));
    EXPECT_EQ(drawnNotes(), QList<int>({40}));
    keyboard.setKeyDown(100);
    EXPECT_EQ(drawnNotes(), QList<int>({40}));
}

TEST_F(KeyboardTest, RestrictedReleaseOffTheKeysStillEndsTheNote)
{
    restrictTo(24, 96);
    press(on(36));
    move(on(40));
    release({600, 40});
    // The second release finds no sounding note and sends nothing.
    release({600, 40});
    EXPECT_EQ(heard, QStringList({"on 36", "off 36", "on 40", "off 40"}));
    EXPECT_EQ(drawnNotes(), QList<int>({40})) << "the key stays selected";
}

TEST_F(KeyboardTest, HidingDuringAHoldEndsTheNoteOnce)
{
    for (const int mode : {0, 1}) {
        heard.clear();
        keyboard.restricted = mode;
        keyboard.show();
        press(on(50));
        keyboard.hide();
        // The note already ended with hide(), so this release must not end it again.
        release(on(50));
        EXPECT_EQ(heard.count(QStringLiteral("off 50")), 1) << "restricted " << mode;
        EXPECT_EQ(heard.last(), QStringLiteral("off 50")) << "restricted " << mode;
    }
}

TEST_F(KeyboardTest, SetKeyDownShowsOneKeyWithoutSignals)
{
    keyboard.setKeyDown(40);
    keyboard.setKeyDown(45);
    EXPECT_EQ(drawnNotes(), QList<int>({45}));
    EXPECT_TRUE(heard.isEmpty());
}

TEST(CKeyboard, DrawsPressedKeysOverItsPicture)
{
    CatalogueCollection pictures({QStringLiteral("talvo_keybd.png")});
    ImageRegistry::instance().addCollection(&pictures);
    // The picture is fetched in the constructor, so the collection need only be registered around
    // it. It lives on the stack and is taken out before it goes.
    CKeyboard keyboard(nullptr, "talvo_keybd.png", "keyboard");
    ImageRegistry::instance().removeCollection(&pictures);
    keyboard.setKeyDown(60);
    const QImage shown = keyboard.grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    auto at = [&](QPoint logical) { return shown.pixelColor(logical * scale); };
    EXPECT_EQ(at({232, 28}), QColor(0, 255, 255)) << "note 60 pressed";
    // Keys that are not pressed come from the picture, so their brightness is compared instead of
    // an exact colour.
    EXPECT_GT(qGray(at({252, 28}).rgb()), 160) << "note 62, white";
    EXPECT_LT(qGray(at({238, 10}).rgb()), 80) << "note 61, black";
}
