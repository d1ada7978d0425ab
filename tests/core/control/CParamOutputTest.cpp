#include "core/control/CParamOutput.h"

#include "memapi/TMemApiLocker.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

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
