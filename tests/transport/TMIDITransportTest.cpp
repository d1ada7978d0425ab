/*
 * Feeds raw bytes to a transport that has no platform half and checks what its observers get and
 * on which thread. Sysex messages are assembled from pieces, queued in a ring and delivered by the
 * pusher thread, while channel and real-time messages reach observers inside read() on the
 * caller's thread. Tests that expect sysex therefore start the pusher thread first and stop it
 * before comparing the recording. Others cover message lengths, release during a read, descriptor
 * lookups and the port list with its ownership.
 */
#include "transport/TMIDITransport.h"

#include "MIDIRecorder.h"
#include "MapPortAccessor.h"
#include "tests/support/LogCapture.h"
#include "transport/TPortlessTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <latch>

namespace {

// The platform half is not under test here: bytes are fed to read() directly.
void feed(TMIDITransport& transport, const QByteArray& bytes, bool pieceMode = true)
{
    transport.read(int(bytes.size()), bytes.constData(), pieceMode, false);
}

// Complete on its own and different from the other sysex those tests expect, so its arrival marks
// the end of the input.
const QByteArray kSentinel = bytesOf({0xF0, 0x7F, 0xF7});

// One input sequence and its expected result: buffers go to read() one by one, sysex lists what
// the pusher thread must deliver, and atOnce what must arrive on the feeding thread.
struct AssemblyCase {
    const char* name;
    std::vector<QByteArray> buffers;
    bool pieceMode;
    std::vector<QByteArray> sysex;
    std::vector<QByteArray> atOnce;
};

void PrintTo(const AssemblyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SysexAssembly : public testing::TestWithParam<AssemblyCase> {};

TEST_P(SysexAssembly, DeliversWholeMessagesFromTheThreadAndOthersAtOnce)
{
    const AssemblyCase& c = GetParam();
    MIDIRecorder recorder;
    TPortlessTransport transport(nullptr);
    transport.registerMIDIobserver(&recorder);
    transport.startPusherThread();

    for (const QByteArray& buffer : c.buffers)
        feed(transport, buffer, c.pieceMode);
    // Messages are delivered in order, so once the sentinel is in, all are.
    feed(transport, kSentinel);
    // The extra one is the sentinel. It also gives cases that expect nothing, such as
    // ContinuationWithoutStartDropped, something to wait for.
    const size_t expected = c.sysex.size() + c.atOnce.size() + 1;
    ASSERT_TRUE(recorder.waitFor(expected));
    transport.stopPusherThread();

    std::vector<QByteArray> sysex, atOnce;
    for (const MIDIRecorder::Message& message : recorder.messages()) {
        // The thread id tells the two delivery paths apart. Order is checked within each path, not
        // between them.
        const bool fromCaller = message.thread == std::this_thread::get_id();
        (fromCaller ? atOnce : sysex).push_back(message.bytes);
    }
    ASSERT_FALSE(sysex.empty());
    EXPECT_EQ(sysex.back(), kSentinel);
    sysex.pop_back();
    EXPECT_EQ(sysex, c.sysex);
    EXPECT_EQ(atOnce, c.atOnce);
}

// In RealTimeInsideOnePacket the bytes F0 01 F8 02 F7 give F8 at once and F0 01 02 F7 from the
// pusher thread. Piece mode decides about a leading data byte: 02 F7 is dropped with it and
// delivered as a message without it. The last argument turns case names into test names, so they
// must be unique and fit for an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysexAssembly,
    testing::Values(
        AssemblyCase{"OneBuffer", {bytesOf({0xF0, 0x01, 0x02, 0xF7})}, true, {bytesOf({0xF0, 0x01, 0x02, 0xF7})}, {}},
        AssemblyCase{"SplitMessageJoined",
                     {bytesOf({0xF0, 0x01}), bytesOf({0x02, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x01, 0x02, 0xF7})},
                     {}},
        AssemblyCase{"ContinuationWithoutStartDropped", {bytesOf({0x02, 0xF7})}, true, {}, {}},
        AssemblyCase{"ContinuationOpensOutsidePieceMode", {bytesOf({0x02, 0xF7})}, false, {bytesOf({0x02, 0xF7})}, {}},
        AssemblyCase{"ChannelMessageAtOnce", {bytesOf({0x90, 0x3C, 0x64})}, true, {}, {bytesOf({0x90, 0x3C, 0x64})}},
        AssemblyCase{"SysexThenChannel",
                     {bytesOf({0xF0, 0x01, 0xF7, 0x90, 0x3C, 0x64})},
                     true,
                     {bytesOf({0xF0, 0x01, 0xF7})},
                     {bytesOf({0x90, 0x3C, 0x64})}},
        AssemblyCase{"TwoMessagesInOneBuffer",
                     {bytesOf({0xF0, 0x01, 0xF7, 0xF0, 0x02, 0x03, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x01, 0xF7}), bytesOf({0xF0, 0x02, 0x03, 0xF7})},
                     {}},
        // Real-time bytes may arrive anywhere and are never part of a message.
        AssemblyCase{"RealTimeBetweenPiecesOfASysex",
                     {bytesOf({0xF0, 0x01}), bytesOf({0xFE}), bytesOf({0x02, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x01, 0x02, 0xF7})},
                     {bytesOf({0xFE})}},
        AssemblyCase{"RealTimeInsideOnePacket",
                     {bytesOf({0xF0, 0x01, 0xF8, 0x02, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x01, 0x02, 0xF7})},
                     {bytesOf({0xF8})}},
        AssemblyCase{"RealTimeBeforeASysex",
                     {bytesOf({0xF8, 0xF0, 0x01, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x01, 0xF7})},
                     {bytesOf({0xF8})}},
        AssemblyCase{"RealTimeBytesEachOnTheirOwn",
                     {bytesOf({0xF0, 0x01, 0xFA, 0xFB, 0x02, 0xF7, 0xFF})},
                     true,
                     {bytesOf({0xF0, 0x01, 0x02, 0xF7})},
                     {bytesOf({0xFA}), bytesOf({0xFB}), bytesOf({0xFF})}},
        // A start while a message is open drops the open one.
        AssemblyCase{"NewStartDropsAnUnterminatedMessage",
                     {bytesOf({0xF0, 0x01, 0x02}), bytesOf({0xF0, 0x03, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x03, 0xF7})},
                     {}},
        AssemblyCase{"NewStartInTheSameBuffer",
                     {bytesOf({0xF0, 0x01, 0xF0, 0x03, 0xF7})},
                     true,
                     {bytesOf({0xF0, 0x03, 0xF7})},
                     {}},
        AssemblyCase{"NewStartDropsAMessageOpenedWithoutOne",
                     {bytesOf({0x02}), bytesOf({0xF0, 0x03, 0xF7})},
                     false,
                     {bytesOf({0xF0, 0x03, 0xF7})},
                     {}}),
    [](const testing::TestParamInfo<AssemblyCase>& info) { return info.param.name; });

TEST(TMIDITransport, ObserverRegisteredTwiceHearsEachMessageOnce)
{
    MIDIRecorder recorder;
    TPortlessTransport transport(nullptr);
    transport.registerMIDIobserver(&recorder);
    transport.registerMIDIobserver(&recorder);
    feed(transport, bytesOf({0xB0, 0x07, 0x64}));
    EXPECT_EQ(recorder.bytes(), std::vector<QByteArray>{bytesOf({0xB0, 0x07, 0x64})});
}

// Messages completed without a delivery thread, and those still queued when
// it stops, are freed (the leak checker watches this test).
TEST(TMIDITransport, MessagesNotDeliveredAreDiscardedAndFreed)
{
    LogCapture log("vorn.transport");
    MIDIRecorder recorder;
    TPortlessTransport transport(nullptr);
    transport.registerMIDIobserver(&recorder);
    // Completed with no pusher thread running, so it is discarded with the first warning and not
    // kept for a later start.
    feed(transport, bytesOf({0xF0, 0x10, 0xF7}));

    transport.startPusherThread();
    recorder.hold();
    feed(transport, bytesOf({0xF0, 0x11, 0xF7}));
    ASSERT_TRUE(recorder.waitFor(1));
    for (int i = 0; i < 5; ++i)
        feed(transport, bytesOf({0xF0, 0x12, 0xF7}));
    std::thread stopper([&] { transport.stopPusherThread(); });
    // Gives the stop time to take effect before the held delivery returns; otherwise the pusher
    // thread could go on to the queued 0x12 messages and the recording would hold more than 0x11.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    recorder.release();
    stopper.join();
    feed(transport, bytesOf({0xF0, 0x13, 0xF7}));

    EXPECT_EQ(recorder.bytes(), std::vector<QByteArray>{bytesOf({0xF0, 0x11, 0xF7})});
    // One for the message before the thread started, one for the one after.
    EXPECT_EQ(log.warnings().size(), 2) << log.warnings().join(QLatin1Char('\n')).toStdString();
}

// While one message is being delivered the ring takes 4096 more; the rest
// are discarded, each with a warning.
TEST(TMIDITransport, RingHoldsFourThousandNinetySixMessages)
{
    LogCapture log("vorn.transport");
    MIDIRecorder recorder;
    TPortlessTransport transport(nullptr);
    transport.registerMIDIobserver(&recorder);
    transport.startPusherThread();
    recorder.hold();
    feed(transport, bytesOf({0xF0, 0x01, 0xF7}));
    ASSERT_TRUE(recorder.waitFor(1));
    for (int i = 0; i < 4100; ++i)
        feed(transport, bytesOf({0xF0, 0x02, 0xF7}));
    // 4100 messages fed into 4096 places leave 4 discarded. The recorder still holds the pusher
    // thread here, so no place becomes free during the loop.
    EXPECT_EQ(log.warnings().size(), 4);
    recorder.release();
    ASSERT_TRUE(recorder.waitFor(4097));
    transport.stopPusherThread();
    EXPECT_EQ(recorder.messages().size(), 4097u);
}

// Builds a sysex of size bytes in total, start and end bytes included. The size must be at least
// 2, since with 1 the end byte would overwrite the start byte.
QByteArray sysexOfSize(int size)
{
    QByteArray message(size, char(0x22));
    message.front() = char(0xF0);
    message.back() = char(0xF7);
    return message;
}

TEST(TMIDITransport, MessagesUpToTheCapAreDeliveredLongerOnesDroppedWithAWarning)
{
    // The cap counts the whole message with its F0 and F7: exactly kMaxMessageSize bytes pass, one
    // more does not.
    const struct {
        int size;
        bool delivered;
    } cases[] = {{TMIDITransport::kMaxMessageSize, true}, {TMIDITransport::kMaxMessageSize + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LogCapture log("vorn.transport");
        MIDIRecorder recorder;
        TPortlessTransport transport(nullptr);
        transport.registerMIDIobserver(&recorder);
        transport.startPusherThread();
        feed(transport, sysexOfSize(c.size));
        feed(transport, kSentinel);
        ASSERT_TRUE(recorder.waitFor(c.delivered ? 2 : 1));
        transport.stopPusherThread();

        const std::vector<QByteArray> expected =
            c.delivered ? std::vector<QByteArray>{sysexOfSize(c.size), kSentinel} : std::vector<QByteArray>{kSentinel};
        EXPECT_EQ(recorder.bytes(), expected);
        EXPECT_EQ(log.warnings().size(), c.delivered ? 0 : 1);
    }
}

// A message that never ends must not swallow what follows: once it passes
// the cap, its remaining bytes are ignored up to the next start, while
// channel messages still pass.
TEST(TMIDITransport, OverlongMessageIsIgnoredUpToTheNextStart)
{
    // Outside piece mode a data byte could open a new message, so the skipping has to hold in both
    // modes.
    for (bool pieceMode : {true, false}) {
        SCOPED_TRACE(pieceMode ? "piece mode" : "any piece opens a message");
        LogCapture log("vorn.transport");
        MIDIRecorder recorder;
        TPortlessTransport transport(nullptr);
        transport.registerMIDIobserver(&recorder);
        transport.startPusherThread();

        feed(transport, bytesOf({0xF0}), pieceMode);
        const QByteArray data(1024, char(0x11));
        // Sends more data bytes than the cap allows, in 1024-byte pieces: the loop ends once sent
        // exceeds kMaxMessageSize, and F0 has been fed already.
        for (int sent = 0; sent <= TMIDITransport::kMaxMessageSize; sent += int(data.size()))
            feed(transport, data, pieceMode);
        feed(transport, bytesOf({0x12, 0xF7}), pieceMode);
        feed(transport, bytesOf({0x90, 0x3C, 0x64}), pieceMode);
        // An F7 does not end the skipping. The earlier 12 F7 and this 13 F7 are both ignored, and
        // the F0 of the sentinel is what starts assembly again.
        feed(transport, bytesOf({0x13, 0xF7}), pieceMode);
        feed(transport, kSentinel, pieceMode);
        ASSERT_TRUE(recorder.waitFor(2));
        transport.stopPusherThread();

        EXPECT_EQ(recorder.bytes(), (std::vector<QByteArray>{bytesOf({0x90, 0x3C, 0x64}), kSentinel}));
        EXPECT_EQ(log.warnings().size(), 1);
    }
}

TEST(TMIDITransport, DroppingAnUnterminatedMessageIsLogged)
{
    LogCapture log("vorn.transport");
    TPortlessTransport transport(nullptr);
    feed(transport, bytesOf({0xF0, 0x01, 0x02}));
    EXPECT_TRUE(log.warnings().isEmpty());
    feed(transport, bytesOf({0xF0, 0x03}));
    EXPECT_EQ(log.warnings().size(), 1);
}

// Stands for the platform half: its destructor runs once the last Release
// has set the closing flag, and before the transport part goes.
class ReleasedTransport : public TPortlessTransport {
public:
    explicit ReleasedTransport(std::latch& destroying) : TPortlessTransport(nullptr), m_destroying(destroying) {}
    // A derived destructor runs before that of its base, so the latch opens while the transport
    // part still exists and a read() in progress can return into it.
    ~ReleasedTransport() override { m_destroying.count_down(); }

private:
    std::latch& m_destroying;
};

// Holds the input thread inside read() on messages that begin with one byte,
// until the latch opens.
class BlockingObserver : public TMIDIReaderRefConInterface {
public:
    BlockingObserver(unsigned char blockOn, std::latch& proceed) : m_blockOn(blockOn), m_proceed(proceed) {}
    int read(int length, const void* data, bool, bool) override
    {
        if (*static_cast<const unsigned char*>(data) == m_blockOn) {
            entered.count_down();
            m_proceed.wait();
        }
        return length;
    }

    // Counted down once per observer: each case contains one message that begins with the blocking
    // byte, and a latch must not be counted below zero.
    std::latch entered{1};

private:
    unsigned char m_blockOn;
    std::latch& m_proceed;
};

TEST(TMIDITransport, LastReleaseDuringReadStopsDeliveryAndReadReturns)
{
    const struct {
        const char* label;
        QByteArray bytes;
        unsigned char blockOn;
        // The interrupted message counts as unprocessed: of FE 90 3C 64, FE was handled and 3
        // bytes remain; of F0 01 02 F8 03 F7, the three before F8 were taken in and F8 03 F7
        // remain.
        int left; // bytes read() reports unprocessed
        std::vector<QByteArray> heard;
    } cases[] = {
        {"channel message", bytesOf({0xFE, 0x90, 0x3C, 0x64}), 0x90, 3, {bytesOf({0xFE})}},
        {"real-time byte inside a sysex", bytesOf({0xF0, 0x01, 0x02, 0xF8, 0x03, 0xF7}), 0xF8, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log("vorn.transport");
        std::latch destroying(1);
        // The observer waits on the same latch that the transport's destructor opens. Release() on
        // the owner thread thus frees the input thread, and read() must then return without
        // calling the second observer.
        BlockingObserver first(c.blockOn, destroying);
        MIDIRecorder second;
        auto* transport = new ReleasedTransport(destroying);
        // Registered first so that it is called before the recorder; the blocked message missing
        // from the recorder shows that delivery stopped between the two observers.
        transport->registerMIDIobserver(&first);
        transport->registerMIDIobserver(&second);

        std::atomic<int> left{-1};
        std::thread input([&] { left = transport->read(int(c.bytes.size()), c.bytes.constData(), true, false); });
        first.entered.wait();
        // The transport waits for read() to leave before it goes.
        std::thread owner([&] { transport->Release(); });
        input.join();
        owner.join();

        EXPECT_EQ(left, c.left);
        EXPECT_EQ(second.bytes(), c.heard);
        // Nothing after the stop was assembled, so nothing was discarded.
        EXPECT_TRUE(log.warnings().isEmpty());
    }
}

TEST(TMIDITransport, MessageLengthByStatusByte)
{
    const TPortlessTransport transport(nullptr);
    // Data bytes, below 0x80, count as length 1. Channel messages take 3 bytes except 0xC0 to 0xDF
    // with 2, and the channel in the low four bits makes no difference. 0xF0 gives 1, since a
    // sysex has no fixed length.
    const std::pair<unsigned char, int> cases[] = {
        {0x00, 1},
        {0x7F, 1},
        {0x80, 3},
        {0x90, 3},
        {0xA5, 3},
        {0xB0, 3},
        {0xC0, 2},
        {0xDF, 2},
        {0xE0, 3},
        {0xF0, 1},
        {0xF1, 2},
        {0xF2, 3},
        {0xF3, 2},
        {0xF6, 1},
        {0xF7, 1},
        {0xF8, 1},
        {0xFF, 1},
    };
    for (const auto& [status, length] : cases)
        EXPECT_EQ(transport.midi_msg_length(status), length) << std::hex << int(status);
}

TEST(TMIDITransport, DescriptorLookupsAndFriendlyNames)
{
    MapPortAccessor accessor;
    const QUuid synth = QUuid::createUuid(), keys = QUuid::createUuid(), nameless = QUuid::createUuid();
    const QUuid unknown = QUuid::createUuid();
    // A descriptor text is a port number, a semicolon, the name and an optional direction tag:
    // 2;Synth<[Out]> gives port 2 and the name Synth.
    accessor.outputs[synth] = QStringLiteral("2;Synth<[Out]>");
    accessor.inputs[keys] = QStringLiteral("12;Keys<[Inp]>");
    accessor.inputs[nameless] = QStringLiteral("3;");
    const TPortlessTransport transport(&accessor);

    EXPECT_EQ(transport.friendlyName(synth), QStringLiteral("Synth"));
    EXPECT_EQ(transport.friendlyName(keys), QStringLiteral("Keys"));
    // With nothing after the semicolon, with an unknown id or without an accessor, the id itself
    // serves as the name.
    EXPECT_EQ(transport.friendlyName(nameless), nameless.toString());
    EXPECT_EQ(transport.friendlyName(unknown), unknown.toString());
    EXPECT_EQ(transport.getOutDescriptorPort(synth), 2);
    EXPECT_EQ(transport.getInpDescriptorPort(keys), 12);
    EXPECT_EQ(transport.getInpDescriptorPort(synth), 0);
    EXPECT_EQ(TPortlessTransport(nullptr).friendlyName(synth), synth.toString());
}

class PortList : public testing::Test {
protected:
    // The caller owns a filled list: the names are freed one by one with std::free, then the
    // array. An empty list has a null array, for which the loop is skipped and std::free does
    // nothing.
    void TearDown() override
    {
        for (int i = 0; list.entries && i < list.count; ++i)
            std::free(list.entries[i].name);
        std::free(list.entries);
    }

    static QString nameOf(const TMIDIPortEntry& entry)
    {
        // Names are UTF-16 with a terminating zero. A null name and an empty one look the same to
        // the tests, because QString compares null and empty strings as equal.
        return entry.name ? QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.name)) : QString();
    }

    MapPortAccessor accessor;
    TMIDIPortList list{0, nullptr};
};

TEST_F(PortList, SortedByEntryTextSoTenComesBeforeTwo)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    accessor.outputs = {{a, QStringLiteral("1;A")}, {b, QStringLiteral("2;B")}, {c, QStringLiteral("10;C")}};
    TMIDITransport::MIDIPorts(&accessor, true, &list);

    ASSERT_EQ(list.count, 3);
    // Order follows the text and not the number, so 10 precedes 2. A comparison by plain character
    // codes would also put 10;C before 1;A, since '0' is lower than ';', and that is not the order
    // expected here.
    const std::tuple<int, QUuid, QString> expected[] = {{1, a, "A"}, {10, c, "C"}, {2, b, "B"}};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(list.entries[n].portNumber, std::get<0>(expected[n]));
        EXPECT_EQ(list.entries[n].id, std::get<1>(expected[n]));
        EXPECT_EQ(nameOf(list.entries[n]), std::get<2>(expected[n]));
    }
}

TEST_F(PortList, OddEntryTexts)
{
    // The number is read up to the first semicolon and the name up to the next one, so 4;Out;put
    // gives 4 and Out. Without a semicolon there is neither number nor name, and a number that
    // does not parse becomes 0.
    accessor.inputs = {{QUuid::createUuid(), QStringLiteral("4;Out;put")},
                       {QUuid::createUuid(), QStringLiteral("Loose")},
                       {QUuid::createUuid(), QStringLiteral("x;Named")}};
    TMIDITransport::MIDIPorts(&accessor, false, &list);

    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[0].portNumber, 4);
    EXPECT_EQ(nameOf(list.entries[0]), QStringLiteral("Out"));
    EXPECT_EQ(list.entries[1].portNumber, 0);
    EXPECT_EQ(nameOf(list.entries[1]), QString());
    EXPECT_EQ(list.entries[2].portNumber, 0);
    EXPECT_EQ(nameOf(list.entries[2]), QStringLiteral("Named"));
}

TEST_F(PortList, FilledListAndMissingAccessorAreLeftAlone)
{
    accessor.outputs = {{QUuid::createUuid(), QStringLiteral("1;A")}};
    TMIDITransport::MIDIPorts(nullptr, true, &list);
    EXPECT_EQ(list.entries, nullptr);

    TMIDITransport::MIDIPorts(&accessor, true, &list);
    TMIDIPortEntry* const first = list.entries;
    accessor.outputs.insert(QUuid::createUuid(), QStringLiteral("2;B"));
    // The list already has an array, so this call leaves it as it is. To refresh a list, free it
    // and reset it to {0, nullptr} first.
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    EXPECT_EQ(list.entries, first);
    EXPECT_EQ(list.count, 1);
}

TEST_F(PortList, NoPortsGiveNoArray)
{
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.entries, nullptr);
}

// The count comes from numberOfPlugs and the entries from the map: where they
// disagree, the list still holds exactly count entries that free cleanly.
TEST_F(PortList, CountAndMapDisagree)
{
    accessor.outputs = {{QUuid::createUuid(), QStringLiteral("1;A")}, {QUuid::createUuid(), QStringLiteral("2;B")}};
    accessor.reportedOutputs = 1;
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(nameOf(list.entries[0]), QStringLiteral("A"));
    // Frees the first list by hand. The reset that follows is needed because MIDIPorts() skips a
    // list that has an array, and the fixture's own TearDown() would free the old one again.
    TearDown();

    list = {0, nullptr};
    accessor.reportedOutputs = 3;
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(nameOf(list.entries[1]), QStringLiteral("B"));
    // The slot beyond the map's two entries holds null and zero values, so freeing its name does
    // nothing.
    EXPECT_EQ(list.entries[2].name, nullptr);
    EXPECT_EQ(list.entries[2].portNumber, 0);
    EXPECT_TRUE(list.entries[2].id.isNull());
}

} // namespace
