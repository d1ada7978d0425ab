// The facade's bulk entry points on a recording port: what each start
// connects, what it sends first, and how replies reach the engine.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeBulkReceiver.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A part volume parameter change: 37 pp 0B.
bool isVolume(const QByteArray& m)
{
    return m.size() == 9 && m.startsWith(bytes("F07D104B37")) && m.at(6) == char(0x0B);
}

struct SynthMemoryBulk : HubTest {
    SynthMemoryBulk() { associateFacade(memory, &proxy, prefs); }

    CPrmCtrl& hub() { return *memory.GetMainPrmCtrl(); }
    // Sends the prepared list to its end, as the receiver's timer does.
    void sendAll()
    {
        while (memory.continueBulkSend() == 1) {
        }
    }

    CSynthMemory memory{nullptr, kShippedFolder};
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeBulkReceiver receiver{memory};
    FakeBulkReceiver other{memory};
};

TEST_F(SynthMemoryBulk, MultiRequestResetsSoloAndMuteFirst)
{
    hub().SetMuteStatus(2, true, false);
    hub().SetSoloStatus(4, true, false);
    ASSERT_EQ(memory.requestMultiBulk(&receiver), 1);
    EXPECT_FALSE(hub().IsMuteStatus(2));
    EXPECT_FALSE(hub().IsSoloStatus(4));
    const QList<QByteArray> sent = proxy.messages();
    ASSERT_EQ(sent.size(), 17);
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end() - 1, isVolume));
    EXPECT_EQ(sent.last(), bytes("F07D204B0E1100F7"));
    memory.stopBulkRequest();
    EXPECT_EQ(hub().GetBulk().GetState(), CBulk::kIdle);
}

// A receiver passed to several starts of one operation hears each signal
// once; one passed to a refused start hears nothing of the running one, and
// the running one goes on.
TEST_F(SynthMemoryBulk, EachReceiverIsConnectedOnce)
{
    ASSERT_EQ(memory.sendMultipleBulkHeader(&receiver), 1);
    ASSERT_EQ(memory.sendUserVoiceBulk(1, &receiver), 1);
    ASSERT_EQ(memory.sendUserVoiceBulk(2, &receiver), 1);
    EXPECT_TRUE(proxy.messages().isEmpty());
    EXPECT_EQ(memory.requestUserVoiceBulk(99, &other), 0);
    ASSERT_EQ(memory.sendMultipleBulkFooter(&receiver), 1);
    EXPECT_EQ(memory.BulkDumpVoice(99, 0, &other), 0);
    sendAll();
    const std::vector<std::pair<int, int>> progress = receiver.sendProgress();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(100, 2));
    EXPECT_EQ(std::count(progress.begin(), progress.end(), std::make_pair(100, 2)), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(other.sendProgress().empty());
    EXPECT_TRUE(other.rcvProgress().empty());

    // Stopped at 100: the engine is free and the connections are gone.
    EXPECT_EQ(memory.continueBulkSend(), 0);
    EXPECT_EQ(receiver.sendProgress().size(), progress.size());
    ASSERT_EQ(memory.BulkDumpVoice(0, 0, &other), 1);
    sendAll();
    EXPECT_EQ(other.sendProgress().back(), std::make_pair(100, 0));
    EXPECT_EQ(receiver.sendProgress().size(), progress.size());
}

// A reply whose checksum fails raises error 1 once it reaches the engine
// whole; bytes without their F0 reach it only when the F0 is put back.
TEST_F(SynthMemoryBulk, RepliesReachTheEngineWithTheirF0)
{
    const QByteArray broken = bytes("F07D004B000436004D7F7F7F7F7CF7");
    struct Case {
        QByteArray bytes;
        bool prependF0;
        std::vector<int> errors;
    } const cases[] = {
        {broken, false, {1}},
        {broken.mid(1), true, {1}},
        {broken.mid(1), false, {}},
        {broken, true, {}},
    };
    for (const Case& c : cases) {
        receiver.clear();
        ASSERT_EQ(memory.requestUserVoiceBulk(1, &receiver), 1);
        const QByteArray copy = c.bytes;
        memory.parseBulkResponse(copy.constData(), int(copy.size()), c.prependF0);
        EXPECT_EQ(copy, c.bytes);
        EXPECT_EQ(receiver.errors(), c.errors) << c.bytes.toHex().toStdString() << " " << c.prependF0;
        memory.stopBulkRequest();
    }
}

// A new start ends the running transfer first: its receiver hears the cancel
// of its number and nothing of the new one; a call with the old number
// drives and stops nothing.
TEST_F(SynthMemoryBulk, ANewStartCancelsTheRunningTransferForItsReceiverOnly)
{
    ASSERT_EQ(memory.requestUserVoiceBulk(1, &receiver), 1);
    const int first = memory.currentBulkTransfer();
    ASSERT_EQ(memory.BulkDumpVoice(0, 0, &other), 1);
    EXPECT_EQ(receiver.cancelled(), std::vector<int>{first});
    EXPECT_EQ(memory.currentBulkTransfer(), first + 1);
    const qsizetype sent = proxy.messages().size();
    EXPECT_EQ(memory.continueBulkSend(first), 0);
    memory.stopBulkTransfer(first);
    EXPECT_EQ(proxy.messages().size(), sent);
    EXPECT_EQ(hub().GetBulk().GetState(), CBulk::kSend);

    // The multi's staging ends the send before it copies the edit buffer.
    ASSERT_EQ(memory.requestMultiBulk(&receiver), 1);
    EXPECT_EQ(other.cancelled(), std::vector<int>{first + 1});
    EXPECT_EQ(hub().GetBulk().GetState(), CBulk::kReqMulti);
    EXPECT_TRUE(receiver.sendProgress().empty());
    EXPECT_TRUE(receiver.errors().empty());
    EXPECT_EQ(other.sendProgress().size(), 1u) << "the first message only";
    EXPECT_EQ(receiver.cancelled().size(), 1u);
    memory.stopBulkTransfer(first + 2);
    EXPECT_EQ(hub().GetBulk().GetState(), CBulk::kIdle);
}

TEST_F(SynthMemoryBulk, EditBufferGoesOutAsAVoiceOfItsKind)
{
    ASSERT_EQ(memory.sendEditBufferBulk(&receiver), 1);
    ASSERT_FALSE(proxy.messages().isEmpty());
    sendAll();
    EXPECT_EQ(receiver.sendProgress().back(), std::make_pair(100, 0));
    EXPECT_EQ(hub().GetBulk().GetEditBuffKind(), 0);
    EXPECT_EQ(memory.BulkDumpEditBuffer(&receiver, 18), 0);
    EXPECT_EQ(memory.BulkDumpEditBuffer(&receiver, -1), 0);
}

// A recorded kind that no category holds has nothing to send it as: the
// start is refused, sends nothing and leaves the running transfer alone.
TEST_F(SynthMemoryBulk, EditBufferOfAKindNoCategoryHoldsIsNotSent)
{
    ASSERT_EQ(memory.requestUserVoiceBulk(1, &other), 1);
    const qsizetype sent = proxy.messages().size();
    hub().GetBulk().SetEditBuffKind(99);
    EXPECT_EQ(memory.sendEditBufferBulk(&receiver), 0);
    EXPECT_EQ(proxy.messages().size(), sent);
    EXPECT_TRUE(other.cancelled().empty());
    EXPECT_EQ(hub().GetBulk().GetState(), CBulk::kReqBank);
    EXPECT_EQ(hub().GetBulk().GetEditBuffKind(), 99);
    memory.stopBulkRequest();
    EXPECT_TRUE(receiver.sendProgress().empty());
}

TEST_F(SynthMemoryBulk, NothingToContinueAndNoRemoteControl)
{
    EXPECT_EQ(memory.continueBulkSend(), 0);
    unsigned char byte = 0;
    unsigned char* address = &byte;
    // Switched off, the out value is left as it was.
    EXPECT_EQ(memory.parseRemoteControl("\xB0\x07\x10", 3, true, &address), 0);
    EXPECT_EQ(address, &byte);
    EXPECT_FALSE(memory.connectRemoteNotifier(&receiver, "1onRcvProgressChanged(int)"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

} // namespace
