#pragma once

#include "platform/corefoundation/CFUUID.h"
#include "platform/zix/ZixResult.h"

// Interface identifiers travel as the 16 bytes of the identifier's text form.
using REFIID = CFUUIDBytes;

// The base of every COM-style object the host and the libraries exchange.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, LPVOID* ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// 00000000-0000-0000-C000-000000000046
constexpr CFUUIDBytes IUnknownUUIDBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
