// A source's byte stream cut into whole messages.
#include "host/kit/CMIDIParser.h"

#include "host/kit/CMPEventCodec.h"
#include "tests/host/kit/KitFakes.h"

#include <QList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

using kittest::bytes;

// Feeds each piece in turn, as packets arrive.
QList<QByteArray> parse(const QList<QByteArray>& pieces, int maxSysEx = 64)
{
    // One parser takes all the pieces, so an open system exclusive and the running status carry
    // over from one packet to the next.
    CMIDIParser parser(maxSysEx);
    QList<QByteArray> messages;
    for (const QByteArray& piece : pieces)
        parser.feed(reinterpret_cast<const unsigned char*>(piece.constData()),
                    int(piece.size()),
                    [&](const QByteArray& m) { messages.append(m); });
    return messages;
}

} // namespace

TEST(CMIDIParser, CutsStreamsIntoWholeMessages)
{
    struct Case {
        const char* what;
        QList<QByteArray> pieces;
        QList<QByteArray> messages;
    };
    const QByteArray sysEx = bytes({0xF0, 0x7D, 0x10, 0x4B, 0x40, 0x00, 0x01, 0x5A, 0xF7});
    // In the running status case the pair 3E 00 borrows the 90 before it, and so does 40 10 in the
    // next packet. Real-time bytes such as F8 and FE are dropped without disturbing the message
    // around them. F2 with its data is dropped too, but it ends the running status, so the 3C 64
    // after it belongs to nothing.
    const Case cases[] = {
        {"one note on", {bytes({0x90, 0x3C, 0x64})}, {bytes({0x90, 0x3C, 0x64})}},
        {"running status",
         {bytes({0x90, 0x3C, 0x64, 0x3E, 0x00}), bytes({0x40, 0x10})},
         {bytes({0x90, 0x3C, 0x64}), bytes({0x90, 0x3E, 0x00}), bytes({0x90, 0x40, 0x10})}},
        {"two-byte messages", {bytes({0xC5, 0x07, 0x08})}, {bytes({0xC5, 0x07}), bytes({0xC5, 0x08})}},
        {"system exclusive in pieces", {sysEx.left(3), sysEx.mid(3, 4), sysEx.mid(7)}, {sysEx}},
        {"real time inside messages",
         {bytes({0xF0, 0x7D, 0xF8, 0xF7, 0x90, 0xFE, 0x3C, 0x64})},
         {bytes({0xF0, 0x7D, 0xF7}), bytes({0x90, 0x3C, 0x64})}},
        {"a status byte cuts an open system exclusive",
         {bytes({0xF0, 0x7D, 0x01, 0x90, 0x3C, 0x64, 0xF7})},
         {bytes({0x90, 0x3C, 0x64})}},
        {"a new F0 restarts", {bytes({0xF0, 0x01, 0xF0, 0x02, 0xF7})}, {bytes({0xF0, 0x02, 0xF7})}},
        {"system common ends running status",
         {bytes({0x90, 0x3C, 0x64, 0xF2, 0x01, 0x02, 0x3C, 0x64})},
         {bytes({0x90, 0x3C, 0x64})}},
        {"stray data and a stray F7", {bytes({0x01, 0x02, 0xF7, 0xB0, 0x07, 0x7F})}, {bytes({0xB0, 0x07, 0x7F})}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.pieces), c.messages) << c.what;
}

TEST(CMIDIParser, DropsASystemExclusiveLongerThanItsLimitUpToItsEnd)
{
    // With a limit of 8 the first message is too long at ten bytes, F0 and F7 included, while the
    // second has exactly eight and passes. The rest of the long one must be skipped up to its F7,
    // or its tail would spoil what follows.
    QByteArray longOne(1, char(0xF0));
    longOne += QByteArray(8, 0x01) + bytes({0xF7});
    const QByteArray fits = bytes({0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF7});
    EXPECT_EQ(parse({longOne, fits}, 8), QList<QByteArray>{fits});
}

namespace {

// A random valid message; system exclusive up to 40 data bytes.
QByteArray randomMessage(std::mt19937& random)
{
    const auto byte = [&](int below) { return char(std::uniform_int_distribution<int>(0, below - 1)(random)); };
    QByteArray message;
    // One message in four is a system exclusive. It has at most 42 bytes with F0 and F7, which
    // stays below the default limit of 64 in parse, so none is dropped for its length.
    if (random() % 4 == 0) {
        message.append(char(0xF0));
        for (int n = int(random() % 41); n > 0; --n)
            message.append(byte(0x80));
        message.append(char(0xF7));
        return message;
    }
    // Gives a status from 0x80 to 0xEF, which is a channel message and leaves out the system
    // messages the parser would not hand on.
    message.append(char(0x80 + byte(0x70)));
    while (message.size() < CMPEventCodec::channelMessageLength(uchar(message[0])))
        message.append(byte(0x80));
    return message;
}

// The bytes as a source sends them: running status where it may, real-time
// bytes anywhere, cut into packets anywhere.
QList<QByteArray> onTheWire(const QList<QByteArray>& messages, std::mt19937& random)
{
    QByteArray stream;
    char running = 0;
    for (const QByteArray& m : messages) {
        // The status may be left out when it equals the one before, and a coin toss decides
        // whether it is, so both forms turn up.
        const bool reuse = m[0] == running && random() % 2;
        // A system exclusive ends running status, so the next channel message must carry its
        // status byte. Zero serves as none, since no message starts with it.
        running = uchar(m[0]) < 0xF0 ? m[0] : char(0);
        stream += reuse ? m.mid(1) : m;
        if (random() % 5 == 0)
            stream.insert(qsizetype(random() % stream.size()), char(0xF8 + random() % 8));
    }
    QList<QByteArray> packets;
    for (qsizetype at = 0; at < stream.size();) {
        // Packets hold one to seven bytes; mid cuts the last one short at the end of the stream.
        const qsizetype length = 1 + qsizetype(random() % 7);
        packets.append(stream.mid(at, length));
        at += length;
    }
    return packets;
}

} // namespace

TEST(CMIDIParser, SeededStreamsGiveBackEveryMessageAndEachRoundTripsAsAnEvent)
{
    // The fixed seed makes a failure repeat, and the run number in the message tells which stream
    // it was.
    std::mt19937 random(20261214);
    for (int run = 0; run < 300; ++run) {
        QList<QByteArray> messages;
        for (int n = int(random() % 12); n > 0; --n)
            messages.append(randomMessage(random));
        const QList<QByteArray> parsed = parse(onTheWire(messages, random));
        ASSERT_EQ(parsed, messages) << "run " << run;
        for (const QByteArray& m : parsed) {
            tagMPEVENT event;
            // The parser and the codec must agree on what a whole message is: each parsed one has
            // to become an event and turn back into the same bytes.
            ASSERT_TRUE(CMPEventCodec::eventOf(m, 1, event));
            EXPECT_EQ(CMPEventCodec::messageOf(event), m);
            if (event.type & kMPEventBufferTypes)
                std::free(event.data.pointer);
        }
    }
}

TEST(CMIDIParser, SeededNoiseGivesOnlyMessagesTheHostCanDeliver)
{
    std::mt19937 random(1460);
    for (int run = 0; run < 300; ++run) {
        QByteArray noise;
        // About two bytes in three are data bytes and the rest have the high bit set, so whole
        // messages come about by chance among plenty of broken ones.
        for (int n = int(random() % 200); n > 0; --n)
            noise.append(char(random() % 3 ? random() % 0x80 : 0x80 + random() % 0x80));
        // What the noise should give is not known beforehand, so the test checks a property: any
        // message the parser does give can be made an event and back.
        for (const QByteArray& m : parse({noise}, 32)) {
            tagMPEVENT event;
            ASSERT_TRUE(CMPEventCodec::eventOf(m, 1, event)) << m.toHex(' ').toStdString();
            EXPECT_EQ(CMPEventCodec::messageOf(event), m);
            if (event.type & kMPEventBufferTypes)
                std::free(event.data.pointer);
        }
    }
}
