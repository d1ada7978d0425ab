#pragma once

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

#include <QString>

struct __CFURL;
using CFURLRef = const __CFURL*;

enum CFURLPathStyle { kCFURLPOSIXPathStyle = 0 };

// A file-system reference names an existing file by its absolute path.
struct FSRef {
    QString path;
};

// Null for an empty or malformed text. A text without a scheme is a path.
COREFOUNDATION_EXPORT CFURLRef CFURLCreateWithBytes(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length,
                                                    CFStringEncoding encoding, CFURLRef baseURL);
COREFOUNDATION_EXPORT CFURLRef CFURLCopyAbsoluteURL(CFURLRef url);
// The path without a trailing "/"; null for a URL that names no local file.
COREFOUNDATION_EXPORT CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);
// False when the URL names no existing local file.
COREFOUNDATION_EXPORT Boolean CFURLGetFSRef(CFURLRef url, FSRef* ref);
COREFOUNDATION_EXPORT CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* ref);
