/*
 * One mutex guards the recorded writes, the selected ports and the flags, and the getters return
 * copies, so a test can inspect them while other threads send.
 */
#include "tests/support/RecordingProxy.h"

#include <QMutexLocker>

int RecordingProxy::read(int, const void*, bool, bool)
{
    return 0;
}

int RecordingProxy::write(int length, const void* bytes)
{
    QMutexLocker locker(&m_mutex);
    // The bytes are copied, so the caller may reuse its buffer. A null pointer or a length of 0 or
    // less is recorded as an empty message.
    m_writes.append(
        {QByteArray(static_cast<const char*>(bytes), length > 0 && bytes ? length : 0), QThread::currentThread()});
    // A refused write has been recorded as well.
    return m_answer;
}

QUuid RecordingProxy::portIdentity(int row) const
{
    QMutexLocker locker(&m_mutex);
    // Rows other than 0 and 1 give a null identifier.
    return row == 0 || row == 1 ? m_ports[row] : QUuid();
}

int RecordingProxy::selectPorts(const QUuid* ids, int)
{
    QMutexLocker locker(&m_mutex);
    // ids must hold two entries; null clears both ports.
    m_ports[0] = ids ? ids[0] : QUuid();
    m_ports[1] = ids ? ids[1] : QUuid();
    return 0;
}

void RecordingProxy::setReceiveChannelMessages(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_receiveChannelMessages = on;
}

bool RecordingProxy::receiveChannelMessages() const
{
    QMutexLocker locker(&m_mutex);
    return m_receiveChannelMessages;
}

void RecordingProxy::setAnswer(int answer)
{
    QMutexLocker locker(&m_mutex);
    m_answer = answer;
}

QList<RecordingProxy::Write> RecordingProxy::writes() const
{
    QMutexLocker locker(&m_mutex);
    return m_writes;
}

QList<QByteArray> RecordingProxy::messages() const
{
    QMutexLocker locker(&m_mutex);
    QList<QByteArray> out;
    for (const Write& w : m_writes)
        out.append(w.bytes);
    return out;
}

void RecordingProxy::clear()
{
    QMutexLocker locker(&m_mutex);
    m_writes.clear();
}
