#pragma once

#include "platform/MacTypes.h"
#include "platform/coremidi/coremidi_global.h"

#include <cstddef>
#include <cstdint>

// The MIDI services the transport and the simulated device use. Endpoints
// come from two places: the in-process virtual sources and destinations
// (always there, listed first) and, when /dev/snd/seq exists, the ports of
// the ALSA sequencer. Names are 0-terminated UTF-8 texts.

using ItemCount = unsigned long;
using ByteCount = unsigned long;
using MIDIObjectRef = uint32_t;
using MIDIClientRef = MIDIObjectRef;
using MIDIPortRef = MIDIObjectRef;
using MIDIEndpointRef = MIDIObjectRef;
using MIDITimeStamp = uint64_t;
using MIDIUniqueID = int32_t;
using MIDIPropertyID = const char*;

constexpr OSStatus kMIDIInvalidClient = -10830;
constexpr OSStatus kMIDIInvalidPort = -10831;
constexpr OSStatus kMIDIWrongEndpointType = -10832;
constexpr OSStatus kMIDIUnknownEndpoint = -10834;
constexpr OSStatus kMIDIUnknownProperty = -10835;
constexpr OSStatus kMIDIMsgSendErr = -10838;
constexpr OSStatus kMIDIServerStartErr = -10839;
constexpr OSStatus kMIDIInvalidPacketList = -10840;

COREMIDI_EXPORT extern const MIDIPropertyID kMIDIPropertyName;
COREMIDI_EXPORT extern const MIDIPropertyID kMIDIPropertyUniqueID;

// Packets follow one another in the list, each starting on a 4-byte
// boundary: time stamp, length, then length bytes (more than 256 where the
// list's buffer has room).
#pragma pack(push, 4)
struct MIDIPacket {
    MIDITimeStamp timeStamp;
    uint16_t length;
    Byte data[256];
};
struct MIDIPacketList {
    uint32_t numPackets;
    MIDIPacket packet[1];
};
#pragma pack(pop)

// Called in the MIDI services' own threads: readProcRefCon is the port's
// (or virtual destination's) context, srcConnRefCon the connection's.
using MIDIReadProc = void (*)(const MIDIPacketList* list, void* readProcRefCon, void* srcConnRefCon);

COREMIDI_EXPORT OSStatus MIDIClientCreate(const char* name, MIDIClientRef* outClient);
COREMIDI_EXPORT OSStatus MIDIClientDispose(MIDIClientRef client);

COREMIDI_EXPORT OSStatus MIDIInputPortCreate(MIDIClientRef client, const char* name, MIDIReadProc readProc,
                                             void* refCon, MIDIPortRef* outPort);
COREMIDI_EXPORT OSStatus MIDIOutputPortCreate(MIDIClientRef client, const char* name, MIDIPortRef* outPort);
// Waits for a delivery to the port that is under way; none starts afterwards.
COREMIDI_EXPORT OSStatus MIDIPortDispose(MIDIPortRef port);
COREMIDI_EXPORT OSStatus MIDIPortConnectSource(MIDIPortRef port, MIDIEndpointRef source, void* connRefCon);

COREMIDI_EXPORT ItemCount MIDIGetNumberOfSources();
COREMIDI_EXPORT ItemCount MIDIGetNumberOfDestinations();
COREMIDI_EXPORT MIDIEndpointRef MIDIGetSource(ItemCount index);
COREMIDI_EXPORT MIDIEndpointRef MIDIGetDestination(ItemCount index);

// Virtual endpoints of this process: a source publishes what its owner hands
// to MIDIReceived to every input port connected to it; a destination hands
// what is sent to it to its read procedure.
COREMIDI_EXPORT OSStatus MIDISourceCreate(MIDIClientRef client, const char* name, MIDIEndpointRef* outSource);
COREMIDI_EXPORT OSStatus MIDIDestinationCreate(MIDIClientRef client, const char* name, MIDIReadProc readProc,
                                               void* refCon, MIDIEndpointRef* outDestination);
COREMIDI_EXPORT OSStatus MIDIEndpointDispose(MIDIEndpointRef endpoint);
COREMIDI_EXPORT OSStatus MIDIReceived(MIDIEndpointRef source, const MIDIPacketList* list);

// *outText is a malloc copy that the caller frees with free().
COREMIDI_EXPORT OSStatus MIDIObjectGetStringProperty(MIDIObjectRef object, MIDIPropertyID property, char** outText);
COREMIDI_EXPORT OSStatus MIDIObjectGetIntegerProperty(MIDIObjectRef object, MIDIPropertyID property, int32_t* outValue);

COREMIDI_EXPORT MIDIPacket* MIDIPacketListInit(MIDIPacketList* list);
// Answers the added packet, or null when the bytes do not fit in listSize.
COREMIDI_EXPORT MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, ByteCount listSize, MIDIPacket* current,
                                              MIDITimeStamp time, ByteCount length, const Byte* data);
COREMIDI_EXPORT MIDIPacket* MIDIPacketNext(const MIDIPacket* packet);
COREMIDI_EXPORT OSStatus MIDISend(MIDIPortRef port, MIDIEndpointRef destination, const MIDIPacketList* list);

// Host time in nanoseconds of a monotonic clock.
COREMIDI_EXPORT uint64_t AudioGetCurrentHostTime();
