#pragma once

#include "memapi/memapi_global.h"

class QDataStream;
class TMemProxy;

// The copy and paste record of one parameter. Its stream form is 10 bytes:
// channel, element, param (16 bits each), value (32 bits).
struct MEMAPI_EXPORT TParamInfo {
    short element = 0;
    short channel = 0;
    short param = 0;
    int value = 0;
};

// Reads one record at construction when a stream is given.
class MEMAPI_EXPORT TParamInfoReader : public TParamInfo {
public:
    explicit TParamInfoReader(QDataStream* stream);
    // False when the stream ended before the whole record.
    bool read(QDataStream& stream);
    bool valid() const;

private:
    bool m_valid = false;
};

// Writes one record at construction when a stream is given. A param of 0 or
// more stands in for the proxy's own.
class MEMAPI_EXPORT TParamInfoWriter : public TParamInfo {
public:
    TParamInfoWriter(TMemProxy& proxy, int value, QDataStream* stream, short param);
    TParamInfoWriter(const TParamInfo& info, QDataStream* stream);
    void write(QDataStream& stream) const;
};
