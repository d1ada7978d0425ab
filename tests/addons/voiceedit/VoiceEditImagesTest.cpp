#include "addons/voiceedit/VoiceEditImages.h"

#include "utilities/ImageRegistry.h"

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
        EXPECT_EQ(twice.size(), once.size() * 2) << name.toStdString();
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    }
    EXPECT_TRUE(images.image(QStringLiteral("talvo_keybd_drumkey.png")).isNull()); // another add-on's
}

TEST(VoiceEditImages, ServesTheFormThroughTheRegistry)
{
    VoiceEditImages images;
    ImageRegistry::instance().addCollection(&images);
    const QPixmap background = ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV-GV_NomalTop.png"), 2);
    ImageRegistry::instance().removeCollection(&images);
    EXPECT_EQ(background.deviceIndependentSize(), QSizeF(653, 416));
    EXPECT_EQ(background.devicePixelRatio(), 2.0);
}

} // namespace
