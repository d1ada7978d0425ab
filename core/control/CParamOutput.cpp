/*
 * Forwards a hub's message calls to one shared message former and keeps the table of two port
 * proxies that finished bytes are written to. Forming calls and writes run under the hub's
 * memory-interface lock, while the list of suppressing threads has a mutex of its own. Suppression
 * hides the proxies from lookup but does not stop a direct write, so a caller that must stay
 * silent has to check it first.
 */
#include "core/control/CParamOutput.h"

#include "core/control/CPrmCtrl.h"
#include "memapi/TMemApiLocker.h"
#include "transport/TMIDIProxyInOut.h"

#include <QThread>

namespace {

constexpr int kDevicePort = 0;

} // namespace

CParamOutput::CParamOutput(CPrmCtrl* hub) : m_hub(hub), m_midi(hub, kDevicePort)
{
}

void CParamOutput::ParamChange(short type, const unsigned char* address, const unsigned char* data, short length,
                               short rule)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    m_midi.ParamChange(type, address, data, length, rule);
}

bool CParamOutput::BulkRequest(short type, const unsigned char* address, const unsigned char* data, short length)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    return m_midi.BulkRequest(type, address, data, length);
}

int CParamOutput::SendExclMsg(const unsigned char* bytes, int length)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    return m_midi.SendExclMsg(bytes, length);
}

QByteArray CParamOutput::FormParamChange(short type, const unsigned char* address, const unsigned char* data,
                                         short length, short rule)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    // Arming the capture, forming and collecting share one lock, so no other thread's message
    // through this output can land in the capture.
    m_midi.PreProcessNextMessage();
    m_midi.ParamChange(type, address, data, length, rule);
    int size = 0;
    return m_midi.GetPreProcessedMessage(size);
}

QByteArray CParamOutput::FormBulkOut(short type, const unsigned char* address, const unsigned char* data, short length)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    int size = 0;
    return m_midi.PreProcessBulkOut(type, address, data, length, size);
}

void CParamOutput::SetMidiSettings(const MidiSettings& settings)
{
    TMemApiLocker locker(m_hub->GetMemAPI());
    m_midi.SetSettings(settings);
}

void CParamOutput::SetMIDI(TMIDIProxyInOut* proxy, int port)
{
    // The cast turns a negative port into a huge number, -1 into 4294967295, so one comparison
    // rejects both ends.
    if (static_cast<unsigned int>(port) <= 1)
        m_midiProxies[port] = proxy;
}

TMIDIProxyInOut* CParamOutput::MIDI(int port) const
{
    if (SuppressesThisThread() || static_cast<unsigned int>(port) > 1)
        return nullptr;
    return m_midiProxies[port];
}

void CParamOutput::SuppressMIDI(bool on)
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&m_suppressLock);
    // Removing before adding keeps a thread in the list at most once. Calls therefore do not nest:
    // on, on, off leaves the thread unsuppressed.
    m_suppressingThreads.removeOne(thread);
    if (on)
        m_suppressingThreads.append(thread);
}

bool CParamOutput::IsMIDISuppressed() const
{
    QMutexLocker lock(&m_suppressLock);
    return !m_suppressingThreads.isEmpty();
}

bool CParamOutput::SuppressesThisThread() const
{
    QMutexLocker lock(&m_suppressLock);
    return m_suppressingThreads.contains(QThread::currentThreadId());
}

bool CParamOutput::Write(int port, const unsigned char* bytes, int length)
{
    if (static_cast<unsigned int>(port) > 1)
        return false;
    // The memory interface sets and clears proxies under its lock, so a proxy
    // read under it stays alive until the write has returned.
    TMemApiLocker locker(m_hub->GetMemAPI());
    TMIDIProxyInOut* proxy = m_midiProxies[port];
    // An empty slot, or a proxy result of zero or less, counts as not sent.
    return proxy && proxy->write(length, bytes) > 0;
}

int32_t CParamOutput::RefusedMessageCount() const
{
    return m_refusedMessages.load();
}

void CParamOutput::CountRefusedMessage()
{
    m_refusedMessages.fetch_add(1);
}
