/*
 * Drives the MIDI bridge of a connected component from both ends. Outgoing messages go through the
 * bridge's write and are read from the fake host's log; incoming events go through the component's
 * event filter from a queue on the stack and are read from the memory interface. Port selection
 * ties the two together: it decides which host port number is written to and which incoming events
 * are accepted, and its registrations are logged by the host as well. The fixture connects,
 * selects the first input and output, then clears the log, so each test starts with a selected
 * pair and no recorded calls.
 */
#include "component/TInputOutput.h"

#include "component/CompIMPEventFilter.h"
#include "platform/zix/IMPEventQueue.h"
#include "tests/component/ComponentFixture.h"
#include "tests/component/ListQueue.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <thread>

namespace {

const QUuid kInA = QUuid::fromString(u"{10000000-0000-0000-0000-00000000000a}");
const QUuid kInB = QUuid::fromString(u"{10000000-0000-0000-0000-00000000000b}");
const QUuid kOutA = QUuid::fromString(u"{20000000-0000-0000-0000-00000000000a}");
const QUuid kOutB = QUuid::fromString(u"{20000000-0000-0000-0000-00000000000b}");

// The claimed length is separate from the real bytes so that a test can make the two disagree. The
// buffer comes from malloc because the receiver frees it; with no bytes, none is attached.
tagMPEVENT sysexEvent(int port, const QByteArray& bytes, int length)
{
    tagMPEVENT event;
    event.type = kMPEventSysEx;
    event.port = port;
    event.length = length;
    if (!bytes.isEmpty()) {
        event.data.pointer = static_cast<unsigned char*>(std::malloc(size_t(bytes.size())));
        std::memcpy(event.data.pointer, bytes.constData(), size_t(bytes.size()));
    }
    return event;
}

tagMPEVENT channelEvent(int port, uint32_t type, int channel, unsigned char first)
{
    tagMPEVENT event;
    event.type = type;
    event.port = port;
    event.channel = channel;
    event.data.bytes[0] = first;
    return event;
}

class TInputOutputTest : public ComponentFixture {
protected:
    // Ports are listed before connecting, so the component finds them from the start. Inputs have
    // numbers 3 and 4, outputs 5 and 6, and no number is shared, so a mix-up of direction shows.
    // The log is cleared last to drop the registrations made by the first selection.
    void SetUp() override
    {
        ComponentFixture::SetUp();
        host->setPorts(false, {{3, kInA, QStringLiteral("Synth In")}, {4, kInB, QStringLiteral("Other In")}});
        host->setPorts(true, {{5, kOutA, QStringLiteral("Synth Out")}, {6, kOutB, QStringLiteral("Other Out")}});
        ASSERT_EQ(connect(), S_OK);
        bridge = component->inputOutput(0);
        ASSERT_NE(bridge, nullptr);
        select(kInA, kOutA);
        host->clearLogs();
    }

    void select(const QUuid& input, const QUuid& output)
    {
        // Index 0 is the input and 1 the output, the same order as selected() and portIdentity()
        // use.
        const QUuid ids[2] = {input, output};
        bridge->selectPorts(ids, 0);
    }

    // Passes the events to the component as one batch. The status flag hands it the job of freeing
    // the buffers, so each event given here must own a malloc'ed buffer or none. The filter
    // reference from QueryInterface is given back before returning.
    HRESULT deliver(QList<tagMPEVENT> events)
    {
        IMPEventFilter* filter = nullptr;
        component->QueryInterface(IMPEventFilterUUIDBytes, reinterpret_cast<LPVOID*>(&filter));
        ListQueue queue(std::move(events));
        tagMPQSTATUS status;
        status.flags = kMPQueueClientFreesBuffers;
        const HRESULT result = filter->MPOnEvents(&queue, status);
        filter->Release();
        return result;
    }

    // The modes of the logged registrations in call order, so a test can compare a whole sequence
    // at once.
    QList<int> modes() const
    {
        QList<int> list;
        for (const FakeHost::Registration& r : host->registrations())
            list.append(r.mode);
        return list;
    }

    TInputOutput* bridge = nullptr;
};

struct WriteCase {
    QByteArray message;
    // Zero means no event is expected; the fields after it are then not looked at.
    int sent;
    uint32_t type;
    int channel;
    QByteArray data; // the four data bytes, or the system-exclusive bytes
};

TEST_F(TInputOutputTest, WriteTurnsMessagesIntoHostEvents)
{
    // The leading F0 is dropped, so f0 7d 01 f7 goes out as three bytes. For channel messages the
    // high half of the status gives the type and the low half the channel: c5 07 is a program
    // change on channel 5. Missing data bytes become zero, as with 80 3c. A lone f8, data without
    // a status byte and a control change of six bytes send nothing.
    const WriteCase cases[] = {
        {QByteArray::fromHex("f07d01f7"), 1, kMPEventSysEx, 0, QByteArray::fromHex("7d01f7")},
        {QByteArray::fromHex("903c64"), 1, kMPEventNoteOn, 0, QByteArray::fromHex("3c640000")},
        {QByteArray::fromHex("c507"), 1, kMPEventProgramChange, 5, QByteArray::fromHex("07000000")},
        {QByteArray::fromHex("803c"), 1, kMPEventNoteOff, 0, QByteArray::fromHex("3c000000")},
        {QByteArray::fromHex("f8"), 0, 0, 0, {}},
        {QByteArray::fromHex("3c64"), 0, 0, 0, {}},
        {QByteArray::fromHex("b00102030405"), 0, 0, 0, {}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.message.toHex().toStdString());
        host->clearLogs();
        // The answer is 1 even for messages that produce no event, so it doesn't tell whether
        // something was sent.
        EXPECT_EQ(bridge->write(int(c.message.size()), c.message.constData()), 1);
        const QList<FakeHost::Sent> sent = host->sent();
        ASSERT_EQ(sent.size(), c.sent);
        if (!c.sent)
            continue;
        const tagMPEVENT& event = sent[0].event;
        EXPECT_EQ(event.type, c.type);
        // The host's number for kOutA, the output selected in SetUp.
        EXPECT_EQ(event.port, 5);
        EXPECT_EQ(event.version, 1u);
        if (c.type == kMPEventSysEx) {
            EXPECT_EQ(event.length, 3);
            EXPECT_EQ(sent[0].sysex, c.data);
        } else {
            EXPECT_EQ(event.channel, c.channel);
            // Only system-exclusive events use the length; channel data sits in the event itself.
            EXPECT_EQ(event.length, 0);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(event.data.bytes), 4), c.data);
        }
    }
}

TEST_F(TInputOutputTest, WriteOfNothingReadsNothing)
{
    // The cast is needed because 0x90 doesn't fit a signed char and braces refuse the narrowing.
    const char note[] = {char(0x90), 0x3C, 0x64};
    EXPECT_EQ(bridge->write(0, note), 0);
    EXPECT_EQ(bridge->write(-1, note), 0);
    EXPECT_EQ(bridge->write(3, nullptr), 0);
    EXPECT_TRUE(host->sent().isEmpty());
}

TEST_F(TInputOutputTest, SentEventsCarryConsecutiveSequenceNumbersAcrossThreads)
{
    constexpr int kPerThread = 200;
    auto send = [this] {
        const char note[] = {char(0x90), 0x3C, 0x64};
        for (int i = 0; i < kPerThread; ++i)
            bridge->write(3, note);
    };
    std::thread first(send);
    std::thread second(send);
    first.join();
    second.join();
    QList<uint64_t> numbers;
    for (const FakeHost::Sent& s : host->sent())
        numbers.append(s.event.sequence);
    ASSERT_EQ(numbers.size(), 2 * kPerThread);
    // The order in which the two threads' events reach the log is not checked, so the numbers are
    // sorted first. The search then looks for a neighbour that isn't one higher: 7, 7 would be a
    // repeat and 7, 9 a gap. The first number is left open.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end(), [](uint64_t a, uint64_t b) { return b != a + 1; }),
              numbers.end());
}

TEST_F(TInputOutputTest, ReceivedEventsReachTheMemoryInterfaceOfTheirPortOnly)
{
    // Without this the channel pressure event would be dropped too.
    bridge->setReceiveChannelMessages(true);
    EXPECT_EQ(deliver({channelEvent(3, kMPEventChannelPressure, 3, 0x40),
                       sysexEvent(3, QByteArray::fromHex("7d01f7"), 3),
                       sysexEvent(4, QByteArray::fromHex("7d02f7"), 3),
                       channelEvent(4, kMPEventNoteOn, 0, 0x3C)}),
              S_OK);
    const QList<TestMemAPI::Read> reads = memApi()->reads();
    ASSERT_EQ(reads.size(), 2);
    // The message is rebuilt from the event: status d0 plus channel 3 gives d3, followed by the
    // one data byte 40.
    EXPECT_EQ(reads[0].bytes, QByteArray::fromHex("d340"));
    EXPECT_TRUE(reads[0].channel);
    EXPECT_EQ(reads[1].bytes, QByteArray::fromHex("7d01f7"));
    EXPECT_TRUE(reads[1].sysex);
    // The bridge reports port 0 here, not the host's port number 3.
    EXPECT_EQ(reads[1].port, 0);
}

TEST_F(TInputOutputTest, ChannelEventsAreIgnoredUnlessEnabled)
{
    deliver({channelEvent(3, kMPEventControlChange, 0, 7)});
    EXPECT_TRUE(memApi()->reads().isEmpty());
}

TEST_F(TInputOutputTest, MalformedSystemExclusiveEventsAreDroppedAndFreed)
{
    // A length of 3 with no buffer behind it. The next three own a buffer but claim zero, a
    // negative length, and one byte over the limit with only 8 bytes present, so trusting the
    // claim would read past the end.
    tagMPEVENT nullData = sysexEvent(3, {}, 3);
    tagMPEVENT empty = sysexEvent(3, QByteArray::fromHex("f7"), 0);
    tagMPEVENT negative = sysexEvent(3, QByteArray::fromHex("f7"), -5);
    tagMPEVENT huge = sysexEvent(3, QByteArray(8, char(0x7F)), TInputOutput::kMaxSysExLength + 1);
    // The good event comes last, to show that bad ones don't stop the rest of the batch.
    EXPECT_EQ(deliver({nullData, empty, negative, huge, sysexEvent(3, QByteArray::fromHex("7d03f7"), 3)}), S_OK);
    const QList<TestMemAPI::Read> reads = memApi()->reads();
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads[0].bytes, QByteArray::fromHex("7d03f7"));
}

TEST_F(TInputOutputTest, EventsWithoutTheBufferCapabilityAreNotRead)
{
    IMPEventFilter* filter = nullptr;
    component->QueryInterface(IMPEventFilterUUIDBytes, reinterpret_cast<LPVOID*>(&filter));
    // A channel event carries no buffer, yet it is skipped as well: the missing flag turns away
    // the whole queue, and the call still answers S_OK.
    ListQueue queue({channelEvent(3, kMPEventNoteOn, 0, 1)});
    bridge->setReceiveChannelMessages(true);
    EXPECT_EQ(filter->MPOnEvents(&queue, tagMPQSTATUS{}), S_OK);
    EXPECT_TRUE(memApi()->reads().isEmpty());
    // Both start as none, so the checks below see values the call has written.
    _MPTIME_FORMAT preferred = kMPTimeFormatNone;
    _MPTIME_FORMAT current = kMPTimeFormatNone;
    ULONG mask = 0;
    EXPECT_EQ(filter->MPGetSupportedTimeFormats(&preferred, &current, &mask), S_OK);
    EXPECT_EQ(preferred, 2u);
    EXPECT_EQ(current, 2u);
    EXPECT_EQ(mask, 7u);
    // The mask 7 covers the bits 1, 2 and 4; 8 lies outside it and is refused.
    EXPECT_EQ(filter->MPSetTimeFormat(_MPTIME_FORMAT(8)), E_FAIL);
    EXPECT_EQ(filter->MPSetTimeFormat(kMPTimeFormatMilliseconds), S_OK);
    filter->Release();
}

// The rows of the selection table, with the connection service present.
TEST_F(TInputOutputTest, SelectionRegistersMovesAndReleasesPortUse)
{
    // From the fixture: both rows registered on A.
    EXPECT_EQ(bridge->selected(1).registered, 1);
    select(kInA, kOutA); // registered, found, same id: nothing
    EXPECT_TRUE(host->registrations().isEmpty());
    select(kInA, kOutB); // registered, found, other id: move
    ASSERT_EQ(modes(), QList<int>({kMPMovePort}));
    // A move names the new port; the old one gets no release of its own.
    EXPECT_EQ(host->registrations()[0].port, kOutB);
    EXPECT_EQ(host->registrations()[0].group, -1);
    EXPECT_EQ(bridge->selected(1).portNumber, 6);
    host->clearLogs();
    select(kInA, QUuid()); // registered, not found: release
    EXPECT_EQ(modes(), QList<int>({kMPReleasePort}));
    EXPECT_EQ(bridge->selected(1).registered, 0);
    // A two-byte program change. With no output selected, write answers 0.
    EXPECT_EQ(bridge->write(2, "\xC0\x01"), 0);
    host->clearLogs();
    select(kInA, QUuid()); // not registered, not found: nothing
    EXPECT_TRUE(host->registrations().isEmpty());
    host->setRegisterAnswer(E_FAIL);
    select(kInA, kOutA); // not registered, found, refused: unregistered but usable
    EXPECT_EQ(modes(), QList<int>({kMPRegisterPort}));
    EXPECT_EQ(bridge->selected(1).registered, 0);
    // A refused registration doesn't block sending: the port was found, so its number is used.
    EXPECT_EQ(bridge->write(2, "\xC0\x01"), 1);
    EXPECT_EQ(host->sent().size(), 1);
}

TEST_F(TInputOutputTest, RefreshThatDropsThePortReleasesItAndRegistersItAgainWhenListed)
{
    host->setPorts(true, {{6, kOutB, QStringLiteral("Other Out")}});
    bridge->updatePortInformation();
    // Changing the host's list alone does nothing. The bridge has to reread it, and selecting its
    // own identities again then finds the output missing and releases it.
    select(bridge->portIdentity(0), bridge->portIdentity(1));
    EXPECT_EQ(modes(), QList<int>({kMPReleasePort}));
    EXPECT_EQ(bridge->write(2, "\xC0\x01"), 0);

    host->clearLogs();
    host->setPorts(true, {{5, kOutA, QStringLiteral("Synth Out")}, {6, kOutB, QStringLiteral("Other Out")}});
    bridge->updatePortInformation();
    // The test doesn't name kOutA again, so the bridge must have kept an output identity while the
    // port was unlisted.
    select(bridge->portIdentity(0), bridge->portIdentity(1));
    EXPECT_EQ(modes(), QList<int>({kMPRegisterPort}));
    EXPECT_EQ(bridge->write(2, "\xC0\x01"), 1);
}

TEST_F(TInputOutputTest, PortDirectoryAnswersFromTheHostLists)
{
    EXPECT_EQ(bridge->portName(QUuid::createUuid()), QStringLiteral("<unknown port name>"));
    // Port names are the host's number and name joined by a semicolon. The lookup by name needs
    // this whole text, so the bare "Synth In" gives a null identifier.
    EXPECT_EQ(bridge->portName(kOutB), QStringLiteral("6;Other Out"));
    EXPECT_EQ(bridge->portIdentity(QStringLiteral("3;Synth In"), false), kInA);
    EXPECT_EQ(bridge->portIdentity(QStringLiteral("Synth In"), false), QUuid());
    // The flag chooses the list: true searches the outputs, where this input isn't found.
    EXPECT_EQ(bridge->portIdentity(QStringLiteral("3;Synth In"), true), QUuid());
    EXPECT_EQ(bridge->numberOfPlugs(true), 2);
}

TEST_F(TInputOutputTest, ProxyIsReachedFromThePortDirectoryAndBack)
{
    TMIDIProxyInOut* proxy = bridge;
    auto* accessor = dynamic_cast<IMIDIPortAccessor*>(proxy);
    ASSERT_NE(accessor, nullptr);
    // A cast across the bases of one object, which works only while the bridge inherits both.
    // Coming back must give the same pointer.
    EXPECT_EQ(dynamic_cast<TMIDIProxyInOut*>(accessor), proxy);
}

// Random host records, as a careless host could fill them: nothing but the
// well-formed events of the selected port reaches the memory interface, and
// every buffer is freed (the address sanitizer watches).
TEST_F(TInputOutputTest, SeededMutationsOfReceivedEvents)
{
    bridge->setReceiveChannelMessages(true);
    // A fixed seed, so a failing mix of events comes up again in the next run.
    std::mt19937 random(18);
    const uint32_t types[] = {kMPEventSysEx, kMPEventNoteOn, kMPEventPitchBend, kMPEventProgramChange, 0x1000, 0x20000};
    // Counts the reads that must arrive, worked out from how each event is made.
    int expected = 0;
    for (int round = 0; round < 200; ++round) {
        QList<tagMPEVENT> events;
        for (int i = 0; i < 8; ++i) {
            const uint32_t type = types[random() % std::size(types)];
            const int port = 3 + int(random() % 2);
            tagMPEVENT event;
            if (type & kMPEventBufferTypes) {
                const int size = int(random() % 6);
                QByteArray bytes(size, char(random()));
                // A length the bridge can tell is wrong: none, negative or too long.
                const int lies[] = {
                    0, -1 - int(random() % 1000), TInputOutput::kMaxSysExLength + 1 + int(random() % 1000)};
                // About a quarter of the buffer events claim a wrong length; the rest tell the
                // truth, which is 0 when there are no bytes.
                const int length = random() % 4 == 0 ? lies[random() % 3] : size;
                event = sysexEvent(port, bytes, length);
                // The helper marks its event as system-exclusive, so the drawn type is put back.
                event.type = type;
                // Adds 1 only for a system-exclusive event on the selected port 3 with real bytes
                // and a true length.
                expected += type == kMPEventSysEx && port == 3 && size > 0 && length == size;
            } else {
                // The channel is an arbitrary integer, far outside 0 to 15 as a rule; the event
                // still counts as one read.
                event = channelEvent(port, type, int(random()), char(random()));
                expected += port == 3 && type != 0x1000;
            }
            events.append(event);
        }
        deliver(events);
    }
    // An exact match shows both that no good event was lost and that no bad one got through.
    EXPECT_EQ(memApi()->reads().size(), expected);
    for (const TestMemAPI::Read& read : memApi()->reads())
        EXPECT_GT(read.bytes.size(), 0);
}

TEST(TInputOutputSuffix, RemotePairsCarryTheirSuffix)
{
    // The first two entries have no suffix, and the answer is null rather than an empty text.
    for (int i : {0, 1})
        EXPECT_EQ(TInputOutput::select_port_helper(TInputOutput::kSuffixTable, i), nullptr);
    unsigned short* text = TInputOutput::select_port_helper(TInputOutput::kSuffixTable, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(text)), QStringLiteral("- Remote"));
    // The text is a fresh allocation that belongs to the caller.
    std::free(text);
}

} // namespace
