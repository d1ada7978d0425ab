#include "transport/TMIDIEventPushThread.h"

TMIDIEventPushThread::TMIDIEventPushThread(TMIDITransport* transport)
    : m_transport(transport)
    , m_ring(long(kMaxMessages * sizeof(TMIDIEvent*)))
{
}

TMIDIEventPushThread::~TMIDIEventPushThread()
{
    stop();
}

bool TMIDIEventPushThread::push(TMIDIEvent* message)
{
    if (!m_ring.writeAll(reinterpret_cast<const unsigned char*>(&message), sizeof message))
        return false;
    wake();
    return true;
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
    TMIDIEvent* message;
    while (m_ring.read(reinterpret_cast<unsigned char*>(&message), sizeof message) == long(sizeof message))
        delete message;
}

void TMIDIEventPushThread::run()
{
    while (!stopRequested()) {
        {
            QMutexLocker lock(&m_wakeLock);
            while (!stopRequested() && m_ring.avail() < long(sizeof(TMIDIEvent*)))
                m_wake.wait(&m_wakeLock);
        }
        TMIDIEvent* message;
        while (!stopRequested() && m_ring.avail() >= long(sizeof message)) {
            m_ring.read(reinterpret_cast<unsigned char*>(&message), sizeof message);
            if (message && !stopRequested())
                m_transport->doEvent(*message);
            delete message;
        }
    }
}
