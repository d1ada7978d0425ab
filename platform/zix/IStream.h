#pragma once

#include "platform/zix/IUnknown.h"

// What Stat tells of a stream: the name the user knows it by (the host's
// project file), 0-terminated UTF-16 made with malloc for the caller to
// free, or null.
struct STATSTG {
    unsigned short* pwcsName = nullptr;
};

// The host's project stream: the editor state is read from and written to it.
class IStream : public IUnknown {
public:
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* done) = 0;
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* done) = 0;
    // A stream without a name need not answer.
    virtual HRESULT Stat(STATSTG* /*stat*/) { return E_NOTIMPL; }

protected:
    ~IStream() = default;
};
