/*
 * Checks the add-on's image collection and the shared catalogue against one table of expected
 * pictures. The first test walks the table at two scales: frame counts come from the catalogue,
 * pixels from the collection, and both must agree with the same row. The others check that a name
 * is matched exactly and that the common window's form table asks for strips the collection
 * carries, cut into frames of the control's own size.
 */
#include "addons/lfo/LFOImages.h"

#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "addons/shared/images/ImageCatalogue.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Width and height measure the whole strip at scale 1. Frames are stacked downwards, so height is
// frames times frameHeight: 29 x 26 = 754 for the knobs.
struct Picture {
    const char* name;
    int width;
    int height;
    int frames;
    int frameHeight;
    bool opaque;
};

// The add-on's pictures in its table's order. The knob strip is the one every
// add-on shares: it keeps its clear corners so a knob sits on any panel.
const Picture kPictures[] = {
    {"talvo_knob1states.png", 26, 754, 29, 26, false},
    {"talvo_TLV_CNTRLSET.png", 23, 39, 3, 13, true},
    {"talvo_TLV_EL1.png", 35, 39, 3, 13, true},
    {"talvo_TLV_EL2.png", 35, 39, 3, 13, true},
    {"talvo_TLV_EL3.png", 35, 39, 3, 13, true},
    {"talvo_TLV_EL4.png", 35, 39, 3, 13, true},
    {"talvo_TLV_UserLFOBUTTON.png", 57, 48, 3, 16, true},
    {"talvo_TLV_UserLFO.png", 376, 465, 1, 465, true},
    {"talvo_TLV_template_back.png", 71, 88, 8, 11, true},
    {"talvo_TLV_reset_back.png", 40, 11, 1, 11, true},
    {"talvo_TLV_DrumController.png", 431, 223, 1, 223, true},
    {"talvo_TLV_PluginController.png", 565, 249, 1, 249, true},
    {"talvo_TLV_NormalController.png", 585, 419, 1, 419, true},
};

// Strips come from the catalogue; a background is one frame.
int framesOf(const QString& name)
{
    const ImageCatalogue::Entry* entry = ImageCatalogue::find(name);
    return entry ? entry->frames : 1;
}

// Gives up at the first pixel with an alpha below 255. An image without pixels would count as
// opaque, so the caller rules out a null image first.
bool everyPixelOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

} // namespace

TEST(LFOImages, ServesItsThirteenPicturesWithTheirSizesAndFramesAtRatiosOneAndTwo)
{
    QStringList names;
    for (const Picture& picture : kPictures)
        names << QString::fromLatin1(picture.name);
    // The lists are compared in order, so a picture that changes its place in the add-on's table
    // fails as well.
    EXPECT_EQ(LFOImages::names(), names);

    LFOImages images;
    for (const Picture& picture : kPictures) {
        const QString name = QString::fromLatin1(picture.name);
        EXPECT_EQ(framesOf(name), picture.frames) << picture.name;
        EXPECT_EQ(picture.height / picture.frames, picture.frameHeight) << picture.name;
        for (const qreal scale : {1.0, 2.0}) {
            const QImage image = images.image(name, scale);
            ASSERT_FALSE(image.isNull()) << picture.name;
            // The size counts device pixels: at scale 2 the 26 x 754 knob strip is 52 x 1508, and
            // its ratio of 2 keeps the logical size unchanged.
            EXPECT_EQ(image.size(), QSize(picture.width, picture.height) * scale) << picture.name;
            EXPECT_EQ(image.devicePixelRatio(), scale) << picture.name;
            EXPECT_EQ(everyPixelOpaque(image), picture.opaque) << picture.name << " at " << scale;
        }
    }
}

TEST(LFOImages, NamesMatchWholeAndCaseSensitive)
{
    LFOImages images;
    EXPECT_FALSE(images.image(QStringLiteral("talvo_TLV_EL1.png")).isNull());
    // Near misses count as unknown: a changed case, a dropped prefix or one wrong letter gives a
    // null image.
    for (const char* name : {"talvo_TLV_EL1.PNG", "TLV_EL1.png", "", "talvo_TLV_EF1.png"})
        EXPECT_TRUE(images.image(QString::fromLatin1(name)).isNull()) << name;
}

// Every picture the common window gives a control is one the add-on carries,
// cut into as many frames as the control is told.
TEST(LFOImages, TheCommonWindowsControlsAskForCarriedStripsWithTheirFrameCounts)
{
    const QStringList names = LFOImages::names();
    int pictured = 0;
    for (const FormRow& row : CtrlSetComLFOForms::kRows) {
        if (!row.extras.image)
            continue;
        ++pictured;
        const QString image = QString::fromLatin1(row.extras.image);
        EXPECT_TRUE(names.contains(image)) << row.name;
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(image);
        // Stops before the entry is read through a null pointer.
        ASSERT_NE(entry, nullptr) << row.name;
        EXPECT_EQ(entry->frames, row.extras.frameCount) << row.name;
        EXPECT_EQ(entry->size.width(), row.rect.w) << row.name;
        EXPECT_EQ(entry->frameHeight(), row.rect.h) << row.name;
    }
    // The sum is 106. Without it the loop would also pass if rows had lost their pictures and were
    // skipped.
    EXPECT_EQ(pictured, 60 + 9 + 36 + 1); // radios, knobs, element switches, the USER LFO button
    EXPECT_TRUE(names.contains(QString::fromLatin1(CtrlSetComLFOForms::kBackground)));
}
