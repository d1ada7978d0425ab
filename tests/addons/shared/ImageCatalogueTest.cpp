/*
 * Checks the pictures that the catalogue paints in code against a table of expected sizes and
 * frames, and against rules on their pixels. Most checks call ImageCatalogue::paint directly and
 * read the resulting image, while one goes through a CatalogueCollection in the ImageRegistry, as
 * a window would, and takes the collection out again at the end. Sizes in the table are at ratio
 * 1; paints at other ratios are held to the same logical layout. The keyboard pictures are
 * compared with CKeyboard's own key geometry instead of fixed coordinates, so drawing and hit test
 * cannot drift apart unnoticed.
 */
#include "addons/shared/images/ImageCatalogue.h"

#include "addons/shared/images/CatalogueCollection.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/painters/StripPainter.h"
#include "utilities/ImageRegistry.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Expected values for one strip, whose frames are stacked from top to bottom. The first knob, for
// example, has 29 frames of 26 rows, which gives its height of 754.
struct Picture {
    const char* name;
    int width;
    int height;
    int frames;
    // Written out instead of derived from height and frames, so that the catalogue's own division
    // is checked too: a link strip of 34 rows in 3 frames must give 11.
    int frameHeight;
};

// The shared pictures the windows ask for, with the sizes and states they fix.
const Picture kPictures[] = {
    {"talvo_knob1states.png", 26, 754, 29, 26},
    {"talvo_knob3states.png", 27, 841, 29, 29},
    {"talvo_TLV_DETAIL.png", 40, 33, 3, 11},
    {"talvo_TLV_CTRLSETLFO.png", 32, 156, 3, 52},
    {"talvo_TLV_CTRLSET.png", 32, 156, 3, 52},
    {"talvo_TLV_KEY.png", 32, 156, 3, 52},
    {"talvo_TLV_NativeParam.png", 73, 39, 3, 13},
    {"talvo_TLV_OFF.png", 22, 33, 3, 11},
    {"talvo_EL1Link.png", 33, 34, 3, 11},
    {"talvo_EL2Link.png", 33, 34, 3, 11},
    {"talvo_EL3Link.png", 33, 34, 3, 11},
    {"talvo_EL4Link.png", 33, 34, 3, 11},
    {"talvo_TLV_Ins1LED.png", 10, 30, 3, 10},
    {"talvo_TLV_Ins2LED.png", 10, 30, 3, 10},
    {"talvo_TLV_EF1.png", 35, 39, 3, 13},
    {"talvo_TLV_EF2.png", 35, 39, 3, 13},
    {"talvo_TLV_THRU.png", 35, 39, 3, 13},
    {"talvo_TLV_InsConnectNorm.png", 33, 258, 3, 86},
    {"talvo_TLV_InsConnectDrum.png", 40, 255, 3, 85},
    {"talvo_TLV_InsConnectPlugin.png", 33, 172, 2, 86},
    {"talvo_VoiceCategories.png", 32, 544, 17, 32},
    {"talvo_keybd.png", 520, 33, 1, 33},
    {"talvo_keybd_drumkey.png", 522, 38, 1, 38},
    {"talvo_normelt_bg_elt1.png", 487, 359, 1, 359},
    {"talvo_normelt_bg_elt2.png", 487, 359, 1, 359},
    {"talvo_normelt_bg_elt3.png", 487, 359, 1, 359},
    {"talvo_normelt_bg_elt4.png", 487, 359, 1, 359},
    {"talvo_TLV_DrumKey.png", 638, 372, 1, 372},
    {"talvo_drumkey_inseff.png", 26, 78, 2, 39},
    {"talvo_TLV_CNTRLSET.png", 23, 39, 3, 13},
    {"talvo_TLV_EL1.png", 35, 39, 3, 13},
    {"talvo_TLV_EL2.png", 35, 39, 3, 13},
    {"talvo_TLV_EL3.png", 35, 39, 3, 13},
    {"talvo_TLV_EL4.png", 35, 39, 3, 13},
    {"talvo_TLV_UserLFOBUTTON.png", 57, 48, 3, 16},
    {"talvo_TLV_template_back.png", 71, 88, 8, 11},
    {"talvo_TLV_reset_back.png", 40, 11, 1, 11},
    {"talvo_ToolbarOpen.png", 16, 16, 1, 16},
    {"talvo_ToolbarReceiveMulti.png", 16, 16, 1, 16},
    {"talvo_ToolbarSave.png", 15, 16, 1, 16},
    {"talvo_ToolbarSetup.png", 16, 16, 1, 16},
    {"talvo_ToolbarTransmitMulti.png", 16, 16, 1, 16},
    {"talvo_ToolbarMixerIcon.png", 16, 16, 1, 16},
    {"talvo_ToolbarEdit.png", 16, 16, 1, 16},
    {"talvo_ToolbarStore.png", 16, 16, 1, 16},
    {"talvo_ToolbarCompare.png", 16, 16, 1, 16},
    {"talvo_ToolbarMonitor.png", 16, 16, 1, 16},
    {"talvo_ToolbarLibrary.png", 16, 16, 1, 16},
    {"talvo_ToolbarImport.png", 16, 16, 1, 16},
    {"talvo_T-V_DIZ_apri__win16-256_icon.png", 16, 16, 1, 16},
    {"talvo_T-V_DIZ_apri__win32-256_icon.png", 32, 32, 1, 32},
    {"talvo_Zix.png", 64, 39, 1, 39},
    {"talvo_Zix2.png", 64, 39, 1, 39},
    {"talvo_BLRecall.png", 64, 37, 1, 37},
    {"talvo_OFF_TLV.png", 31, 50, 1, 50},
    {"talvo_horzfader.png", 55, 16, 1, 16},
    {"talvo_horzfaderthumb.png", 6, 14, 1, 14},
};

// Keeps the order of the table, which the collection's list of names is later compared with.
QStringList allNames()
{
    QStringList names;
    for (const Picture& picture : kPictures)
        names << QString::fromLatin1(picture.name);
    return names;
}

// One frame of a painted strip, at the picture's scale.
QImage frameOf(const QImage& strip, const ImageCatalogue::Entry& entry, int index)
{
    // QImage::copy counts device pixels, so the logical rows are scaled first. At ratio 1.5, frame
    // 1 of a strip with 11-row frames would start at 16.5, rounded to row 17.
    const qreal scale = strip.devicePixelRatio();
    return strip.copy(
        QRect(0, qRound(index * entry.frameHeight() * scale), strip.width(), qRound(entry.frameHeight() * scale)));
}

} // namespace

TEST(ImageCatalogue, EveryPictureHasItsSizeAndFrames)
{
    // Catches a picture added to the catalogue but not to the table; the loop below catches the
    // opposite case.
    EXPECT_EQ(ImageCatalogue::entries().size(), std::size(kPictures));
    for (const Picture& picture : kPictures) {
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(QString::fromLatin1(picture.name));
        // Must end the test on failure, since the entry is dereferenced in the next lines.
        ASSERT_NE(entry, nullptr) << picture.name;
        EXPECT_EQ(entry->size, QSize(picture.width, picture.height)) << picture.name;
        EXPECT_EQ(entry->frames, picture.frames) << picture.name;
        EXPECT_EQ(entry->frameHeight(), picture.frameHeight) << picture.name;
        // Only the element link strips keep a spare row.
        const int spare = QString::fromLatin1(picture.name).contains(QStringLiteral("Link")) ? 1 : 0;
        // No rows may be lost in the division: 3 frames of 11 and the spare row make the 34 of a
        // link strip, while 17 frames of 32 make the 544 of the voice categories exactly.
        EXPECT_EQ(entry->frameHeight() * entry->frames + spare, picture.height) << picture.name;
        const QImage painted = ImageCatalogue::paint(entry->name, 1.0);
        EXPECT_EQ(painted.size(), entry->size) << picture.name;
        EXPECT_EQ(painted.devicePixelRatio(), 1.0);
    }
    EXPECT_EQ(ImageCatalogue::find(QStringLiteral("talvo_unknown.png")), nullptr);
    EXPECT_TRUE(ImageCatalogue::paint(QStringLiteral("talvo_unknown.png"), 1.0).isNull());
    // A ratio of zero gives a null image even for a name the catalogue knows.
    EXPECT_TRUE(ImageCatalogue::paint(QStringLiteral("talvo_keybd.png"), 0).isNull());
}

// The template pop-up shows the same face whatever its value.
TEST(ImageCatalogue, TwoPaintsGiveTheSamePixelsAndEveryFrameDiffersButTheTemplateFaces)
{
    for (const ImageCatalogue::Entry& entry : ImageCatalogue::entries()) {
        const QImage first = ImageCatalogue::paint(entry.name, 1.0);
        EXPECT_EQ(first, ImageCatalogue::paint(entry.name, 1.0)) << entry.name.toStdString();
        const bool alike = entry.name == QLatin1String("talvo_TLV_template_back.png");
        // Each pair of frames is compared once. A picture with a single frame has no pairs and is
        // only checked for repeatable painting, while the 8 template faces give 28 pairs that must
        // all be equal.
        for (int a = 0; a < entry.frames; ++a)
            for (int b = a + 1; b < entry.frames; ++b)
                EXPECT_EQ(frameOf(first, entry, a) == frameOf(first, entry, b), alike)
                    << entry.name.toStdString() << " frames " << a << " and " << b;
    }
}

// The controller-set and LFO windows paint nothing behind these controls, so
// every pixel is covered, also at ratios where a frame's edge falls inside a
// device pixel, and every label is drawn whole.
TEST(ImageCatalogue, ControllerSetStripsAreOpaqueAndTheirLabelsFit)
{
    struct Strip {
        const char* name;
        const char* label;
        bool face; // a face without an LED
    };
    const Strip strips[] = {
        {"talvo_TLV_CNTRLSET.png", "", false},
        {"talvo_TLV_EL1.png", "EL1", false},
        {"talvo_TLV_EL2.png", "EL2", false},
        {"talvo_TLV_EL3.png", "EL3", false},
        {"talvo_TLV_EL4.png", "EL4", false},
        {"talvo_TLV_UserLFOBUTTON.png", "USER LFO", false},
        {"talvo_TLV_template_back.png", "", true},
        {"talvo_TLV_reset_back.png", "RESET", true},
    };
    for (const Strip& strip : strips) {
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(QString::fromLatin1(strip.name));
        ASSERT_NE(entry, nullptr) << strip.name;
        // At 1.25 a 13-row frame ends at 16.25 device pixels and at 1.5 an 11-row frame ends at
        // 16.5. A blended edge there would leave a partly transparent pixel, which ratios 1 and 2
        // cannot show.
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            const QImage picture = ImageCatalogue::paint(entry->name, scale);
            ASSERT_FALSE(picture.isNull()) << strip.name;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255)
                        << strip.name << " at " << x << ", " << y << " at ratio " << scale;
        }
        // The label is measured in logical units on the first frame; the frames of a strip share
        // one size, so one check covers them all.
        const QRect frame(0, 0, entry->size.width(), entry->frameHeight());
        const QString label = QString::fromLatin1(strip.label);
        if (!label.isEmpty()) {
            EXPECT_TRUE(strip.face ? StripPainter::faceLabelFits(frame, label)
                                   : StripPainter::buttonLabelFits(frame, label))
                << strip.name;
        }
    }
    // The fit checks must also be able to refuse: USER LFO fits its own 57 by 16 button but not
    // one of 23 by 13.
    EXPECT_FALSE(StripPainter::buttonLabelFits(QRect(0, 0, 23, 13), QStringLiteral("USER LFO")));
    EXPECT_FALSE(StripPainter::faceLabelFits(QRect(0, 0, 20, 11), QStringLiteral("TEMPLATE")));
}

TEST(ImageCatalogue, AtScaleTwoPixmapsHaveTwiceThePixelsAndRatioTwo)
{
    // The unknown name is passed in on purpose. The collection has to drop it and keep the others
    // in their order, as the next check shows.
    CatalogueCollection collection(allNames() << QStringLiteral("talvo_unknown.png"));
    EXPECT_EQ(collection.names(), allNames());
    ImageRegistry& registry = ImageRegistry::instance();
    registry.addCollection(&collection);
    for (const ImageCatalogue::Entry& entry : ImageCatalogue::entries()) {
        // Asking for ratio 2 doubles the pixels but not the logical size: the first knob comes as
        // 52 by 1508 pixels and still measures 26 by 754 in a layout.
        const QPixmap twice = registry.pixmap(entry.name, 2.0);
        EXPECT_EQ(twice.size(), entry.size * 2) << entry.name.toStdString();
        EXPECT_EQ(twice.devicePixelRatio(), 2.0) << entry.name.toStdString();
        EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(entry.size)) << entry.name.toStdString();
    }
    EXPECT_TRUE(registry.pixmap(QStringLiteral("talvo_unknown.png"), 2.0).isNull());
    // The collection is a local object and the registry holds its address, so it must be removed
    // before the test returns. The checks above are EXPECTs, which let a failing run still get
    // here.
    registry.removeCollection(&collection);
}

// The detail windows' fader lies on their window grey (192, 192, 192): only
// the groove's rows and the knob stand out, opaque at every ratio.
TEST(ImageCatalogue, FaderPicturesAreOpaqueGreysWithTheGrooveInRowsSevenToTen)
{
    const QRgb ground = qRgb(192, 192, 192);
    for (const char* name : {"talvo_horzfader.png", "talvo_horzfaderthumb.png"}) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            const QImage picture = ImageCatalogue::paint(QString::fromLatin1(name), scale);
            ASSERT_FALSE(picture.isNull()) << name;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    ASSERT_EQ(qAlpha(pixel), 255) << name << " at " << x << ", " << y << " at ratio " << scale;
                    // Equal channels rule out any tint, including one that blending at ratio 1.5
                    // might bring in.
                    ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                        << name << " at " << x << ", " << y << " at ratio " << scale;
                }
        }
    }
    // Names match exactly: a missing extension, a capital first letter or a capital extension each
    // find nothing.
    for (const char* other : {"talvo_horzfader", "Talvo_horzfader.png", "talvo_horzfader.PNG"})
        EXPECT_TRUE(ImageCatalogue::paint(QString::fromLatin1(other), 1.0).isNull()) << other;

    const QImage groove = ImageCatalogue::paint(QStringLiteral("talvo_horzfader.png"), 1.0);
    // True only when the whole row has the window's grey; a single differing pixel makes it part
    // of the groove.
    const auto rowIsGround = [&groove, ground](int y) {
        for (int x = 0; x < groove.width(); ++x)
            if (groove.pixel(x, y) != ground)
                return false;
        return true;
    };
    // Rows 0 to 6 and 11 to 15 must be plain ground, and each of rows 7 to 10 must differ from it
    // somewhere.
    for (int y = 0; y < groove.height(); ++y)
        EXPECT_EQ(rowIsGround(y), y < 7 || y > 10) << "row " << y;
    // Sunken: dark above, light below, across the middle of the width.
    EXPECT_EQ(groove.pixel(27, 8), qRgb(4, 4, 4));
    // Column 27 is the exact middle of the 55 columns, numbered 0 to 54.
    EXPECT_EQ(groove.pixel(27, 10), qRgb(221, 221, 221));
    EXPECT_LT(qGray(groove.pixel(27, 7)), 192);

    const QImage thumb = ImageCatalogue::paint(QStringLiteral("talvo_horzfaderthumb.png"), 1.0);
    // The knob is shaded the other way round from the groove, so that it looks raised: light at
    // the left and top, dark at the right and bottom. Column 4 is dark over the full height, and
    // row 13 below is the last of the 14.
    for (int y = 0; y < thumb.height(); ++y)
        EXPECT_EQ(thumb.pixel(4, y), qRgb(4, 4, 4)) << "row " << y;
    EXPECT_EQ(thumb.pixel(0, 5), qRgb(241, 241, 241));
    EXPECT_GT(qGray(thumb.pixel(2, 0)), 192);
    EXPECT_LT(qGray(thumb.pixel(2, 13)), 192);
}

// Light, dark and grey by the keyboard's own key areas, at both scales; in a
// column that a white key's upper part shares with a black key the white key
// wins, as in the hit test. The drum key keyboard greys the keys that choose
// no drum key, outside C 0 to C 6.
TEST(ImageCatalogue, KeyboardPicturesFollowTheKeyAreas)
{
    struct Keyboard {
        const char* name;
        // Notes from lowNote to highNote, both included, are drawn black or white; those outside
        // are greyed.
        int lowNote;
        int highNote;
    };
    // The plain keyboard takes its full range of notes, so none of its keys counts as greyed. The
    // drum key keyboard runs from 24 to 96, the six octaves from C 0 to C 6.
    for (const Keyboard& keyboard : {Keyboard{"talvo_keybd.png", CKeyboard::kFirstNote, CKeyboard::kLastNote},
                                     Keyboard{"talvo_keybd_drumkey.png", 24, 96}}) {
        const char* name = keyboard.name;
        for (const qreal scale : {1.0, 2.0}) {
            const QImage picture = ImageCatalogue::paint(QString::fromLatin1(name), scale);
            // Takes logical coordinates, as the key areas do, and reads the first device pixel of
            // that spot: at ratio 2, position 10, 5 is read at 20, 10.
            auto grey = [&](int x, int y) { return qGray(picture.pixel(int(x * scale), int(y * scale))); };
            for (int note = CKeyboard::kFirstNote; note <= CKeyboard::kLastNote; ++note) {
                QRect first;
                QRect second;
                bool black = false;
                ASSERT_TRUE(CKeyboard::GetKeyRectangles(note, first, second, black));
                // A black key is described by its first rectangle alone. The empty QRect in place
                // of the second has its bottom above its top, so the loops below skip it.
                const QRect areas[] = {first, black ? QRect() : second};
                for (const QRect& area : areas) {
                    // Key areas may reach below the picture, and reading a pixel outside an image
                    // is invalid, so the rows stop at the picture's last logical one. At ratio 2 a
                    // 66-pixel image ends at row 32.
                    for (int y = area.top(); y <= qMin(area.bottom(), int(picture.height() / scale) - 1); ++y) {
                        for (int x = area.left(); x <= area.right(); ++x) {
                            // Reset for each position, so that a spot where no key is found cannot
                            // pass for the note found before it.
                            int hit = -1;
                            CKeyboard::GetKeyFromPos(x, y, hit);
                            if (hit != note)
                                continue; // the shared column
                            const bool greyed = note < keyboard.lowNote || note > keyboard.highNote;
                            // Tested before the colour, because outside the range black and white
                            // keys alike turn grey. The three bands do not overlap: below 80 is
                            // black, between 80 and 160 greyed and above 160 white, and a value of
                            // exactly 80 or 160 fails in each.
                            if (greyed) {
                                ASSERT_GT(grey(x, y), 80) << name << " note " << note << " at " << x << ", " << y;
                                ASSERT_LT(grey(x, y), 160) << name << " note " << note << " at " << x << ", " << y;
                            } else if (black) {
                                ASSERT_LT(grey(x, y), 80) << name << " note " << note << " at " << x << ", " << y;
                            } else {
                                ASSERT_GT(grey(x, y), 160) << name << " note " << note << " at " << x << ", " << y;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Pictures kept on disk carry the size and date of the built code that
// painted them, so a rebuilt painter never shows an old picture.
TEST(ImageCatalogue, PaintVersionNamesTheBuiltCode)
{
    const QString version = ImageCatalogue::paintVersion();
    // Expects two whole numbers, each followed by a space, and then the word Qt, all from the
    // start of the text; what comes after is left open.
    const QRegularExpressionMatch stamp = QRegularExpression(QStringLiteral("^(\\d+) (\\d+) Qt ")).match(version);
    ASSERT_TRUE(stamp.hasMatch()) << version.toStdString();
    // toLongLong gives 0 for a number too large to hold, so this refuses an overflowing stamp as
    // well as an empty one.
    EXPECT_GT(stamp.captured(1).toLongLong(), 0);
    EXPECT_GT(stamp.captured(2).toLongLong(), 0);
}
