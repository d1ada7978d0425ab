#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/MPTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class IMPEventFilter;

// The kit's delivery thread: received events wait here and are handed to
// the client's event filter in batches, one MPOnEvents call per batch, with
// the status flags the client kept on MPConnect. Without a filter events are
// dropped. At most kMaxPending events wait; more are dropped and logged.
class KIT_EXPORT CInputDelivery {
public:
    static constexpr size_t kMaxPending = 4096;

    CInputDelivery();
    ~CInputDelivery();
    CInputDelivery(const CInputDelivery&) = delete;
    CInputDelivery& operator=(const CInputDelivery&) = delete;

    // Holds a reference to the filter; null detaches. Waits for a delivery
    // under way, so no call reaches the old filter afterwards. Never call it
    // from inside MPOnEvents.
    void setFilter(IMPEventFilter* filter, uint32_t statusFlags);
    // Any thread; the queue takes the event's buffer.
    void post(const tagMPEVENT& event);
    // Waits until every posted event has been delivered or dropped.
    void waitIdle();

private:
    void run();
    void deliver(std::vector<tagMPEVENT> batch);
    static void drop(std::vector<tagMPEVENT>& events);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<tagMPEVENT> m_pending;
    IMPEventFilter* m_filter = nullptr;
    uint32_t m_statusFlags = 0;
    bool m_delivering = false;
    bool m_stopping = false;
    std::thread m_thread;
};
