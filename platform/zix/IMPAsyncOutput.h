#pragma once

#include "platform/zix/IUnknown.h"

struct tagMPEVENT;

// The host's MIDI output. The host copies the events and their bytes during
// the call; 0 means accepted.
class IMPAsyncOutput : public IUnknown {
public:
    virtual HRESULT MPSendEvents(const tagMPEVENT* events, ULONG count) = 0;

protected:
    ~IMPAsyncOutput() = default;
};
