/*
 * Exercises the CoreMIDI functions, first building packet lists in plain memory, then routing them
 * between virtual endpoints and finally through the ALSA sequencer. Incoming lists pass through
 * record, which hands their packets to the MIDIRecorder given as reference pointer, and tests wait
 * on that recorder before comparing what arrived. The virtual tests share a Device client that
 * owns a source and an Editor client that owns the ports. Disposing a client also ends its
 * endpoints, which later calls must report as unknown.
 */
#include "platform/coremidi/CoreMIDI.h"
#include "tests/transport/MIDIRecorder.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void record(const MIDIPacketList* list, void* refCon, void* connRefCon)
{
    // Packets vary in length, so the next one is reached through MIDIPacketNext, not by indexing.
    // The pointer given when a source was connected wins over the one given when the port or
    // destination was created; one of the two must be set.
    const MIDIPacket* packet = &list->packet[0];
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet))
        static_cast<MIDIRecorder*>(connRefCon ? connRefCon : refCon)->read(packet->length, packet->data, true, false);
}

// One packet list in a buffer of its own.
struct Packets {
    // The bytes go in as one packet and must fit in the 512-byte buffer together with the list and
    // packet headers.
    explicit Packets(const QByteArray& bytes)
    {
        MIDIPacketListAdd(list(),
                          sizeof buffer,
                          MIDIPacketListInit(list()),
                          0,
                          ByteCount(bytes.size()),
                          reinterpret_cast<const Byte*>(bytes.constData()));
    }
    MIDIPacketList* list() { return reinterpret_cast<MIDIPacketList*>(buffer); }
    alignas(MIDIPacketList) Byte buffer[512];
};

std::string nameOf(MIDIObjectRef object)
{
    char* text = nullptr;
    if (MIDIObjectGetStringProperty(object, kMIDIPropertyName, &text) != noErr)
        return "<none>";
    const std::string name = text;
    // The text belongs to the caller, so it is copied and then freed here.
    std::free(text);
    return name;
}

TEST(CoreMIDI, PacketListFillsUntilItsSizeAndKeepsPacketsAligned)
{
    alignas(MIDIPacketList) Byte buffer[64];
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
    const Byte bytes[] = {0x90, 0x3C, 0x64, 0xF0, 0x01, 0xF7};
    MIDIPacket* packet = MIDIPacketListInit(list);
    std::vector<MIDIPacket*> added;
    // Packets land at 4, 20 and 36; a fourth at 52 needs 13 bytes and would end at 65, past the 64
    // available, so the add returns null and ends the loop. Equal time stamps do not merge
    // packets.
    while ((packet = MIDIPacketListAdd(list, sizeof buffer, packet, 7, 3, bytes)))
        added.push_back(packet);

    // 4 bytes of count, then 12-byte packets of 10 header and 3 data bytes, aligned to 4 bytes: 16 each.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(list->numPackets, 3u);
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<Byte*>(added[i]) - buffer, ptrdiff_t(4 + 16 * i));
        // Copied first because EXPECT_EQ binds its arguments by reference, and at offsets 4, 20
        // and 36 the 8-byte stamp is not aligned to 8.
        const MIDITimeStamp stamp = added[i]->timeStamp;
        EXPECT_EQ(stamp, 7u);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(added[i]->data), added[i]->length),
                  bytesOf({0x90, 0x3C, 0x64}));
    }
    // 65536 fits neither the 16-bit length nor the stated 1000 bytes. The refusal has to come
    // before any copying, since bytes holds just six.
    EXPECT_EQ(MIDIPacketListAdd(list, 1000, added.back(), 0, 0x10000, bytes), nullptr);
}

class VirtualEndpoints : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MIDIClientCreate("Device", &device), noErr);
        ASSERT_EQ(MIDIClientCreate("Editor", &editor), noErr);
        ASSERT_EQ(MIDISourceCreate(device, "Device Out", &source), noErr);
    }
    void TearDown() override
    {
        MIDIClientDispose(editor);
        MIDIClientDispose(device);
    }

    MIDIClientRef device = 0, editor = 0;
    MIDIEndpointRef source = 0;
};

TEST_F(VirtualEndpoints, SourceReachesEveryConnectedPortUntilItIsDisposed)
{
    MIDIRecorder first, second, idle;
    MIDIPortRef a = 0, b = 0, c = 0;
    ASSERT_EQ(MIDIInputPortCreate(editor, "A", record, &idle, &a), noErr);
    ASSERT_EQ(MIDIInputPortCreate(editor, "B", record, &idle, &b), noErr);
    ASSERT_EQ(MIDIInputPortCreate(editor, "C", record, &idle, &c), noErr);
    // The connection's pointer takes precedence over idle, so idle stays empty unless the
    // unconnected port is served or that pointer is ignored.
    ASSERT_EQ(MIDIPortConnectSource(a, source, &first), noErr);
    ASSERT_EQ(MIDIPortConnectSource(b, source, &second), noErr);

    Packets note(bytesOf({0x90, 0x3C, 0x64}));
    ASSERT_EQ(MIDIReceived(source, note.list()), noErr);
    ASSERT_TRUE(first.waitFor(1));
    ASSERT_TRUE(second.waitFor(1));
    EXPECT_EQ(first.bytes(), std::vector<QByteArray>{bytesOf({0x90, 0x3C, 0x64})});

    // Once disposed, a port hears nothing more.
    EXPECT_EQ(MIDIPortDispose(a), noErr);
    Packets off(bytesOf({0x80, 0x3C, 0x00}));
    ASSERT_EQ(MIDIReceived(source, off.list()), noErr);
    // Once the second recorder has its message the list has gone out, and the first can be checked
    // for silence.
    ASSERT_TRUE(second.waitFor(2));
    EXPECT_EQ(first.bytes().size(), 1u);
    EXPECT_TRUE(idle.bytes().empty());
    EXPECT_EQ(MIDIPortDispose(a), kMIDIInvalidPort);
}

TEST_F(VirtualEndpoints, DestinationHearsWhatIsSentAndClientTakesItsObjectsAlong)
{
    MIDIRecorder heard;
    MIDIEndpointRef destination = 0;
    MIDIPortRef output = 0;
    ASSERT_EQ(MIDIDestinationCreate(device, "Device In", record, &heard, &destination), noErr);
    ASSERT_EQ(MIDIOutputPortCreate(editor, "Out", &output), noErr);
    Packets note(bytesOf({0x90, 0x3C, 0x64}));
    EXPECT_EQ(MIDISend(output, destination, note.list()), noErr);
    // A source is no valid target for sending, even while it exists.
    EXPECT_EQ(MIDISend(output, source, note.list()), kMIDIUnknownEndpoint);
    ASSERT_TRUE(heard.waitFor(1));
    EXPECT_EQ(heard.bytes(), std::vector<QByteArray>{bytesOf({0x90, 0x3C, 0x64})});

    ASSERT_EQ(MIDIClientDispose(device), noErr);
    // The output port belongs to the editor and stays valid, so the error is about the endpoint
    // that went with its client.
    EXPECT_EQ(MIDISend(output, destination, note.list()), kMIDIUnknownEndpoint);
    EXPECT_EQ(MIDIReceived(source, note.list()), kMIDIUnknownEndpoint);
    EXPECT_EQ(MIDIOutputPortCreate(device, "Late", &output), kMIDIInvalidClient);
    // TearDown disposes device, so it is given a live client again.
    ASSERT_EQ(MIDIClientCreate("Device", &device), noErr);
}

TEST_F(VirtualEndpoints, EndpointsAreListedFirstWithNamesAndUniqueIds)
{
    EXPECT_EQ(MIDIGetSource(0), source);
    EXPECT_EQ(nameOf(source), "Device Out");
    // Valid indexes end one below the count; at the count itself the answer is 0.
    EXPECT_EQ(MIDIGetSource(MIDIGetNumberOfSources()), 0u);

    MIDIEndpointRef twin = 0;
    ASSERT_EQ(MIDISourceCreate(device, "Device Out", &twin), noErr);
    MIDIUniqueID first = 0, second = 0;
    ASSERT_EQ(MIDIObjectGetIntegerProperty(source, kMIDIPropertyUniqueID, &first), noErr);
    ASSERT_EQ(MIDIObjectGetIntegerProperty(twin, kMIDIPropertyUniqueID, &second), noErr);
    EXPECT_NE(first, second);

    // The same name gets the same number again in a later run.
    ASSERT_EQ(MIDIEndpointDispose(twin), noErr);
    ASSERT_EQ(MIDIEndpointDispose(source), noErr);
    ASSERT_EQ(MIDISourceCreate(device, "Device Out", &source), noErr);
    MIDIUniqueID again = 0;
    ASSERT_EQ(MIDIObjectGetIntegerProperty(source, kMIDIPropertyUniqueID, &again), noErr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(MIDIObjectGetIntegerProperty(editor, kMIDIPropertyUniqueID, &again), kMIDIUnknownProperty);
}

// A second sequencer client of this process stands in for a synthesizer.
TEST(AlsaSequencer, PortsOfOtherClientsAreEndpoints)
{
    if (access("/dev/snd/seq", F_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer on this machine";
    snd_seq_t* synth = nullptr;
    ASSERT_GE(snd_seq_open(&synth, "default", SND_SEQ_OPEN_DUPLEX, 0), 0);
    snd_seq_set_client_name(synth, "Test Synth");
    // The read capabilities let others subscribe, which makes the port a source; the write
    // capabilities make it a destination as well.
    const int port = snd_seq_create_simple_port(synth,
                                                "Test Synth Port",
                                                SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                                    | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                                SND_SEQ_PORT_TYPE_MIDI_GENERIC);
    ASSERT_GE(port, 0);

    // Other sequencer clients may be present, so the port is searched by name, not taken from a
    // fixed index. 0 means not found.
    auto find = [](ItemCount count, MIDIEndpointRef (*get)(ItemCount)) {
        for (ItemCount i = 0; i < count; ++i) {
            if (nameOf(get(i)) == "Test Synth Port")
                return get(i);
        }
        return MIDIEndpointRef(0);
    };
    const MIDIEndpointRef source = find(MIDIGetNumberOfSources(), MIDIGetSource);
    const MIDIEndpointRef destination = find(MIDIGetNumberOfDestinations(), MIDIGetDestination);
    ASSERT_NE(source, 0u);
    ASSERT_NE(destination, 0u);

    MIDIClientRef client = 0;
    MIDIPortRef input = 0, output = 0;
    MIDIRecorder recorder;
    ASSERT_EQ(MIDIClientCreate("Editor", &client), noErr);
    // With no pointer on the port, record depends on the recorder passed at connection.
    ASSERT_EQ(MIDIInputPortCreate(client, "In", record, nullptr, &input), noErr);
    ASSERT_EQ(MIDIOutputPortCreate(client, "Out", &output), noErr);
    ASSERT_EQ(MIDIPortConnectSource(input, source, &recorder), noErr);

    // Sent to the synth, read back there.
    Packets dump(bytesOf({0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));
    ASSERT_EQ(MIDISend(output, destination, dump.list()), noErr);
    snd_seq_event_t* event = nullptr;
    // The sequencer was opened in blocking mode, so this waits until the dump arrives.
    ASSERT_GE(snd_seq_event_input(synth, &event), 0);
    ASSERT_EQ(event->type, SND_SEQ_EVENT_SYSEX);
    EXPECT_EQ(QByteArray(static_cast<const char*>(event->data.ext.ptr), int(event->data.ext.len)),
              bytesOf({0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));

    // Played by the synth, heard on the connected input port.
    snd_seq_event_t note;
    snd_seq_ev_clear(&note);
    snd_seq_ev_set_source(&note, port);
    // The note goes to the port's subscribers and bypasses any queue; note 60 at velocity 100 on
    // channel 0 arrives as 90 3C 64.
    snd_seq_ev_set_subs(&note);
    snd_seq_ev_set_direct(&note);
    snd_seq_ev_set_noteon(&note, 0, 60, 100);
    ASSERT_GE(snd_seq_event_output_direct(synth, &note), 0);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.bytes(), std::vector<QByteArray>{bytesOf({0x90, 0x3C, 0x64})});

    MIDIClientDispose(client);
    snd_seq_close(synth);
}

} // namespace
