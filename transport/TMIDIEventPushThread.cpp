#include "transport/TMIDIEventPushThread.h"

TMIDIEventPushThread::TMIDIEventPushThread(TMIDITransport* transport)
    : m_transport(transport), m_ring(long(kMaxMessages * sizeof(TMIDIEvent*)))
{
}

TMIDIEventPushThread::~TMIDIEventPushThread()
{
    stop();
}

bool TMIDIEventPushThread::push(std::unique_ptr<TMIDIEvent> message)
{
    // A lock-free ring carries only bytes: the bare pointer crosses to the
    // delivery thread, which takes ownership back at once in take().
    const TMIDIEvent* raw = message.get();
    if (!m_ring.writeAll(reinterpret_cast<const unsigned char*>(&raw), sizeof raw))
        return false;
    message.release();
    wake();
    return true;
}

std::unique_ptr<TMIDIEvent> TMIDIEventPushThread::take()
{
    TMIDIEvent* raw = nullptr;
    if (m_ring.avail() < long(sizeof raw))
        return nullptr;
    m_ring.read(reinterpret_cast<unsigned char*>(&raw), sizeof raw);
    return std::unique_ptr<TMIDIEvent>(raw);
}

bool TMIDIEventPushThread::stopRequested() const
{
    return m_flags.load() & kStopBit;
}

// Taking the lock before waking closes the gap between the sleeper's test of
// the ring and its wait, so no wake-up is lost.
void TMIDIEventPushThread::wake()
{
    QMutexLocker lock(&m_wakeLock);
    m_wake.wakeOne();
}

void TMIDIEventPushThread::stop()
{
    m_flags.fetch_or(kStopBit);
    wake();
    wait();
    // Freed unheard: no observer is called after a stop.
    while (take()) {
    }
}

void TMIDIEventPushThread::run()
{
    while (!stopRequested()) {
        {
            QMutexLocker lock(&m_wakeLock);
            while (!stopRequested() && m_ring.avail() < long(sizeof(TMIDIEvent*)))
                m_wake.wait(&m_wakeLock);
        }
        deliverQueued();
    }
}

void TMIDIEventPushThread::deliverQueued()
{
    while (!stopRequested()) {
        const std::unique_ptr<TMIDIEvent> message = take();
        if (!message)
            return;
        if (!stopRequested())
            m_transport->doEvent(*message);
    }
}
