// Messages to host events and back, by the channel-message table.
#include "host/kit/CMPEventCodec.h"

#include "tests/host/kit/KitFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using kittest::bytes;

// The status byte is not among the values given, as type and channel stand for it.
tagMPEVENT channelEvent(uint32_t type, int channel, std::initializer_list<int> data)
{
    tagMPEVENT event;
    event.type = type;
    event.channel = channel;
    int i = 0;
    for (int v : data)
        event.data.bytes[i++] = static_cast<unsigned char>(v);
    return event;
}

} // namespace

TEST(CMPEventCodec, ChannelEventsBecomeTheirMessagesAndBack)
{
    struct Case {
        uint32_t type;
        int channel;
        std::initializer_list<int> data;
        QByteArray message;
    };
    // The channel goes into the low four bits of the status, so a note on for channel 1 starts
    // with 0x91. The data bytes pass through unchanged and in order, one for program change and
    // channel pressure and two for the others.
    const Case cases[] = {
        {kMPEventNoteOff, 0, {0x3C, 0x00}, bytes({0x80, 0x3C, 0x00})},
        {kMPEventNoteOn, 1, {0x3C, 0x64}, bytes({0x91, 0x3C, 0x64})},
        {kMPEventKeyPressure, 2, {0x3C, 0x10}, bytes({0xA2, 0x3C, 0x10})},
        {kMPEventControlChange, 15, {0x07, 0x7F}, bytes({0xBF, 0x07, 0x7F})},
        {kMPEventProgramChange, 5, {0x07}, bytes({0xC5, 0x07})},
        {kMPEventChannelPressure, 3, {0x40}, bytes({0xD3, 0x40})},
        {kMPEventPitchBend, 9, {0x00, 0x40}, bytes({0xE9, 0x00, 0x40})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toHex(' ').toStdString());
        EXPECT_EQ(CMPEventCodec::messageOf(channelEvent(c.type, c.channel, c.data)), c.message);

        tagMPEVENT received;
        // The bytes of a message do not name a port, so the caller supplies it and the codec just
        // copies it into the event.
        ASSERT_TRUE(CMPEventCodec::eventOf(c.message, 7, received));
        EXPECT_EQ(received.type, c.type);
        EXPECT_EQ(received.channel, c.channel);
        EXPECT_EQ(received.port, 7);
        EXPECT_EQ(received.length, 0);
        // Places without data must be zero: C5 07 gives 07 00 00 00.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(received.data.bytes), 4),
                  c.message.mid(1).leftJustified(4, '\0'));
    }
}

TEST(CMPEventCodec, OnlyTheLowFourBitsOfTheChannelAreUsed)
{
    // Of 0x13 just the low four bits, 3, reach the status byte, so a channel above 15 cannot turn
    // the message into another type.
    EXPECT_EQ(CMPEventCodec::messageOf(channelEvent(kMPEventProgramChange, 0x13, {0x01})), bytes({0xC3, 0x01}));
}

TEST(CMPEventCodec, SysExEventsCarryTheBytesAfterTheF0)
{
    unsigned char data[] = {0x7D, 0x01, 0xF7};
    tagMPEVENT sent;
    sent.type = kMPEventSysEx;
    // The length counts the F7 but not the F0, so a message of four bytes has an event length of
    // 3.
    sent.length = 3;
    sent.data.pointer = data;
    EXPECT_EQ(CMPEventCodec::messageOf(sent), bytes({0xF0, 0x7D, 0x01, 0xF7}));

    tagMPEVENT received;
    ASSERT_TRUE(CMPEventCodec::eventOf(bytes({0xF0, 0x7D, 0x01, 0xF7}), 2, received));
    EXPECT_EQ(received.type, kMPEventSysEx);
    EXPECT_EQ(received.port, 2);
    // This has to hold before the next line reads three bytes through the pointer.
    ASSERT_EQ(received.length, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(received.data.pointer), 3), bytes({0x7D, 0x01, 0xF7}));
    // eventOf allocates the buffer of a received system exclusive with malloc, and whoever
    // receives the event has to free it.
    std::free(received.data.pointer);
}

TEST(CMPEventCodec, EventsTheHostCannotSendAreRefusedWithAReason)
{
    unsigned char open[] = {0x7D, 0x01};
    unsigned char statusInside[] = {0x7D, 0x90, 0xF7};
    // The data alone fills kMaxSysExSize, so the F0 takes the message one byte over. It ends in F7
    // and has no status byte inside, which leaves its size as the reason for refusal.
    std::vector<unsigned char> huge(CMPEventCodec::kMaxSysExSize, 0x01);
    huge.back() = 0xF7;
    const auto sysEx = [](unsigned char* data, int length) {
        tagMPEVENT e;
        e.type = kMPEventSysEx;
        e.length = length;
        e.data.pointer = data;
        return e;
    };
    // A type must be one known bit: none, two together or an unknown one are refused. The last
    // event has a valid type, but its second data byte, 0x80, has the high bit set and would read
    // as a status.
    const tagMPEVENT refused[] = {
        sysEx(nullptr, 3),
        sysEx(open, 0),
        sysEx(open, -1),
        sysEx(open, 2),         // no F7
        sysEx(statusInside, 3), // a status byte among the data
        sysEx(huge.data(), int(huge.size())),
        channelEvent(0, 0, {}),
        channelEvent(kMPEventNoteOn | kMPEventNoteOff, 0, {0x3C, 0x40}),
        channelEvent(0x1000, 0, {0x01}),
        channelEvent(kMPEventNoteOn, 0, {0x3C, 0x80}),
    };
    for (const tagMPEVENT& event : refused) {
        QString why;
        EXPECT_TRUE(CMPEventCodec::messageOf(event, &why).isEmpty()) << event.type << " " << event.length;
        // The empty message says that nothing can be sent; the caller learns the cause from the
        // text.
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(CMPEventCodec, MessagesTheHostDoesNotDeliverGiveNoEvent)
{
    // A channel message must have exactly the length its status calls for, three bytes for 0x90,
    // and a system exclusive must end in F7. Real-time and system common messages give no event
    // even when whole.
    const QByteArray ignored[] = {
        {},
        bytes({0xF8}),
        bytes({0xF2, 0x00, 0x00}),
        bytes({0x90, 0x3C}),             // short
        bytes({0x90, 0x3C, 0x40, 0x00}), // long
        bytes({0x90, 0x3C, 0x80}),
        bytes({0xF0, 0x7D}), // unfinished
        bytes({0x3C, 0x40}),
    };
    for (const QByteArray& message : ignored) {
        tagMPEVENT event;
        EXPECT_FALSE(CMPEventCodec::eventOf(message, 1, event)) << message.toHex(' ').toStdString();
    }
}
