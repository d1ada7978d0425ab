#pragma once

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"

#include <QByteArray>

// What the readers of the hub's descriptions share about a row: its field
// delimiters, the size of a value buffer and how hex pairs become bytes.
namespace ControlReader {

inline const char* const kDelimiters = "\t,";
inline constexpr int kBufferSize = 512;

inline QByteArray HexBytes(const char* hex, int length)
{
    QByteArray bytes(length, '\0');
    CMem().SetByte(hex, reinterpret_cast<unsigned char*>(bytes.data()), length);
    return bytes;
}

// The next field of the row being split, as length bytes of hex pairs.
inline QByteArray NextBytes(CIniFileJob& job, int length)
{
    char hex[kBufferSize];
    job.Get2ndStrToken(hex);
    return HexBytes(hex, length);
}

} // namespace ControlReader
