// The kit as a client meets it: the simulated device among the ports, sent
// events copied during the call, received MIDI from the delivery thread,
// ports-changed notifications and the first-run choice of ports.
#include "host/kit/CHostKit.h"

#include "host/device/CDeviceFrame.h"
#include "host/device/CDevicePort.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostObject.h"
#include "host/kit/CInputDelivery.h"
#include "host/kit/CPortTable.h"
#include "platform/coremidi/CoreMIDI.h"
#include "platform/zix/IMPAsyncOutput.h"
#include "tests/host/kit/KitFakes.h"
#include "utilities/EditorSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace kittest;

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_DIR);
const QString kDeviceName = QLatin1String(CDevicePort::kPortName);

// Asks the kit's current port list on each call, so a test that calls this after a refresh sees
// ports that came or went. An unlisted id gives an empty optional.
std::optional<CHostPort> listed(const CHostKit& kit, const QUuid& id)
{
    return kit.ports().byId(id);
}

// Plays the part of a MIDI source: the bytes go out as one packet from the given endpoint, so a
// message split over two calls arrives split over two packets.
void receive(MIDIEndpointRef source, const QByteArray& bytes)
{
    // MIDIPacketList already has room for one packet with its header, so adding the byte count
    // makes the buffer large enough for whatever is passed in.
    std::vector<Byte> buffer(sizeof(MIDIPacketList) + size_t(bytes.size()));
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
    MIDIPacketListAdd(list,
                      buffer.size(),
                      MIDIPacketListInit(list),
                      0,
                      ByteCount(bytes.size()),
                      reinterpret_cast<const Byte*>(bytes.constData()));
    MIDIReceived(source, list);
}

} // namespace

TEST(CHostKit, ListsTheSimulatedDeviceAsAnInputAndAnOutput)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    const auto input = listed(kit, CHostKit::deviceInputId());
    const auto output = listed(kit, CHostKit::deviceOutputId());
    ASSERT_TRUE(input && output);
    EXPECT_EQ(input->name, kDeviceName);
    EXPECT_FALSE(input->output);
    EXPECT_TRUE(output->output);
    // The two directions share one device name, so numbers and ids are what tell them apart.
    EXPECT_NE(input->number, output->number);
    EXPECT_NE(CHostKit::deviceInputId(), CHostKit::deviceOutputId());
}

TEST(CHostKit, StartFailsClearlyWithoutTheDeviceMap)
{
    // An empty folder stands in for the bundle, so start finds no device map. It has to answer
    // false and leave an error text that names the simulated device.
    QTemporaryDir empty;
    CHostKit kit(empty.path());
    EXPECT_FALSE(kit.start());
    EXPECT_TRUE(kit.errorString().contains(QLatin1String("simulated device"))) << kit.errorString().toStdString();
}

TEST(CHostKit, SendsACopyAndTheReplyArrivesFromTheDeliveryThread)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start());
    FakeClient client;
    ASSERT_EQ(kit.connect(&client), S_OK);
    EXPECT_EQ(client.offered, kMPQueueClientFreesBuffers);
    EXPECT_EQ(client.host, kit.hostObject()->unknown());
    // One reference is the client's own, the other belongs to the kit, which keeps the event
    // filter while the client is connected.
    EXPECT_EQ(client.count, 2u) << "the kit holds the event filter";

    const QByteArray request = CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, {0x36, 0x00, 0x4D});
    QByteArray buffer = request.mid(1); // the event's bytes follow the F0
    tagMPEVENT event;
    event.type = kMPEventSysEx;
    event.port = listed(kit, CHostKit::deviceOutputId())->number;
    // The length leaves out the F0 but counts the closing F7, as the buffer was cut from the
    // request after its first byte.
    event.length = int(buffer.size());
    event.data.pointer = reinterpret_cast<unsigned char*>(buffer.data());
    ASSERT_EQ(client.output->MPSendEvents(&event, 1), S_OK);
    buffer.fill(0x00); // the host copied the bytes during the call

    // The device works apart from this thread, so the test first waits for the request to reach it
    // and then for the reply to reach the client. Reading the log sooner could find fewer than two
    // entries.
    ASSERT_TRUE(kit.device()->waitReceived(1));
    ASSERT_TRUE(client.waitReceived(1));
    const QList<DeviceLogEntry> log = kit.device()->messageLog();
    ASSERT_EQ(log.size(), 2);
    // The log shows the full request with its F0 back in front. Had the host kept the pointer
    // instead of the bytes, the zeros filled in above could show up here.
    EXPECT_EQ(log[0].bytes, request);
    EXPECT_TRUE(kit.device()->rejectLog().isEmpty());

    const QList<Received> received = client.takeReceived();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].type, kMPEventSysEx);
    EXPECT_EQ(received[0].port, listed(kit, CHostKit::deviceInputId())->number);
    // The received event also lacks the F0, so it is put back before comparing with the reply the
    // device logged as its second entry.
    EXPECT_EQ(QByteArray(1, char(0xF0)) + received[0].bytes, log[1].bytes);
    EXPECT_EQ(received[0].statusFlags, kMPQueueClientFreesBuffers);
    // The client must expect its events in a thread other than the one that called connect or
    // MPSendEvents.
    EXPECT_NE(received[0].thread, std::this_thread::get_id());

    EXPECT_EQ(kit.disconnect(&client), S_OK);
    EXPECT_EQ(client.count, 1u) << "the filter is let go on disconnection";
}

TEST(CHostKit, RefusesEventsItCannotSend)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start());
    // This event is sound except for its port, which is listed but is an input. The copy below
    // goes to port 0 instead, a number no listed port has.
    tagMPEVENT toInput;
    toInput.type = kMPEventNoteOn;
    toInput.port = listed(kit, CHostKit::deviceInputId())->number;
    tagMPEVENT toNowhere = toInput;
    toNowhere.port = 0;
    EXPECT_EQ(kit.output()->MPSendEvents(&toInput, 1), E_INVALIDARG);
    EXPECT_EQ(kit.output()->MPSendEvents(&toNowhere, 1), E_INVALIDARG);
    EXPECT_EQ(kit.output()->MPSendEvents(nullptr, 1), E_INVALIDARG);
    // A count of zero is refused as an argument error and not taken as an empty send that
    // succeeds.
    EXPECT_EQ(kit.output()->MPSendEvents(&toInput, 0), E_INVALIDARG);
}

TEST(CHostKit, WhatWasSentBeforeTheKitGoesReachesTheDevice)
{
    constexpr int kMessages = 200;
    // The count is atomic because the observer may run outside the test's thread, and it is
    // declared outside the block because it is read after the kit has gone.
    auto arrived = std::make_shared<std::atomic<int>>(0);
    {
        CHostKit kit(kBundle);
        ASSERT_TRUE(kit.start());
        kit.device()->setLogObserver([arrived](const DeviceLogEntry& entry) {
            // The device logs its replies too, so counting just the incoming entries keeps the
            // expected total at one for each message sent.
            if (entry.direction == DeviceLogEntry::In)
                ++*arrived;
        });
        QByteArray request = CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, {0x36, 0x00, 0x4D}).mid(1);
        tagMPEVENT event;
        event.type = kMPEventSysEx;
        event.port = listed(kit, CHostKit::deviceOutputId())->number;
        event.length = int(request.size());
        event.data.pointer = reinterpret_cast<unsigned char*>(request.data());
        // The block ends straight after the last send, without waiting for the device. The kit's
        // destruction therefore has to let all 200 queued messages through before it takes the
        // device down.
        for (int i = 0; i < kMessages; ++i)
            ASSERT_EQ(kit.output()->MPSendEvents(&event, 1), S_OK);
    }
    EXPECT_EQ(arrived->load(), kMessages);
}

TEST(CHostKit, NewPortsAreToldFromTheRefreshingThreadAndHeardAtOnce)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start());
    FakeClient client;
    ASSERT_EQ(kit.connect(&client), S_OK);
    ULONG cookie = 0;
    // The cast picks the interface through which the client is handed over; the connection point
    // asks it for the notification interface itself.
    ASSERT_EQ(kit.hostObject()->connectionPoint().Advise(static_cast<IMPInitialise*>(&client), &cookie), S_OK);

    MIDIClientRef other = 0;
    MIDIEndpointRef source = 0;
    std::thread::id worker;
    // The ports are made and the refresh is run in a second thread, which is joined before the
    // notifications are read. The sink is called during refreshPorts, so nothing has to be waited
    // for afterwards.
    std::thread([&] {
        worker = std::this_thread::get_id();
        MIDIClientCreate("kit test", &other);
        MIDISourceCreate(other, "kit test keyboard", &source);
        EXPECT_TRUE(kit.refreshPorts());
    }).join();
    ASSERT_EQ(client.notifications.size(), 1);
    EXPECT_TRUE(client.notifications[0].id == kMPPortsChangedMessage);
    EXPECT_EQ(client.notifications[0].thread, worker);
    // refreshPorts answers whether the list changed, and sinks are told only when it did, so the
    // count below stays at one.
    EXPECT_FALSE(kit.refreshPorts()) << "nothing changed";
    EXPECT_EQ(client.notifications.size(), 1);

    const auto keyboard = listed(kit, CPortTable::identifierFor(false, QStringLiteral("kit test keyboard")));
    ASSERT_TRUE(keyboard);
    // Four packets make three messages: a note on, a system exclusive begun in the second packet
    // and ended by the F7 in the third, and a program change whose status C5 closes the third
    // packet and whose data byte 07 is the fourth.
    receive(source, bytes({0x93, 0x3C, 0x64}));
    receive(source, bytes({0xF0, 0x7D, 0x01}));
    receive(source, bytes({0x02, 0xF7, 0xC5}));
    receive(source, bytes({0x07}));
    ASSERT_TRUE(client.waitReceived(3));
    const QList<Received> received = client.takeReceived();
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0].type, kMPEventNoteOn);
    // Channels count from zero: the low four bits of 0x93 give 3.
    EXPECT_EQ(received[0].channel, 3);
    // A channel event holds its data without the status byte, and the unused places of the four
    // are zero.
    EXPECT_EQ(received[0].bytes, bytes({0x3C, 0x64, 0x00, 0x00}));
    EXPECT_EQ(received[1].type, kMPEventSysEx);
    EXPECT_EQ(received[1].bytes, bytes({0x7D, 0x01, 0x02, 0xF7}));
    EXPECT_EQ(received[2].type, kMPEventProgramChange);
    for (const Received& r : received)
        EXPECT_EQ(r.port, keyboard->number);

    // Disposing of the MIDI client takes its source along, so the next refresh finds a port gone
    // and tells the sink a second time.
    MIDIClientDispose(other);
    EXPECT_TRUE(kit.refreshPorts());
    EXPECT_EQ(client.notifications.size(), 2);
    EXPECT_FALSE(listed(kit, keyboard->id));
    // The client is declared after the kit and so is destroyed first. Both ties, the advised sink
    // and the connection, are cut before that, or the kit would be left with pointers to a dead
    // object.
    kit.hostObject()->connectionPoint().Unadvise(cookie);
    kit.disconnect(&client);
}

TEST(CHostKit, TheWatcherTellsOfPortsThatCome)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start());
    FakeClient client;
    ULONG cookie = 0;
    ASSERT_EQ(kit.hostObject()->connectionPoint().Advise(static_cast<IMPInitialise*>(&client), &cookie), S_OK);
    // This test does not call refreshPorts itself, so the notification waited for below can come
    // only from the watcher.
    kit.watchPorts(std::chrono::milliseconds(5));
    MIDIClientRef other = 0;
    MIDIEndpointRef synth = 0;
    ASSERT_EQ(MIDIClientCreate("kit test", &other), noErr);
    ASSERT_EQ(MIDIDestinationCreate(
                  other, "kit test synth", [](const MIDIPacketList*, void*, void*) {}, nullptr, &synth),
              noErr);
    ASSERT_TRUE(client.waitNotified(1));
    EXPECT_TRUE(listed(kit, CPortTable::identifierFor(true, QStringLiteral("kit test synth"))));
    // Watching stops before the port is disposed of and the sink unadvised, so that the removal is
    // not told to a client on its way out.
    kit.stopWatching();
    MIDIClientDispose(other);
    kit.hostObject()->connectionPoint().Unadvise(cookie);
}

TEST(CHostKit, AClientThatFailsToConnectGetsNoEvents)
{
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start());
    FakeClient client;
    client.connectResult = E_FAIL;
    // The kit hands the client's own failure code back to the caller and lets go of what it took
    // while trying, which brings the count back to the client's single reference.
    EXPECT_EQ(kit.connect(&client), E_FAIL);
    EXPECT_EQ(client.count, 1u) << "no filter is held";
}

TEST(CHostKit, TheFirstRunChoosesTheSimulatedDeviceOnceAndNeverOverwrites)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("editor.ini"));
    const QString in = CHostKit::deviceInputId().toString(), out = CHostKit::deviceOutputId().toString();
    // Gives the settings before the call, whether the call should report writing, and the complete
    // settings expected afterwards.
    struct Case {
        const char* what;
        QMap<QString, QString> before;
        bool writes;
        QMap<QString, QString> after;
    };
    const QString chosen = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // A chosen id in either direction blocks the whole default, so the other direction is not
    // filled in either. Names alone do not block it: with InPort set to Mine both ids are written,
    // Mine stays and just the missing OutPort is added.
    const Case cases[] = {
        {"empty", {}, true, {{"InGuid", in}, {"OutGuid", out}, {"InPort", kDeviceName}, {"OutPort", kDeviceName}}},
        {"names kept",
         {{"InPort", "Mine"}},
         true,
         {{"InGuid", in}, {"OutGuid", out}, {"InPort", "Mine"}, {"OutPort", kDeviceName}}},
        {"input chosen", {{"InGuid", chosen}}, false, {{"InGuid", chosen}}},
        {"output chosen", {{"OutGuid", chosen}}, false, {{"OutGuid", chosen}}},
    };
    for (const Case& c : cases) {
        // The settings of the case before were written to this file when their object was
        // destroyed, so the file goes first, or their keys would count as choices already made.
        QFile::remove(path);
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = c.before.cbegin(); it != c.before.cend(); ++it)
            settings.setValue(it.key(), it.value());
        EXPECT_EQ(CHostKit::applyFirstRunDefault(settings), c.writes) << c.what;
        // After a write the ids are present, and in the other cases they were chosen beforehand,
        // so a second call has nothing to do in any case.
        EXPECT_FALSE(CHostKit::applyFirstRunDefault(settings)) << c.what << ": only once";
        QMap<QString, QString> after;
        // Collecting every key makes the comparison fail on an additional key as well as on a
        // missing or changed one.
        for (const QString& key : settings.allKeys())
            after.insert(key, settings.value(key).toString());
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST(CHostKit, StartWritesTheDefaultIntoTheEditorSettingsOfAFirstRun)
{
    // Clearing the editor settings makes the next start a first run, whatever earlier tests left
    // there.
    NS_Utilities::editorSettings()->clear();
    {
        CHostKit kit(kBundle);
        ASSERT_TRUE(kit.start());
    }
    auto settings = NS_Utilities::editorSettings();
    EXPECT_EQ(settings->value(QStringLiteral("InGuid")).toString(), CHostKit::deviceInputId().toString());
    EXPECT_EQ(settings->value(QStringLiteral("OutGuid")).toString(), CHostKit::deviceOutputId().toString());

    const QString chosen = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    settings->setValue(QStringLiteral("OutGuid"), chosen);
    // The changed id is written out before the next kit starts, because the kit opens the settings
    // on its own.
    settings->sync();
    {
        CHostKit kit(kBundle);
        ASSERT_TRUE(kit.start());
    }
    EXPECT_EQ(NS_Utilities::editorSettings()->value(QStringLiteral("OutGuid")).toString(), chosen);
}
