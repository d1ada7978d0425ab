#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QByteArrayView>

// Byte and character buffers of the description readers. Every allocation
// answers 1, or 0 when no memory is available; nothing throws.
class CONSOLE_EXPORT CMem {
public:
    int NewByte(unsigned char*& out, int n);
    int NewChar(char*& out, int n);
    // Fills n bytes from a text of hex pairs; a missing or unreadable pair
    // repeats the byte before it. A C string reads up to its 0.
    void SetByte(QByteArrayView hex, unsigned char* buffer, int n);
    int NewSetByte(QByteArrayView hex, unsigned char*& out, int n);
    void SetChar(const char* source, char* destination, int n);
    int NewSetChar(const char* source, char*& out, int n);
    void DeleteByte(unsigned char* p);
};

// length bytes read from a text of hex pairs, as CMem::SetByte reads them.
CONSOLE_EXPORT QByteArray HexBytes(QByteArrayView hex, int length);

// The bytes of an address or data array as the byte buffers take them.
inline const unsigned char* ByteData(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Whether the first length bytes at address are the stored ones; a stored
// array shorter than that never matches.
CONSOLE_EXPORT bool SameBytes(const QByteArray& stored, const unsigned char* address, int length);

// Parameters of the device take at most this many bytes.
constexpr int kMaxValueBytes = 4;

// The unsigned big-endian number of the last kMaxValueBytes of len bytes; 0
// for none.
CONSOLE_EXPORT unsigned int ValueOfBytes(const unsigned char* bytes, int len);
