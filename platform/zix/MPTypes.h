#pragma once

#include "platform/corefoundation/CFUUID.h"

#include <cstdint>

// Records the host and the component exchange. Fields are natural C++ types;
// nothing depends on a byte layout.

// Event type bits. A type with a bit in kMPEventBufferTypes carries a heap
// buffer (malloc) in data.pointer; the other types carry up to four data bytes.
constexpr uint32_t kMPEventNoteOff = 0x20;
constexpr uint32_t kMPEventNoteOn = 0x40;
constexpr uint32_t kMPEventKeyPressure = 0x80;
constexpr uint32_t kMPEventControlChange = 0x100;
constexpr uint32_t kMPEventProgramChange = 0x200;
constexpr uint32_t kMPEventChannelPressure = 0x400;
constexpr uint32_t kMPEventPitchBend = 0x800;
constexpr uint32_t kMPEventSysEx = 0x10000;
constexpr uint32_t kMPEventBufferTypes = 0x3F0000;
// Every channel type and every buffer type: what a client asks the queue for.
constexpr uint32_t kMPEventAllTypes = 0x3F0FFF;

// One MIDI event. System exclusive: length is the number of bytes after the
// F0, the closing F7 included, and data.pointer points at them. Channel
// events: length 0 and the bytes after the status byte in data.bytes.
struct tagMPEVENT {
    uint32_t type = 0;
    uint64_t time = 0;   // host time of a received event; 0 in sent events
    int32_t port = 0;    // the host's port number
    int32_t channel = 0; // 0-15
    uint32_t reserved = 0;
    uint64_t sequence = 0; // numbers the client's sent events
    uint32_t version = 0;  // 1 in sent events
    int32_t length = 0;
    union {
        unsigned char* pointer;
        unsigned char bytes[4];
    } data = {nullptr};
};
using MPEVENT = tagMPEVENT;

// Set in tagMPQSTATUS::flags when the events of buffer types carry heap
// buffers that the client frees with free(); a client that cannot free them
// reads no event.
constexpr uint32_t kMPQueueClientFreesBuffers = 0x40;

// The state of an event queue handed to the client's event filter.
struct tagMPQSTATUS {
    int32_t events = 0; // events waiting in the queue
    uint32_t flags = 0;
};
using MPQSTATUS = tagMPQSTATUS;

// A notification of the host: an identifier says what happened.
struct tagMPMSG {
    CFUUIDBytes id{};
    uint32_t length = 0;        // bytes at data
    const void* data = nullptr; // owned by the host, valid during the call
};
using MPMSG = tagMPMSG;

// The host's port list changed: ports came or went.
// 9DD48DE6-9F3F-4E80-BCB5-4482A5B5240A
constexpr CFUUIDBytes kMPPortsChangedMessage = {
    0x9D, 0xD4, 0x8D, 0xE6, 0x9F, 0x3F, 0x4E, 0x80, 0xBC, 0xB5, 0x44, 0x82, 0xA5, 0xB5, 0x24, 0x0A};

// Pixels, right and bottom exclusive.
struct tagRECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
using RECT = tagRECT;

// An array of identifiers that the receiver frees with free().
struct tagCAUUID {
    uint32_t count = 0;
    CFUUIDBytes* elements = nullptr;
};
using CAUUID = tagCAUUID;

// What a property page tells its host. Texts are UTF-16 heap copies
// (malloc) that the host frees.
struct tagPROPPAGEINFO {
    uint32_t size = 0; // of the record as the host knows it
    unsigned short* title = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    unsigned short* docString = nullptr;
    unsigned short* helpFile = nullptr;
    uint32_t helpContext = 0;
};
using PROPPAGEINFO = tagPROPPAGEINFO;

struct ULARGE_INTEGER {
    uint64_t value = 0;
};
