#pragma once

#include "platform/zix/IUnknown.h"

class IConnectionPoint;

// An object with outgoing interfaces: the connection point of an interface
// identifier, with a reference for the caller.
class IConnectionPointContainer : public IUnknown {
public:
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// B196B284-BAB4-101A-B69C-00AA00341D07
constexpr CFUUIDBytes IConnectionPointContainerUUIDBytes = {
    0xB1, 0x96, 0xB2, 0x84, 0xBA, 0xB4, 0x10, 0x1A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07};
