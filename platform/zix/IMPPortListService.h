#pragma once

#include "platform/zix/IUnknown.h"

struct TMIDIPortList;

// The host's MIDI ports. The host fills an empty table of inputs (output
// false) or outputs; the array and each name are malloc blocks that the
// caller frees with free().
class IMPPortListService : public IUnknown {
public:
    virtual HRESULT MPGetPorts(bool output, TMIDIPortList* table) = 0;

protected:
    ~IMPPortListService() = default;
};

// 0958ECA9-6709-4267-9696-33D56FEC4F6A
constexpr CFUUIDBytes IMPPortListServiceUUIDBytes = {
    0x09, 0x58, 0xEC, 0xA9, 0x67, 0x09, 0x42, 0x67, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
