/*
 * Joins a bulk transfer to the event loop of the receiver's own thread. Each signal handler first
 * logs under m_mutex, in whatever thread it was called, then hands further work to the receiver's
 * thread through invokeMethod. The timers, m_receiving and m_sending are left to that thread and
 * carry no lock. A test calls watchReceive or startSending before the matching wait, which runs
 * the loop until a handler or a timer clears the flag.
 */
#include "tests/support/FakeBulkReceiver.h"

#include "core/control/CSynthMemory.h"

#include <QCoreApplication>
#include <QMutexLocker>

FakeBulkReceiver::FakeBulkReceiver(CSynthMemory& memory) : m_memory(memory)
{
    // Single shot, so bulkTimer decides after each step whether another follows. An interval of 0
    // fires as soon as the event loop gets round to it.
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(0);
    m_watch.setSingleShot(true);
    m_watch.setInterval(kFirstProgressTimeout);
    connect(&m_sendTimer, &QTimer::timeout, this, &FakeBulkReceiver::bulkTimer);
    connect(&m_watch, &QTimer::timeout, this, &FakeBulkReceiver::receiveTimedOut);
}

void FakeBulkReceiver::setSendInterval(int milliseconds)
{
    m_sendTimer.setInterval(milliseconds);
}

void FakeBulkReceiver::setReceiveTimeouts(int firstMilliseconds, int laterMilliseconds)
{
    m_watch.setInterval(firstMilliseconds);
    m_laterTimeout = laterMilliseconds;
}

void FakeBulkReceiver::watchReceive()
{
    m_receiving = true;
    m_watch.start();
}

void FakeBulkReceiver::startSending()
{
    m_sending = true;
    m_sendTimer.start();
}

void FakeBulkReceiver::waitReceive()
{
    // The call sleeps until an event arrives. A handler's call queued from another thread is such
    // an event, so it wakes the loop and the flag is tested again. Returns at once when no receive
    // is watched.
    while (m_receiving)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void FakeBulkReceiver::waitSend()
{
    while (m_sending)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Recorded at once in any thread; what touches the timers runs in the
// receiver's own thread.
void FakeBulkReceiver::onRcvProgressChanged(int percent)
{
    {
        QMutexLocker lock(&m_mutex);
        m_rcvProgress.push_back(percent);
    }
    // Runs directly when the caller is already in the receiver's thread and is queued otherwise.
    // Testing m_receiving keeps progress that arrives after the end from arming the watch again.
    QMetaObject::invokeMethod(this, [this, percent] {
        if (percent >= 100)
            endReceive();
        else if (m_receiving)
            m_watch.start(m_laterTimeout);
    });
}

// The engine waits to be stopped after an error; the test decides when.
void FakeBulkReceiver::OnRcvErrorOccured(int code)
{
    {
        QMutexLocker lock(&m_mutex);
        m_errors.push_back(code);
    }
    QMetaObject::invokeMethod(this, [this] { endReceive(); });
}

void FakeBulkReceiver::onSendProgressChanged(int percent, int section)
{
    {
        QMutexLocker lock(&m_mutex);
        m_sendProgress.push_back({percent, section});
    }
    // m_sending stays set here. The wait ends when a later bulkTimer gets an answer other than 1,
    // or on a cancel.
    if (percent >= 100)
        QMetaObject::invokeMethod(this, [this] { m_memory.stopBulkRequest(); });
}

void FakeBulkReceiver::onBulkTransferCancelled(int transfer)
{
    {
        QMutexLocker lock(&m_mutex);
        m_cancelled.push_back(transfer);
    }
    QMetaObject::invokeMethod(this, [this] {
        endReceive();
        // A shot still pending would otherwise call continueBulkSend after the cancel.
        m_sendTimer.stop();
        m_sending = false;
    });
}

void FakeBulkReceiver::endReceive()
{
    m_watch.stop();
    m_receiving = false;
}

void FakeBulkReceiver::bulkTimer()
{
    if (m_memory.continueBulkSend() == 1)
        m_sendTimer.start();
    else
        m_sending = false;
}

void FakeBulkReceiver::receiveTimedOut()
{
    {
        QMutexLocker lock(&m_mutex);
        m_timedOut = true;
    }
    // The watch is single shot and has just fired, so only the flag is left to clear.
    m_receiving = false;
    m_memory.stopBulkRequest();
}

std::vector<int> FakeBulkReceiver::rcvProgress() const
{
    QMutexLocker lock(&m_mutex);
    return m_rcvProgress;
}

std::vector<int> FakeBulkReceiver::errors() const
{
    QMutexLocker lock(&m_mutex);
    return m_errors;
}

std::vector<std::pair<int, int>> FakeBulkReceiver::sendProgress() const
{
    QMutexLocker lock(&m_mutex);
    return m_sendProgress;
}

bool FakeBulkReceiver::timedOut() const
{
    QMutexLocker lock(&m_mutex);
    return m_timedOut;
}

std::vector<int> FakeBulkReceiver::cancelled() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

void FakeBulkReceiver::clear()
{
    // Empties the records only. The flags and timers are untouched, so this does not end a running
    // wait.
    QMutexLocker lock(&m_mutex);
    m_rcvProgress.clear();
    m_errors.clear();
    m_sendProgress.clear();
    m_cancelled.clear();
    m_timedOut = false;
}
