/*
 * Hands out a fixed batch of events by type mask, each at most once. Both getters end in
 * giveFrom(), which finds a match, marks it as given and tells the caller where to go on. The
 * marks also decide ownership: the destructor frees the buffers only of events that are still
 * unmarked.
 */
#include "host/kit/CEventQueue.h"

#include "host/kit/QueryUnknownOnly.h"

#include <cstdlib>

CEventQueue::CEventQueue(std::vector<tagMPEVENT> events) : m_events(std::move(events)), m_given(m_events.size())
{
}

CEventQueue::~CEventQueue()
{
    for (size_t i = 0; i < m_events.size(); ++i)
        if (!m_given[i] && (m_events[i].type & kMPEventBufferTypes))
            std::free(m_events[i].data.pointer);
}

HRESULT CEventQueue::QueryInterface(REFIID iid, LPVOID* ppv)
{
    return QueryUnknownOnly(this, iid, ppv);
}

ULONG CEventQueue::AddRef()
{
    return ++m_count;
}

ULONG CEventQueue::Release()
{
    // Stops at 1, so surplus Release calls cannot wrap the unsigned count.
    return m_count > 1 ? --m_count : m_count;
}

HRESULT CEventQueue::MPGetFirstEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask)
{
    return giveFrom(0, found, event, position, typeMask);
}

HRESULT CEventQueue::MPGetNextEvent(int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask)
{
    // Positions are an index plus one, leaving 0 for the end. With three events of which the first
    // and third match, the first call gives index 0 and position 3; passing 3 starts again at
    // index 2 and returns position 0.
    if (!position || *position < 0 || size_t(*position) > m_events.size())
        return E_INVALIDARG;
    // Position 0: nothing follows.
    return giveFrom(*position == 0 ? m_events.size() : size_t(*position - 1), found, event, position, typeMask);
}

size_t CEventQueue::nextMatch(size_t from, ULONG typeMask) const
{
    while (from < m_events.size() && (m_given[from] || !(m_events[from].type & typeMask)))
        ++from;
    return from;
}

HRESULT CEventQueue::giveFrom(size_t index, int32_t* found, tagMPEVENT* event, int32_t* position, ULONG typeMask)
{
    if (!found || !event || !position)
        return E_INVALIDARG;
    index = nextMatch(index, typeMask);
    *found = index < m_events.size();
    if (!*found) {
        *position = 0;
        return S_OK;
    }
    *event = m_events[index];
    m_given[index] = true;
    // Looks ahead with the current mask. Events skipped here stay ungiven, and a new
    // MPGetFirstEvent call with another mask can still reach them.
    const size_t next = nextMatch(index + 1, typeMask);
    *position = next < m_events.size() ? int32_t(next + 1) : 0;
    return S_OK;
}
