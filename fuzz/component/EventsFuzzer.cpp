#include "component/CompIMPInitialise.h"
#include "component/TInputOutput.h"
#include "fuzz/support/HeldBundleLibraries.h"
#include "fuzz/support/SilentLogging.h"
#include "platform/zix/IMPEventFilter.h"
#include "platform/zix/IMPEventQueue.h"
#include "platform/zix/MPTypes.h"
#include "tests/component/FakeHost.h"
#include "tests/component/ListQueue.h"
#include "tests/component/TestMemAPI.h"

#include <QApplication>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Hands the input to the component's event filter as the records a careless
// host could fill: every six bytes make one event (type, port, channel, how
// the length is told, buffer size, first data byte), followed by the buffer's
// bytes. Lengths the bridge cannot check (longer than the buffer yet within
// the limit) are not made: no host gives them.

namespace {

constexpr uint32_t kTypes[] = {kMPEventSysEx,
                               kMPEventNoteOff,
                               kMPEventNoteOn,
                               kMPEventKeyPressure,
                               kMPEventControlChange,
                               kMPEventProgramChange,
                               kMPEventChannelPressure,
                               kMPEventPitchBend,
                               0x1000,
                               0x20000};

struct Harness {
    Harness()
    {
        static int argc = 1;
        static char name[] = "vorn_fuzz_component_events";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        holdBundleLibraries(QStringLiteral(VORN_FUZZ_BUNDLE));
        CompIMPInitialise::setMemApiFactory(&TestMemAPI::factory);
        component = CompIMPInitialise::create();
        host = new FakeHost;
        host->setPorts(false,
                       {{3, QUuid::fromString(u"{10000000-0000-0000-0000-00000000000a}"), QStringLiteral("In")}});
        ULONG flags = 0xFFFFFFFF;
        component->MPConnect(host->unknown(), host, kMPInitialiseNormal, 0, &flags);
        const QUuid ids[2] = {QUuid::fromString(u"{10000000-0000-0000-0000-00000000000a}"), QUuid()};
        component->inputOutput(0)->selectPorts(ids, 0);
        component->inputOutput(0)->setReceiveChannelMessages(true);
        component->QueryInterface(IMPEventFilterUUIDBytes, reinterpret_cast<LPVOID*>(&filter));
        memApi = dynamic_cast<TestMemAPI*>(component->memApi());
        if (!filter || !memApi)
            std::abort();
    }
    QApplication* app;
    CompIMPInitialise* component;
    FakeHost* host;
    IMPEventFilter* filter = nullptr;
    TestMemAPI* memApi = nullptr;
};

tagMPEVENT event(const uint8_t* head, const uint8_t*& rest, const uint8_t* end)
{
    tagMPEVENT e;
    e.type = kTypes[head[0] % std::size(kTypes)];
    e.port = head[1] % 2 ? 3 : 4;
    e.channel = head[2];
    if (!(e.type & kMPEventBufferTypes)) {
        e.data.bytes[0] = head[5];
        return e;
    }
    // A buffer event owns its pointer: none unless bytes follow.
    e.data.pointer = nullptr;
    const int size = std::min<int>(head[4] % 32, int(end - rest));
    if (size > 0) {
        e.data.pointer = static_cast<unsigned char*>(std::malloc(size_t(size)));
        std::memcpy(e.data.pointer, rest, size_t(size));
        rest += size;
    }
    const int lies[] = {size, 0, -1 - head[4], TInputOutput::kMaxSysExLength + 1 + head[4]};
    e.length = lies[head[3] % 4];
    return e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    QList<tagMPEVENT> events;
    const uint8_t* rest = data;
    const uint8_t* end = data + size;
    while (end - rest >= 6) {
        const uint8_t* head = rest;
        rest += 6;
        events.append(event(head, rest, end));
    }
    ListQueue queue(events);
    tagMPQSTATUS status;
    status.flags = kMPQueueClientFreesBuffers;
    harness.filter->MPOnEvents(&queue, status);
    // What the bridge handed on is not looked at; kept, it would grow with every run.
    harness.memApi->clearReads();
    return 0;
}
