/*
 * Declares the basic types and the retain and release calls. CFTypeRef is an untyped pointer, so
 * handles of different kinds can be passed to both.
 */
#pragma once

#include "platform/corefoundation/corefoundation_global.h"

#include <cstdint>

// Every CoreFoundation object is reference counted and released with CFRelease.
struct __CFObject;
using CFTypeRef = const void*;
using CFAllocatorRef = const void*;
using CFIndex = long;
using Boolean = bool;
using UInt8 = uint8_t;
using UniChar = uint16_t;
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

// The second field is a count, not an end: {2, 3} covers 2 to 4.
struct CFRange {
    CFIndex location;
    CFIndex length;
};
constexpr CFRange CFRangeMake(CFIndex location, CFIndex length)
{
    return {location, length};
}

COREFOUNDATION_EXPORT CFTypeRef CFRetain(CFTypeRef object);
COREFOUNDATION_EXPORT void CFRelease(CFTypeRef object);
