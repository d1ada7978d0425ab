#pragma once

#include "platform/corefoundation/CFBase.h"

struct __CFString;
using CFStringRef = const __CFString*;

enum CFStringEncoding : uint32_t {
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
    kCFStringEncodingUnicode = 0x0100, // UTF-16 in the processor's byte order
};

// Null when the text is null or not valid in the encoding.
COREFOUNDATION_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                            CFStringEncoding encoding);
COREFOUNDATION_EXPORT CFIndex CFStringGetLength(CFStringRef string);
COREFOUNDATION_EXPORT void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
