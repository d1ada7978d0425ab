#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Shared by the component's teardown and a host thread waiting for it: the
// waiter holds its own reference, so nothing is freed under it.
class TTeardownLatch {
public:
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
    }
    // True when released, false when the time ran out first.
    bool waitFor(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_wake.wait_for(lock, limit, [this] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
};
