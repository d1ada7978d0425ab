/*
 * Carries MIDI between a test and the simulated device, and counts both directions so that a test
 * can wait for the exchange to finish. Outgoing bytes go through write() to the device's
 * destination. Replies come back through onPackets() into the transport, which calls read() as its
 * observer, and read() hands them to the synth memory. settle() compares the two counts with the
 * device's own, so it depends on write() and read() counting system-exclusive messages alone.
 * open() must succeed before write() sends anything.
 */
#include "tests/support/DeviceLink.h"

#include "core/control/CSynthMemory.h"
#include "host/device/CDevicePort.h"
#include "host/device/CSimulatedDevice.h"
#include "memapi/TMemApiLocker.h"
#include "transport/TPortlessTransport.h"

#include <QByteArray>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

MIDIEndpointRef deviceEndpoint(bool source)
{
    const ItemCount count = source ? MIDIGetNumberOfSources() : MIDIGetNumberOfDestinations();
    for (ItemCount i = 0; i < count; ++i) {
        const MIDIEndpointRef endpoint = source ? MIDIGetSource(i) : MIDIGetDestination(i);
        char* name = nullptr;
        // The comparison copies the name, so the string can be freed before the result is used, on
        // a match as well as on a miss.
        const bool found = MIDIObjectGetStringProperty(endpoint, kMIDIPropertyName, &name) == noErr
                           && QByteArray(name) == CDevicePort::kPortName;
        std::free(name);
        if (found)
            return endpoint;
    }
    return 0;
}

} // namespace

DeviceLink::DeviceLink(CSimulatedDevice& device, const IMemAPI& api, CSynthMemory& memory)
    : m_device(device), m_api(api), m_memory(memory), m_port(std::make_unique<CDevicePort>(device))
{
}

DeviceLink::~DeviceLink()
{
    close();
}

bool DeviceLink::open()
{
    // The port opens first because the endpoints are looked up by name just below.
    if (!m_port->open())
        return false;
    m_input = std::make_unique<TPortlessTransport>();
    m_input->registerMIDIobserver(this);
    m_input->startPusherThread();
    const MIDIEndpointRef source = deviceEndpoint(true);
    m_deviceDestination = deviceEndpoint(false);
    // Evaluation stops at the first failure, leaving later handles at 0; close() skips those and
    // releases only what was created.
    if (!source || !m_deviceDestination || MIDIClientCreate("editor link", &m_client) != noErr
        || MIDIInputPortCreate(m_client, "editor link in", &DeviceLink::onPackets, this, &m_in) != noErr
        || MIDIOutputPortCreate(m_client, "editor link out", &m_out) != noErr
        || MIDIPortConnectSource(m_in, source, nullptr) != noErr) {
        close();
        return false;
    }
    return true;
}

void DeviceLink::close()
{
    // Disposing waits for a delivery under way; the delivery thread ends
    // next, so no reply reaches the facade afterwards.
    for (MIDIPortRef* port : {&m_in, &m_out})
        if (*port)
            MIDIPortDispose(std::exchange(*port, 0));
    if (m_client)
        MIDIClientDispose(std::exchange(m_client, 0));
    // The input port must be gone by now, since onPackets() uses m_input from another thread.
    m_input.reset();
    m_deviceDestination = 0;
    m_port->close();
}

int DeviceLink::write(int length, const void* bytes)
{
    if (!m_out || !m_deviceDestination || length <= 0)
        return 0;
    // MIDIPacketList already has room for one packet header, so adding the length is enough for
    // any message size.
    std::vector<Byte> buffer(sizeof(MIDIPacketList) + size_t(length));
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
    MIDIPacket* packet = MIDIPacketListInit(list);
    if (!MIDIPacketListAdd(
            list, buffer.size(), packet, AudioGetCurrentHostTime(), ByteCount(length), static_cast<const Byte*>(bytes)))
        return 0;
    if (MIDISend(m_out, m_deviceDestination, list) != noErr)
        return 0;
    // Only system-exclusive messages reach the device's input.
    if (static_cast<const unsigned char*>(bytes)[0] == 0xF0)
        ++m_written;
    return 1;
}

bool DeviceLink::settle()
{
    constexpr auto kBound = std::chrono::seconds(30);
    // Once the device has taken everything and is idle, its reply count is the target: with 3
    // replies sent, the wait below ends when m_delivered reaches 3. Each of the three waits has
    // its own 30-second bound.
    if (!m_device.waitReceived(m_written.load(), kBound) || !m_device.waitIdle(kBound))
        return false;
    std::unique_lock<std::mutex> lock(m_deliveredLock);
    return m_deliveredChanged.wait_for(lock, kBound, [this] { return m_delivered >= m_device.counters().replies; });
}

// In the transport's delivery thread.
int DeviceLink::read(int length, const void* data, bool, bool)
{
    if (length > 0 && static_cast<const unsigned char*>(data)[0] == 0xF0) {
        {
            // The memory lock is released before the counter's lock is taken, and counting after
            // the parse means a counted reply has already been processed.
            TMemApiLocker locker(&m_api);
            m_memory.parseBulkResponse(data, length, false);
        }
        std::lock_guard<std::mutex> lock(m_deliveredLock);
        ++m_delivered;
        m_deliveredChanged.notify_all();
    }
    return length;
}

// In the MIDI services' thread: only hands the bytes on.
void DeviceLink::onPackets(const MIDIPacketList* list, void* refCon, void*)
{
    auto* link = static_cast<DeviceLink*>(refCon);
    const MIDIPacket* packet = &list->packet[0];
    // Packets vary in length, so MIDIPacketNext finds the next one rather than an array index.
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet))
        if (packet->length && link->m_input)
            link->m_input->read(packet->length, packet->data, true, false);
}

QUuid DeviceLink::portIdentity(int) const
{
    return {};
}

int DeviceLink::selectPorts(const QUuid*, int)
{
    return 0;
}

void DeviceLink::setReceiveChannelMessages(bool on)
{
    m_channelMessages = on;
}

bool DeviceLink::receiveChannelMessages() const
{
    return m_channelMessages;
}
