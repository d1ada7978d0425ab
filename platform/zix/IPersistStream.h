#pragma once

#include "platform/zix/IUnknown.h"

class IStream;
struct ULARGE_INTEGER;
struct V_GUID;

// The client's state inside the host's project.
class IPersistStream : public IUnknown {
public:
    virtual HRESULT GetClassID(V_GUID* classId) = 0;
    virtual HRESULT IsDirty() = 0; // 0 when the state changed since the last save
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;

protected:
    ~IPersistStream() = default;
};

// 00000109-0000-0000-C000-000000000046
constexpr CFUUIDBytes IPersistStreamUUIDBytes = {
    0x00, 0x00, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
