/*
 * Plays the host side of a recall for tests. Each connect or disconnect is logged and then made
 * for real on the receiver member, and each observer refresh is logged by its calling thread. One
 * mutex guards both logs, and readers get copies, so a test can look while another thread records.
 * waitEnded keeps the caller's events running until the connect log shows the end.
 */
#include "tests/support/FakeRecallHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

#include <algorithm>

namespace {

// Far beyond any recall of the tests; only a hung recall reaches it.
constexpr int kSafetyBoundMs = 120000;

} // namespace

std::vector<std::tuple<bool, bool, bool>> RecallCompleteRecorder::completions() const
{
    QMutexLocker locker(&m_lock);
    return m_completions;
}

void RecallCompleteRecorder::OnRecallComplete(bool upload, bool documentDirty, bool currentBufferDirty)
{
    QMutexLocker locker(&m_lock);
    m_completions.emplace_back(upload, documentDirty, currentBufferDirty);
}

FakeRecallHost::FakeRecallHost(CSynthMemory* memory) : m_memory(memory)
{
}

CSynthMemory* FakeRecallHost::memory() const
{
    return m_memory;
}

void FakeRecallHost::notifyAllObservers() const
{
    QMutexLocker locker(&m_lock);
    m_refreshThreads.push_back(QThread::currentThread());
}

HRESULT FakeRecallHost::MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const
{
    {
        QMutexLocker locker(&m_lock);
        m_calls.push_back(connect);
    }
    auto* target = const_cast<RecallCompleteRecorder*>(&receiver);
    // UniqueConnection makes a second identical connect fail, so it answers S_FALSE although the
    // log already holds it.
    const bool done = connect ? bool(QObject::connect(sender, signal, target, slot, Qt::UniqueConnection))
                              : QObject::disconnect(sender, signal, target, slot);
    return done ? S_OK : S_FALSE;
}

bool FakeRecallHost::ended() const
{
    QMutexLocker locker(&m_lock);
    // The end needs a disconnect as the latest record and a connect somewhere before it: {true,
    // false} counts, while {false} alone or {true, false, true} does not.
    return !m_calls.empty() && !m_calls.back() && std::count(m_calls.begin(), m_calls.end(), true) > 0;
}

bool FakeRecallHost::waitEnded() const
{
    const QDeadlineTimer bound(kSafetyBoundMs);
    while (!ended()) {
        if (bound.hasExpired())
            return false;
        // Each turn handles events for about 20 ms at most before the log is checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Events the end posted (the observers' refresh) are handled too.
    QCoreApplication::processEvents();
    return true;
}

int FakeRecallHost::refreshes() const
{
    QMutexLocker locker(&m_lock);
    return int(m_refreshThreads.size());
}

std::vector<QThread*> FakeRecallHost::refreshThreads() const
{
    QMutexLocker locker(&m_lock);
    return m_refreshThreads;
}

std::vector<bool> FakeRecallHost::slotSignalCalls() const
{
    QMutexLocker locker(&m_lock);
    return m_calls;
}

void FakeRecallHost::clear()
{
    QMutexLocker locker(&m_lock);
    m_refreshThreads.clear();
    m_calls.clear();
}
