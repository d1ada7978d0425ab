#pragma once

#include "platform/corefoundation/corefoundation_global.h"

#include <cstdint>

// Every CoreFoundation object is reference counted and released with CFRelease.
struct __CFObject;
using CFTypeRef = const void*;
using CFAllocatorRef = const void*;
using CFIndex = long;
using Boolean = bool;
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

COREFOUNDATION_EXPORT CFTypeRef CFRetain(CFTypeRef object);
COREFOUNDATION_EXPORT void CFRelease(CFTypeRef object);
