#include "addons/shared/images/PictureDiskCache.h"

#include "addons/shared/addon/SharedLog.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtMath>

#include <cstring>

namespace {

constexpr quint32 kMagic = 0x56504943; // "VPIC"
// Raised when the layout of a file changes.
constexpr quint32 kLayout = 2;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

// In hundredths, as the image collections key their scales.
qint32 scaleKey(qreal scale)
{
    return qRound(scale * 100);
}

QSize pixelSize(const PictureDiskCache::Key& key)
{
    return QSize(qCeil(key.size.width() * key.scale), qCeil(key.size.height() * key.scale));
}

// Four bytes a pixel and no padding at the end of a line, so the pixels are
// one block of bytes.
bool storable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

// FNV-1a over 64-bit words: any one changed word changes the sum. The pixels
// are kept unpacked, as unpacking costs more than reading them.
quint64 checkSum(const uchar* data, qsizetype bytes)
{
    quint64 sum = 0xcbf29ce484222325ULL;
    qsizetype at = 0;
    for (; at + 8 <= bytes; at += 8) {
        quint64 word = 0;
        std::memcpy(&word, data + at, 8);
        sum = (sum ^ word) * 0x100000001b3ULL;
    }
    for (; at < bytes; ++at)
        sum = (sum ^ data[at]) * 0x100000001b3ULL;
    return sum;
}

// What a file says about the picture it holds, in front of its pixels.
struct Header {
    QString version;
    QString name;
    QSize size;
    qint32 scale = 0;
    qint32 format = 0;
    QSize pixels;
    quint64 sum = 0;
};

void writeHeader(QDataStream& out, const Header& header)
{
    out << kMagic << kLayout << header.version << header.name << header.size << header.scale << header.format
        << header.pixels << header.sum;
}

// False for a file of another kind or layout, or one cut short.
bool readHeader(QDataStream& in, Header& header)
{
    quint32 magic = 0;
    quint32 layout = 0;
    in >> magic >> layout;
    if (magic != kMagic || layout != kLayout)
        return false;
    in >> header.version >> header.name >> header.size >> header.scale >> header.format >> header.pixels >> header.sum;
    return in.status() == QDataStream::Ok;
}

// The pixels that fill the rest of the file exactly, when their sum is right.
QImage readPixels(QFile& file, const Header& header, const QSize& expected)
{
    if (!storable(QImage::Format(header.format)) || header.pixels != expected)
        return QImage();
    QImage image(expected, QImage::Format(header.format));
    const qsizetype bytes = image.sizeInBytes();
    if (image.isNull() || file.size() - file.pos() != bytes
        || file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes
        || checkSum(image.constBits(), bytes) != header.sum)
        return QImage();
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
    if (!image.isNull())
        store(key, image);
    return image;
}

QImage PictureDiskCache::load(const Key& key) const
{
    const QString path = filePath(key);
    QFile file(path);
    if (path.isEmpty() || pixelSize(key).isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    Header header;
    const bool read = readHeader(in, header);
    if (read
        && (header.version != m_version || header.name != key.name || header.size != key.size
            || header.scale != scaleKey(key.scale)))
        return QImage();
    QImage image = read ? readPixels(file, header, pixelSize(key)) : QImage();
    if (image.isNull()) {
        qCWarning(pictureCacheLog) << "picture file" << path << "is damaged; the picture is painted again";
        return image;
    }
    image.setDevicePixelRatio(key.scale);
    return image;
}

bool PictureDiskCache::store(const Key& key, const QImage& image) const
{
    const QString path = filePath(key);
    if (path.isEmpty() || image.size().isEmpty() || image.size() != pixelSize(key) || !storable(image.format()))
        return false;
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)) {
        qCInfo(pictureCacheLog) << "pictures are not kept in" << QFileInfo(path).path() << file.errorString();
        return false;
    }
    const qsizetype bytes = image.sizeInBytes();
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    writeHeader(out,
                {m_version,
                 key.name,
                 key.size,
                 scaleKey(key.scale),
                 qint32(image.format()),
                 image.size(),
                 checkSum(image.constBits(), bytes)});
    const bool written =
        out.status() == QDataStream::Ok && file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
    if (!written || !file.commit()) {
        qCInfo(pictureCacheLog) << "could not write the picture file" << path << file.errorString();
        return false;
    }
    return true;
}

QString PictureDiskCache::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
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
