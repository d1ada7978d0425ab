/*
 * Runs the Core MIDI transport end to end against virtual endpoints in the same process.
 * VirtualDevice records what reaches its destination, can echo it to its source, and can publish
 * packets of its own, so it plays the external device while transports from
 * MIDITransportInstance() send and receive. The fixture owns both sides and releases the
 * transports after each test. Sysex arrive here without a test calling startPusherThread().
 */
#include "transport/TMacMIDI.h"

#include "MIDIRecorder.h"
#include "MapPortAccessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A device on virtual endpoints: what is sent to its destination is recorded
// and, when looping, published again on its source, like a MIDI cable.
class VirtualDevice {
public:
    VirtualDevice()
    {
        MIDIClientCreate("Device", &m_client);
        MIDISourceCreate(m_client, "Device Out", &source);
        MIDIDestinationCreate(m_client, "Device In", &VirtualDevice::received, this, &destination);
    }
    // Disposing the client also removes its two endpoints, so later tests do not find them among
    // the system's ports.
    ~VirtualDevice() { MIDIClientDispose(m_client); }

    // 1-based port numbers as the transport counts them.
    int sourcePort() const { return indexOf(source, MIDIGetNumberOfSources(), MIDIGetSource); }
    int destinationPort() const { return indexOf(destination, MIDIGetNumberOfDestinations(), MIDIGetDestination); }

    void publish(const std::vector<QByteArray>& packets) const
    {
        // Packets are laid out in place, so the buffer needs the list's alignment, and its 1024
        // bytes limit what one call can publish.
        alignas(MIDIPacketList) Byte buffer[1024];
        auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
        MIDIPacket* packet = MIDIPacketListInit(list);
        for (const QByteArray& bytes : packets)
            packet = MIDIPacketListAdd(list,
                                       sizeof buffer,
                                       packet,
                                       0,
                                       ByteCount(bytes.size()),
                                       reinterpret_cast<const Byte*>(bytes.constData()));
        // MIDIPacketListAdd() returns null when a packet does not fit. A failed ASSERT leaves just
        // this function; the calling test goes on.
        ASSERT_NE(packet, nullptr);
        ASSERT_EQ(MIDIReceived(source, list), noErr);
    }

    MIDIEndpointRef source = 0;
    MIDIEndpointRef destination = 0;
    MIDIRecorder heard;
    bool looping = false;

private:
    static void received(const MIDIPacketList* list, void* refCon, void*)
    {
        auto* device = static_cast<VirtualDevice*>(refCon);
        const MIDIPacket* packet = &list->packet[0];
        // Packets are recorded as they come, with no joining, so heard shows the packet boundaries
        // the sender chose.
        for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet))
            device->heard.read(packet->length, packet->data, true, false);
        // The echo follows the recording, so a test that has received the echo can rely on heard
        // already holding that message.
        if (device->looping)
            MIDIReceived(device->source, list);
    }

    static int indexOf(MIDIEndpointRef endpoint, ItemCount count, MIDIEndpointRef (*get)(ItemCount))
    {
        for (ItemCount i = 0; i < count; ++i) {
            if (get(i) == endpoint)
                return int(i) + 1;
        }
        // 0 stands for not found, as valid port numbers start at 1.
        return 0;
    }

    MIDIClientRef m_client = 0;
};

QString nameOf(MIDIObjectRef object)
{
    char* text = nullptr;
    // The string comes back allocated for the caller. If the lookup fails and text stays null, the
    // name is empty and std::free does nothing.
    MIDIObjectGetStringProperty(object, kMIDIPropertyName, &text);
    const QString name = QString::fromUtf8(text);
    std::free(text);
    return name;
}

class CoreMIDITransport : public testing::Test {
protected:
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the virtual device still exists
        // while the transports are released.
        for (TMIDITransport* transport : transports)
            transport->Release();
    }
    TMIDITransport* make(IMIDIPortAccessor* accessor = nullptr)
    {
        transports.push_back(MIDITransportInstance(accessor));
        return transports.back();
    }

    VirtualDevice device;
    std::vector<TMIDITransport*> transports;
};

TEST_F(CoreMIDITransport, OneClientSendsAnotherReceivesTheSameBytes)
{
    device.looping = true;
    TMIDITransport* sender = make();
    TMIDITransport* receiver = make();
    MIDIRecorder recorder;
    receiver->registerMIDIobserver(&recorder);
    ASSERT_EQ(receiver->openInput(device.sourcePort()), int(device.source));
    ASSERT_NE(sender->openOutput(device.destinationPort()), 0);

    // 604 bytes in all: 3 at the head, 600 of data and F7. The device is expected to hear the dump
    // as one entry, so it must leave in a single packet.
    QByteArray dump = bytesOf({0xF0, 0x43, 0x00});
    for (int i = 0; i < 600; ++i)
        dump.append(char(i & 0x7F));
    dump.append(char(0xF7));
    const QByteArray note = bytesOf({0x90, 0x3C, 0x64});
    EXPECT_TRUE(sender->outputData(int(note.size()), note.constData()));
    EXPECT_TRUE(sender->outputData(int(dump.size()), dump.constData()));

    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.bytes(), (std::vector<QByteArray>{note, dump}));
    EXPECT_EQ(device.heard.bytes(), (std::vector<QByteArray>{note, dump}));
}

TEST_F(CoreMIDITransport, SysexSpreadOverPacketsArrivesWholeAndEmptyPacketsAreSkipped)
{
    TMIDITransport* transport = make();
    MIDIRecorder recorder;
    transport->registerMIDIobserver(&recorder);
    transport->openInput(device.sourcePort());

    // The middle packet is empty and must produce no message, which leaves two channel messages.
    device.publish({bytesOf({0x90, 0x3C, 0x64}), QByteArray(), bytesOf({0x80, 0x3C, 0x00})});
    // Three packets of 3, 2 and 3 bytes form one sysex of 8.
    device.publish({bytesOf({0xF0, 0x43, 0x10}), bytesOf({0x4C, 0x00}), bytesOf({0x00, 0x7E, 0xF7})});

    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_EQ(recorder.bytes(),
              (std::vector<QByteArray>{bytesOf({0x90, 0x3C, 0x64}),
                                       bytesOf({0x80, 0x3C, 0x00}),
                                       bytesOf({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0xF7})}));
}

TEST_F(CoreMIDITransport, OutputPortsAreNumberedAcrossTransports)
{
    const QString first = nameOf(MIDIObjectRef(make()->openOutput(1)));
    const QString second = nameOf(MIDIObjectRef(make()->openOutput(1)));
    ASSERT_TRUE(first.startsWith(QStringLiteral("Radevovaz Mirelka #")));
    // The running number is shared by the transports of the process, so earlier tests may have
    // raised it. The test relies on the step of one between two ports, not on the first value.
    const int number = first.section(QLatin1Char('#'), 1).toInt();
    EXPECT_GE(number, 1);
    EXPECT_EQ(second, QStringLiteral("Radevovaz Mirelka #%1").arg(number + 1));
}

TEST_F(CoreMIDITransport, SendingRules)
{
    TMIDITransport* transport = make();
    const QByteArray note = bytesOf({0x90, 0x3C, 0x64});
    // Sending nothing succeeds even with no port open, while real data needs a bound output.
    EXPECT_TRUE(transport->outputData(0, note.constData()));
    EXPECT_FALSE(transport->outputData(int(note.size()), note.constData()));

    // A port number past the last destination leaves the output unbound,
    // so a later open binds it; once bound, rebinding needs a close first.
    const int nowhere = int(MIDIGetNumberOfDestinations()) + 1;
    // A non-zero port comes back although no destination is bound, so the return value alone does
    // not show that sending will work.
    ASSERT_NE(transport->openOutput(nowhere), 0);
    EXPECT_FALSE(transport->outputData(int(note.size()), note.constData()));
    transport->openOutput(device.destinationPort());
    transport->openOutput(nowhere);
    EXPECT_TRUE(transport->outputData(int(note.size()), note.constData()));
    ASSERT_TRUE(device.heard.waitFor(1));
    EXPECT_EQ(transport->closeOutput(), noErr);
    EXPECT_FALSE(transport->outputData(int(note.size()), note.constData()));
    ASSERT_NE(transport->openOutput(device.destinationPort()), 0);

    // What does not fit in one packet of the 4096-byte list is refused, not cut.
    QByteArray huge(5000, 0x11);
    huge[0] = char(0xF0);
    huge[huge.size() - 1] = char(0xF7);
    EXPECT_FALSE(transport->outputData(int(huge.size()), huge.constData()));
    EXPECT_TRUE(transport->outputData(int(note.size()), note.constData()));
    ASSERT_TRUE(device.heard.waitFor(2));
    // waitFor() is content with two or more messages; the pause gives a stray part of the refused
    // message time to show up before the exact comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(device.heard.bytes(), (std::vector<QByteArray>{note, note}));
}

TEST_F(CoreMIDITransport, InputWithoutSourceReceivesNothingAndStaysBound)
{
    TMIDITransport* transport = make();
    MIDIRecorder recorder;
    transport->registerMIDIobserver(&recorder);
    EXPECT_EQ(transport->openInput(int(MIDIGetNumberOfSources()) + 1), 0);
    // Unlike an output, an input opened on a missing source counts as bound: a later open has no
    // effect until closeInput().
    EXPECT_EQ(transport->openInput(device.sourcePort()), 0);
    device.publish({bytesOf({0xF0, 0x01, 0xF7}), bytesOf({0x90, 0x3C, 0x64})});
    EXPECT_FALSE(recorder.waitFor(1, std::chrono::milliseconds(100)));

    EXPECT_EQ(transport->closeInput(), noErr);
    EXPECT_EQ(transport->closeInput(), 0);
    EXPECT_EQ(transport->openInput(device.sourcePort()), int(device.source));
    device.publish({bytesOf({0xF0, 0x01, 0xF7})});
    EXPECT_TRUE(recorder.waitFor(1));
}

TEST_F(CoreMIDITransport, PortsAndDescriptorsComeFromTheAccessor)
{
    MapPortAccessor accessor;
    const QUuid keys = QUuid::createUuid(), synth = QUuid::createUuid();
    accessor.inputs = {{keys, QStringLiteral("2;Keys")}, {QUuid::createUuid(), QStringLiteral("1;Pads")}};
    accessor.outputs = {{synth, QStringLiteral("1;Synth")}};
    const TMIDITransport* transport = make(&accessor);
    EXPECT_EQ(transport->numberOfInputs(), 2);
    EXPECT_EQ(transport->numberOfOutputs(), 1);
    // The port number in the entry text selects the identity; the map itself is ordered by id,
    // which is random here.
    EXPECT_EQ(transport->getInpPortDescriptor(2), keys);
    EXPECT_EQ(transport->getOutPortDescriptor(1), synth);
    EXPECT_TRUE(transport->getOutPortDescriptor(2).isNull());
    EXPECT_EQ(make()->numberOfInputs(), 0);
    EXPECT_TRUE(make()->getInpPortDescriptor(1).isNull());
}

} // namespace
