/*
 * Moves received events from the posting threads to one delivery thread, which hands them to the
 * client's filter. post() appends to the waiting list, and run() takes the whole list and calls
 * deliver() without the lock. m_delivering marks that unlocked stretch, and setFilter() waits for
 * it to end before swapping the filter. Buffers of events that never reach a queue are freed by
 * drop().
 */
#include "host/kit/CInputDelivery.h"

#include "host/kit/CEventQueue.h"
#include "platform/zix/IMPEventFilter.h"

#include <cstdlib>

// m_thread is declared last, so the lock, conditions and flags exist before run() uses them.
CInputDelivery::CInputDelivery() : m_thread([this] { run(); })
{
}

CInputDelivery::~CInputDelivery()
{
    setFilter(nullptr, 0);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // run() leaves without delivering once m_stopping is set, so waiting events are freed here,
    // after the join.
    drop(m_pending);
}

void CInputDelivery::setFilter(IMPEventFilter* filter, uint32_t statusFlags)
{
    // Taken before the old reference is released, so setting the same filter again cannot bring
    // its count to zero.
    if (filter)
        filter->AddRef();
    IMPEventFilter* old = nullptr;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_idle.wait(lock, [this] { return !m_delivering; });
        old = std::exchange(m_filter, filter);
        m_statusFlags = statusFlags;
    }
    // Outside the lock: the last reference may tear the client down.
    if (old)
        old->Release();
}

void CInputDelivery::post(const tagMPEVENT& event)
{
    // Presumed refused until queued, which lets the logging and freeing happen outside the lock.
    // With 4096 events waiting the next one is dropped; a batch already being delivered does not
    // count.
    std::vector<tagMPEVENT> refused{event};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_filter && m_pending.size() < kMaxPending) {
            m_pending.push_back(event);
            refused.clear();
        }
    }
    if (!refused.empty()) {
        qCDebug(kitLog, "A received event was dropped: no client reads or the queue is full");
        drop(refused);
        return;
    }
    m_wake.notify_all();
}

void CInputDelivery::waitIdle()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_idle.wait(lock, [this] { return !m_delivering && m_pending.empty(); });
}

void CInputDelivery::drop(std::vector<tagMPEVENT>& events)
{
    for (tagMPEVENT& event : events)
        if (event.type & kMPEventBufferTypes)
            std::free(event.data.pointer);
    events.clear();
}

void CInputDelivery::run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        if (m_stopping)
            return;
        std::vector<tagMPEVENT> batch;
        // Empties the waiting list in one step, so events posted during the delivery form the next
        // batch.
        batch.swap(m_pending);
        m_delivering = true;
        lock.unlock();
        // m_filter changes only while no delivery runs.
        deliver(std::move(batch));
        lock.lock();
        m_delivering = false;
        m_idle.notify_all();
    }
}

void CInputDelivery::deliver(std::vector<tagMPEVENT> batch)
{
    // The filter may have been detached after these events were queued.
    if (!m_filter) {
        drop(batch);
        return;
    }
    tagMPQSTATUS status;
    status.events = int32_t(batch.size());
    status.flags = m_statusFlags;
    // The count was read before this move empties batch. When the queue goes out of scope after
    // MPOnEvents, it frees the buffers the client did not take.
    CEventQueue queue(std::move(batch));
    m_filter->MPOnEvents(&queue, status);
}
