#pragma once

#include "platform/zix/IMPEventQueue.h"
#include "platform/zix/MPTypes.h"

#include <QList>

#include <utility>

// A host queue over a list of events, never counted: it lives on the stack of
// its test. Buffers are malloc'ed as the host's.
class ListQueue final : public IMPEventQueue {
public:
    explicit ListQueue(QList<tagMPEVENT> events) : m_events(std::move(events)) {}
    HRESULT QueryInterface(REFIID, LPVOID*) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT MPGetFirstEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG mask) override
    {
        *position = 0;
        return MPGetNextEvent(found, event, position, mask);
    }
    HRESULT MPGetNextEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG) override
    {
        *found = *position < m_events.size();
        if (*found)
            *event = m_events[(*position)++];
        if (*position >= m_events.size())
            *position = 0;
        return S_OK;
    }

private:
    QList<tagMPEVENT> m_events;
};
