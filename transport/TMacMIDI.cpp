/*
 * Binds the transport to the platform's MIDI services. Opening the input connects a source with
 * this object as context and starts the delivery thread; from then on readCallback() feeds each
 * packet to read() in the services' thread. Sending wraps one message in a packet list and hands
 * it to the chosen destination. The handles in m_record tie these steps together: 0 means not
 * open, and the open, close and send methods test for it.
 */
#include "transport/TMacMIDI.h"

#include <atomic>

namespace {

constexpr ByteCount kPacketListSize = 4096;

// Every output port of the process gets the next number, whichever transport makes it.
std::atomic<int> outputPortCounter{0};

} // namespace

TMacMIDI::TMacMIDI(IMIDIPortAccessor* accessor) : TMIDITransport(accessor)
{
    // A failed creation leaves 0, which the destructor takes as nothing to dispose of.
    if (MIDIClientCreate("MIDI Client", &m_record.client) != noErr)
        m_record.client = 0;
}

TMacMIDI::~TMacMIDI()
{
    // The ports go before the client they were created on, and here rather than in the base
    // destructor, which knows nothing of m_record.
    closeInput();
    closeOutput();
    if (m_record.client)
        MIDIClientDispose(m_record.client);
}

int TMacMIDI::numberOfInputs() const
{
    return m_accessor ? m_accessor->numberOfPlugs(false) : 0;
}

int TMacMIDI::numberOfOutputs() const
{
    return m_accessor ? m_accessor->numberOfPlugs(true) : 0;
}

QUuid TMacMIDI::getInpPortDescriptor(int port) const
{
    return descriptor(port, false);
}

QUuid TMacMIDI::getOutPortDescriptor(int port) const
{
    return descriptor(port, true);
}

QUuid TMacMIDI::descriptor(int port, bool output) const
{
    if (!m_accessor)
        return QUuid();
    const QMap<QUuid, QString> ports = m_accessor->plugs(output);
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        // For port 2 the entry "2;Piano<[Inp]>" matches by its leading number; when no entry
        // matches, the result is a null identifier.
        if (it->section(QLatin1Char(';'), 0, 0).toInt() == port)
            return it.key();
    }
    return QUuid();
}

int TMacMIDI::openInput(int port)
{
    // While the input is open, a further call changes nothing, even for another port number;
    // closeInput() must come first.
    if (m_record.inputPort)
        return int(m_record.source);
    if (MIDIInputPortCreate(m_record.client, "Input port", readCallback, nullptr, &m_record.inputPort) != noErr) {
        m_record.inputPort = 0;
        return 0;
    }
    // Port numbers start at 1 and platform indexes at 0, so port 3 is source 2.
    m_record.source = MIDIGetSource(ItemCount(port - 1));
    // The cast matters: the context travels as void* and readCallback() turns it back into this
    // same base type, whose address may differ from that of the whole object.
    if (m_record.source)
        MIDIPortConnectSource(m_record.inputPort, m_record.source, static_cast<TMIDIReaderRefConInterface*>(this));
    startPusherThread();
    return int(m_record.source);
}

int TMacMIDI::closeInput()
{
    if (!m_record.inputPort)
        return 0;
    // From here on no queued message reaches an observer; one completed before the port is
    // disposed of is discarded by queue().
    stopPusherThread();
    m_record.source = 0;
    const OSStatus result = MIDIPortDispose(m_record.inputPort);
    m_record.inputPort = 0;
    return result;
}

int TMacMIDI::openOutput(int port)
{
    if (!m_record.outputPort) {
        const QByteArray name = QStringLiteral("Radevovaz Mirelka #%1").arg(++outputPortCounter).toLatin1();
        if (MIDIOutputPortCreate(m_record.client, name.constData(), &m_record.outputPort) != noErr)
            m_record.outputPort = 0;
    }
    // Tested apart from the port, so a call that found no destination can be followed by another
    // that does, using the same output port.
    if (m_record.outputPort && !m_record.destination)
        m_record.destination = MIDIGetDestination(ItemCount(port - 1));
    return int(m_record.outputPort);
}

int TMacMIDI::closeOutput()
{
    m_record.destination = 0;
    OSStatus result = 0;
    if (m_record.outputPort)
        result = MIDIPortDispose(m_record.outputPort);
    m_record.outputPort = 0;
    return result;
}

bool TMacMIDI::outputData(int length, const void* data)
{
    // An empty message counts as sent, even with no port open.
    if (length <= 0)
        return true;
    if (!m_record.outputPort || !m_record.destination)
        return false;
    // The list and packet headers share these 4096 bytes with the message, so the longest message
    // that fits is somewhat shorter. For a longer one MIDIPacketListAdd returns null.
    alignas(MIDIPacketList) Byte buffer[kPacketListSize];
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
    MIDIPacket* packet = MIDIPacketListInit(list);
    if (!MIDIPacketListAdd(list,
                           kPacketListSize,
                           packet,
                           AudioGetCurrentHostTime(),
                           ByteCount(length),
                           static_cast<const Byte*>(data)))
        return false;
    return MIDISend(m_record.outputPort, m_record.destination, list) == noErr;
}

// Runs in the MIDI services' thread; the connection context is the
// transport's receiver part, which reads in piece mode.
void TMacMIDI::readCallback(const MIDIPacketList* list, void*, void* srcConnRefCon)
{
    if (!srcConnRefCon)
        return;
    auto* reader = static_cast<TMIDIReaderRefConInterface*>(srcConnRefCon);
    const MIDIPacket* packet = &list->packet[0];
    // Packets vary in length, so the next one is reached through MIDIPacketNext, not by array
    // index.
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet)) {
        if (packet->length)
            reader->read(packet->length, packet->data, true, false);
    }
}

TMIDITransport* MIDITransportInstance(IMIDIPortAccessor* accessor)
{
    return new TMacMIDI(accessor);
}
