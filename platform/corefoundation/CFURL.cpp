/*
 * Converts between encoded bytes, URL objects, POSIX paths and FSRef values. Incoming text is
 * decoded to a QString, turned into a QUrl and wrapped by makeURL; the other functions start from
 * the object's local path and treat an empty one as a URL that names no local file.
 */
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/CFObject.h"

#include <QDir>
#include <QFileInfo>

static const CFURLObject* urlOf(CFURLRef url)
{
    return static_cast<const CFURLObject*>(cfObject(url));
}

static CFURLRef makeURL(const QUrl& url)
{
    return cfRef<CFURLRef>(new CFURLObject(url));
}

CFURLRef CFURLCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex length, CFStringEncoding encoding,
                              CFURLRef baseURL)
{
    if (!bytes || length <= 0)
        return nullptr;
    QString text;
    switch (encoding) {
    case kCFStringEncodingUnicode:
        // UTF-16 units take two bytes each: 10 bytes decode to 5 units, while 9 cannot be whole
        // units.
        if (length % 2)
            return nullptr;
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes), length / 2);
        break;
    case kCFStringEncodingUTF8:
        text = QString::fromUtf8(reinterpret_cast<const char*>(bytes), length);
        break;
    case kCFStringEncodingASCII:
        text = QString::fromLatin1(reinterpret_cast<const char*>(bytes), length);
        break;
    default:
        return nullptr;
    }
    // An absolute path is taken as it is: "#", "?" and "%" are file-name
    // characters there.
    QUrl url = text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::TolerantMode);
    // Resolving leaves a URL with its own scheme as it is. An absolute path has already become a
    // file URL, so the base matters only to relative text.
    if (baseURL)
        url = urlOf(baseURL)->url.resolved(url);
    return url.isValid() && !url.isEmpty() ? makeURL(url) : nullptr;
}

CFURLRef CFURLCopyAbsoluteURL(CFURLRef url)
{
    if (!url)
        return nullptr;
    const QString path = urlOf(url)->localPath();
    // A relative path is completed from the current directory: with "/home" current, "a.txt" gives
    // "/home/a.txt". Other URLs are copied unchanged.
    if (!path.isEmpty())
        return makeURL(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return makeURL(urlOf(url)->url);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle)
{
    if (!url)
        return nullptr;
    QString path = urlOf(url)->localPath();
    if (path.isEmpty())
        return nullptr;
    // "/tmp//" becomes "/tmp", while the root "/" keeps its only character.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return cfRef<CFStringRef>(new CFStringObject(path));
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* ref)
{
    if (!url || !ref)
        return false;
    const QString path = urlOf(url)->localPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // Cleaning removes "." and ".." steps and doubled slashes by text alone: "/a/../b" is stored
    // as "/b".
    ref->path = QDir::cleanPath(path);
    return true;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef, const FSRef* ref)
{
    // A default FSRef has an empty path, which is not absolute and so is refused too.
    if (!ref || !QDir::isAbsolutePath(ref->path))
        return nullptr;
    return makeURL(QUrl::fromLocalFile(ref->path));
}
