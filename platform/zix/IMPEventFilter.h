#pragma once

#include "platform/zix/IUnknown.h"

class IMPEventQueue;
struct tagMPQSTATUS;

// Time formats of event time stamps, as bits.
enum _MPTIME_FORMAT : uint32_t {
    kMPTimeFormatNone = 0,
    kMPTimeFormatHostTime = 1,
    kMPTimeFormatMilliseconds = 2,
    kMPTimeFormatTicks = 4,
};

// The client's MIDI input: the host delivers received events through it.
class IMPEventFilter : public IUnknown {
public:
    virtual HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) = 0;
    virtual HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT* preferred, _MPTIME_FORMAT* current, ULONG* mask) = 0;
    virtual HRESULT MPSetTimeFormat(_MPTIME_FORMAT format) = 0;

protected:
    ~IMPEventFilter() = default;
};

// 0958ECA3-6709-4267-9696-33D56FEC4F6A
constexpr CFUUIDBytes IMPEventFilterUUIDBytes = {
    0x09, 0x58, 0xEC, 0xA3, 0x67, 0x09, 0x42, 0x67, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A};
