/*
 * Plays the host's side of the component's port and event traffic. Port lists set by a test are
 * handed out as freshly allocated tables, while registrations and sent events are copied into logs
 * that the test reads back as snapshots. One mutex guards lists and logs, since events may be sent
 * from several threads. The object counts its own references and deletes itself at zero.
 */
#include "tests/component/FakeHost.h"

#include "transport/TMIDITransport.h"
#include "utilities/SystemUtilities.h"

#include <cstdlib>
#include <cstring>

HRESULT FakeHost::QueryInterface(REFIID iid, LPVOID* out)
{
    auto same = [&iid](const CFUUIDBytes& other) { return std::memcmp(&iid, &other, sizeof iid) == 0; };
    *out = nullptr;
    // The class inherits IUnknown along several paths, so one base is chosen for it, the same one
    // unknown() uses. IMPAsyncOutput is not offered here.
    if (same(IMPPortListServiceUUIDBytes) || same(IUnknownUUIDBytes))
        *out = static_cast<IMPPortListService*>(this);
    else if (same(IMPPortConnectionServiceUUIDBytes))
        *out = static_cast<IMPPortConnectionService*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG FakeHost::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const ULONG now = --m_count;
    if (now == 0)
        delete this;
    return now;
}

void FakeHost::setPorts(bool output, const QList<Port>& ports)
{
    const QMutexLocker locker(&m_lock);
    m_ports[output ? 1 : 0] = ports;
}

HRESULT FakeHost::MPGetPorts(bool output, TMIDIPortList* table)
{
    const QMutexLocker locker(&m_lock);
    const QList<Port>& ports = m_ports[output ? 1 : 0];
    table->count = int(ports.size());
    // The extra entry keeps the allocation above zero bytes when the list is empty. Table and
    // names are left to the caller.
    table->entries = static_cast<TMIDIPortEntry*>(std::calloc(size_t(ports.size()) + 1, sizeof(TMIDIPortEntry)));
    for (qsizetype i = 0; i < ports.size(); ++i) {
        table->entries[i].portNumber = ports[i].number;
        table->entries[i].id = ports[i].id;
        table->entries[i].name = CreateOLEString(ports[i].name);
    }
    return S_OK;
}

HRESULT FakeHost::MPRegisterPort(int32_t mode, const QUuid* port, unsigned short* suffix, const V_GUID*, IMPInitialise*,
                                 int32_t group)
{
    const QString text =
        suffix ? QString::fromUtf16(reinterpret_cast<const char16_t*>(suffix), NS_Utilities::wideStrLen(suffix))
               : QString();
    // The suffix is handed over with the call: its text is copied first, then the buffer freed, so
    // it must come from malloc.
    std::free(suffix);
    const QMutexLocker locker(&m_lock);
    // The call is logged even when the answer set by the test is a failure.
    m_registrations.append({mode, port ? *port : QUuid(), text, group});
    return m_registerAnswer;
}

HRESULT FakeHost::MPSendEvents(const tagMPEVENT* events, ULONG count)
{
    const QMutexLocker locker(&m_lock);
    for (ULONG i = 0; i < count; ++i) {
        Sent sent{events[i], {}};
        if (events[i].type & kMPEventBufferTypes) {
            sent.sysex = QByteArray(reinterpret_cast<const char*>(events[i].data.pointer), events[i].length);
            // The bytes were copied above; clearing the pointer keeps the log from referring to
            // the sender's buffer after the call.
            sent.event.data.pointer = nullptr;
        }
        m_sent.append(sent);
    }
    return S_OK;
}

QList<FakeHost::Registration> FakeHost::registrations() const
{
    const QMutexLocker locker(&m_lock);
    return m_registrations;
}

QList<FakeHost::Sent> FakeHost::sent() const
{
    const QMutexLocker locker(&m_lock);
    return m_sent;
}

void FakeHost::clearLogs()
{
    const QMutexLocker locker(&m_lock);
    m_registrations.clear();
    m_sent.clear();
}
