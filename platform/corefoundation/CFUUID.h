/*
 * Defines the 16-byte identifier value with its equality, and declares the calls that wrap it in a
 * CFUUIDRef, read it back and compare objects.
 */
#pragma once

#include <cstdint>

// The 16 bytes of an identifier, in the order of its text form.
struct CFUUIDBytes {
    uint8_t byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7;
    uint8_t byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15;
};

inline bool operator==(const CFUUIDBytes& a, const CFUUIDBytes& b)
{
    // The loop steps from byte0 through the other members, so all sixteen must stay single bytes
    // declared in sequence.
    const uint8_t* pa = &a.byte0;
    const uint8_t* pb = &b.byte0;
    for (int i = 0; i < 16; ++i)
        if (pa[i] != pb[i])
            return false;
    return true;
}

#include "platform/corefoundation/CFBase.h"

struct __CFUUID;
using CFUUIDRef = const __CFUUID*;

COREFOUNDATION_EXPORT CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef allocator, CFUUIDBytes bytes);
COREFOUNDATION_EXPORT CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
COREFOUNDATION_EXPORT Boolean CFEqual(CFTypeRef a, CFTypeRef b);
