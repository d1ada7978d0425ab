/*
 * Keeps a file's type and creator codes in two extended attributes, four bytes each, most
 * significant first. Both calls check their arguments, then that the path is a regular file, and
 * only then touch the attributes.
 */
#include "platform/carbon/Carbon.h"

#include <QFile>
#include <QFileInfo>

#include <sys/xattr.h>

#include <cerrno>

namespace {

const char typeAttribute[] = "user.finder.type";
const char creatorAttribute[] = "user.finder.creator";

// An absent attribute reads as 0; false when the file system has none.
bool readCode(const QByteArray& path, const char* name, OSType* code)
{
    // "VXR_" is stored as 56 58 52 5F and reads as 0x5658525F. A shorter value reads as 0; a
    // longer one does not fit, so getxattr fails and so does the read.
    unsigned char bytes[4];
    const ssize_t n = getxattr(path.constData(), name, bytes, sizeof bytes);
    if (n < 0) {
        *code = 0;
        return errno == ENODATA;
    }
    *code = n == 4 ? OSType(bytes[0]) << 24 | OSType(bytes[1]) << 16 | OSType(bytes[2]) << 8 | bytes[3] : 0;
    return true;
}

// Code 0 is stored as no attribute at all, which readCode() gives back as 0; removing an absent
// one counts as success.
bool writeCode(const QByteArray& path, const char* name, OSType code)
{
    if (code == 0)
        return removexattr(path.constData(), name) == 0 || errno == ENODATA;
    const unsigned char bytes[4] = {uint8_t(code >> 24), uint8_t(code >> 16), uint8_t(code >> 8), uint8_t(code)};
    return setxattr(path.constData(), name, bytes, sizeof bytes, 0) == 0;
}

} // namespace

OSErr qt_mac_create_fsspec(const QString& file, FSSpec* fileSpec)
{
    if (!fileSpec || file.isEmpty())
        return paramErr;
    // Made absolute so that a later change of working directory does not matter. The file need not
    // exist yet.
    fileSpec->path = QFileInfo(file).absoluteFilePath();
    return noErr;
}

OSErr FSpGetFInfo(const FSSpec* fileSpec, FInfo* info)
{
    if (!fileSpec || !info)
        return paramErr;
    if (!QFileInfo(fileSpec->path).isFile())
        return fnfErr;
    const QByteArray path = QFile::encodeName(fileSpec->path);
    // Read into a local so that a failure leaves the caller's info untouched.
    FInfo read;
    if (!readCode(path, typeAttribute, &read.fdType) || !readCode(path, creatorAttribute, &read.fdCreator))
        return ioErr;
    *info = read;
    return noErr;
}

OSErr FSpSetFInfo(const FSSpec* fileSpec, const FInfo* info)
{
    if (!fileSpec || !info)
        return paramErr;
    if (!QFileInfo(fileSpec->path).isFile())
        return fnfErr;
    const QByteArray path = QFile::encodeName(fileSpec->path);
    if (!writeCode(path, typeAttribute, info->fdType) || !writeCode(path, creatorAttribute, info->fdCreator))
        return ioErr;
    return noErr;
}
