#include "core/control/CParamOutput.h"

#include "core/control/CSynthMemory.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Counts how often the memory interface's lock is really taken.
class CountingLockMemAPI : public FakeMemAPI {
public:
    HRESULT MAPI_lock(bool lock) const override
    {
        if (lock)
            ++locks;
        return FakeMemAPI::MAPI_lock(lock);
    }
    mutable int locks = 0;
};

struct ParamOutput : HubTest {
    CountingLockMemAPI* api = new CountingLockMemAPI;
    std::unique_ptr<CPrmCtrl> hub = std::make_unique<CPrmCtrl>(api);
    RecordingProxy proxy;

    void SetUp() override
    {
        ASSERT_EQ(hub->CreatePrmCtrl(0, kShippedFolder), 1);
        hub->SetMIDI(&proxy, 0);
        api->locks = 0;
    }
    void TearDown() override
    {
        hub.reset();
        api->Release();
    }
};

} // namespace

// A value stored as the memory interface stores it, under its lock: one
// message reaches the port and the lock is not taken again on the way.
TEST_F(ParamOutput, AStoredValueLeavesAsOneMessageUnderOneLock)
{
    {
        TMemApiLocker locker(api);
        ASSERT_EQ(store(*hub, "37010B", "21"), 1);
    }
    ASSERT_EQ(proxy.messages().size(), 1);
    EXPECT_TRUE(proxy.messages().at(0).contains(bytes("37010B21")));
    EXPECT_EQ(api->locks, 1);

    // Without a holder the output takes the lock itself, once.
    hub->GetParamOutput().ParamChange(0, adr(bytes("37010B")), adr(bytes("22")), 1, -1);
    EXPECT_EQ(proxy.messages().size(), 2);
    EXPECT_EQ(api->locks, 2);
}

// A message formed for a bulk list never reaches the port, and one that
// could not be formed leaves no capture behind to swallow the next change.
TEST_F(ParamOutput, FormedMessagesStayOffThePort)
{
    CParamOutput& output = hub->GetParamOutput();
    const QByteArray formed = output.FormParamChange(0, adr(bytes("37010B")), adr(bytes("21")), 1, -1);
    EXPECT_TRUE(formed.contains(bytes("37010B21")));
    EXPECT_TRUE(output.FormParamChange(99, adr(bytes("37010B")), adr(bytes("21")), 1, -1).isEmpty());
    EXPECT_TRUE(proxy.messages().isEmpty());

    output.ParamChange(0, adr(bytes("37010B")), adr(bytes("21")), 1, -1);
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{formed});
}

// A window's refresh silences what its own thread writes: a parameter
// change of that thread goes nowhere, while a bulk request, a bulk message
// and a change made on another thread (a reply's delivery, a worker) leave.
// A port that does not take a request says so.
TEST_F(ParamOutput, ASuppressionSilencesOnlyTheParameterChangesOfItsThread)
{
    CParamOutput& output = hub->GetParamOutput();
    const QByteArray dump = output.FormParamChange(0, adr(bytes("37010B")), adr(bytes("21")), 1, -1);
    hub->SuppressMIDI(true);
    output.ParamChange(0, adr(bytes("37010B")), adr(bytes("22")), 1, -1);
    EXPECT_TRUE(output.BulkRequest(0, adr(bytes("0E0000")), nullptr, 0));
    EXPECT_EQ(output.SendExclMsg(adr(dump), int(dump.size())), 1);
    EXPECT_EQ(hub->MIDI(0), nullptr);
    TMIDIProxyInOut* elsewhere = nullptr;
    std::thread delivery([&] {
        output.ParamChange(0, adr(bytes("37010B")), adr(bytes("23")), 1, -1);
        elsewhere = hub->MIDI(0);
    });
    delivery.join();
    EXPECT_TRUE(hub->IsMIDISuppressed());
    hub->SuppressMIDI(false);

    const QList<QByteArray> sent = proxy.messages();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent.at(0).contains(bytes("0E0000")));
    EXPECT_EQ(sent.at(1), dump);
    EXPECT_TRUE(sent.at(2).contains(bytes("37010B23")));
    EXPECT_EQ(elsewhere, &proxy);
    EXPECT_EQ(hub->MIDI(0), &proxy);

    proxy.setAnswer(0);
    EXPECT_FALSE(output.BulkRequest(0, adr(bytes("0E0000")), nullptr, 0));
    hub->SetMIDI(nullptr, 0);
    EXPECT_FALSE(output.BulkRequest(0, adr(bytes("0E0000")), nullptr, 0));
}

namespace {

// A port that notes, for every message, whether the memory interface's lock
// was held while it was written.
class LockWitnessProxy : public RecordingProxy {
public:
    explicit LockWitnessProxy(const IMemAPI* api) : m_api(api) {}
    int write(int length, const void* bytes) override
    {
        heldAtWrite.append(TMemApiLocker::heldInThisThread(m_api));
        return RecordingProxy::write(length, bytes);
    }
    QList<bool> heldAtWrite;

private:
    const IMemAPI* const m_api;
};

// The memory facade on the shipped set, as the memory interface drives it.
struct ValueRoute : HubTest {
    CountingLockMemAPI* api = new CountingLockMemAPI;
    std::unique_ptr<CSynthMemory> memory = std::make_unique<CSynthMemory>(api, kShippedFolder);
    LockWitnessProxy proxy{api};
    FakePrefs prefs;

    void SetUp() override
    {
        ASSERT_NE(memory->GetMainPrmCtrl(), nullptr);
        associateFacade(*memory, &proxy, prefs);
        api->locks = 0;
    }
    void TearDown() override
    {
        memory.reset();
        api->Release();
    }
    // What the memory interface's write does: one lock around the facade.
    int set(int block, int element, int param, int value)
    {
        TMemApiLocker locker(api);
        return memory->SetIndParamAndDirty(block, element, param, value, 0);
    }
};

} // namespace

// A dial turned: the value is stored once and leaves as one message, written
// under the lock its writer took, which nothing on the way takes again.
TEST_F(ValueRoute, ADialTurnLeavesAsOneMessageUnderTheWritersLock)
{
    ASSERT_EQ(set(0x40, 0x00, 0x01, 0x55), 1);
    EXPECT_EQ(storedBytes(*memory->GetMainPrmCtrl(), "400001"), bytes("55"));
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{bytes("F07D104B 400001 55 F7")});
    EXPECT_EQ(proxy.heldAtWrite, QList<bool>{true});
    EXPECT_EQ(api->locks, 1);
}

// A link source's own message leaves before those of the targets its link
// rewrites, each target once.
TEST_F(ValueRoute, ALinkSourceLeavesBeforeItsTargets)
{
    ASSERT_EQ(set(0x40, 0x01, 0x00, 1), 1);
    const QList<QByteArray> sent = proxy.messages();
    ASSERT_GT(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(bytes("F07D104B 400100")));
    QList<QByteArray> targets;
    for (qsizetype i = 1; i < sent.size(); ++i) {
        targets.append(sent.at(i).mid(4, 3));
        EXPECT_EQ(targets.count(targets.last()), 1) << targets.last().toHex().toStdString();
    }
    EXPECT_FALSE(targets.contains(bytes("400100")));
    EXPECT_EQ(api->locks, 1);
}
