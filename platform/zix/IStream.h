#pragma once

#include "platform/zix/IUnknown.h"

// The host's project stream: the editor state is read from and written to it.
class IStream : public IUnknown {
public:
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* done) = 0;
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* done) = 0;

protected:
    ~IStream() = default;
};
