/*
 * Checks that painted pictures are kept in a folder and read back instead of being painted again.
 * Each test goes through the fixture's picture(), which hands the cache a paint callback, and the
 * counter painted tells whether the cache used its file or called back. The tests make new cache
 * objects on the same folder to show that the file alone carries the picture, then change the key,
 * damage the file, block the folder and try a name that climbs out of it.
 */
#include "addons/shared/images/PictureDiskCache.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QSize kSize(20, 12);
const QString kName = QStringLiteral("talvo_knob1states.png");
// The version belongs to the cache object, while name, size and scale are given with each request;
// a change of version, size or scale must lead to a new painting.
const QString kVersion = QStringLiteral("1 Qt 6.4.2 font 7");

struct PictureDiskCacheTest : ::testing::Test {
    QTemporaryDir folder;
    // Counts across all caches of one test; tests that loop over cases set it back to 0
    // themselves.
    int painted = 0;

    // A gradient, so a pixel out of place shows.
    QImage paint(const QSize& size, qreal scale)
    {
        ++painted;
        // Rounded up so that a fractional product still covers the whole picture; 20 by 12 at 1.5
        // gives 30 by 18 pixels.
        QImage image(qCeil(size.width() * scale), qCeil(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor(255, 120, 0, 90));
        gradient.setColorAt(1, QColor(0, 200, 255));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(gradient);
        painter.drawEllipse(QRectF(QPointF(0, 0), size));
        return image;
    }

    QImage picture(const PictureDiskCache& cache, const QSize& size = kSize, qreal scale = 1.0)
    {
        return cache.picture({kName, size, scale}, [&] { return paint(size, scale); });
    }

    // Gives a null string unless the folder holds exactly one file. Hidden files count too, so a
    // leftover beside the picture would show.
    QString onlyFile() const
    {
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        return files.size() == 1 ? folder.filePath(files.first()) : QString();
    }
};

TEST_F(PictureDiskCacheTest, AFreshCacheReadsWhatAnEarlierOneKept)
{
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        // Each call gets its own cache object, so nothing held in the first object can serve the
        // second call.
        const QImage first = picture(PictureDiskCache(kVersion, folder.path()), kSize, scale);
        const int paintedFirst = painted;
        const QImage second = picture(PictureDiskCache(kVersion, folder.path()), kSize, scale);
        EXPECT_EQ(painted, paintedFirst) << scale;
        EXPECT_EQ(second, first) << scale;
        EXPECT_EQ(second.devicePixelRatio(), scale);
        EXPECT_EQ(second.format(), first.format());
    }
    // One painting for each scale, although all three pictures share a folder and a name.
    EXPECT_EQ(painted, 3);
}

TEST_F(PictureDiskCacheTest, AChangedKeyPaintsAgainAndKeepsTheNewPicture)
{
    struct Case {
        const char* what;
        QString version;
        QSize size;
        qreal scale;
    };
    const Case cases[] = {
        {"another version", QStringLiteral("2 Qt 6.4.2 font 7"), kSize, 1.0},
        {"another ratio", kVersion, kSize, 2.0},
        {"another size", kVersion, QSize(21, 12), 1.0},
    };
    for (const Case& change : cases) {
        // A folder of its own for each case, so a picture kept by an earlier case cannot answer
        // this one.
        const QTemporaryDir own;
        painted = 0;
        picture(PictureDiskCache(kVersion, own.path()));
        const QImage changed = picture(PictureDiskCache(change.version, own.path()), change.size, change.scale);
        // One painting for the original key and one for the changed key. The third request below
        // must come from the folder, so the count stays at 2.
        EXPECT_EQ(painted, 2) << change.what;
        EXPECT_EQ(changed.size(), change.size * change.scale) << change.what;
        EXPECT_EQ(picture(PictureDiskCache(change.version, own.path()), change.size, change.scale), changed)
            << change.what;
        EXPECT_EQ(painted, 2) << change.what;
    }
}

TEST_F(PictureDiskCacheTest, ADamagedFileIsIgnoredAndRewritten)
{
    struct Case {
        const char* what;
        std::function<QByteArray(const QByteArray&)> damage;
    };
    const Case cases[] = {
        {"empty", [](const QByteArray&) { return QByteArray(); }},
        {"another program's file", [](const QByteArray&) { return QByteArrayLiteral("[General]\nkey=value\n"); }},
        {"cut short", [](const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }},
        {"one byte more", [](const QByteArray& bytes) { return bytes + '\0'; }},
        {"a changed pixel byte",
         [](const QByteArray& bytes) {
             QByteArray changed = bytes;
             // XOR with a non-zero value always changes the byte, while the file keeps its length;
             // only a check of the content can notice this.
             changed[changed.size() - 6] = char(changed.at(changed.size() - 6) ^ 0x5a);
             return changed;
         }},
    };
    // Writes the intact file whose bytes every case below starts from.
    const QImage fresh = picture(PictureDiskCache(kVersion, folder.path()));
    const QString path = onlyFile();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    for (const Case& damage : cases) {
        painted = 0;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage.damage(good));
        file.close();
        const PictureDiskCache cache(kVersion, folder.path());
        // load() never paints, so a null image here shows that the file itself was refused.
        EXPECT_TRUE(cache.load({kName, kSize, 1.0}).isNull()) << damage.what;
        EXPECT_EQ(picture(cache), fresh) << damage.what;
        EXPECT_EQ(painted, 1) << damage.what;
        // The repainted picture has replaced the damaged file, and load() accepts it again.
        EXPECT_EQ(cache.load({kName, kSize, 1.0}), fresh) << damage.what;
    }
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeWrittenKeepsNothing)
{
    // An ordinary file stands where a folder would be needed, so the folder cannot be created
    // whatever rights the test runs with.
    QFile blocker(folder.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const PictureDiskCache cache(kVersion, blocker.fileName() + QStringLiteral("/pictures"));
    const QImage first = picture(cache);
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(picture(cache), first);
    // Both requests painted: the caller still gets its picture, but nothing is kept for the next
    // time.
    EXPECT_EQ(painted, 2);
}

TEST_F(PictureDiskCacheTest, NamesStayInsideTheFolder)
{
    const PictureDiskCache cache(kVersion, folder.path());
    const QImage image = paint(kSize, 1.0);
    ASSERT_TRUE(cache.store({QStringLiteral("../../escaped.png"), kSize, 1.0}, image));
    EXPECT_EQ(cache.load({QStringLiteral("../../escaped.png"), kSize, 1.0}), image);
    // The one file in the folder shows that the "../" parts of the name did not lead the store
    // elsewhere.
    EXPECT_FALSE(onlyFile().isEmpty());
}

} // namespace
