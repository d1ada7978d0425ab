/*
 * Keeps painted pictures as files, so that a later request can read one instead of painting it.
 * picture tries load first, then calls the paint function and hands the result to store. Both
 * sides derive the path, the pixel size and the scale key from the same helpers, and load accepts
 * just what store would have written for that key. Failures to read or write cost only time, since
 * the caller still gets the painted picture.
 */
#include "addons/shared/PictureDiskCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>
#include <QtMath>

#include <cstring>

Q_LOGGING_CATEGORY(pictureCacheLog, "vorn.addons.picturecache", QtWarningMsg)

namespace {

constexpr quint32 kMagic = 0x56504943; // "VPIC"
// Raised when the layout of a file changes.
constexpr quint32 kLayout = 1;
// Fixed, so that the encoding of the fields does not change with the Qt in use.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// Quick to write on the first opening; reading costs about the same at any level.
constexpr int kCompressionLevel = 1;

// In hundredths, as the image collections key their scales.
qint32 scaleKey(qreal scale)
{
    // 1.25 becomes 125; scales that round to the same hundredth share a file.
    return qRound(scale * 100);
}

QSize pixelSize(const PictureDiskCache::Key& key)
{
    // Rounded up, so a part of a pixel gets a whole one: 101 by 51 at 1.5 gives 152 by 77.
    return QSize(qCeil(key.size.width() * key.scale), qCeil(key.size.height() * key.scale));
}

// Four bytes a pixel and no padding at the end of a line.
bool storable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

qsizetype byteCount(const QSize& pixels)
{
    // Widened before multiplying, so the product is not computed in int.
    return qsizetype(pixels.width()) * pixels.height() * 4;
}

// The pixels packed in a file, when their count and their check sum are right.
QImage unpack(const QByteArray& packed, const QSize& pixels, QImage::Format format)
{
    const qsizetype bytes = byteCount(pixels);
    // qUncompress trusts the length in front; a damaged one must not size its buffer.
    if (packed.size() < 4 || qFromBigEndian<quint32>(packed.constData()) != quint32(bytes))
        return QImage();
    const QByteArray data = qUncompress(packed);
    if (data.size() != bytes)
        return QImage();
    QImage image(pixels, format);
    // An image that could not be allocated has 0 bytes and stops here, before the copy; so would
    // one with padded lines.
    if (image.sizeInBytes() != bytes)
        return QImage();
    std::memcpy(image.bits(), data.constData(), size_t(bytes));
    return image;
}

} // namespace

PictureDiskCache::PictureDiskCache(const QString& version, const QString& folder) : m_version(version), m_folder(folder)
{
}

QImage PictureDiskCache::picture(const Key& key, const std::function<QImage()>& paint) const
{
    QImage image = load(key);
    if (!image.isNull())
        return image;
    image = paint();
    // A failed store is ignored. The painted image keeps the device pixel ratio that paint gave
    // it, while load sets its own.
    if (!image.isNull())
        store(key, image);
    return image;
}

QImage PictureDiskCache::load(const Key& key) const
{
    const QString path = filePath(key);
    QFile file(path);
    // A file that cannot be opened is an ordinary miss and is not logged.
    if (path.isEmpty() || pixelSize(key).isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 layout = 0;
    in >> magic >> layout;
    QString version;
    QString name;
    QSize size;
    qint32 scale = 0;
    qint32 format = 0;
    QSize pixels;
    QByteArray packed;
    // The other fields are read only after magic and layout match, as their order is known for
    // this layout alone.
    if (magic == kMagic && layout == kLayout)
        in >> version >> name >> size >> scale >> format >> pixels >> packed;
    const bool whole = magic == kMagic && layout == kLayout && in.status() == QDataStream::Ok && file.atEnd();
    // An intact file for another version or key is merely out of date, so it is passed over
    // without a warning. The version is not part of the path, so the next store replaces that
    // file.
    if (whole && (version != m_version || name != key.name || size != key.size || scale != scaleKey(key.scale)))
        return QImage();
    // The format number and pixel size are checked before unpack, which sizes its buffers from
    // them.
    QImage image = whole && storable(QImage::Format(format)) && pixels == pixelSize(key)
                       ? unpack(packed, pixels, QImage::Format(format))
                       : QImage();
    if (image.isNull())
        qCWarning(pictureCacheLog) << "picture file" << path << "is damaged; the picture is painted again";
    else
        image.setDevicePixelRatio(key.scale);
    return image;
}

bool PictureDiskCache::store(const Key& key, const QImage& image) const
{
    const QString path = filePath(key);
    // Refuses what load would reject later, such as a picture whose size differs from the key's.
    if (path.isEmpty() || image.size().isEmpty() || image.size() != pixelSize(key) || !storable(image.format()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves an earlier picture intact.
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)) {
        qCInfo(pictureCacheLog) << "pictures are not kept in" << QFileInfo(path).path() << file.errorString();
        return false;
    }
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    // The order of the fields must match the reads in load; a change to it needs a new kLayout.
    out << kMagic << kLayout << m_version << key.name << key.size << scaleKey(key.scale) << qint32(image.format())
        << image.size() << qCompress(image.constBits(), image.sizeInBytes(), kCompressionLevel);
    if (out.status() != QDataStream::Ok || !file.commit()) {
        qCInfo(pictureCacheLog) << "could not write the picture file" << path << file.errorString();
        return false;
    }
    return true;
}

QString PictureDiskCache::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    // Without a GUI application and a given folder there is no path, so load and store both give
    // up.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QString();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/pictures");
}

QString PictureDiskCache::filePath(const Key& key) const
{
    const QString base = folder();
    if (base.isEmpty())
        return QString();
    // Names are the windows' picture names; encoded, no name reaches outside the folder.
    return base + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(key.name))
           + QStringLiteral("@%1.pic").arg(scaleKey(key.scale));
}
