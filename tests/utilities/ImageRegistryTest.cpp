#include "utilities/ImageRegistry.h"

#include "utilities/ImageCollection.h"
#include "utilities/SystemUtilities.h"

#include <QColor>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// A library's collection: each name stands for a plain image of one colour;
// it counts how often it had to unpack one.
class Collection : public ImageCollection {
public:
    explicit Collection(QMap<QString, QColor> images) : m_images(std::move(images)) {}
    mutable QMap<QString, int> unpacked;

protected:
    QImage findImage(const QString& name) const override
    {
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

    for (int i = 0; i < 3; ++i) {
        registry.image("shared.png");
        EXPECT_EQ(registry.pixmap("second.png").size(), QSize(4, 3));
    }
    EXPECT_EQ(first.unpacked.value("shared.png"), 1);
    EXPECT_EQ(second.unpacked.value("shared.png"), 0);
    EXPECT_EQ(second.unpacked.value("second.png"), 1);

    registry.removeCollection(&first);
    EXPECT_EQ(colourOf(registry.image("shared.png")), QColor(Qt::blue).rgb());
    EXPECT_TRUE(registry.image("first.png").isNull());
    registry.removeCollection(&second);
    registry.removeCollection(&second);
    EXPECT_TRUE(registry.image("shared.png").isNull());
}

TEST(ImageRegistry, LoadPixmapAsksTheRegistryFirst)
{
    Collection collection({{"registered.png", Qt::magenta}});
    ImageRegistry::instance().addCollection(&collection);
    const QPixmap found = NS_Utilities::loadPixmap("registered.png");
    ImageRegistry::instance().removeCollection(&collection);
    EXPECT_EQ(colourOf(found.toImage()), QColor(Qt::magenta).rgb());
    EXPECT_TRUE(NS_Utilities::loadPixmap("registered.png").isNull());
}
