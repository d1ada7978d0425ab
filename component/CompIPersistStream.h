#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IPersistStream.h"

// The component's state inside the host's project. Not built yet: every
// operation answers "not implemented".
class CompIPersistStream final : public TCompSubObject<IPersistStream> {
public:
    CompIPersistStream(IUnknown* outer, const TComHead* outerHead)
        : TCompSubObject(outer, outerHead, IPersistStreamUUIDBytes)
    {
    }
    HRESULT GetClassID(V_GUID*) override { return E_NOTIMPL; }
    HRESULT IsDirty() override { return E_NOTIMPL; }
    HRESULT Load(IStream*) override { return E_NOTIMPL; }
    HRESULT Save(IStream*, bool) override { return E_NOTIMPL; }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};
