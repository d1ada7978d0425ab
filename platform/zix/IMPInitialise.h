#pragma once

#include "platform/zix/IUnknown.h"

class IMPAsyncOutput;

// How the host connects; the client does not interpret it.
enum _MPINITIALISE_MODE : int32_t {
    kMPInitialiseNormal = 0,
};

// The client's entry: the host connects it to its ports and disconnects it.
// On MPConnect the client keeps in *flags the capabilities it supports of
// those the host offers.
class IMPInitialise : public IUnknown {
public:
    virtual HRESULT MPConnect(IUnknown* host, IMPAsyncOutput* output, _MPINITIALISE_MODE mode, ULONG reserved,
                              ULONG* flags) = 0;
    virtual HRESULT MPDisconnect() = 0;

protected:
    ~IMPInitialise() = default;
};

// The plug-in type, also the interface: 0958ECA1-6709-4267-9696-33D56FEC4F6A
constexpr CFUUIDBytes IMPInitialiseUUIDBytes = {
    0x09, 0x58, 0xEC, 0xA1, 0x67, 0x09, 0x42, 0x67, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
