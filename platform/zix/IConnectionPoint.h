#pragma once

#include "platform/zix/IUnknown.h"

// One outgoing interface of an object: sinks are advised and answered with
// a cookie, and unadvised with it. Non-negative means success.
class IConnectionPoint : public IUnknown {
public:
    virtual HRESULT Advise(IUnknown* sink, ULONG* cookie) = 0;
    virtual HRESULT Unadvise(ULONG cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};
