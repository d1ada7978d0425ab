#pragma once

#include "platform/corefoundation/CFUUID.h"
#include "utilities/utilities_global.h"

#include <cstdint>

// A 16-byte identifier whose bytes are the identifier's bytes in text order:
// the numeric fields are kept most significant byte first on every processor.
struct UTILITIES_EXPORT V_GUID {
    V_GUID(uint32_t data1, uint16_t data2, uint16_t data3, uint8_t b0, uint8_t b1, uint8_t b2,
           uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7);
    V_GUID() = default;

    uint32_t Data1() const;
    uint16_t Data2() const;
    uint16_t Data3() const;
    CFUUIDBytes bytes() const;
    bool operator==(const V_GUID& other) const;

    uint8_t data[16] = {};
};
static_assert(sizeof(V_GUID) == 16);
