#pragma once

#include "platform/coremidi/CoreMIDI.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AlsaSequencer;

// The process's MIDI services behind the CoreMIDI calls: the object registry,
// the virtual endpoints and the thread that delivers their packets. Packets
// of virtual endpoints are queued and delivered in order by one thread, as a
// MIDI server would, so a sender never runs its receiver's code.
class MIDIServer {
public:
    enum class Kind { Client, InputPort, OutputPort, Source, Destination };

    struct Object {
        Kind kind = Kind::Client;
        MIDIClientRef client = 0;
        std::string name;
        MIDIUniqueID uniqueID = 0;
        MIDIReadProc readProc = nullptr;
        void* refCon = nullptr;
        std::map<MIDIEndpointRef, void*> connections;
        // An endpoint on the sequencer, or the sequencer port standing for a port.
        int alsaClient = -1;
        int alsaPort = -1;
    };

    static MIDIServer& instance();
    ~MIDIServer();

    OSStatus create(Kind kind, MIDIClientRef client, const char* name, MIDIReadProc readProc, void* refCon,
                    MIDIObjectRef* out);
    OSStatus dispose(MIDIObjectRef ref, Kind kind);
    OSStatus connectSource(MIDIPortRef port, MIDIEndpointRef source, void* connRefCon);

    ItemCount numberOf(Kind endpointKind);
    MIDIEndpointRef endpoint(Kind endpointKind, ItemCount index);

    OSStatus name(MIDIObjectRef ref, std::string& text);
    OSStatus uniqueID(MIDIObjectRef ref, MIDIUniqueID& id);

    OSStatus send(MIDIPortRef port, MIDIEndpointRef destination, const MIDIPacketList* list);
    OSStatus received(MIDIEndpointRef source, const MIDIPacketList* list);

    // The sequencer's input thread hands over what arrived at one of our ports.
    void deliverFromSequencer(int ownAlsaPort, int srcClient, int srcPort, const std::vector<Byte>& bytes);
    // The endpoint standing for a sequencer port, made on first sight.
    MIDIEndpointRef sequencerEndpoint(Kind endpointKind, int alsaClient, int alsaPort, const std::string& portName);

private:
    struct Delivery {
        MIDIEndpointRef target;
        std::vector<Byte> list;
    };

    MIDIServer();
    MIDIObjectRef newRef();
    MIDIUniqueID newUniqueID(Kind kind, const std::string& name) const;
    void enqueue(MIDIEndpointRef target, const MIDIPacketList* list);
    void run();
    void deliver(const Delivery& delivery);
    void deliverToPorts(MIDIEndpointRef source, const MIDIPacketList* list);
    const Object* find(MIDIObjectRef ref, Kind kind) const;
    Object* find(MIDIObjectRef ref, Kind kind);

    // Lock order: m_deliveryLock, then m_lock. A delivery holds
    // m_deliveryLock while it calls a read procedure, so disposing waits for it.
    std::recursive_mutex m_deliveryLock;
    mutable std::mutex m_lock;
    std::map<MIDIObjectRef, Object> m_objects;
    std::vector<MIDIEndpointRef> m_virtualSources;
    std::vector<MIDIEndpointRef> m_virtualDestinations;
    MIDIObjectRef m_nextRef = 0x1000;

    std::unique_ptr<AlsaSequencer> m_sequencer;

    std::mutex m_queueLock;
    std::condition_variable m_queueWake;
    std::deque<Delivery> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};
