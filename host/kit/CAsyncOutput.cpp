/*
 * Turns client events into MIDI packets and sends them in the order given. Each event is encoded
 * by the codec, its port number is looked up in the shared port table, and the bytes go through
 * one output port to that endpoint. The first failure ends the call, and events before it stay
 * sent.
 */
#include "host/kit/CAsyncOutput.h"

#include "host/kit/CMPEventCodec.h"
#include "host/kit/CPortTable.h"
#include "host/kit/QueryUnknownOnly.h"
#include "platform/zix/MPTypes.h"

#include <algorithm>
#include <vector>

CAsyncOutput::CAsyncOutput(std::shared_ptr<CPortTable> ports, MIDIPortRef outputPort)
    : m_ports(std::move(ports)), m_outputPort(outputPort)
{
}

CAsyncOutput::~CAsyncOutput() = default;

HRESULT CAsyncOutput::QueryInterface(REFIID iid, LPVOID* ppv)
{
    return QueryUnknownOnly(this, iid, ppv);
}

ULONG CAsyncOutput::AddRef()
{
    return ++m_count;
}

ULONG CAsyncOutput::Release()
{
    // The new count is kept in a local because the member is gone after the delete.
    const ULONG count = --m_count;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CAsyncOutput::MPSendEvents(const tagMPEVENT* events, ULONG count)
{
    if (!events || count == 0)
        return E_INVALIDARG;
    for (ULONG i = 0; i < count; ++i) {
        const HRESULT result = send(events[i]);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT CAsyncOutput::send(const tagMPEVENT& event)
{
    QString why;
    const QByteArray message = CMPEventCodec::messageOf(event, &why);
    // An empty message is the codec's sign that it cannot encode the event; the reason is in why.
    if (message.isEmpty()) {
        qCWarning(kitLog).noquote() << "An event was not sent:" << why;
        return E_INVALIDARG;
    }
    const std::optional<CHostPort> port = m_ports->byNumber(event.port);
    if (!port || !port->output) {
        qCWarning(kitLog, "An event for port %d was not sent: no such output", int(event.port));
        return E_INVALIDARG;
    }
    return sendBytes(port->endpoint, message);
}

HRESULT CAsyncOutput::sendBytes(MIDIEndpointRef destination, const QByteArray& message)
{
    // A long system-exclusive message travels in several packets of one list.
    constexpr qsizetype kPacketBytes = 1024;
    // Rounds up: 2500 bytes make 3 pieces of 1024, 1024 and 452. The buffer allows a full
    // MIDIPacket of overhead for each, more than the headers need.
    const qsizetype packets = (message.size() + kPacketBytes - 1) / kPacketBytes;
    std::vector<Byte> buffer(sizeof(MIDIPacketList) + size_t(message.size() + packets * sizeof(MIDIPacket)));
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
    MIDIPacket* packet = MIDIPacketListInit(list);
    const MIDITimeStamp now = AudioGetCurrentHostTime();
    // A null packet means the list had no room; the loop stops and nothing is sent, so no
    // truncated message goes out.
    for (qsizetype at = 0; packet && at < message.size(); at += kPacketBytes) {
        const qsizetype length = std::min(kPacketBytes, message.size() - at);
        packet = MIDIPacketListAdd(list,
                                   buffer.size(),
                                   packet,
                                   now,
                                   ByteCount(length),
                                   reinterpret_cast<const Byte*>(message.constData() + at));
    }
    const OSStatus status = packet ? MIDISend(m_outputPort, destination, list) : kMIDIInvalidPacketList;
    if (status != noErr) {
        qCWarning(kitLog, "The MIDI services refused an event: status %d", int(status));
        return E_FAIL;
    }
    // Counts whole messages rather than packets, and only those MIDISend accepted.
    ++m_sent;
    return S_OK;
}
