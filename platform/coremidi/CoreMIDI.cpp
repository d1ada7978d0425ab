/*
 * Implements the C-style MIDI calls. Those for clients, ports, endpoints and sending pass straight
 * to the one MIDIServer, with a Kind saying which sort of object is meant. The packet-list
 * functions need no server: they lay out and walk packets in the caller's own buffer, starting
 * with MIDIPacketListInit and adding one packet at a time.
 */
#include "platform/coremidi/CoreMIDI.h"

#include "platform/coremidi/MIDIServer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

const MIDIPropertyID kMIDIPropertyName = "name";
const MIDIPropertyID kMIDIPropertyUniqueID = "uniqueID";

using Kind = MIDIServer::Kind;

OSStatus MIDIClientCreate(const char* name, MIDIClientRef* outClient)
{
    return MIDIServer::instance().create(Kind::Client, 0, name, nullptr, nullptr, outClient);
}

OSStatus MIDIClientDispose(MIDIClientRef client)
{
    return MIDIServer::instance().dispose(client, Kind::Client);
}

OSStatus MIDIInputPortCreate(MIDIClientRef client, const char* name, MIDIReadProc readProc, void* refCon,
                             MIDIPortRef* outPort)
{
    return MIDIServer::instance().create(Kind::InputPort, client, name, readProc, refCon, outPort);
}

OSStatus MIDIOutputPortCreate(MIDIClientRef client, const char* name, MIDIPortRef* outPort)
{
    return MIDIServer::instance().create(Kind::OutputPort, client, name, nullptr, nullptr, outPort);
}

OSStatus MIDIPortDispose(MIDIPortRef port)
{
    MIDIServer& server = MIDIServer::instance();
    // The reference does not tell which kind of port it is. The server changes nothing when the
    // kind does not match, so trying input first and output second is harmless, and the second
    // answer is the one reported on failure.
    const OSStatus result = server.dispose(port, Kind::InputPort);
    return result == noErr ? result : server.dispose(port, Kind::OutputPort);
}

OSStatus MIDIPortConnectSource(MIDIPortRef port, MIDIEndpointRef source, void* connRefCon)
{
    return MIDIServer::instance().connectSource(port, source, connRefCon);
}

ItemCount MIDIGetNumberOfSources()
{
    return MIDIServer::instance().numberOf(Kind::Source);
}

ItemCount MIDIGetNumberOfDestinations()
{
    return MIDIServer::instance().numberOf(Kind::Destination);
}

MIDIEndpointRef MIDIGetSource(ItemCount index)
{
    return MIDIServer::instance().endpoint(Kind::Source, index);
}

MIDIEndpointRef MIDIGetDestination(ItemCount index)
{
    return MIDIServer::instance().endpoint(Kind::Destination, index);
}

OSStatus MIDISourceCreate(MIDIClientRef client, const char* name, MIDIEndpointRef* outSource)
{
    return MIDIServer::instance().create(Kind::Source, client, name, nullptr, nullptr, outSource);
}

OSStatus MIDIDestinationCreate(MIDIClientRef client, const char* name, MIDIReadProc readProc, void* refCon,
                               MIDIEndpointRef* outDestination)
{
    return MIDIServer::instance().create(Kind::Destination, client, name, readProc, refCon, outDestination);
}

OSStatus MIDIEndpointDispose(MIDIEndpointRef endpoint)
{
    MIDIServer& server = MIDIServer::instance();
    // Same two-step attempt as for ports: a reference to a destination fails as a source without
    // effect and is then disposed by the second call.
    const OSStatus result = server.dispose(endpoint, Kind::Source);
    return result == noErr ? result : server.dispose(endpoint, Kind::Destination);
}

OSStatus MIDIReceived(MIDIEndpointRef source, const MIDIPacketList* list)
{
    return MIDIServer::instance().received(source, list);
}

OSStatus MIDIObjectGetStringProperty(MIDIObjectRef object, MIDIPropertyID property, char** outText)
{
    if (!outText)
        return kMIDIUnknownProperty;
    *outText = nullptr;
    // Compared by text, so a caller's own "name" string works as well as the constant.
    if (!property || std::strcmp(property, kMIDIPropertyName) != 0)
        return kMIDIUnknownProperty;
    std::string name;
    const OSStatus result = MIDIServer::instance().name(object, name);
    if (result != noErr)
        return result;
    *outText = strdup(name.c_str());
    return noErr;
}

OSStatus MIDIObjectGetIntegerProperty(MIDIObjectRef object, MIDIPropertyID property, int32_t* outValue)
{
    // Only endpoints have this number; for a client or a port the server answers
    // kMIDIUnknownProperty. On failure *outValue keeps its old value.
    if (!outValue || !property || std::strcmp(property, kMIDIPropertyUniqueID) != 0)
        return kMIDIUnknownProperty;
    return MIDIServer::instance().uniqueID(object, *outValue);
}

MIDIPacket* MIDIPacketListInit(MIDIPacketList* list)
{
    list->numPackets = 0;
    return &list->packet[0];
}

MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, ByteCount listSize, MIDIPacket* current, MIDITimeStamp time,
                              ByteCount length, const Byte* data)
{
    // A null current is passed on, so a chain of adds can be checked once at its end. The length
    // field has 16 bits, so 0xFFFF is the largest length it can hold.
    if (!current || length > 0xFFFF)
        return nullptr;
    // The first packet goes where MIDIPacketListInit pointed; later ones go after current, which
    // must therefore be the last packet added.
    MIDIPacket* packet = list->numPackets == 0 ? current : MIDIPacketNext(current);
    const auto* end = reinterpret_cast<const Byte*>(list) + listSize;
    // The first packet's data starts 14 bytes into the list: 4 for the count, 8 for the time stamp
    // and 2 for the length. With listSize 20, 6 bytes fit and 7 give null, leaving the list
    // unchanged. The first test keeps the unsigned difference from wrapping.
    if (packet->data > end || ByteCount(end - packet->data) < length)
        return nullptr;
    packet->timeStamp = time;
    packet->length = uint16_t(length);
    std::memcpy(packet->data, data, length);
    ++list->numPackets;
    return packet;
}

MIDIPacket* MIDIPacketNext(const MIDIPacket* packet)
{
    // Rounds the end of the data up to a multiple of 4. In a list at an aligned address, 3 bytes
    // of data end at offset 17 and the next packet starts at 20; 2 bytes end at 16, which stays.
    // The length must already be set.
    const auto next = (reinterpret_cast<uintptr_t>(packet->data + packet->length) + 3) & ~uintptr_t(3);
    return reinterpret_cast<MIDIPacket*>(next);
}

OSStatus MIDISend(MIDIPortRef port, MIDIEndpointRef destination, const MIDIPacketList* list)
{
    return MIDIServer::instance().send(port, destination, list);
}

uint64_t AudioGetCurrentHostTime()
{
    // The steady clock has no relation to the calendar, so these values serve for differences and
    // ordering, not for dates.
    return uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
