#pragma once

#include "core/description/CMem.h"

#include <QByteArray>

#include <cstring>

// Device addresses of the voice memory's descriptions, kept as byte arrays
// of the message type's address length.
namespace VoiceMemoryAddress {

inline const unsigned char* Bytes(const QByteArray& address)
{
    return reinterpret_cast<const unsigned char*>(address.constData());
}

// length bytes from a text of hex pairs; a missing pair repeats the byte
// before it, as everywhere in the description.
inline QByteArray FromHex(const char* hex, int length)
{
    QByteArray address(length, '\0');
    CMem().SetByte(hex, reinterpret_cast<unsigned char*>(address.data()), length);
    return address;
}

// Whether the first length bytes of address are the stored ones; a stored
// address shorter than that never matches.
inline bool Same(const QByteArray& stored, const unsigned char* address, int length)
{
    return length >= 0 && stored.size() >= length && memcmp(stored.constData(), address, size_t(length)) == 0;
}

} // namespace VoiceMemoryAddress
