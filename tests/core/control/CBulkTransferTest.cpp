/*
 * Runs CBulk's requests and sends against a simulated device and checks the voice memory, the
 * device memory, the signals and the messages that result. In BulkTransfer a message sent by the
 * hub reaches DevicePeer, whose replies wait there until deliver() hands them to MidiRecieve,
 * which may store a set and send the next request. A send moves on by one message for each
 * ContinueSend call. A receive that ended in an error holds the engine until StopRequests, after
 * which the tests connect their signals again. The HubTest cases record messages through
 * RecordingProxy and make replies by hand where needed.
 */
#include "core/control/CBulk.h"

#include "core/control/CMidiCtrl.h"
#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "host/device/CDeviceEngine.h"
#include "host/device/CDeviceMemory.h"
#include "tests/core/control/ControlFixtures.h"
#include "tests/core/control/DevicePeer.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/RecordingProxy.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>

namespace {

using devicetest::shippedMap;

constexpr int kNormalUser1 = 0;
constexpr int kMultiCategory = 17;

// Copies the bytes, so a value taken before a transfer keeps its old content when the image behind
// it changes.
QByteArray record(const unsigned char* bytes, int size)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), size);
}

// The checksum of a bulk dump made to fit its bytes again.
void resum(QByteArray& m)
{
    // The sum covers the count, address and data, from index 4 up to the checksum, which sits just
    // before F7. In F07D004B00000E7F0073F7, 11 bytes long, that is indexes 4 to 8: 0E + 7F is 8D,
    // its low seven bits are 0D, and 80 - 0D gives the 73 at index 9.
    constexpr int kChecksumStart = 4;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m.constData());
    m[m.size() - 2] = char(CMidiCtrl::GetCheckSum(bytes + kChecksumStart, short(m.size() - 2 - kChecksumStart)));
}

// A bulk dump made whole again after a change: its byte count and checksum
// fit its bytes, so only the change itself is wrong.
void reframe(QByteArray& m)
{
    constexpr int kDataStart = 9;
    // Data starts after F0, 7D, the device, 4B, two count bytes and three address bytes, and two
    // bytes follow it. A 15-byte message has 15 - 9 - 2 = 4 data bytes, so bytes 4 and 5 become 00
    // 04. The count goes in before resum because the checksum covers it.
    const int count = int(m.size()) - kDataStart - 2;
    m[4] = char(count / 256);
    m[5] = char(count % 256);
    resum(m);
}

// A whole bulk dump of device 0 at a hex address.
QByteArray dump(const char* address, const QByteArray& data = {})
{
    // The zeros are places for the count and the checksum, which reframe fills. With no data this
    // is a header or footer message of 11 bytes.
    QByteArray m = bytes("F07D004B0000") + bytes(address) + data + bytes("00F7");
    reframe(m);
    return m;
}

void receive(CBulk& bulk, const QByteArray& m)
{
    bulk.MidiRecieve(reinterpret_cast<const unsigned char*>(m.constData()), int(m.size()));
}

// A part volume parameter change: 37 pp 0B.
bool isVolume(const QByteArray& m)
{
    return m.size() == 9 && m.startsWith(bytes("F07D104B37")) && m.at(6) == char(0x0B);
}

// A hub wired to a simulated device. memory, engine and peer are declared in this order because
// engine takes memory and peer takes engine. The three lists collect what the signals carry, in
// the order they came, so tests can check both values and repeats.
struct BulkTransfer : HubTest {
    CPrmCtrl hub{nullptr};
    CDeviceMemory memory{shippedMap()};
    CDeviceEngine engine{shippedMap(), memory};
    DevicePeer peer{engine};
    QList<int> rcvProgress;
    QList<int> errors;
    QList<QPair<int, int>> sendProgress;

    void SetUp() override
    {
        ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
        memory.fill();
        hub.SetMIDI(&peer, 0);
        connectSignals();
    }

    CBulk& bulk() { return hub.GetBulk(); }

    // StopRequests drops the connections made here: the tests call this again after it and still
    // see one entry per signal. Without the second call the next run would record nothing; a call
    // without a stop before it would record each value twice.
    void connectSignals()
    {
        QObject::connect(&bulk(), &CBulk::bulkRcvProgressChanged, [this](int p) { rcvProgress.append(p); });
        QObject::connect(&bulk(), &CBulk::bulkRcvErrorOccurred, [this](int e) { errors.append(e); });
        QObject::connect(&bulk(), &CBulk::bulkSendProgressChanged, [this](int p, int s) {
            sendProgress.append({p, s});
        });
    }

    // Hands every reply to the engine, as the delivery thread does.
    void deliver()
    {
        QByteArray reply;
        // MidiRecieve can send the next request, whose replies the peer queues at once, so one
        // call carries a whole bank through its 128 requests. It ends when the peer has nothing
        // left to give.
        while (peer.next(reply))
            bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(reply.constData()), int(reply.size()));
    }

    QByteArray voice(int category, int number)
    {
        int size = 0;
        const unsigned char* image = hub.GetDizMem().GetVoiceMem(short(category), short(number), &size);
        return image ? record(image, size) : QByteArray();
    }

    QList<QByteArray> queued() { return queuedEditorChanges(hub); }

    // Sends the whole list at the caller's pace; the calls that answered 1.
    int sendAll()
    {
        int calls = 0;
        // The start already sent the first message, so a list of n messages gives n - 1 here; the
        // answer that ends the loop is not counted.
        while (bulk().ContinueSend() == 1)
            ++calls;
        return calls;
    }
};

TEST_F(BulkTransfer, DownloadsABankAsTheDeviceHoldsIt)
{
    const QByteArray userVoice0 = voice(kNormalUser1, 0);
    ASSERT_EQ(bulk().BulkReq(1), 1);
    deliver();
    for (int v = 0; v < 128; ++v)
        ASSERT_EQ(voice(kNormalUser1, v), memory.voice(kNormalUser1, v)) << "voice " << v;
    EXPECT_EQ(errors, QList<int>());
    EXPECT_EQ(rcvProgress.count(100), 1);
    EXPECT_EQ(rcvProgress.last(), 100);
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    EXPECT_NE(userVoice0, voice(kNormalUser1, 0));
}

TEST_F(BulkTransfer, RefusesRequestsItCannotRun)
{
    EXPECT_EQ(bulk().BulkReq(-1), 0);
    EXPECT_EQ(bulk().BulkReq(bulk().GetBulkReqCategorySize()), 0);
    EXPECT_EQ(bulk().PresetBulkReq(5), 0);
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    EXPECT_TRUE(peer.messages().isEmpty());
    // Row 1 asks for a bank, one request for each of its 128 voices; row 0 is a single request.
    EXPECT_EQ(bulk().GetBulkReqTotalNum(1), 128);
    EXPECT_EQ(bulk().GetBulkReqTotalNum(0), 1);
}

// Each kind answers at its own address; the edit buffer takes the device's
// and the hub reports the kind received.
TEST_F(BulkTransfer, EditBufferRequestTakesTheDevicesCurrentKind)
{
    const struct {
        int kind;
        int userCategory;
    } cases[] = {{devicetest::kNormal, kNormalUser1},
                 {devicetest::kDrum, devicetest::kDrumUser},
                 {devicetest::kPlugin, devicetest::kPluginUser1}};
    for (const auto& c : cases) {
        engine.setCurrentKind(c.kind);
        peer.clear();
        ASSERT_EQ(bulk().TalvoEditBuffBulkReq(), 1);
        const QList<QByteArray> requests = peer.messages();
        // The kind is not known beforehand, so a request for each of the three kinds goes out
        // before a reply is read; the replies then tell which kind the device holds.
        ASSERT_EQ(requests.size(), 3);
        EXPECT_EQ(requests[0].mid(4, 3), bytes("0E0F00"));
        EXPECT_EQ(requests[1].mid(4, 3), bytes("0E1F00"));
        EXPECT_EQ(requests[2].mid(4, 3), bytes("0E2F00"));
        deliver();
        EXPECT_EQ(bulk().GetEditBuffKind(), c.kind);
        short type = -1, category = -1, number = -1;
        EXPECT_EQ(hub.GetEditBufferInfo(type, category, number), 1);
        EXPECT_EQ(type, c.kind);
        EXPECT_EQ(rcvProgress.last(), 100);
        // The edit buffer is compared through voice 0 of a user category of the same kind, because
        // voice() reads voice memory.
        ASSERT_EQ(hub.GetDizMem().CopyFromEditBuff(short(c.userCategory), 0), 1);
        EXPECT_EQ(voice(c.userCategory, 0), memory.editBuffer(c.kind)) << "kind " << c.kind;
    }
    EXPECT_EQ(errors, QList<int>());
}

TEST_F(BulkTransfer, MultiRequestFillsTheMultiCategoryAndLeavesUserVoicesAlone)
{
    ASSERT_EQ(bulk().GetMultiCategory(), kMultiCategory);
    const QByteArray userVoice0 = voice(kNormalUser1, 0);
    hub.SetMuteStatus(2, true, false);
    ASSERT_EQ(bulk().MultiReq(), 1);
    deliver();
    EXPECT_EQ(voice(kMultiCategory, 0), memory.multi());
    EXPECT_FALSE(hub.IsMuteStatus(2));
    // The cleared mute reaches the device as every part's volume.
    const QList<QByteArray> sent = peer.messages();
    ASSERT_GE(sent.size(), 16);
    EXPECT_TRUE(std::all_of(sent.end() - 16, sent.end(), isVolume));
    EXPECT_EQ(voice(kNormalUser1, 0), userVoice0);
    EXPECT_EQ(rcvProgress.last(), 100);
    EXPECT_EQ(errors, QList<int>());
}

TEST_F(BulkTransfer, PresetRequestNeverOverwritesTheEditBuffer)
{
    const QByteArray before = modelDigest(hub);
    ASSERT_EQ(bulk().PresetBulkReq(0), 1);
    deliver();
    EXPECT_EQ(rcvProgress.last(), 100);
    EXPECT_EQ(errors, QList<int>());
    EXPECT_EQ(modelDigest(hub), before);
}

// A checksum error in the third block of voice 5: the voice stays as it
// was, the voices before it are stored, and error 1 comes once.
TEST_F(BulkTransfer, ABrokenSetIsDroppedAndEarlierSetsStay)
{
    const QByteArray voice5 = voice(kNormalUser1, 5);
    int blocks = 0;
    // ++blocks stands last in the condition, so it counts just the blocks of voice 5. Adding 1
    // under the mask 7F changes the checksum whatever it was, 7F becoming 00, and keeps it a data
    // byte.
    peer.m_hook = [&blocks](DeviceReply& reply) {
        if (reply.set.endsWith(QLatin1String("voice 5")) && reply.role == DeviceReply::Block && ++blocks == 3)
            reply.bytes[reply.bytes.size() - 2] = char((reply.bytes[reply.bytes.size() - 2] + 1) & 0x7F);
    };
    ASSERT_EQ(bulk().BulkReq(1), 1);
    deliver();
    EXPECT_EQ(errors, QList<int>({1}));
    EXPECT_EQ(voice(kNormalUser1, 5), voice5);
    for (int v = 0; v < 5; ++v)
        EXPECT_EQ(voice(kNormalUser1, v), memory.voice(kNormalUser1, v));
    const QByteArray again = bytes("F07D004B000436004D7F7F7F7F7DF7");
    EXPECT_EQ(bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(again.constData()), int(again.size())), 1);
    bulk().StopRequests();
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
}

// Blocks that are not whole blocks of the voice are refused, not counted:
// the set's footer then fails its count and the voice stays as it was.
TEST_F(BulkTransfer, RefusesBlocksThatAreNotWhole)
{
    // The first three changes are framed again, so count and checksum fit and the refusal must
    // come from the address or the length; the other three break the framing or a data byte. In
    // the last, left(7) keeps one of the three address bytes.
    const std::function<void(QByteArray&)> breaks[] = {
        [](QByteArray& m) { m[8] = char(m[8] + 1), reframe(m); },           // inside the block
        [](QByteArray& m) { m.remove(m.size() - 3, 1), reframe(m); },       // one byte short
        [](QByteArray& m) { m.insert(m.size() - 2, char(0)), reframe(m); }, // one byte long
        [](QByteArray& m) { m.chop(1); },                                   // no F7
        [](QByteArray& m) { m[10] = char(0x90); },                          // a status byte
        [](QByteArray& m) { m = m.left(7) + char(0xF7); },                  // shorter than the address
    };
    for (const auto& breakIt : breaks) {
        errors.clear();
        const QByteArray voice0 = voice(kNormalUser1, 0);
        bool done = false;
        // The hook holds references to this round's locals and is replaced before the next
        // delivery. done limits the change to the first block, which belongs to voice 0.
        peer.m_hook = [&](DeviceReply& reply) {
            if (!done && reply.role == DeviceReply::Block) {
                done = true;
                breakIt(reply.bytes);
            }
        };
        ASSERT_EQ(bulk().BulkReq(1), 1);
        deliver();
        EXPECT_EQ(errors, QList<int>({3}));
        EXPECT_EQ(voice(kNormalUser1, 0), voice0);
        bulk().StopRequests();
        connectSignals();
    }
}

// Each error kind is signalled once; the engine then takes nothing more and
// asks for nothing more until it is stopped, and runs again after that.
TEST_F(BulkTransfer, EachErrorIsSignalledOnceThenTheEngineWaitsToBeStopped)
{
    // Each change is made to fail one check alone: the byte count case sums the message again so
    // its checksum fits, and the cleared reply is a block that does not arrive. Error 3 is the
    // code a short set gives at its footer.
    const struct {
        const char* what;
        std::function<void(QByteArray&)> breakIt;
        int code;
    } cases[] = {
        {"checksum", [](QByteArray& m) { m[m.size() - 2] = char((m[m.size() - 2] + 1) & 0x7F); }, 1},
        {"byte count", [](QByteArray& m) { m[5] = char(m[5] ^ 1), resum(m); }, 2},
        {"block left out", [](QByteArray& m) { m.clear(); }, 3},
    };
    QByteArray badChecksum = dump("0E0003");
    badChecksum[badChecksum.size() - 2] = char(badChecksum[badChecksum.size() - 2] ^ 1);
    for (const auto& c : cases) {
        errors.clear();
        rcvProgress.clear();
        peer.clear();
        int blocks = 0;
        peer.m_hook = [&](DeviceReply& reply) {
            if (reply.set.endsWith(QLatin1String("voice 2")) && reply.role == DeviceReply::Block && ++blocks == 2)
                c.breakIt(reply.bytes);
        };
        const QByteArray voice2 = voice(kNormalUser1, 2);
        ASSERT_EQ(bulk().BulkReq(1), 1);
        deliver();
        EXPECT_EQ(errors, QList<int>({c.code})) << c.what;
        EXPECT_EQ(voice(kNormalUser1, 2), voice2) << c.what;
        EXPECT_EQ(voice(kNormalUser1, 1), memory.voice(kNormalUser1, 1)) << c.what;

        // A header, a broken header and a footer: each is answered with 1 but raises no second
        // error and completes nothing.
        const QByteArray later[] = {dump("0E0003"), badChecksum, dump("0F0003")};
        for (const QByteArray& m : later)
            EXPECT_EQ(bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(m.constData()), int(m.size())), 1);
        EXPECT_EQ(errors.size(), 1) << c.what;
        // The request for a voice follows the complete set before it, so the failure in voice 2
        // leaves three requests sent and voice 3 not asked for.
        EXPECT_EQ(peer.messages().size(), 3) << c.what << ": requests for voices 0-2 only";
        EXPECT_FALSE(rcvProgress.contains(100)) << c.what;
        EXPECT_EQ(bulk().GetState(), CBulk::kReqBank) << c.what;

        bulk().StopRequests();
        EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
        connectSignals();
        peer.m_hook = nullptr;
        ASSERT_EQ(bulk().MultiReq(), 1);
        deliver();
        EXPECT_EQ(rcvProgress.last(), 100) << c.what;
        EXPECT_EQ(errors.size(), 1) << c.what;
    }
}

// A request the port does not take fails the receive with that reason,
// heard once the start or the delivery that sent it has returned; what came
// before stays, and the engine waits to be stopped.
TEST_F(BulkTransfer, ARequestThePortRefusesFailsTheReceiveOnceTheCallHasReturned)
{
    // For 0 the port refuses from the start, so the first request fails; for 2 it begins to refuse
    // while the peer makes the replies of voice 2. In both cases the number of stored voices
    // equals the refused number: none, or voices 0 and 1.
    for (const int refusedVoice : {0, 2}) {
        SCOPED_TRACE(refusedVoice);
        errors.clear();
        peer.m_refuse = refusedVoice == 0;
        peer.m_hook = [&](DeviceReply& reply) {
            if (reply.set.endsWith(QStringLiteral("voice %1").arg(refusedVoice)))
                peer.m_refuse = true;
        };
        // The start answers 1 even when its own request was refused; the reason comes by signal.
        ASSERT_EQ(bulk().BulkReq(1), 1);
        deliver();
        EXPECT_TRUE(errors.isEmpty());
        // The error waits in the event queue until here, which keeps a receiver from being called
        // inside the start or the delivery.
        QCoreApplication::processEvents();
        EXPECT_EQ(errors, QList<int>{CBulk::kPortRefused});
        const std::vector<BankVoices> stored = bulk().ReceivedBanks(bulk().GetTransferId());
        EXPECT_EQ(stored.empty() ? 0 : stored.front().voices, refusedVoice);
        EXPECT_EQ(bulk().GetState(), CBulk::kReqBank);
        bulk().StopRequests();
        connectSignals();
        peer.m_refuse = false;
        peer.m_hook = nullptr;
    }
}

TEST_F(BulkTransfer, IgnoresRepliesOfAnotherDeviceAndRepeatedSets)
{
    ASSERT_EQ(bulk().MultiReq(), 1);
    QByteArray header;
    // next() takes the header out of the queue, so the test has to hand it over itself before
    // deliver() can complete the set.
    ASSERT_TRUE(peer.next(header));
    QByteArray other = header;
    // Byte 2 is the device number, 0 for this hub; a message for 7F or 1 is answered with 0 and
    // leaves the request waiting.
    other[2] = char(0x7F);
    EXPECT_EQ(bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(other.constData()), int(other.size())), 0);
    other[2] = char(0x01);
    EXPECT_EQ(bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(other.constData()), int(other.size())), 0);
    bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(header.constData()), int(header.size()));
    deliver();
    EXPECT_EQ(rcvProgress.count(100), 1);
    EXPECT_EQ(errors, QList<int>());
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    // A late reply after the end changes nothing.
    bulk().MidiRecieve(reinterpret_cast<const unsigned char*>(header.constData()), int(header.size()));
    EXPECT_EQ(rcvProgress.count(100), 1);
}

TEST_F(BulkTransfer, SendsTheEditBufferOneMessageACall)
{
    ASSERT_EQ(bulk().BulkOutEditBufDiz(0, 0, 0, 14), 1);
    const int count = bulk().GetSendMessageCount();
    ASSERT_GT(count, 2);
    EXPECT_EQ(peer.messages().size(), 1);
    EXPECT_EQ(sendAll(), count - 1);
    EXPECT_EQ(peer.messages().size(), count);
    EXPECT_EQ(sendProgress.last(), qMakePair(100, 0));
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    EXPECT_EQ(bulk().GetEditBuffKind(), 0);
    EXPECT_EQ(bulk().ContinueSend(), 0);
    EXPECT_EQ(sendProgress.last(), qMakePair(0, 0));
}

TEST_F(BulkTransfer, SendsABankTheDeviceStoresWhole)
{
    // The download makes hub and device agree; the copy from the edit buffer then gives voice 5
    // content of its own, which the device can get through the send alone.
    ASSERT_EQ(bulk().BulkReq(1), 1);
    deliver();
    hub.GetDizMem().CopyFromEditBuff(kNormalUser1, 5);
    const QByteArray edited = voice(kNormalUser1, 5);
    peer.clear();
    ASSERT_EQ(bulk().BulkOutCategory(1, 0), 1);
    sendAll();
    EXPECT_EQ(sendProgress.last(), qMakePair(100, 0));
    int headers = 0;
    for (const QByteArray& m : peer.messages())
        headers += m.size() > 8 && m.mid(6, 2) == bytes("0E00") ? 1 : 0;
    EXPECT_EQ(headers, 128);
    for (int v = 0; v < 128; ++v)
        ASSERT_EQ(memory.voice(kNormalUser1, v), voice(kNormalUser1, v)) << "voice " << v;
    EXPECT_EQ(memory.voice(kNormalUser1, 5), edited);
}

TEST_F(BulkTransfer, MultipleBulkSendsFromItsFooter)
{
    // Between header and footer the calls just build the list; the peer hears nothing until the
    // footer starts the send.
    ASSERT_EQ(bulk().BulkOutMultipleBulkHeader(), 1);
    const int transfer = bulk().GetTransferId();
    ASSERT_EQ(bulk().BulkOutCategory(1, 0), 1);
    ASSERT_EQ(bulk().BulkOutCategory(2, 0), 1);
    EXPECT_TRUE(peer.messages().isEmpty());
    ASSERT_EQ(bulk().BulkOutMultipleBulkFooter(), 1);
    EXPECT_EQ(bulk().GetTransferId(), transfer) << "one transfer from header to footer";
    sendAll();
    EXPECT_EQ(sendProgress.last(), qMakePair(100, 2));
    EXPECT_EQ(peer.messages().first(), bytes("F07D004B00000E7F0073F7"));
}

TEST_F(BulkTransfer, MultiSendEndsWithOneVolumeAPart)
{
    hub.GetDizMem().CopyFromEditBuff(kMultiCategory, 0);
    queued();
    ASSERT_EQ(bulk().BulkOutMulti(), 1);
    EXPECT_EQ(bulk().GetState(), CBulk::kSendMulti);
    const int count = bulk().GetSendMessageCount();
    sendAll();
    EXPECT_EQ(sendProgress.last(), qMakePair(100, 0));
    const QList<QByteArray> sent = peer.messages();
    // GetSendMessageCount() does not include the 16 volume messages. A total of 16 and an
    // all-volume tail together show that none came earlier.
    ASSERT_EQ(sent.size(), count + 16);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), isVolume), 16);
    EXPECT_TRUE(std::all_of(sent.begin() + count, sent.end(), isVolume));
    EXPECT_EQ(memory.multi(), voice(kMultiCategory, 0));
    // Two entries for each part, 32 in all, of three bytes: 1, the part, and 0 or 1. Both lists
    // are sorted because the order of the refreshes is not part of the check.
    QList<QByteArray> parts;
    for (int part = 0; part < 16; ++part)
        parts << QByteArray(1, char(1)) + char(part) + char(0) << QByteArray(1, char(1)) + char(part) + char(1);
    QList<QByteArray> refreshed = queued();
    std::sort(refreshed.begin(), refreshed.end());
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(refreshed, parts);
}

// The blocks between header and footer of a voice composed into a library
// image, against the same voice sent from voice memory.
TEST_F(BulkTransfer, LibraryVoiceSendsAsTheVoiceMemoryDoes)
{
    constexpr short kVoice = 9;
    const BULKOUTITEM* item = bulk().GetBulkOutEditBuffItemInfo(hub.GetDizMem().GetCategory(kNormalUser1)->templateNo);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->sendControl);
    // Builds a test for messages whose address, from byte 6, equals the given one. The address is
    // captured by value because the test outlives the call that made it.
    const auto at = [](const QByteArray& address) {
        return [address](const QByteArray& m) { return m.mid(6, address.size()) == address; };
    };
    // Starts a send, runs it to its end and cuts out the part from header to footer, both
    // included. If the header is missing, the footer search covers nothing and the result is an
    // empty list, as it is for a missing footer.
    const auto blocksSent = [&](const std::function<int()>& build) {
        peer.clear();
        EXPECT_EQ(build(), 1);
        sendAll();
        const QList<QByteArray> all = peer.messages();
        const auto header = std::find_if(all.begin(), all.end(), at(item->headerMatch));
        const auto footer = std::find_if(header, all.end(), at(item->footerMatch));
        return footer != all.end() ? QList<QByteArray>(header, footer + 1) : QList<QByteArray>();
    };
    int size = 0;
    unsigned char* image = hub.GetDizMem().GetVoiceMem(kNormalUser1, kVoice, &size);
    ASSERT_NE(image, nullptr);
    // Gives 3, 8, 13 and so on, wrapping to 0 at byte 25. As 5 is odd, the pattern repeats after
    // 128 bytes and not before, so data shifted by less than that does not compare equal.
    for (int i = 0; i < size; ++i)
        image[i] = static_cast<unsigned char>((i * 5 + 3) & 0x7F);
    CLibraryFile library(&hub, QString());
    ASSERT_EQ(library.NewTempBuff(), 1);
    ASSERT_EQ(library.SetVoiceData(), 1);
    const QList<QByteArray> fromMemory = blocksSent([&] { return bulk().BulkOutLibDiz(kNormalUser1, kVoice); });
    const QList<QByteArray> fromFile =
        blocksSent([&] { return bulk().BulkOutLibFileDiz(&library, kNormalUser1, kVoice); });
    // Two empty lists would compare equal; more than two messages means at least one block between
    // header and footer.
    ASSERT_GT(fromMemory.size(), 2);
    EXPECT_EQ(fromFile, fromMemory);
    EXPECT_EQ(sendProgress.last(), qMakePair(100, 0));

    // A document's bytes of 0x80 or more go out as 0x7F.
    std::memset(image, 0x7F, size_t(size));
    const QList<QByteArray> top = blocksSent([&] { return bulk().BulkOutLibDiz(kNormalUser1, kVoice); });
    int layout = 0;
    unsigned char* record = library.GetVoiceAddress(kNormalUser1, kVoice, layout);
    ASSERT_NE(record, nullptr);
    std::memset(record, 0xFF, size_t(library.GetVoiceDataRows().at(kNormalUser1).voiceSize));
    EXPECT_EQ(blocksSent([&] { return bulk().BulkOutLibFileDiz(&library, kNormalUser1, kVoice); }), top);

    peer.clear();
    EXPECT_EQ(bulk().BulkOutLibFileDiz(nullptr, kNormalUser1, kVoice), 0);
    EXPECT_EQ(bulk().BulkOutLibFileDiz(&library, kNormalUser1, 128), 0);
    EXPECT_EQ(bulk().BulkOutLibFileDiz(&library, -1, 0), 0);
    EXPECT_EQ(bulk().BulkOutLibFileDiz(&library, 99, 0), 0);
    library.DelTempBuff();
    EXPECT_EQ(bulk().BulkOutLibFileDiz(&library, kNormalUser1, kVoice), 0);
    EXPECT_TRUE(peer.messages().isEmpty());
}

// A refused message stops the send and the engine says why; a window's
// refresh suppressing its own thread's writes leaves the send whole.
TEST_F(BulkTransfer, ASendThePortRefusesEndsAsStopped)
{
    peer.m_refuse = true;
    ASSERT_EQ(bulk().BulkOutEditBufDiz(0, 0, 0, 14), 1);
    EXPECT_EQ(sendProgress.last(), qMakePair(0, 0));
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    EXPECT_EQ(bulk().GetSendMessageCount(), 0);
    const int refused = bulk().GetTransferId();
    EXPECT_TRUE(bulk().SendRefused(refused));

    peer.m_refuse = false;
    hub.SuppressMIDI(true);
    sendProgress.clear();
    peer.clear();
    ASSERT_EQ(bulk().BulkOutEditBufDiz(0, 0, 0, 14), 1);
    const int listed = bulk().GetSendMessageCount();
    sendAll();
    hub.SuppressMIDI(false);
    EXPECT_EQ(sendProgress.last().first, 100);
    EXPECT_EQ(peer.messages().size(), listed);
    EXPECT_FALSE(bulk().SendRefused(bulk().GetTransferId()));
    EXPECT_TRUE(bulk().SendRefused(refused));
}

// Whatever runs, a new start ends it as cancelled: its receivers hear the
// cancel of its number once, a set half received is dropped whole, its list
// is gone and its number drives nothing; the new one runs under the next
// number. A start refused for its argument ends nothing.
TEST_F(BulkTransfer, ANewStartEndsTheRunningTransferAsCancelled)
{
    const QByteArray userVoice0 = voice(kNormalUser1, 0);
    const struct {
        const char* name;
        std::function<void()> first;
        std::function<int()> second;
        int state;
    } cases[] = {
        {"a bank request with a set half received",
         [&] {
             ASSERT_EQ(bulk().BulkReq(1), 1);
             QByteArray reply;
             // Three replies of the first set are read, so its footer has not come and the set is
             // open when the next start arrives.
             for (int i = 0; i < 3 && peer.next(reply); ++i)
                 receive(bulk(), reply);
         },
         [&] { return bulk().BulkOutLibDiz(kNormalUser1, 5); },
         CBulk::kSend},
        {"a voice send under way",
         [&] {
             ASSERT_EQ(bulk().BulkOutLibDiz(kNormalUser1, 5), 1);
             ASSERT_EQ(bulk().ContinueSend(), 1);
         },
         [&] { return bulk().BulkReq(2); },
         CBulk::kReqBank},
        {"a multiple bulk being built",
         [&] {
             ASSERT_EQ(bulk().BulkOutMultipleBulkHeader(), 1);
             ASSERT_EQ(bulk().BulkOutCategory(1, 0), 1);
         },
         [&] { return bulk().TalvoEditBuffBulkReq(); },
         CBulk::kReqEditBuff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> cancelled;
        QObject::connect(&bulk(), &CBulk::bulkTransferCancelled, [&cancelled](int t) { cancelled.append(t); });
        c.first();
        const int running = bulk().GetTransferId();
        const int sentBefore = int(peer.messages().size());

        ASSERT_EQ(c.second(), 1);
        EXPECT_EQ(cancelled, QList<int>{running});
        EXPECT_EQ(bulk().GetTransferId(), running + 1);
        EXPECT_EQ(bulk().GetState(), c.state);
        const int sentByStart = int(peer.messages().size());
        EXPECT_GT(sentByStart, sentBefore);
        // ContinueSend with the ended transfer's number answers 0 and sends nothing, so a late
        // caller cannot push the new transfer along.
        EXPECT_EQ(bulk().ContinueSend(running), 0);
        EXPECT_EQ(peer.messages().size(), sentByStart);

        // Arguments are checked before the running transfer is ended: these refused starts leave
        // the state as it was and signal no second cancel.
        EXPECT_EQ(bulk().BulkReq(-1), 0);
        EXPECT_EQ(bulk().BulkOutLibDiz(kNormalUser1, 128), 0);
        EXPECT_EQ(bulk().GetState(), c.state);
        EXPECT_EQ(cancelled.size(), 1);

        bulk().StopRequests();
        deliver();
        EXPECT_EQ(voice(kNormalUser1, 0), userVoice0);
        peer.clear();
    }
}

TEST_F(BulkTransfer, BuildersRefuseWhatIsOutOfRange)
{
    EXPECT_EQ(bulk().BulkOutLibDiz(-1, 0), 0);
    EXPECT_EQ(bulk().BulkOutLibDiz(kNormalUser1, 128), 0);
    EXPECT_EQ(bulk().BulkOutEditBufDiz(99, 0, 0, 14), 0);
    EXPECT_EQ(bulk().BulkOutCategory(99, 0), 0);
    EXPECT_EQ(bulk().BulkOutMultipleBulkFooter(), 0);
    EXPECT_TRUE(peer.messages().isEmpty());
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
}

// Replies arrive on their own thread while the GUI thread stops and starts
// requests; every run ends idle or still waiting, and never deadlocks.
TEST_F(BulkTransfer, StartsAndStopsWhileRepliesArrive)
{
    std::atomic<bool> running{true};
    // QThread::create leaves ownership to the caller. The thread must have finished before it is
    // deleted, hence the wait() below.
    std::unique_ptr<QThread> delivery(QThread::create([&] {
        while (running.load())
            deliver();
    }));
    delivery->start();
    for (int round = 0; round < 20; ++round) {
        bulk().BulkReq(1 + round % 5);
        bulk().StopRequests();
    }
    running.store(false);
    delivery->wait();
    EXPECT_EQ(bulk().GetState(), CBulk::kIdle);
    // Which voices arrived depends on timing, so just the image sizes are compared.
    for (int v = 0; v < 128; ++v)
        EXPECT_EQ(voice(kNormalUser1, v).size(), memory.voice(kNormalUser1, v).size());
}

} // namespace

namespace {

// Four data bytes of 7F at address 36004D. The sum 04 + 36 + 4D + 4 x 7F is 283 in hexadecimal,
// its low seven bits are 03, and 80 - 03 gives the checksum 7D.
const QByteArray kGoldenReply = bytes("F07D004B000436004D7F7F7F7F7DF7");

// row replaces the request's line in the shipped description, requests are the addresses expected
// in order, and total is both their number and the divisor of the progress.
struct SteppingCase {
    const char* row;
    QList<QByteArray> requests;
    int total;
};

// Each request goes out after the reply to the one before; the reply is a
// whole block without a header, which the edit buffer stores.
TEST_F(HubTest, RequestsStepFromTheLastBytePositionToTheFirst)
{
    // The three address fields are base, first and last offset. From 000000 to 000101 the last
    // byte runs 0 to 1, then the middle byte runs 0 to 1 with the last back at 0, so 000000 is
    // asked for twice. Positions with equal ends add nothing, but a range of one address still
    // gives one request.
    const SteppingCase cases[] = {
        {"0=0,0E0000,000000,000000,0", {bytes("0E0000")}, 1},
        {"0=0,0E0000,000000,000003,0", {bytes("0E0000"), bytes("0E0001"), bytes("0E0002"), bytes("0E0003")}, 4},
        {"0=0,000000,000000,000101,0", {bytes("000000"), bytes("000001"), bytes("000000"), bytes("000100")}, 4},
    };
    for (const SteppingCase& c : cases) {
        QTemporaryDir folder;
        const QByteArray head = "[BulkReq1]\r\nname=Normal User 1\r\nsize=1\r\n";
        const QString path = shippedWith(folder, {{head + "0=0,0E0000,000000,00007F,1", head + c.row}});
        CPrmCtrl hub(nullptr);
        ASSERT_EQ(hub.CreatePrmCtrl(0, path), 1);
        RecordingProxy proxy;
        hub.SetMIDI(&proxy, 0);
        CBulk& bulk = hub.GetBulk();
        QList<int> progress;
        QObject::connect(&bulk, &CBulk::bulkRcvProgressChanged, [&progress](int p) { progress.append(p); });
        EXPECT_EQ(bulk.GetBulkReqTotalNum(1), c.total);
        ASSERT_EQ(bulk.BulkReq(1), 1);
        QList<QByteArray> requests;
        // Eight rounds exceed the largest total, 4, so a request that does not end fails the
        // comparison below instead of looping.
        for (int round = 0; round < 8 && bulk.GetState() == CBulk::kReqBank; ++round) {
            ASSERT_EQ(proxy.messages().size(), requests.size() + 1) << c.row;
            // A request has no byte count, so its address begins at byte 4, not at 6 as in a dump.
            requests.append(proxy.messages().last().mid(4, 3));
            bulk.MidiRecieve(reinterpret_cast<const unsigned char*>(kGoldenReply.constData()),
                             int(kGoldenReply.size()));
        }
        EXPECT_EQ(requests, c.requests) << c.row;
        // The bar moves with every request however fast the replies come.
        ASSERT_GE(progress.size(), c.total) << c.row;
        // With a total of 4 the first entries are 25, 50 and 75, and 100 comes at the end.
        for (int sent = 1; sent < c.total; ++sent)
            EXPECT_EQ(progress.at(sent - 1), sent * 100 / c.total) << c.row;
        EXPECT_EQ(progress.last(), 100) << c.row;
        EXPECT_EQ(storedBytes(hub, "36004D").left(1), bytes("7F"));
    }
}

// Twelve banks of one-block voices: a completed set of bank 11 is copied
// into the edit buffer, one of bank 10 is not.
TEST_F(HubTest, SetsOfCategoryElevenOnAreCopiedIntoTheEditBuffer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(controlFixture("twelve-banks.tpm"), folder.filePath("TALVO-VORN.tpm")));
    CPrmCtrl hub(nullptr);
    ASSERT_EQ(hub.CreatePrmCtrl(0, folder.path()), 1);
    ASSERT_EQ(hub.GetDizMem().GetCategoryCount(), 12);
    RecordingProxy proxy;
    hub.SetMIDI(&proxy, 0);
    CBulk& bulk = hub.GetBulk();
    const BLK& edit = hub.GetEditorBlk().Blocks().front();
    const auto editBuffer = [&edit] { return record(edit.curData, edit.memSize); };
    const struct {
        int row;
        int category;
        const char* header;
        const char* footer;
        bool copies;
    } cases[] = {{0, 10, "0E0A00", "0F0A00", false}, {1, 11, "0E0B00", "0F0B00", true}};
    for (const auto& c : cases) {
        // The first data byte is the category, so the two banks get different data, 0A0B0C0D and
        // 0B0B0C0D, and one cannot pass for the other.
        const QByteArray data = QByteArray(1, char(c.category)) + bytes("0B0C0D");
        const QByteArray before = editBuffer();
        ASSERT_EQ(bulk.BulkReq(c.row), 1);
        EXPECT_EQ(proxy.messages().last().mid(4, 3), bytes(c.header));
        for (const QByteArray& m : {dump(c.header), dump("400000", data), dump(c.footer)})
            receive(bulk, m);
        EXPECT_EQ(bulk.GetState(), CBulk::kIdle) << c.category;
        int size = 0;
        const unsigned char* image = hub.GetDizMem().GetVoiceMem(short(c.category), 0, &size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(record(image, size), data) << c.category;
        EXPECT_EQ(editBuffer(), c.copies ? data : before) << c.category;
    }
}

// Select mode 0 sends the template row's select list ahead of a voice: its
// program change carries the voice number, or its own byte for no voice.
TEST_F(HubTest, AProgramChangeSelectCarriesTheVoiceNumber)
{
    QTemporaryDir folder;
    // The select row begins with type 1, which points to the new midi_format row 1, that to entry
    // 4 of the format list, and that to the new ProgramChange section. The sizes grow with the
    // lists. The row's own byte is 07.
    const auto hub = shippedHub(
        folder,
        {{"[midi_format]\r\nsize=1\r\n0=0,1,2,3\r\n", "[midi_format]\r\nsize=2\r\n0=0,1,2,3\r\n1=4,1,2,3\r\n"},
         {"[midi_format_list]\r\nsize=4\r\n", "[midi_format_list]\r\nsize=5\r\n"},
         {"3=BulkDump\r\n", "3=BulkDump\r\n4=ProgramChange\r\n"},
         {"[BulkDump]\r\n",
          "[ProgramChange]\r\nmidi_type=3\r\nmidi_format=1,C0\r\ndevice_num_pos=-1\r\nbyte_count_pos=-1\r\n"
          "adrs_pos=1\r\nchecksum=-1,0\r\nheader=0\r\nadrsLen=1\r\nmodify_flag=0\r\n\r\n[BulkDump]\r\n"},
         {"[EditBuffSel0]\r\nwaitTime=0\r\nsize=0\r\n", "[EditBuffSel0]\r\nwaitTime=0\r\nsize=1\r\n0=1,00,1,07\r\n"}});
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->GetBulk().GetEditBuffSelMode(), 0);
    RecordingProxy proxy;
    hub->SetMIDI(&proxy, 0);
    CBulk& bulk = hub->GetBulk();
    ASSERT_EQ(bulk.BulkOutLibDiz(kNormalUser1, 5), 1);
    while (bulk.ContinueSend() == 1) {
    }
    ASSERT_GT(proxy.messages().size(), 2);
    // Voice number 5 takes the place of the row's byte 07.
    EXPECT_EQ(proxy.messages().first(), bytes("C005"));
    EXPECT_EQ(proxy.messages().at(1).mid(6, 3), bytes("0E0F00"));

    proxy.clear();
    ASSERT_EQ(bulk.BulkOutEditBufDiz(0, 0, 0, 14), 1);
    ASSERT_FALSE(proxy.messages().isEmpty());
    // No voice number applies to an edit buffer send, so the row's 07 goes out unchanged.
    EXPECT_EQ(proxy.messages().first(), bytes("C007"));
}

} // namespace

namespace {

// Real replies of the multi and of a bank's first voice, each run with one
// of them flipped in a bit, cut short or lengthened: nothing crashes, the
// images keep their sizes and 7-bit bytes, and a set is stored whole or not.
TEST_F(BulkTransfer, MutatedRepliesStoreWholeSetsOrNothing)
{
    // The seed is fixed and the sequence of mt19937 is defined by the C++ standard, so the run
    // number printed by a failure leads to the same change again.
    std::mt19937 random(20261214);
    for (int run = 0; run < 300; ++run) {
        const bool multi = run % 2 == 0;
        const int category = multi ? kMultiCategory : kNormalUser1;
        int size = 0;
        unsigned char* image = hub.GetDizMem().GetVoiceMem(short(category), 0, &size);
        ASSERT_TRUE(image);
        // Zeroed beforehand, so a set that was not stored can be recognised as all zeros below.
        std::memset(image, 0, size_t(size));
        const int target = int(random() % 19);
        const int kind = int(random() % 3);
        const int at = int(random() % 64);
        const int bit = int(random() % 8);
        int reply = 0;
        bool closed = false;
        peer.m_hook = [&](DeviceReply& r) {
            // Only the first set of a bank is delivered.
            if (closed) {
                r.bytes.clear();
                return;
            }
            // Set before the change is made, so a spoiled footer also ends the set and later
            // requests get empty replies.
            closed = r.role == DeviceReply::Footer;
            if (reply++ != target)
                return;
            QByteArray& m = r.bytes;
            // The remainder keeps the index inside the message. truncate() likewise cuts at least
            // one byte off the end, and the last case adds 1 to 5 bytes.
            if (kind == 0)
                m[at % m.size()] = char(m[at % m.size()] ^ (1 << bit));
            else if (kind == 1)
                m.truncate(at % m.size());
            else
                m.append(QByteArray(at % 5 + 1, char(at)));
        };
        ASSERT_EQ(multi ? bulk().MultiReq() : bulk().BulkReq(1), 1);
        deliver();
        const QByteArray stored = voice(category, 0);
        ASSERT_EQ(stored.size(), size);
        ASSERT_TRUE(std::all_of(stored.begin(), stored.end(), [](char b) { return uchar(b) < 0x80; })) << run;
        const QByteArray device = multi ? memory.multi() : memory.voice(kNormalUser1, 0);
        EXPECT_TRUE(stored == device || stored == QByteArray(size, '\0')) << "run " << run;
        bulk().StopRequests();
        connectSignals();
    }
}

} // namespace
