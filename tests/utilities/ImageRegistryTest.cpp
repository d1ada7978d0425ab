/*
 * Checks the lookup of images by name across several registered collections, including which
 * collection wins, what is kept and what scale comes back. The fake collections count or list each
 * request that reaches them, which is how the tests see whether the registry answered from its own
 * store. The registry is one shared instance while the collections live on a test's stack, so each
 * test removes what it added before it returns.
 */
#include "utilities/ImageRegistry.h"

#include "utilities/ImageCollection.h"
#include "utilities/SystemUtilities.h"

#include <QColor>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A library's collection: each name stands for a plain image of one colour;
// it counts how often it had to unpack one.
class Collection : public ImageCollection {
public:
    explicit Collection(QMap<QString, QColor> images) : m_images(std::move(images)) {}
    // Mutable because the lookup that counts is const.
    mutable QMap<QString, int> unpacked;

protected:
    QImage findImage(const QString& name) const override
    {
        // A null image means the name is not held here, which lets the registry go on to the next
        // collection.
        if (!m_images.contains(name))
            return QImage();
        ++unpacked[name];
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(m_images[name]);
        return image;
    }

private:
    QMap<QString, QColor> m_images;
};

QRgb colourOf(const QImage& image)
{
    // 0 has no alpha, so a null image cannot be mistaken for one of the opaque colours used here.
    return image.isNull() ? 0 : image.pixel(0, 0);
}

} // namespace

TEST(ImageRegistry, TheFirstCollectionAddedAnswersAndEachImageIsUnpackedOnce)
{
    Collection first({{"shared.png", Qt::red}, {"first.png", Qt::green}});
    Collection second({{"shared.png", Qt::blue}, {"second.png", Qt::yellow}, {"Case.png", Qt::cyan}});
    ImageRegistry& registry = ImageRegistry::instance();
    registry.addCollection(&first);
    registry.addCollection(&second);
    registry.addCollection(&first); // already there: the order stays

    EXPECT_EQ(colourOf(registry.image("shared.png")), QColor(Qt::red).rgb());
    EXPECT_EQ(colourOf(registry.image("second.png")), QColor(Qt::yellow).rgb());
    EXPECT_EQ(colourOf(registry.image("first.png")), QColor(Qt::green).rgb());
    EXPECT_TRUE(registry.image("case.png").isNull()) << "names are case-sensitive";
    EXPECT_TRUE(registry.image("none.png").isNull());
    EXPECT_TRUE(registry.image(QString()).isNull());

    // Both names were already fetched above, so these rounds must not raise the counts. The pixmap
    // of second.png is also made from the kept image, not from a new unpacking.
    for (int i = 0; i < 3; ++i) {
        registry.image("shared.png");
        EXPECT_EQ(registry.pixmap("second.png").size(), QSize(4, 3));
    }
    EXPECT_EQ(first.unpacked.value("shared.png"), 1);
    // The first collection answers for the shared name, so the second is not asked for it.
    EXPECT_EQ(second.unpacked.value("shared.png"), 0);
    EXPECT_EQ(second.unpacked.value("second.png"), 1);

    registry.removeCollection(&first);
    // The red image was kept under this name; removal must drop it, or the blue one would stay
    // hidden.
    EXPECT_EQ(colourOf(registry.image("shared.png")), QColor(Qt::blue).rgb());
    EXPECT_TRUE(registry.image("first.png").isNull());
    registry.removeCollection(&second);
    // Removing a collection that is no longer there must do no harm.
    registry.removeCollection(&second);
    EXPECT_TRUE(registry.image("shared.png").isNull());
}

TEST(ImageRegistry, LoadPixmapAsksTheRegistryFirst)
{
    Collection collection({{"registered.png", Qt::magenta}});
    ImageRegistry::instance().addCollection(&collection);
    const QPixmap found = NS_Utilities::loadPixmap("registered.png");
    ImageRegistry::instance().removeCollection(&collection);
    // The pixmap was taken before the removal and keeps its content after it.
    EXPECT_EQ(colourOf(found.toImage()), QColor(Qt::magenta).rgb());
    EXPECT_TRUE(NS_Utilities::loadPixmap("registered.png").isNull());
}

namespace {

// A collection that paints its one picture, 4 x 3 logical pixels, sharp at
// every scale: a one-pixel frame in red around green.
class PaintingCollection : public ImageCollection {
public:
    mutable QList<qreal> painted;

protected:
    // Plain lookups go through the same painting code at scale 1, so they appear in the list too.
    QImage findImage(const QString& name) const override { return paintImage(name, 1.0); }
    QImage paintImage(const QString& name, qreal scale) const override
    {
        if (name != QStringLiteral("painted.png"))
            return QImage();
        painted << scale;
        // QSize rounds each side after scaling: at 1.5 the image is 6 x 5, since 4.5 rounds up.
        // The frame is cut to whole pixels, int(1.5) = 1.
        const QSize pixels = QSize(4, 3) * scale;
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = int(scale); y < pixels.height() - int(scale); ++y)
            for (int x = int(scale); x < pixels.width() - int(scale); ++x)
                image.setPixel(x, y, QColor(Qt::green).rgb());
        return image;
    }
};

} // namespace

TEST(ImageRegistry, ImagesComeAtTheAskedScaleWithTheirLogicalSize)
{
    PaintingCollection painting;
    Collection plain({{"plain.png", Qt::blue}});
    ImageRegistry& registry = ImageRegistry::instance();
    registry.addCollection(&painting);
    registry.addCollection(&plain);

    const QImage one = registry.image("painted.png");
    EXPECT_EQ(one.size(), QSize(4, 3));
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    for (const qreal scale : {2.0, 1.5}) {
        const QImage scaled = registry.image("painted.png", scale);
        EXPECT_EQ(scaled.size(), QSize(4, 3) * scale);
        EXPECT_EQ(scaled.devicePixelRatio(), scale);
    }
    // Scale 2 was already asked for in the loop, so this call must not add to the painted list.
    const QImage doubled = registry.image("painted.png", 2.0);
    EXPECT_EQ(doubled.deviceIndependentSize(), QSizeF(4, 3));
    // The frame is two pixels thick at this scale, so (1, 1) still lies in it and (2, 2) is the
    // first green pixel.
    EXPECT_EQ(doubled.pixel(1, 1), QColor(Qt::red).rgb()) << "painted at scale 2, not enlarged";
    EXPECT_EQ(doubled.pixel(2, 2), QColor(Qt::green).rgb());
    EXPECT_EQ(painting.painted, QList<qreal>({1.0, 2.0, 1.5})) << "each scale is painted once";

    // This collection does not paint at a scale, so its 4 x 3 image is enlarged to 8 x 6, from the
    // copy unpacked once.
    const QImage enlarged = registry.image("plain.png", 2.0);
    EXPECT_EQ(enlarged.size(), QSize(8, 6));
    EXPECT_EQ(enlarged.devicePixelRatio(), 2.0);
    EXPECT_EQ(colourOf(enlarged), QColor(Qt::blue).rgb());
    EXPECT_EQ(plain.unpacked.value("plain.png"), 1);

    // A scale of zero or less gives a null image, even for a known name.
    EXPECT_TRUE(registry.image("painted.png", 0).isNull());
    EXPECT_TRUE(registry.image("painted.png", -1).isNull());
    EXPECT_TRUE(registry.image("none.png", 2.0).isNull());
    registry.removeCollection(&plain);
    registry.removeCollection(&painting);
}

TEST(ImageRegistry, PixmapsComeAtTheScreensRatioAndAreKeptPerScale)
{
    PaintingCollection painting;
    ImageRegistry& registry = ImageRegistry::instance();
    registry.addCollection(&painting);

    const QPixmap screen = registry.pixmap("painted.png");
    // Without a scale the pixmap follows the primary screen, so the expected ratio is read from it
    // and not fixed.
    EXPECT_EQ(screen.devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
    EXPECT_EQ(screen.deviceIndependentSize(), QSizeF(4, 3));
    const QPixmap twice = registry.pixmap("painted.png", 2.0);
    EXPECT_EQ(twice.size(), QSize(8, 6));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    // Equal cache keys mean the same pixmap came back, not an equal one made anew.
    EXPECT_EQ(registry.pixmap("painted.png", 2.0).cacheKey(), twice.cacheKey());
    EXPECT_TRUE(registry.pixmap(QString(), 2.0).isNull());

    registry.removeCollection(&painting);
    EXPECT_TRUE(registry.pixmap("painted.png", 2.0).isNull()) << "a removed collection's pixmaps go with it";
}
