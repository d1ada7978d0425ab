#include "fuzz/support/SilentLogging.h"
#include "host/kit/CMIDIParser.h"
#include "host/kit/CMPEventCodec.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What a MIDI source sends the host: the first byte sets the packet size,
// the rest is the stream. Every message cut from it must become an event
// and give back its own bytes.

namespace {

void check(const QByteArray& message)
{
    tagMPEVENT event;
    if (!CMPEventCodec::eventOf(message, 1, event))
        std::abort();
    if (CMPEventCodec::messageOf(event) != message)
        std::abort();
    if (event.type & kMPEventBufferTypes)
        std::free(event.data.pointer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t packet = 1 + data[0] % 64;
    CMIDIParser parser(CMPEventCodec::kMaxSysExSize);
    for (size_t at = 1; at < size; at += packet) {
        const size_t length = size - at < packet ? size - at : packet;
        parser.feed(data + at, int(length), check);
    }
    return 0;
}
