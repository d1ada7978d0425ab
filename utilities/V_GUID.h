#pragma once

#include "platform/corefoundation/CFUUID.h"
#include "utilities/utilities_global.h"

#include <QUuid>

#include <cstdint>

// A 16-byte identifier whose bytes are the identifier's bytes in text order:
// the numeric fields are kept most significant byte first on every processor.
// The constructor is constexpr so that identifiers built at library load need
// no dynamic initialisation.
struct UTILITIES_EXPORT V_GUID {
    constexpr V_GUID(uint32_t data1, uint16_t data2, uint16_t data3, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3,
                     uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7)
        : data{uint8_t(data1 >> 24),
               uint8_t(data1 >> 16),
               uint8_t(data1 >> 8),
               uint8_t(data1),
               uint8_t(data2 >> 8),
               uint8_t(data2),
               uint8_t(data3 >> 8),
               uint8_t(data3),
               b0,
               b1,
               b2,
               b3,
               b4,
               b5,
               b6,
               b7}
    {
    }
    constexpr V_GUID() = default;

    uint32_t Data1() const;
    uint16_t Data2() const;
    uint16_t Data3() const;
    CFUUIDBytes bytes() const;
    // The same identifier as a QUuid, whose fields are numbers in the
    // processor's byte order: never copy the bytes across.
    operator QUuid() const;
    bool operator==(const V_GUID& other) const;

    uint8_t data[16] = {};
};
static_assert(sizeof(V_GUID) == 16);
