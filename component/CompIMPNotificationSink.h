#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IMPNotificationSink.h"

// The host's notifications. The ports-changed handling is not built yet;
// every notification is taken and answered with 1.
class CompIMPNotificationSink final : public TCompSubObject<IMPNotificationSink> {
public:
    CompIMPNotificationSink(IUnknown* outer, const TComHead* outerHead)
        : TCompSubObject(outer, outerHead, IMPNotificationSinkUUIDBytes)
    {
    }
    HRESULT MPNotify(const tagMPMSG&) override { return S_FALSE; }
};
