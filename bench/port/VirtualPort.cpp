/*
 * Loops MIDI output back into the process: the constructor creates a virtual destination and opens
 * the transport's output on it, write sends through that output, and the delivery callback counts
 * what arrives. The count, last arrival time and last bytes are shared between threads under one
 * lock. Totals run from construction, so a caller reads arrivals() before sending and waits for
 * that figure plus what it sends.
 */
#include "bench/port/VirtualPort.h"

#include "transport/TMacMIDI.h"

VirtualPort::VirtualPort()
{
    MIDIClientCreate("Bench endpoint", &m_client);
    MIDIDestinationCreate(m_client, "Bench In", &VirtualPort::arrived, this, &m_destination);
    m_transport = MIDITransportInstance(nullptr);
    const int number = destinationNumber();
    // Number 0 means the destination was not found, and openOutput is then not called.
    m_open = number > 0 && m_transport->openOutput(number) != 0;
}

VirtualPort::~VirtualPort()
{
    m_transport->Release();
    // Disposing waits for a delivery under way, so none reaches a dead port.
    MIDIClientDispose(m_client);
}

// The transport counts destinations from 1.
int VirtualPort::destinationNumber() const
{
    const ItemCount count = MIDIGetNumberOfDestinations();
    for (ItemCount i = 0; m_destination && i < count; ++i) {
        if (MIDIGetDestination(i) == m_destination)
            return int(i) + 1;
    }
    return 0;
}

// The arrival is noted before anything else, so the copy is not timed.
void VirtualPort::arrived(const MIDIPacketList* list, void* refCon, void*)
{
    const Clock::time_point now = Clock::now();
    auto* port = static_cast<VirtualPort*>(refCon);
    std::lock_guard<std::mutex> lock(port->m_lock);
    const MIDIPacket* packet = &list->packet[0];
    // Each packet counts as one message: a list of three adds 3, keeps only the third's bytes and
    // gives all three one arrival time.
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet)) {
        port->m_lastMessage = QByteArray(reinterpret_cast<const char*>(packet->data), packet->length);
        ++port->m_arrivals;
    }
    port->m_lastArrival = now;
    port->m_changed.notify_all();
}

std::optional<VirtualPort::Clock::time_point> VirtualPort::waitForArrivals(long total, std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Messages that arrived before the wait count too; with total 5 and 6 already arrived, it
    // returns nothing at once.
    if (!m_changed.wait_for(lock, bound, [&] { return m_arrivals >= total; }) || m_arrivals > total)
        return std::nullopt;
    return m_lastArrival;
}

long VirtualPort::arrivals() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_arrivals;
}

QByteArray VirtualPort::lastMessage() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastMessage;
}

int VirtualPort::write(int length, const void* bytes)
{
    return m_transport->outputData(length, bytes) ? 1 : 0;
}

int VirtualPort::read(int, const void*, bool, bool)
{
    return 0;
}

QUuid VirtualPort::portIdentity(int) const
{
    return {};
}

int VirtualPort::selectPorts(const QUuid*, int)
{
    return 0;
}

void VirtualPort::setReceiveChannelMessages(bool)
{
}

bool VirtualPort::receiveChannelMessages() const
{
    return false;
}
