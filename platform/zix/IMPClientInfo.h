#pragma once

#include "platform/zix/IUnknown.h"

// The host's information on its client; no operation is used.
class IMPClientInfo : public IUnknown {
protected:
    ~IMPClientInfo() = default;
};

// 0958ECAA-6709-4267-9696-33D56FEC4F6A
constexpr CFUUIDBytes IMPClientInfoUUIDBytes = {
    0x09, 0x58, 0xEC, 0xAA, 0x67, 0x09, 0x42, 0x67, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
