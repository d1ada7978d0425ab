// The device on its virtual endpoints, talked to as the editor's port does:
// a request sent to "TALVO-VORN (simulated)" comes back as whole replies.
#include "host/device/CDevicePort.h"

#include "host/device/CSimulatedDevice.h"
#include "tests/host/device/DeviceFixtures.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

using namespace devicetest;

namespace {

// Looks through the system's sources or destinations for the device's port name and returns the
// first match, or 0 when there is none. The tests also use that 0 to see that a closed port has
// taken its endpoints away.
MIDIEndpointRef named(bool source)
{
    const ItemCount n = source ? MIDIGetNumberOfSources() : MIDIGetNumberOfDestinations();
    for (ItemCount i = 0; i < n; ++i) {
        const MIDIEndpointRef e = source ? MIDIGetSource(i) : MIDIGetDestination(i);
        char* name = nullptr;
        const bool found = MIDIObjectGetStringProperty(e, kMIDIPropertyName, &name) == noErr
                           && QByteArray(name) == CDevicePort::kPortName;
        // The name is freed on each pass, before a possible return. When the property could not be
        // read, the pointer is still null and free() does nothing.
        std::free(name);
        if (found)
            return e;
    }
    return 0;
}

// The other end of the connection: it sends messages to the device's destination and joins
// whatever comes back into one run of bytes, ignoring how the packets were cut.
struct Editor {
    static void onPackets(const MIDIPacketList* list, void* refCon, void*)
    {
        // This is the Editor passed to MIDIInputPortCreate. The callback may run on another thread
        // than the test, so the bytes are added under the lock.
        auto* self = static_cast<Editor*>(refCon);
        std::lock_guard<std::mutex> lock(self->mutex);
        const MIDIPacket* p = &list->packet[0];
        // Packets vary in length, so the next one is reached through MIDIPacketNext and not by an
        // array index.
        for (uint32_t i = 0; i < list->numPackets; ++i, p = MIDIPacketNext(p))
            self->bytes.append(reinterpret_cast<const char*>(p->data), p->length);
        self->wake.notify_all();
    }
    // Sends a message in two pieces, as a port may deliver it.
    void send(MIDIPortRef out, MIDIEndpointRef to, const QByteArray& m)
    {
        // The list's header and both packets have to fit in these 512 bytes, which is ample for
        // the short requests sent here.
        Byte buffer[512];
        auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
        MIDIPacket* p = MIDIPacketListInit(list);
        // Rounds down, and the second piece takes the rest: 8 bytes go as 4 and 4, 9 would go as 4
        // and 5.
        const int half = int(m.size()) / 2;
        p = MIDIPacketListAdd(list, sizeof buffer, p, 0, ByteCount(half), reinterpret_cast<const Byte*>(m.constData()));
        MIDIPacketListAdd(
            list, sizeof buffer, p, 0, ByteCount(m.size() - half), reinterpret_cast<const Byte*>(m.constData()) + half);
        MIDISend(out, to, list);
    }
    // Channel messages travel whole in one packet.
    void sendWhole(MIDIPortRef out, MIDIEndpointRef to, const QByteArray& m)
    {
        Byte buffer[512];
        auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
        MIDIPacketListAdd(list,
                          sizeof buffer,
                          MIDIPacketListInit(list),
                          0,
                          ByteCount(m.size()),
                          reinterpret_cast<const Byte*>(m.constData()));
        MIDISend(out, to, list);
    }
    // Guards bytes; wake is signalled after each packet list has been added.
    std::mutex mutex;
    std::condition_variable wake;
    QByteArray bytes;
};

} // namespace

TEST(CDevicePort, AnswersThroughItsVirtualEndpoints)
{
    CSimulatedDevice device(shippedMap());
    CDevicePort port(device);
    ASSERT_TRUE(port.open());
    const MIDIEndpointRef source = named(true), destination = named(false);
    ASSERT_TRUE(source && destination);

    Editor editor;
    MIDIClientRef client = 0;
    MIDIPortRef in = 0, out = 0;
    ASSERT_EQ(MIDIClientCreate("editor", &client), noErr);
    ASSERT_EQ(MIDIInputPortCreate(client, "in", &Editor::onPackets, &editor, &in), noErr);
    ASSERT_EQ(MIDIOutputPortCreate(client, "out", &out), noErr);
    // Connected before the request goes out, since a reply sent earlier would not reach the
    // editor.
    ASSERT_EQ(MIDIPortConnectSource(in, source, nullptr), noErr);

    // The insertion slots as one dump.
    editor.send(out, destination, CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, address(0x36, 0x00, 0x4D)));
    // Built from the device's own copy of the multi, so the test checks framing and transport
    // without fixing the slots' contents.
    const QByteArray expected = CDeviceFrame::bulkDump(0,
                                                       address(0x36, 0x00, 0x4D),
                                                       CDeviceMemory::blockOf(*shippedMap().kind(kMultiTemplate),
                                                                              device.multi(),
                                                                              QStringLiteral("kSystemInsertionSlots")));
    {
        std::unique_lock<std::mutex> lock(editor.mutex);
        // The condition is tested under the lock before any waiting, so a reply that has already
        // arrived is not missed. It counts bytes alone; the comparison after it then fails on
        // wrong or surplus ones.
        ASSERT_TRUE(editor.wake.wait_for(
            lock, std::chrono::seconds(30), [&] { return editor.bytes.size() >= expected.size(); }));
        EXPECT_EQ(editor.bytes, expected);
    }
    EXPECT_TRUE(device.rejectLog().isEmpty());
    // Disposing of the client ends the callbacks into editor, which is a local of this test.
    MIDIClientDispose(client);
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(named(true), 0u) << "the endpoints are gone";
}

// Five bytes go in and two messages of three come out: the second, 3C 00, has no status byte of
// its own and is logged with the 93 of the first.
TEST(CDevicePort, LogsTheNotesItReceives)
{
    CSimulatedDevice device(shippedMap());
    CDevicePort port(device);
    ASSERT_TRUE(port.open());
    const MIDIEndpointRef destination = named(false);
    ASSERT_TRUE(destination);
    Editor editor;
    MIDIClientRef client = 0;
    MIDIPortRef out = 0;
    ASSERT_EQ(MIDIClientCreate("editor", &client), noErr);
    ASSERT_EQ(MIDIOutputPortCreate(client, "out", &out), noErr);

    // Note on, then note off in running status with velocity 0.
    editor.sendWhole(out, destination, bytes({0x93, 0x3C, 0x64, 0x3C, 0x00}));
    // Delivery takes its own time, and a device that has received nothing yet could already count
    // as idle, so the arrival of both messages is awaited first.
    ASSERT_TRUE(device.waitReceived(2));
    ASSERT_TRUE(device.waitIdle());
    const QList<DeviceLogEntry> log = device.messageLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].bytes, bytes({0x93, 0x3C, 0x64}));
    EXPECT_EQ(log[1].bytes, bytes({0x93, 0x3C, 0x00}));
    // Ignoring is not rejecting: notes are logged with their verdict, but the reject log stays
    // empty.
    for (const DeviceLogEntry& entry : log)
        EXPECT_EQ(entry.verdict.kind, DeviceVerdict::Ignored);
    EXPECT_TRUE(device.rejectLog().isEmpty());
    MIDIClientDispose(client);
    port.close();
}
