#pragma once

#include "platform/zix/IUnknown.h"

struct tagMPEVENT;

// Received events, handed out one at a time. position is a cookie that
// starts at 0; the host sets it to 0 when no event follows. *found is
// non-zero when an event was written; only types in typeMask are given.
class IMPEventQueue : public IUnknown {
public:
    virtual HRESULT MPGetFirstEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask) = 0;
    virtual HRESULT MPGetNextEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask) = 0;

protected:
    ~IMPEventQueue() = default;
};
