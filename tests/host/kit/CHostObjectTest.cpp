// The host object a client connects to: its interfaces, the connection
// point for notification sinks, the port list and the registrations.
#include "host/kit/CHostObject.h"

#include "host/kit/CPortTable.h"
#include "host/kit/CRegistrationTable.h"
#include "platform/coremidi/CoreMIDI.h"
#include "platform/zix/IMPClientInfo.h"
#include "tests/host/kit/KitFakes.h"
#include "transport/TMIDITransport.h"
#include "utilities/SystemUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace kittest;

namespace {

// Each name is an allocation of its own, so the names go before the array that points to them.
// Resetting the table to empty leaves no dangling pointers and makes it fit for another MPGetPorts
// call.
void freeTable(TMIDIPortList& table)
{
    for (int i = 0; i < table.count; ++i)
        std::free(table.entries[i].name);
    std::free(table.entries);
    table = {0, nullptr};
}

void noRead(const MIDIPacketList*, void*, void*)
{
}

// Virtual ports of the test, listed by the host while they exist.
class HostObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MIDIClientCreate("host object test", &client), noErr);
        ASSERT_EQ(MIDISourceCreate(client, "kit test in", &in), noErr);
        ASSERT_EQ(MIDIDestinationCreate(client, "kit test out", &noRead, nullptr, &out1), noErr);
        ASSERT_EQ(MIDIDestinationCreate(client, "kit test out 2", &noRead, nullptr, &out2), noErr);
        // The table lists what it found at its last refresh, so this has to follow the creation of
        // the three ports, or the tests would register ports the host does not know.
        ports->refresh();
    }
    void TearDown() override
    {
        // The host counts its references, so it is released and not deleted. Disposing of the MIDI
        // client also removes the endpoints still left.
        host->Release();
        MIDIClientDispose(client);
    }
    // Each successful answer carries a reference the caller has to release. The void pointer is
    // cast straight to Interface, so the type and the iid given must belong together.
    template <class Interface>
    Interface* query(const CFUUIDBytes& iid)
    {
        LPVOID answer = nullptr;
        EXPECT_EQ(host->QueryInterface(iid, &answer), S_OK);
        return static_cast<Interface*>(answer);
    }

    // The host shares both tables with the fixture, which lets tests refresh the ports and read
    // the registrations behind it. They must stay declared above the host, as members are
    // initialised in that order and the host takes them in its constructor.
    std::shared_ptr<CPortTable> ports = std::make_shared<CPortTable>();
    std::shared_ptr<CRegistrationTable> registrations = std::make_shared<CRegistrationTable>();
    CHostObject* host = new CHostObject(ports, registrations);
    MIDIClientRef client = 0;
    MIDIEndpointRef in = 0, out1 = 0, out2 = 0;
};

// An identifier follows from direction and name alone, so these can be worked out before the ports
// exist and stay valid after they are gone.
const QUuid inId = CPortTable::identifierFor(false, QStringLiteral("kit test in"));
const QUuid out1Id = CPortTable::identifierFor(true, QStringLiteral("kit test out"));
const QUuid out2Id = CPortTable::identifierFor(true, QStringLiteral("kit test out 2"));

} // namespace

TEST_F(HostObjectTest, AnswersItsServicesWithOneIdentityAndNoClientInformation)
{
    auto* list = query<IMPPortListService>(IMPPortListServiceUUIDBytes);
    auto* connection = query<IMPPortConnectionService>(IMPPortConnectionServiceUUIDBytes);
    auto* container = query<IConnectionPointContainer>(IConnectionPointContainerUUIDBytes);
    ASSERT_TRUE(list && connection && container);
    // Asking for IUnknown through any interface must give the same pointer, since that pointer is
    // how a client tells whether two interfaces belong to one object.
    LPVOID identity1 = nullptr, identity2 = nullptr;
    ASSERT_EQ(list->QueryInterface(IUnknownUUIDBytes, &identity1), S_OK);
    ASSERT_EQ(connection->QueryInterface(IUnknownUUIDBytes, &identity2), S_OK);
    EXPECT_EQ(identity1, identity2);
    EXPECT_EQ(identity1, host->unknown());

    for (const CFUUIDBytes& iid : {IMPClientInfoUUIDBytes, IMPEventFilterUUIDBytes}) {
        // The pointer starts out non-null so that the check below shows the refusal itself cleared
        // it.
        LPVOID answer = &answer;
        EXPECT_EQ(host->QueryInterface(iid, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
    for (IUnknown* held : {static_cast<IUnknown*>(list),
                           static_cast<IUnknown*>(connection),
                           static_cast<IUnknown*>(container),
                           static_cast<IUnknown*>(identity1)})
        held->Release();
    // Three queries and two identities added five references to the fixture's one. Four were
    // released in the loop, so this fifth release leaves 1, and any other number means a leaked or
    // surplus reference.
    EXPECT_EQ(static_cast<IUnknown*>(identity2)->Release(), 1u);
}

TEST_F(HostObjectTest, ConnectionPointHoldsEachAdvisedSinkUntilUnadvised)
{
    auto* container = query<IConnectionPointContainer>(IConnectionPointContainerUUIDBytes);
    IConnectionPoint* point = nullptr;
    // The container has a connection point for notification sinks; another interface id, even a
    // known one such as the event filter's, is refused.
    EXPECT_EQ(container->FindConnectionPoint(IMPEventFilterUUIDBytes, &point), E_NOINTERFACE);
    ASSERT_EQ(container->FindConnectionPoint(IMPNotificationSinkUUIDBytes, &point), S_OK);
    container->Release();

    FakeClient client;
    ULONG first = 0, second = 0;
    // Advising the same client twice makes two separate connections, each with its own nonzero
    // cookie and its own reference, hence a count of three with the client's own.
    ASSERT_EQ(point->Advise(static_cast<IMPInitialise*>(&client), &first), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IMPInitialise*>(&client), &second), S_OK);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(client.count, 3u);

    host->notifyPortsChanged();
    // One call reaches the client twice, once for each connection.
    EXPECT_EQ(client.notifications.size(), 2);

    EXPECT_EQ(point->Unadvise(first), S_OK);
    // A cookie is used up by the first Unadvise. The second attempt is refused and must not take
    // another reference, so the count drops from three to two and no further.
    EXPECT_EQ(point->Unadvise(first), E_INVALIDARG);
    EXPECT_EQ(client.count, 2u);
    point->Release();

    // The host's last release drops the sink still advised.
    host->Release();
    // TearDown releases whatever host points to, so a fresh object has to take the place of the
    // one just released.
    host = new CHostObject(ports, registrations);
    EXPECT_EQ(client.count, 1u);
}

TEST_F(HostObjectTest, AdviseRefusesASinkWithoutTheNotificationInterface)
{
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(host->FindConnectionPoint(IMPNotificationSinkUUIDBytes, &point), S_OK);
    // Starting from 99 shows that a refused Advise sets the cookie to zero, the value no
    // connection has.
    ULONG cookie = 99;
    // The host object serves as a sink that is a valid IUnknown but does not offer the
    // notification interface.
    EXPECT_EQ(point->Advise(host->unknown(), &cookie), E_NOINTERFACE);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_INVALIDARG);
    point->Release();
}

TEST_F(HostObjectTest, PortsChangedReachesTheSinksInTheNotifyingThread)
{
    FakeClient client;
    ULONG cookie = 0;
    ASSERT_EQ(host->connectionPoint().Advise(static_cast<IMPInitialise*>(&client), &cookie), S_OK);
    std::thread::id worker;
    // The sinks are called inside notifyPortsChanged, in the caller's thread, so joining the
    // worker is enough before reading what the client noted.
    std::thread([&] {
        worker = std::this_thread::get_id();
        host->notifyPortsChanged();
    }).join();
    ASSERT_EQ(client.notifications.size(), 1);
    EXPECT_TRUE(client.notifications[0].id == kMPPortsChangedMessage);
    EXPECT_EQ(client.notifications[0].thread, worker);
    host->connectionPoint().Unadvise(cookie);
}

TEST_F(HostObjectTest, PortTablesAreMallocedAndNamedInUtf16)
{
    // MPGetPorts wants an empty table to fill, which is why count and entries start at zero and
    // null.
    TMIDIPortList table{0, nullptr};
    ASSERT_EQ(host->MPGetPorts(false, &table), S_OK);
    bool listed = false;
    // The machine may have ports of its own, so the loop looks for the test's port among them and
    // does not rely on a count or an order.
    for (int i = 0; i < table.count; ++i) {
        const TMIDIPortEntry& entry = table.entries[i];
        EXPECT_GT(entry.portNumber, 0);
        if (entry.id == inId) {
            listed = true;
            EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.name)), QStringLiteral("kit test in"));
        }
        EXPECT_NE(entry.id, out1Id) << "an output among the inputs";
    }
    EXPECT_TRUE(listed);
    // A table still holding entries is the caller's to free first.
    EXPECT_EQ(host->MPGetPorts(true, &table), E_INVALIDARG);
    // The refused call left the table as it was, so the names and entries freed here are those of
    // the first answer.
    freeTable(table);
    EXPECT_EQ(host->MPGetPorts(true, nullptr), E_INVALIDARG);
}

TEST_F(HostObjectTest, RegistrationsFollowTheModes)
{
    FakeClient client, other;
    const V_GUID component(0xAF3A46C2, 0xB41C, 0x4879, 0x8C, 0xCA, 0x8A, 0xBE, 0x89, 0x63, 0x2E, 0xBA);
    const QUuid unlisted = CPortTable::identifierFor(true, QStringLiteral("no such port"));
    // The steps run against one host and build on each other, so each list of ports depends on all
    // the steps above it.
    struct Step {
        int mode;
        QUuid port;
        FakeClient* client;
        int group;
        HRESULT result;
        QList<QUuid> registered; // afterwards, in table order
    };
    // Mode 1 adds and mode 0 removes. Mode 3 moves an existing registration: the client's output
    // goes from out1 to out2 in its old place while the input stays. Port, client and group
    // together tell registrations apart, so out1 can be there again for group 0 and for another
    // client. Mode 2 is refused.
    const Step steps[] = {
        {1, out1Id, &client, -1, S_OK, {out1Id}},
        {1, out1Id, &client, -1, S_OK, {out1Id}}, // twice is once
        {1, inId, &client, -1, S_OK, {out1Id, inId}},
        {3, out2Id, &client, -1, S_OK, {out2Id, inId}},        // moved
        {1, out1Id, &client, 0, S_OK, {out2Id, inId, out1Id}}, // another group
        {1, out1Id, &other, -1, S_OK, {out2Id, inId, out1Id, out1Id}},
        {0, out2Id, &client, -1, S_OK, {inId, out1Id, out1Id}},
        {0, out2Id, &client, -1, S_FALSE, {inId, out1Id, out1Id}},
        {1, unlisted, &client, -1, E_INVALIDARG, {inId, out1Id, out1Id}},
        {2, out2Id, &client, -1, E_INVALIDARG, {inId, out1Id, out1Id}},
        {1, out2Id, nullptr, -1, E_INVALIDARG, {inId, out1Id, out1Id}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode << " " << s.port.toString().toStdString());
        EXPECT_EQ(host->MPRegisterPort(s.mode, &s.port, nullptr, &component, s.client, s.group), s.result);
        // Comparing the whole list in order also shows that a refused step changed nothing.
        QList<QUuid> registered;
        for (const CPortRegistration& r : registrations->registrations())
            registered.append(r.port);
        EXPECT_EQ(registered, s.registered);
    }
    // The call log keeps every call, including the refused ones and the one that answered S_FALSE,
    // so it is as long as the list of steps.
    EXPECT_EQ(registrations->calls().size(), qsizetype(std::size(steps)));
    EXPECT_EQ(registrations->registrations()[0].component, component);

    // A port that is gone is still released.
    MIDIEndpointDispose(in);
    ports->refresh();
    // Adding needs a listed port, but removing looks for the registration itself, so a client can
    // still let go of a port that has vanished. Of the three registrations the two for out1
    // remain.
    EXPECT_EQ(host->MPRegisterPort(0, &inId, nullptr, &component, &client, -1), S_OK);
    EXPECT_EQ(registrations->registrations().size(), 2);
}

TEST_F(HostObjectTest, TheHostTakesAndFreesTheNameSuffix)
{
    const V_GUID component;
    FakeClient client;
    // Freed by the host whatever the answer; the leak checker watches both.
    EXPECT_EQ(host->MPRegisterPort(1, &out1Id, CreateOLEString(QStringLiteral("- Remote")), &component, &client, 0),
              S_OK);
    // This call fails for its missing component, yet the suffix passed with it has changed hands
    // all the same, so the caller must not free it.
    EXPECT_EQ(host->MPRegisterPort(1, &out1Id, CreateOLEString(QStringLiteral("x")), nullptr, &client, 0),
              E_INVALIDARG);
    ASSERT_EQ(registrations->registrations().size(), 1);
    EXPECT_EQ(registrations->registrations()[0].suffix, QStringLiteral("- Remote"));
    // The caller does not state a direction; it comes from the port that was registered.
    EXPECT_TRUE(registrations->registrations()[0].output);
}
