/*
 * Sends notifications to the component's sink and checks where they end up. A change of ports is
 * handled by the component, which selects the same ports again on its bridge: at once in the GUI
 * thread, later through the event loop when it comes from a worker. Other messages are passed on
 * to the memory interface once there is a connection.
 */
#include "component/CompIMPNotificationSink.h"

#include "component/TInputOutput.h"
#include "platform/zix/IMPNotificationSink.h"
#include "platform/zix/MPTypes.h"
#include "tests/component/ComponentFixture.h"
#include "tests/component/HostServicesMemAPI.h"

#include <cstring>
#include <thread>

namespace {

const QUuid kIn = QUuid::fromString(u"{30000000-0000-0000-0000-000000000001}");
const QUuid kOut = QUuid::fromString(u"{30000000-0000-0000-0000-000000000002}");

// Only the id is filled in; the tests tell messages apart by nothing else.
tagMPMSG message(const CFUUIDBytes& id)
{
    tagMPMSG msg;
    msg.id = id;
    return msg;
}

class CompIMPNotificationSinkTest : public ComponentFixture {
protected:
    // Replaces the fixture's usual memory interface with one that records the last message, which
    // the final test reads back.
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return &HostServicesMemAPI::factory; }

    void SetUp() override
    {
        ComponentFixture::SetUp();
        host->setPorts(false, {{1, kIn, QStringLiteral("In")}});
        host->setPorts(true, {{2, kOut, QStringLiteral("Out")}});
        ASSERT_EQ(component->QueryInterface(IMPNotificationSinkUUIDBytes, reinterpret_cast<LPVOID*>(&sink)), S_OK);
    }
    void TearDown() override
    {
        // The sink holds a reference to the component, so it is given back before the fixture
        // takes the component down.
        sink->Release();
        ComponentFixture::TearDown();
    }

    // Connects and selects the host's ports on the one bridge.
    TInputOutput* connectedBridge()
    {
        if (connect() != S_OK)
            return nullptr;
        TInputOutput* bridge = component->inputOutput(0);
        const QUuid ids[2] = {kIn, kOut};
        bridge->selectPorts(ids, 0);
        return bridge;
    }
    // The host renumbers its ports, as it does when another device comes.
    void renumberPorts()
    {
        // The ids stay while the numbers change: In goes from 1 to 7, behind a new port, and Out
        // from 2 to 8. A selection remembered by number or by position would miss them.
        host->setPorts(false, {{9, QUuid::createUuid(), QStringLiteral("New")}, {7, kIn, QStringLiteral("In")}});
        host->setPorts(true, {{8, kOut, QStringLiteral("Out")}});
    }

    IMPNotificationSink* sink = nullptr;
};

TEST_F(CompIMPNotificationSinkTest, WithoutBridgeAPortsChangeIsNotHandled)
{
    EXPECT_EQ(sink->MPNotify(message(kMPPortsChangedMessage)), S_FALSE);
}

TEST_F(CompIMPNotificationSinkTest, APortsChangeInTheGuiThreadSelectsTheSamePortsAgain)
{
    TInputOutput* bridge = connectedBridge();
    ASSERT_NE(bridge, nullptr);
    ASSERT_EQ(bridge->selected(0).portNumber, 1);
    renumberPorts();
    EXPECT_EQ(sink->MPNotify(message(kMPPortsChangedMessage)), S_OK);
    EXPECT_EQ(bridge->selected(0).portId, kIn);
    EXPECT_EQ(bridge->selected(0).portNumber, 7);
    EXPECT_EQ(bridge->selected(1).portNumber, 8);
}

TEST_F(CompIMPNotificationSinkTest, APortsChangeFromAWorkerIsHandledLaterAndKeepsTheComponent)
{
    TInputOutput* bridge = connectedBridge();
    ASSERT_NE(bridge, nullptr);
    renumberPorts();
    // The count is taken after connecting, so that only the posted change can alter it.
    const int32_t countBefore = component->refCount();
    HRESULT answer = E_FAIL;
    std::thread worker([&] { answer = sink->MPNotify(message(kMPPortsChangedMessage)); });
    worker.join();
    EXPECT_EQ(answer, S_FALSE);
    // The posted change holds the component until it has run.
    EXPECT_EQ(component->refCount(), countBefore + 1);
    // The old number 1 still stands after the worker has finished, as the change waits for the
    // event loop. Once waitFor() has let it run, the number is 7 and the extra reference is gone.
    EXPECT_EQ(bridge->selected(0).portNumber, 1);
    ASSERT_TRUE(waitFor([&] { return component->refCount() == countBefore; }))
        << component->refCount() - countBefore << " references more";
    EXPECT_EQ(bridge->selected(0).portNumber, 7);
}

TEST_F(CompIMPNotificationSinkTest, OtherMessagesGoToTheMemoryInterface)
{
    // Any id other than that of the ports change will do here; this one is simply at hand.
    const CFUUIDBytes other = IMPNotificationSinkUUIDBytes;
    EXPECT_EQ(sink->MPNotify(message(other)), S_FALSE);
    ASSERT_EQ(connect(), S_OK);
    EXPECT_EQ(sink->MPNotify(message(other)), S_OK);
    const auto* recorder = dynamic_cast<HostServicesMemAPI*>(component->memApi());
    // CFUUIDBytes is a plain C struct without a comparison operator, so the bytes are compared.
    EXPECT_EQ(std::memcmp(&recorder->lastMessage, &other, sizeof other), 0);
}

} // namespace
