/*
 * Checks that the collection serves the form's pictures by name and scale, keeps painted pictures
 * on disk for later collections, and supplies the image registry. A picture is painted by the
 * add-on's backgrounds or by the shared catalogue, and what is read back from the cache must equal
 * that painting.
 */
#include "addons/voiceedit/VoiceEditImages.h"

#include "addons/shared/images/ImageCatalogue.h"
#include "addons/voiceedit/VoiceEditBackgrounds.h"
#include "utilities/ImageRegistry.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(VoiceEditImages, CarriesThePicturesOfTheFormAtEveryScale)
{
    VoiceEditImages images;
    const QStringList names = VoiceEditImages::names();
    EXPECT_EQ(names.size(), 25);
    EXPECT_EQ(images.image(QStringLiteral("talvo_TLV-GV_DrumlTop.png")).size(), QSize(653, 416));
    EXPECT_EQ(images.image(QStringLiteral("talvo_keybd.png")).size(), QSize(520, 33));
    for (const QString& name : names) {
        const QImage once = images.image(name);
        ASSERT_FALSE(once.isNull()) << name.toStdString();
        const QImage twice = images.image(name, 2);
        // At scale 2 the pixels double and the ratio says so: 520 by 33 becomes 1040 by 66 and is
        // still drawn at its old size.
        EXPECT_EQ(twice.size(), once.size() * 2) << name.toStdString();
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    }
    EXPECT_TRUE(images.image(QStringLiteral("talvo_keybd_drumkey.png")).isNull()); // another add-on's
}

// Each test process has a cache folder of its own (tests/support/TestMain.cpp).
TEST(VoiceEditImages, AFreshCollectionShowsThePicturesAnEarlierOneKeptOnDisk)
{
    const QStringList names = VoiceEditImages::names();
    {
        // The inner scope destroys this collection, so the second one cannot draw on its memory.
        VoiceEditImages first;
        for (const QString& name : names)
            ASSERT_FALSE(first.image(name, 2).isNull());
    }
    const QDir kept(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"));
    // At least as many, because other tests of the process may have stored pictures too.
    EXPECT_GE(kept.entryList(QDir::Files).size(), names.size());
    VoiceEditImages second;
    for (const QString& name : names) {
        const QImage painted =
            VoiceEditBackgrounds::carries(name) ? VoiceEditBackgrounds::paint(name, 2) : ImageCatalogue::paint(name, 2);
        const QImage read = second.image(name, 2);
        EXPECT_EQ(read, painted) << name.toStdString();
        EXPECT_EQ(read.devicePixelRatio(), 2.0);
    }
}

TEST(VoiceEditImages, ServesTheFormThroughTheRegistry)
{
    VoiceEditImages images;
    ImageRegistry::instance().addCollection(&images);
    const QPixmap background = ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV-GV_NomalTop.png"), 2);
    // Removed before the local collection is destroyed, because the registry was given its
    // address. The pixmap stays valid.
    ImageRegistry::instance().removeCollection(&images);
    EXPECT_EQ(background.deviceIndependentSize(), QSizeF(653, 416));
    EXPECT_EQ(background.devicePixelRatio(), 2.0);
}

} // namespace
