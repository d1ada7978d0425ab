// A source's byte stream cut into whole messages.
#include "host/kit/CMIDIParser.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Feeds each piece in turn, as packets arrive.
QList<QByteArray> parse(const QList<QByteArray>& pieces, int maxSysEx = 64)
{
    CMIDIParser parser(maxSysEx);
    QList<QByteArray> messages;
    for (const QByteArray& piece : pieces)
        parser.feed(reinterpret_cast<const unsigned char*>(piece.constData()), int(piece.size()), [&](const QByteArray& m) {
            messages.append(m);
        });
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
        {"system common ends running status", {bytes({0x90, 0x3C, 0x64, 0xF2, 0x01, 0x02, 0x3C, 0x64})}, {bytes({0x90, 0x3C, 0x64})}},
        {"stray data and a stray F7", {bytes({0x01, 0x02, 0xF7, 0xB0, 0x07, 0x7F})}, {bytes({0xB0, 0x07, 0x7F})}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.pieces), c.messages) << c.what;
}

TEST(CMIDIParser, DropsASystemExclusiveLongerThanItsLimitUpToItsEnd)
{
    QByteArray longOne(1, char(0xF0));
    longOne += QByteArray(8, 0x01) + bytes({0xF7});
    const QByteArray fits = bytes({0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF7});
    EXPECT_EQ(parse({longOne, fits}, 8), QList<QByteArray>{fits});
}
