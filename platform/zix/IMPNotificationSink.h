#pragma once

#include "platform/zix/IUnknown.h"

struct tagMPMSG;

// The client's side of the host's notifications, advised through the host's
// connection point; the host may call it from any thread.
class IMPNotificationSink : public IUnknown {
public:
    virtual HRESULT MPNotify(const tagMPMSG& message) = 0;

protected:
    ~IMPNotificationSink() = default;
};

// 0958ECAB-6709-4267-9696-33D56FEC4F6A
constexpr CFUUIDBytes IMPNotificationSinkUUIDBytes = {
    0x09, 0x58, 0xEC, 0xAB, 0x67, 0x09, 0x42, 0x67, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
