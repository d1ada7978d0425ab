#pragma once

#include "transport/TMIDITransport.h"
#include "utilities/CircularBuffer.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

// Delivers the transport's complete system-exclusive messages. The input
// thread writes message pointers into the ring without a lock; this thread
// takes them out, hands each to the observers and frees it.
class TMIDIEventPushThread : public QThread {
public:
    static constexpr int kMaxMessages = 4096;

    explicit TMIDIEventPushThread(TMIDITransport* transport);
    ~TMIDIEventPushThread() override;

    // Called by the ring's one writer; false when the ring is full, and the
    // message is then freed.
    bool push(std::unique_ptr<TMIDIEvent> message);
    // Asks the thread to end and waits for it; messages still queued are freed.
    void stop();

protected:
    void run() override;

private:
    static constexpr unsigned char kStopBit = 0x80;

    bool stopRequested() const;
    void wake();
    // The next queued message, or null when the ring holds none.
    std::unique_ptr<TMIDIEvent> take();
    void deliverQueued();

    TMIDITransport* m_transport;
    std::atomic<unsigned char> m_flags{0};
    QWaitCondition m_wake;
    QMutex m_wakeLock;
    CircularBuffer m_ring;
};
