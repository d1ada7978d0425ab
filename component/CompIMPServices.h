#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IMPServices.h"

// Total recall, error texts and images for the host. Not built yet: every
// operation answers "not implemented".
class CompIMPServices final : public TCompSubObject<IMPServices> {
public:
    CompIMPServices(IUnknown* outer, const TComHead* outerHead) : TCompSubObject(outer, outerHead, IMPServicesUUIDBytes)
    {
    }
    HRESULT MPRecall(bool, IMPClientProgressHandler*, uint32_t) override { return E_NOTIMPL; }
    HRESULT MPTranslateErrorCode(int32_t, unsigned short**) override { return E_NOTIMPL; }
    HRESULT MPTerminateRecall() override { return E_NOTIMPL; }
    HRESULT MPImageURL(unsigned short**, unsigned short**) override { return E_NOTIMPL; }
    HRESULT MPRecallFeatureSet(uint32_t*, unsigned short**, uint32_t*, bool*, uint32_t*) override { return E_NOTIMPL; }
};
