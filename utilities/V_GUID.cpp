/*
 * Puts the numeric fields of an identifier together from its bytes, and converts the whole to
 * CFUUIDBytes by copying and to QUuid field by field.
 */
#include "utilities/V_GUID.h"

#include <cstring>

uint32_t V_GUID::Data1() const
{
    return uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
}

uint16_t V_GUID::Data2() const
{
    // The bytes 0x12 and 0x34 give 0x1234 on every processor.
    return static_cast<uint16_t>(data[4] << 8 | data[5]);
}

uint16_t V_GUID::Data3() const
{
    return static_cast<uint16_t>(data[6] << 8 | data[7]);
}

CFUUIDBytes V_GUID::bytes() const
{
    CFUUIDBytes result;
    std::memcpy(&result, data, sizeof data);
    return result;
}

V_GUID::operator QUuid() const
{
    return QUuid(
        Data1(), Data2(), Data3(), data[8], data[9], data[10], data[11], data[12], data[13], data[14], data[15]);
}

bool V_GUID::operator==(const V_GUID& other) const
{
    return std::memcmp(data, other.data, sizeof data) == 0;
}
