#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/IMPEventQueue.h"
#include "platform/zix/MPTypes.h"

#include <vector>

// One batch of received events, handed to the client's event filter for one
// MPOnEvents call. Each event is given once: the buffer of a given event is
// the client's to free; the queue frees the buffers of the events it kept.
// It lives for the call only, so its count never deletes it.
class KIT_EXPORT CEventQueue final : public IMPEventQueue {
public:
    explicit CEventQueue(std::vector<tagMPEVENT> events);
    ~CEventQueue();
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT MPGetFirstEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask) override;
    HRESULT MPGetNextEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask) override;

    int size() const { return int(m_events.size()); }

private:
    HRESULT giveFrom(size_t index, int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask);
    size_t nextMatch(size_t from, ULONG typeMask) const;

    std::vector<tagMPEVENT> m_events;
    std::vector<bool> m_given;
    ULONG m_count = 1;
};
