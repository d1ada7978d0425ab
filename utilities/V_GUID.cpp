#include "utilities/V_GUID.h"

#include <cstring>

V_GUID::V_GUID(uint32_t data1, uint16_t data2, uint16_t data3, uint8_t b0, uint8_t b1, uint8_t b2,
               uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7)
    : data{static_cast<uint8_t>(data1 >> 24), static_cast<uint8_t>(data1 >> 16),
           static_cast<uint8_t>(data1 >> 8),  static_cast<uint8_t>(data1),
           static_cast<uint8_t>(data2 >> 8),  static_cast<uint8_t>(data2),
           static_cast<uint8_t>(data3 >> 8),  static_cast<uint8_t>(data3),
           b0, b1, b2, b3, b4, b5, b6, b7}
{
}

uint32_t V_GUID::Data1() const
{
    return uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
}

uint16_t V_GUID::Data2() const { return static_cast<uint16_t>(data[4] << 8 | data[5]); }

uint16_t V_GUID::Data3() const { return static_cast<uint16_t>(data[6] << 8 | data[7]); }

CFUUIDBytes V_GUID::bytes() const
{
    CFUUIDBytes result;
    std::memcpy(&result, data, sizeof data);
    return result;
}

bool V_GUID::operator==(const V_GUID& other) const
{
    return std::memcmp(data, other.data, sizeof data) == 0;
}
