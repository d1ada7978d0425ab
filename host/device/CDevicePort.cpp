/*
 * Connects the simulated device to CoreMIDI through a virtual source and destination, and
 * optionally to an external endpoint. Incoming packets go from onPackets() into m_input, which has
 * this port as its observer; read() then sorts the messages and passes them to the device. Replies
 * come back through the sink set in open() and leave by sendReply(). open() must precede
 * connectExternal(), which needs the client.
 */
#include "host/device/CDevicePort.h"

#include "host/device/CSimulatedDevice.h"
#include "platform/coremidi/EndpointName.h"
#include "transport/TPortlessTransport.h"

#include <utility>
#include <vector>

namespace {

// Takes the first endpoint whose name contains the text. The system lists this port's own
// endpoints too, so its exact name is skipped; otherwise the device could be connected to itself.
MIDIEndpointRef findEndpoint(bool source, const QString& name)
{
    const ItemCount count = source ? MIDIGetNumberOfSources() : MIDIGetNumberOfDestinations();
    for (ItemCount i = 0; i < count; ++i) {
        const MIDIEndpointRef e = source ? MIDIGetSource(i) : MIDIGetDestination(i);
        const QString found = QString::fromStdString(endpointName(e));
        if (found.contains(name) && found != QLatin1String(CDevicePort::kPortName))
            return e;
    }
    return 0;
}

} // namespace

CDevicePort::CDevicePort(CSimulatedDevice& device) : m_device(device)
{
}

// close() still calls the device, so the device must outlive the port.
CDevicePort::~CDevicePort()
{
    close();
}

bool CDevicePort::open()
{
    if (isOpen())
        return true;
    // The input and the reply sink are set up before the endpoints, because packets can arrive as
    // soon as the destination exists.
    m_input = std::make_unique<TPortlessTransport>();
    m_input->registerMIDIobserver(this);
    m_input->startPusherThread();
    m_device.setReplySink([this](const QByteArray& reply) { sendReply(reply); });
    // The chain stops at the first failure, and close() then disposes of just the handles that
    // were made.
    if (MIDIClientCreate(kPortName, &m_client) != noErr || MIDISourceCreate(m_client, kPortName, &m_source) != noErr
        || MIDIDestinationCreate(m_client, kPortName, &CDevicePort::onPackets, this, &m_destination) != noErr) {
        qCWarning(deviceLog, "The simulated device's MIDI endpoints could not be made");
        close();
        return false;
    }
    m_device.start();
    return true;
}

void CDevicePort::close()
{
    // Comes first because sendReply() runs in the device's thread and uses the endpoints disposed
    // of below.
    m_device.stop();
    // Disposing waits for a delivery under way; none comes afterwards.
    for (MIDIEndpointRef* e : {&m_destination, &m_source})
        if (*e)
            MIDIEndpointDispose(std::exchange(*e, 0));
    // Each handle is swapped for 0 as it is disposed of, so a second close(), such as the
    // destructor's, skips it.
    for (MIDIPortRef* p : {&m_externalIn, &m_externalOut})
        if (*p)
            MIDIPortDispose(std::exchange(*p, 0));
    if (m_client)
        MIDIClientDispose(std::exchange(m_client, 0));
    m_externalDestination = 0;
    // Released last, since onPackets() uses m_input for as long as the destination or the input
    // port can deliver.
    m_input.reset();
}

bool CDevicePort::connectExternal(const QString& name)
{
    const MIDIEndpointRef source = findEndpoint(true, name), destination = findEndpoint(false, name);
    if (!m_client || !source || !destination)
        return false;
    // Uses the same callback as the virtual destination, so external input takes the same path to
    // the device.
    if (MIDIInputPortCreate(m_client, "TALVO-VORN (simulated) in", &CDevicePort::onPackets, this, &m_externalIn)
            != noErr
        || MIDIPortConnectSource(m_externalIn, source, nullptr) != noErr
        || MIDIOutputPortCreate(m_client, "TALVO-VORN (simulated) out", &m_externalOut) != noErr)
        return false;
    // Set only once both ports are made; until then sendReply() sends nothing to the external
    // side.
    m_externalDestination = destination;
    return true;
}

// In the MIDI services' thread: only hands the bytes on.
void CDevicePort::onPackets(const MIDIPacketList* list, void* refCon, void*)
{
    auto* port = static_cast<CDevicePort*>(refCon);
    // Packets vary in length, so the next one is found with MIDIPacketNext and not by indexing.
    const MIDIPacket* packet = &list->packet[0];
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet))
        if (packet->length && port->m_input)
            port->m_input->read(packet->length, packet->data, true, false);
}

int CDevicePort::read(int length, const void* data, bool, bool)
{
    const QByteArray message(static_cast<const char*>(data), length);
    // Real-time messages are no business of the device's; channel messages
    // come as one run and are logged one by one.
    if (message.startsWith(char(0xF0)))
        m_device.receive(message);
    else if (length > 0 && CDeviceFrame::isChannelStatus(static_cast<unsigned char>(message[0])))
        for (const QByteArray& single : CDeviceFrame::splitChannelMessages(message))
            m_device.receive(single);
    // The full length is reported even when the message was dropped.
    return length;
}

// In the device's thread.
void CDevicePort::sendReply(const QByteArray& reply)
{
    // sizeof(MIDIPacketList) already covers the list and packet headers, so adding the reply's
    // size leaves room for the whole reply in one packet.
    std::vector<Byte> buffer(sizeof(MIDIPacketList) + size_t(reply.size()));
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
    MIDIPacket* packet = MIDIPacketListInit(list);
    if (!MIDIPacketListAdd(list,
                           buffer.size(),
                           packet,
                           AudioGetCurrentHostTime(),
                           ByteCount(reply.size()),
                           reinterpret_cast<const Byte*>(reply.constData()))) {
        qCWarning(deviceLog, "A reply of %lld bytes did not fit its packet list", static_cast<long long>(reply.size()));
        return;
    }
    // For a virtual source, MIDIReceived passes the list to the clients listening to it, while
    // MIDISend delivers to a given destination. With both connected, the reply goes out twice,
    // once to each side.
    if (m_source)
        MIDIReceived(m_source, list);
    if (m_externalOut && m_externalDestination)
        MIDISend(m_externalOut, m_externalDestination, list);
}
