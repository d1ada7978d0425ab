/*
 * Keeps the table of all MIDI objects and routes packet lists between them. Lists for virtual
 * endpoints are copied into a queue and delivered by the server's own thread; lists for outside
 * destinations go to the sequencer in the caller's thread, and the sequencer's input comes back
 * through deliverFromSequencer. m_lock guards the objects, m_queueLock the queue, and
 * m_deliveryLock is held while read procedures run. Locks nest in one order: delivery, then
 * objects, then the queue's or the sequencer's own.
 */
#include "platform/coremidi/MIDIServer.h"

#include "platform/coremidi/AlsaSequencer.h"

#include <cstring>
#include <utility>

namespace {

// Measures up to the last data byte, without padding after it. One packet of 3 bytes gives 4 + 10
// + 3 = 17; an empty list gives just the 4 bytes of its count.
ByteCount packetListSize(const MIDIPacketList* list)
{
    const MIDIPacket* packet = &list->packet[0];
    auto end = reinterpret_cast<const Byte*>(packet);
    for (uint32_t i = 0; i < list->numPackets; ++i) {
        end = packet->data + packet->length;
        packet = MIDIPacketNext(packet);
    }
    return ByteCount(end - reinterpret_cast<const Byte*>(list));
}

// One packet holding bytes, in a buffer whose packet is aligned like the list.
std::vector<Byte> packetListOf(const std::vector<Byte>& bytes)
{
    // Exactly the room one packet needs, so a 3-byte message gets 17 bytes and just passes the
    // size check in MIDIPacketListAdd.
    std::vector<Byte> buffer(offsetof(MIDIPacketList, packet) + offsetof(MIDIPacket, data) + bytes.size());
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
    MIDIPacketListAdd(
        list, buffer.size(), MIDIPacketListInit(list), AudioGetCurrentHostTime(), bytes.size(), bytes.data());
    return buffer;
}

bool isEndpoint(MIDIServer::Kind kind)
{
    return kind == MIDIServer::Kind::Source || kind == MIDIServer::Kind::Destination;
}

} // namespace

// Created by the first MIDI call, which thereby opens the sequencer and starts the delivery
// thread.
MIDIServer& MIDIServer::instance()
{
    static MIDIServer server;
    return server;
}

MIDIServer::MIDIServer() : m_sequencer(AlsaSequencer::open(*this)), m_thread([this] { run(); })
{
}

MIDIServer::~MIDIServer()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Set under the queue lock, so the thread cannot miss it between testing its condition and
        // going to sleep.
        m_stopping = true;
    }
    m_queueWake.notify_one();
    m_thread.join();
    // Ends the sequencer's input thread, which calls into this object, while the other members
    // still exist.
    m_sequencer.reset();
}

MIDIObjectRef MIDIServer::newRef()
{
    return m_nextRef++;
}

// Stable across runs for an endpoint of the same kind and name, as long as
// no other endpoint of this process took the number first.
MIDIUniqueID MIDIServer::newUniqueID(Kind kind, const std::string& name) const
{
    // The kind enters the starting value, so a source and a destination with the same name begin
    // from different numbers.
    uint32_t hash = 2166136261u ^ uint32_t(kind);
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // Keeps the number positive, between 0x10000000 and 0x1FFFFFFF, apart from the 0x40000000
    // range that sequencerEndpoint uses.
    MIDIUniqueID id = MIDIUniqueID(hash & 0x0FFFFFFF) | 0x10000000;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [ref, object] : m_objects) {
            if (object.uniqueID == id) {
                taken = true;
                // The next number may belong to an object already passed, so the scan starts over.
                // After 0x1FFFFFFF the count wraps to 0x10000000 and stays in its range.
                id = ((id + 1) & 0x0FFFFFFF) | 0x10000000;
                break;
            }
        }
    }
    return id;
}

// A reference of the wrong kind is treated like an unknown one, which is how the callers check
// their arguments. m_lock must be held, also for as long as the pointer is used.
const MIDIServer::Object* MIDIServer::find(MIDIObjectRef ref, Kind kind) const
{
    const auto it = m_objects.find(ref);
    return it != m_objects.end() && it->second.kind == kind ? &it->second : nullptr;
}

MIDIServer::Object* MIDIServer::find(MIDIObjectRef ref, Kind kind)
{
    return const_cast<Object*>(std::as_const(*this).find(ref, kind));
}

OSStatus MIDIServer::create(Kind kind, MIDIClientRef client, const char* name, MIDIReadProc readProc, void* refCon,
                            MIDIObjectRef* out)
{
    if (!out)
        return kMIDIUnknownProperty;
    *out = 0;
    std::lock_guard<std::mutex> lock(m_lock);
    // Everything but a client needs a living client as its owner, since disposing of the client
    // also disposes of what it owns.
    if (kind != Kind::Client && !find(client, Kind::Client))
        return kMIDIInvalidClient;
    // Refused here so that the delivery code can call the procedure of an input port or a
    // destination without testing it.
    if ((kind == Kind::InputPort || kind == Kind::Destination) && !readProc)
        return kMIDIInvalidPort;
    Object object;
    object.kind = kind;
    object.client = client;
    object.name = name ? name : "";
    object.readProc = readProc;
    object.refCon = refCon;
    if (isEndpoint(kind))
        object.uniqueID = newUniqueID(kind, object.name);
    const MIDIObjectRef ref = newRef();
    m_objects.emplace(ref, std::move(object));
    if (kind == Kind::Source)
        m_virtualSources.push_back(ref);
    else if (kind == Kind::Destination)
        m_virtualDestinations.push_back(ref);
    *out = ref;
    return noErr;
}

OSStatus MIDIServer::dispose(MIDIObjectRef ref, Kind kind)
{
    // Waits until a running read procedure returns, so the caller can free its context afterwards.
    // The mutex is recursive so that a read procedure may itself dispose of an object in the same
    // thread. It must come before m_lock, as in deliver.
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> lock(m_lock);
    const Object* object = find(ref, kind);
    // Endpoints with a sequencer client belong to other programs and cannot be disposed of here.
    if (!object || (isEndpoint(kind) && object->alsaClient >= 0))
        return kind == Kind::Client ? kMIDIInvalidClient : isEndpoint(kind) ? kMIDIUnknownEndpoint : kMIDIInvalidPort;

    // Collected first and erased afterwards, because erasing from the table while walking it would
    // break the loop.
    std::vector<MIDIObjectRef> gone{ref};
    if (kind == Kind::Client) {
        for (const auto& [other, owned] : m_objects) {
            if (owned.kind != Kind::Client && owned.client == ref && owned.alsaClient < 0)
                gone.push_back(other);
        }
    }
    for (MIDIObjectRef dead : gone) {
        const Object& doomed = m_objects.at(dead);
        // A MIDI port has only alsaPort set, naming our own sequencer port. An outside endpoint
        // has alsaClient set as well, and its port is not ours to delete.
        if (doomed.alsaPort >= 0 && doomed.alsaClient < 0 && m_sequencer)
            m_sequencer->deletePort(doomed.alsaPort);
        std::erase(m_virtualSources, dead);
        std::erase(m_virtualDestinations, dead);
        // No connection may outlive its source: deliverFromSequencer looks up every connected
        // source with at(), which throws for a missing one.
        for (auto& [other, port] : m_objects)
            port.connections.erase(dead);
        m_objects.erase(dead);
    }
    return noErr;
}

OSStatus MIDIServer::connectSource(MIDIPortRef port, MIDIEndpointRef source, void* connRefCon)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Object* input = find(port, Kind::InputPort);
    if (!input)
        return kMIDIInvalidPort;
    const Object* endpoint = find(source, Kind::Source);
    if (!endpoint)
        return kMIDIUnknownEndpoint;
    // Only an outside source needs the sequencer; a virtual one is served by the connection entry
    // alone.
    if (endpoint->alsaClient >= 0) {
        if (!m_sequencer)
            return kMIDIServerStartErr;
        // The sequencer port is made on the first connection to an outside source and reused for
        // later ones.
        if (input->alsaPort < 0)
            input->alsaPort = m_sequencer->createPort(input->name, true);
        if (input->alsaPort < 0 || !m_sequencer->connectFrom(input->alsaPort, endpoint->alsaClient, endpoint->alsaPort))
            return kMIDIServerStartErr;
    }
    // Connecting the same source again replaces its context and does not cause double delivery.
    input->connections[source] = connRefCon;
    return noErr;
}

ItemCount MIDIServer::numberOf(Kind endpointKind)
{
    // Asked before m_lock is taken, so other threads are not held up while the sequencer walks its
    // clients. The total is a snapshot, as outside ports can come and go.
    const ItemCount external = m_sequencer ? m_sequencer->ports(endpointKind == Kind::Source).size() : 0;
    std::lock_guard<std::mutex> lock(m_lock);
    return external + (endpointKind == Kind::Source ? m_virtualSources : m_virtualDestinations).size();
}

MIDIEndpointRef MIDIServer::endpoint(Kind endpointKind, ItemCount index)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto& own = endpointKind == Kind::Source ? m_virtualSources : m_virtualDestinations;
        if (index < own.size())
            return own[index];
        // Virtual endpoints come first, so the rest of the index counts outside ports. With 2
        // virtual and 3 outside ones, index 3 becomes 1, the second outside port, and index 5
        // becomes 3, which is past the end and gives 0.
        index -= own.size();
    }
    if (!m_sequencer)
        return 0;
    const auto external = m_sequencer->ports(endpointKind == Kind::Source);
    if (index >= external.size())
        return 0;
    const AlsaSequencer::PortInfo& info = external[index];
    return sequencerEndpoint(endpointKind, info.client, info.port, info.name);
}

MIDIEndpointRef MIDIServer::sequencerEndpoint(Kind endpointKind, int alsaClient, int alsaPort,
                                              const std::string& portName)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& [ref, object] : m_objects) {
        // The same sequencer address keeps the reference it got on its first lookup, so repeated
        // listing adds no duplicates and connections stay valid. Its name is refreshed in case it
        // changed.
        if (object.kind == endpointKind && object.alsaClient == alsaClient && object.alsaPort == alsaPort) {
            object.name = portName;
            return ref;
        }
    }
    Object object;
    object.kind = endpointKind;
    object.name = portName;
    object.alsaClient = alsaClient;
    object.alsaPort = alsaPort;
    // Built from the address, so it stays the same while the port keeps that address. Client 20,
    // port 0 gives 0x40001400 as a source and 0x40011400 as a destination.
    object.uniqueID = 0x40000000 | (endpointKind == Kind::Destination ? 0x10000 : 0) | (alsaClient << 8) | alsaPort;
    const MIDIObjectRef ref = newRef();
    m_objects.emplace(ref, std::move(object));
    return ref;
}

OSStatus MIDIServer::name(MIDIObjectRef ref, std::string& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_objects.find(ref);
    if (it == m_objects.end())
        return kMIDIUnknownEndpoint;
    text = it->second.name;
    return noErr;
}

OSStatus MIDIServer::uniqueID(MIDIObjectRef ref, MIDIUniqueID& id)
{
    // Works for any kind of object, clients and ports included, unlike uniqueID below.
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_objects.find(ref);
    if (it == m_objects.end())
        return kMIDIUnknownEndpoint;
    if (!isEndpoint(it->second.kind))
        return kMIDIUnknownProperty;
    id = it->second.uniqueID;
    return noErr;
}

OSStatus MIDIServer::send(MIDIPortRef port, MIDIEndpointRef destination, const MIDIPacketList* list)
{
    if (!list)
        return kMIDIInvalidPacketList;
    int ownPort = -1, alsaClient = -1, alsaPort = -1;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Object* output = find(port, Kind::OutputPort);
        if (!output)
            return kMIDIInvalidPort;
        const Object* endpoint = find(destination, Kind::Destination);
        if (!endpoint)
            return kMIDIUnknownEndpoint;
        if (endpoint->alsaClient < 0) {
            // Success here means only that the list was queued; the destination's read procedure
            // runs later in the server's thread.
            enqueue(destination, list);
            return noErr;
        }
        if (!m_sequencer)
            return kMIDIServerStartErr;
        // Made on the first send to an outside destination. A failure leaves -1 behind, so the
        // next send tries again.
        if (output->alsaPort < 0)
            output->alsaPort = m_sequencer->createPort(output->name, false);
        ownPort = output->alsaPort;
        alsaClient = endpoint->alsaClient;
        alsaPort = endpoint->alsaPort;
    }
    if (ownPort < 0)
        return kMIDIServerStartErr;
    // Sent after m_lock is released, using the copied addresses, because the sequencer may sleep
    // and retry while a receiver is busy.
    return m_sequencer->send(ownPort, alsaClient, alsaPort, list) ? noErr : kMIDIMsgSendErr;
}

OSStatus MIDIServer::received(MIDIEndpointRef source, const MIDIPacketList* list)
{
    if (!list)
        return kMIDIInvalidPacketList;
    std::lock_guard<std::mutex> lock(m_lock);
    const Object* endpoint = find(source, Kind::Source);
    // Only a virtual source can be fed by its owner; outside sources get their data from the
    // sequencer.
    if (!endpoint || endpoint->alsaClient >= 0)
        return kMIDIUnknownEndpoint;
    enqueue(source, list);
    return noErr;
}

// Called with m_lock held, so this must not wait for a delivery to finish.
void MIDIServer::enqueue(MIDIEndpointRef target, const MIDIPacketList* list)
{
    const auto* bytes = reinterpret_cast<const Byte*>(list);
    // The whole list is copied, so the caller may reuse its buffer as soon as the call returns.
    Delivery delivery{target, std::vector<Byte>(bytes, bytes + packetListSize(list))};
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(std::move(delivery));
    }
    m_queueWake.notify_one();
}

void MIDIServer::run()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    for (;;) {
        // The condition is tested before sleeping, so a list queued while the thread was busy
        // delivering is not missed.
        m_queueWake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping takes precedence over waiting lists, which are dropped.
        if (m_stopping)
            return;
        const Delivery delivery = std::move(m_queue.front());
        m_queue.pop_front();
        // Released during delivery so that other threads, and the read procedures themselves, can
        // queue more lists. With one thread taking from the front, queued lists are delivered in
        // the order they came.
        lock.unlock();
        deliver(delivery);
        lock.lock();
    }
}

void MIDIServer::deliver(const Delivery& delivery)
{
    const auto* list = reinterpret_cast<const MIDIPacketList*>(delivery.list.data());
    // Held from the lookup through the call, so another thread cannot dispose of the target in
    // between.
    std::lock_guard<std::recursive_mutex> guard(m_deliveryLock);
    MIDIReadProc readProc = nullptr;
    void* refCon = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto it = m_objects.find(delivery.target);
        // The target may have been disposed of while its list was waiting; the list is then
        // dropped.
        if (it == m_objects.end())
            return;
        if (it->second.kind == Kind::Destination) {
            readProc = it->second.readProc;
            refCon = it->second.refCon;
        }
    }
    // A destination has a procedure, as create insists on one, so a null here means that the
    // target is a source.
    if (readProc)
        readProc(list, refCon, nullptr);
    else
        deliverToPorts(delivery.target, list);
}

void MIDIServer::deliverToPorts(MIDIEndpointRef source, const MIDIPacketList* list)
{
    struct Receiver {
        MIDIReadProc readProc;
        void* refCon;
        void* connRefCon;
    };
    // Gathered under m_lock and called after its release, because a read procedure may call the
    // server again and this mutex is not recursive.
    std::vector<Receiver> receivers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& [ref, port] : m_objects) {
            const auto connection = port.connections.find(source);
            if (port.kind == Kind::InputPort && connection != port.connections.end())
                receivers.push_back({port.readProc, port.refCon, connection->second});
        }
    }
    for (const Receiver& receiver : receivers)
        receiver.readProc(list, receiver.refCon, receiver.connRefCon);
}

void MIDIServer::deliverFromSequencer(int ownAlsaPort, int srcClient, int srcPort, const std::vector<Byte>& bytes)
{
    const std::vector<Byte> buffer = packetListOf(bytes);
    const auto* list = reinterpret_cast<const MIDIPacketList*>(buffer.data());
    // Delivery from the sequencer's thread takes the same lock as the server's own, so read
    // procedures never run in both threads at once.
    std::lock_guard<std::recursive_mutex> guard(m_deliveryLock);
    MIDIReadProc readProc = nullptr;
    void* refCon = nullptr;
    void* connRefCon = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& [ref, port] : m_objects) {
            // Each input port has its own sequencer port, so at most one matches. One that was
            // never connected to an outside source still has a negative number and is passed over.
            if (port.kind != Kind::InputPort || port.alsaPort != ownAlsaPort)
                continue;
            for (const auto& [source, context] : port.connections) {
                const Object& endpoint = m_objects.at(source);
                // Virtual sources have a negative client number and so never match a sender.
                if (endpoint.alsaClient == srcClient && endpoint.alsaPort == srcPort) {
                    readProc = port.readProc;
                    refCon = port.refCon;
                    connRefCon = context;
                }
            }
        }
    }
    // Only connected sources reach a port, whoever else subscribed to it.
    if (readProc)
        readProc(list, refCon, connRefCon);
}
