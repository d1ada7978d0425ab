/*
 * Pins the byte layout of a parameter record: channel, element and param as 16-bit numbers, then a
 * 32-bit value, ten bytes in QDataStream's big-endian order. The writer is checked against fixed
 * hex text, and the reader parses such text back.
 */
#include "memapi/TParamInfo.h"
#include "tests/memapi/CountingProxy.h"

#include <QDataStream>

#include <gtest/gtest.h>

TEST(TParamInfoTest, WriterLaysOutChannelElementParamValue)
{
    struct Case {
        short paramArgument;
        const char* hex;
    };
    // -1 keeps the proxy's own param 9, while 4 replaces it; the value 300 is 0000012c.
    const Case cases[] = {{-1,
                           "00020005000900000"
                           "12c"},
                          {4, "0002000500040000012c"}};
    CountingProxy proxy;
    proxy.setMemAPIaddress(5, 9, 2);
    for (const Case& c : cases) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        TParamInfoWriter(proxy, 300, &out, c.paramArgument);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << c.paramArgument;
    }
}

TEST(TParamInfoTest, ReaderTakesBackWhatTheWriterWroteAndRefusesAShortRecord)
{
    const QByteArray bytes = QByteArray::fromHex("fffe0005000900000"
                                                 "12c");
    QDataStream in(bytes);
    TParamInfoReader info(&in);
    EXPECT_TRUE(info.valid());
    EXPECT_EQ(info.channel, -2);
    EXPECT_EQ(info.element, 5);
    EXPECT_EQ(info.param, 9);
    EXPECT_EQ(info.value, 300);

    // Nine bytes cut the last byte off the value.
    QDataStream shortIn(bytes.left(9));
    EXPECT_FALSE(TParamInfoReader(&shortIn).valid());
    EXPECT_FALSE(TParamInfoReader(nullptr).valid());
}
