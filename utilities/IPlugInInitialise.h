#pragma once

#include "platform/zix/IUnknown.h"

struct V_GUID;

// Asked for by CreateIUnknown: a plug-in instance that answers it is told the
// factory and type it was made for before anyone uses it.
class IPlugInInitialise : public IUnknown {
public:
    virtual HRESULT Initialise(const V_GUID& factory, const V_GUID& type) = 0;

protected:
    ~IPlugInInitialise() = default;
};

// 814B47E3-F1BF-4F0B-BFA4-2F52C04383B7
constexpr CFUUIDBytes IPlugInInitialiseUUIDBytes = {
    0x81, 0x4B, 0x47, 0xE3, 0xF1, 0xBF, 0x4F, 0x0B, 0xBF, 0xA4, 0x2F, 0x52, 0xC0, 0x43, 0x83, 0xB7};
