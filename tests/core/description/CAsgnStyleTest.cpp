/*
 * Checks the conversion between MIDI bytes and value bytes, first for the style numbers that work
 * on a fresh object, then for the styles that MakeList reads from a description. A vector goes
 * through convert(), which runs one conversion into a prefilled buffer and hands back the bytes to
 * compare. The later tests build small descriptions to check how the board type table is completed
 * from the boards and which input makes reading fail.
 */
#include "core/description/CAsgnStyle.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// len counts the MIDI bytes in both directions and can differ from the size of the value. Style 1
// packs the 4 MIDI bytes 01 02 03 04 into the 2 value bytes 12 34, and len is still 4 on the way
// back.
struct Vector {
    short style;
    const char* from;
    const char* to;
    unsigned char len;
};

QByteArray convert(const CAsgnStyle& styles, bool toData, const Vector& v, int* result = nullptr)
{
    const QByteArray in = bytes(v.from);
    unsigned char out[8];
    // Bytes the conversion leaves alone stay EE, so a vector that expects EEEEEE proves that a
    // refused conversion wrote nothing.
    memset(out, 0xEE, sizeof out);
    const int r =
        toData ? styles.MidiToData(v.style, adr(in), out, v.len) : styles.DataToMidi(v.style, adr(in), out, v.len);
    if (result)
        *result = r;
    // The expected text decides how many output bytes are compared; anything written behind them
    // goes unnoticed here.
    const QByteArray expected = bytes(v.to);
    return QByteArray(reinterpret_cast<char*>(out), expected.size());
}

} // namespace

TEST(CAsgnStyleTest, BuiltInPackings)
{
    CAsgnStyle styles;
    // Style 4 joins 7-bit groups: 01 7F is 1 * 128 + 127 = 255, or 00FF. In style 8 the leading 01
    // is worth 2^21, hence 00200000. Style 5 clears the top bit of both bytes, and the numbers 0,
    // 9 and 99 copy the input unchanged.
    const Vector toData[] = {
        {1, "01020304", "1234", 4},
        {2, "070F", "7F", 2},
        {4, "017F", "00FF", 2},
        {7, "7F7F7F", "1FFFFF", 3},
        {8, "01000000", "00200000", 4},
        {5, "80FF", "007F", 2},
        {6, "01020304", "1234", 4},
        {0, "8899", "8899", 2},
        {9, "8899", "8899", 2},
        {99, "8899", "8899", 2},
        {3, "0A7F", "027F", 2},
    };
    for (const Vector& v : toData)
        EXPECT_EQ(convert(styles, true, v), bytes(v.to)) << "to data, style " << v.style;
    const Vector toMidi[] = {
        {1, "1234", "01020304", 4},
        {2, "7F", "070F", 2},
        {4, "3FFF", "7F7F", 2},
        {7, "004000", "010000", 3},
        {8, "00200000", "01000000", 4},
        {6, "1234", "01020304", 4},
        {0, "8899", "8899", 2},
        {99, "8899", "8899", 2},
    };
    for (const Vector& v : toMidi)
        EXPECT_EQ(convert(styles, false, v), bytes(v.to)) << "to MIDI, style " << v.style;
}

TEST(CAsgnStyleTest, ConversionsInPlaceGiveTheSameBytes)
{
    CAsgnStyle styles;
    // Styles 1, 2 and 6 write more MIDI bytes than they read value bytes.
    const Vector vectors[] = {{1, "1234", "01020304", 4}, {2, "7F", "070F", 2}, {6, "1234", "01020304", 4}};
    for (const Vector& v : vectors) {
        unsigned char buffer[4] = {};
        const QByteArray in = bytes(v.from);
        memcpy(buffer, in.constData(), size_t(in.size()));
        // Input and output share the buffer. Turning 12 34 into 01 02 03 04 from the front would
        // overwrite 34 with 02 before it was read.
        ASSERT_EQ(styles.DataToMidi(v.style, buffer, buffer, v.len), 1);
        // Style 2 yields 2 MIDI bytes, so the rest of the 4-byte buffer is cut off before
        // comparing.
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 4).left(bytes(v.to).size()), bytes(v.to)) << v.style;
        ASSERT_EQ(styles.MidiToData(v.style, buffer, buffer, static_cast<unsigned char>(bytes(v.to).size())), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), in.size()), in) << v.style;
    }
}

TEST(CAsgnStyleTest, FileStylesUseTheRowPosition)
{
    CAsgnStyle styles;
    ASSERT_EQ(styles.MakeList(fixture("styles.tpm"), nullptr), 1);
    // The value is the number of the table row that holds the MIDI bytes: 4C0107 is found at row
    // 1. A 4-byte request has the same row behind a leading zero byte.
    const Vector toData[] = {{100, "4C0107", "000001", 3}, {100, "004C0107", "00000001", 4}};
    for (const Vector& v : toData)
        EXPECT_EQ(convert(styles, true, v), bytes(v.to));
    const Vector toMidi[] = {{100, "000001", "4C0107", 3}, {100, "00000001", "004C0107", 4}, {100, "0002", "0107", 2}};
    for (const Vector& v : toMidi)
        EXPECT_EQ(convert(styles, false, v), bytes(v.to));

    // A refused conversion returns 0 and leaves the output as it was. Starting from -1 shows that
    // the first 0 comes from the call.
    int result = -1;
    EXPECT_EQ(convert(styles, false, {100, "000003", "EEEEEE", 3}, &result), bytes("EEEEEE"));
    EXPECT_EQ(result, 0);
    convert(styles, true, {100, "7F7F7F", "EEEEEE", 3}, &result);
    EXPECT_EQ(result, 0);
    convert(styles, true, {102, "000000", "EEEEEE", 3}, &result);
    EXPECT_EQ(result, 0);

    // Read as signed 16-bit numbers, high byte first, the limits are -5 (FFFB) and 20 (0014). They
    // do not depend on an input value, so null is passed.
    unsigned char limit[2];
    ASSERT_EQ(styles.MidiToDataMin(100, nullptr, limit, 2), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(limit), 2), bytes("FFFB"));
    ASSERT_EQ(styles.MidiToDataMax(100, nullptr, limit, 2), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(limit), 2), bytes("0014"));
}

TEST(CAsgnStyleTest, BoardTypeTableIsCompletedFromTheBoards)
{
    BoardModel model;
    ASSERT_TRUE(model.read());
    CAsgnStyle styles;
    ASSERT_EQ(styles.MakeList(fixture("styles.tpm"), &model.boards), 1);
    const AS_DATA& table = styles.GetDataList().at(1);
    EXPECT_EQ(table.count, 4);
    // Row zero is 000000 and the three boards follow in 3-byte rows. The last two boards share
    // 4C0207 and both keep a row, because a row's position is its value.
    EXPECT_EQ(table.rows, bytes("0000002C01074C02074C0207"));
}

TEST(CAsgnStyleTest, BothListsAreRequired)
{
    CAsgnStyle styles;
    // An empty list is accepted but an absent one is not: the second description differs just by
    // the section header and its size=0.
    EXPECT_EQ(styles.MakeList(writeDescription({"[AssignStyleList]", "size=0"}), nullptr), 0);
    CAsgnStyle empty;
    EXPECT_EQ(
        empty.MakeList(writeDescription({"[AssignStyleList]", "size=0", "[AssignStyleDataList]", "size=0"}), nullptr),
        1);
}

TEST(CAsgnStyleTest, BuiltInStylesNeverTouchBytesPastTheLength)
{
    CAsgnStyle styles;
    for (short style = 1; style <= 8; ++style) {
        for (unsigned char len = 1; len <= 4; ++len) {
            // Exact-size input, so the sanitizer sees any read past it.
            const std::vector<unsigned char> src(len, 0x7F);
            // Four guard bytes follow the len bytes a conversion may write; finding all four still
            // EE shows that nothing was written past len.
            std::vector<unsigned char> dst(len + 4, 0xEE);
            ASSERT_EQ(styles.MidiToDataMin(style, src.data(), dst.data(), len), 1);
            ASSERT_EQ(styles.DataToMidi(style, src.data(), dst.data(), len), 1);
            EXPECT_EQ(std::count(dst.begin() + len, dst.end(), 0xEE), 4) << style << " " << int(len);
        }
    }
}

TEST(CAsgnStyleTest, BoardTypeTableHasARowPerBoardAfterRowZero)
{
    BoardModel model;
    ASSERT_TRUE(model.read());
    ASSERT_EQ(model.boards.GetPlugInBoardNum(), 3);
    const struct {
        int size;
        short rows;
    } cases[] = {{0, 4}, {1, 4}, {2, 5}};
    for (const auto& c : cases) {
        const QString path = writeDescription({"[AssignStyleList]",
                                               "size=0",
                                               "[AssignStyleDataList]",
                                               "size=1",
                                               "0=PlugInBoardType",
                                               "[PlugInBoardType]",
                                               "prmSize=3",
                                               QStringLiteral("size=%1").arg(c.size),
                                               "0=7F7F7F"});
        CAsgnStyle styles;
        ASSERT_EQ(styles.MakeList(path, &model.boards), 1) << c.size;
        const AS_DATA& table = styles.GetDataList().at(0);
        EXPECT_EQ(table.count, c.rows) << c.size;
        EXPECT_EQ(table.rows.left(12), bytes("7F7F7F2C01074C02074C0207")) << c.size;
    }
}

TEST(CAsgnStyleTest, RangeCountLargerThanTheFileFails)
{
    CAsgnStyle styles;
    // The claimed count has a single row behind it, so reading has to give up instead of trusting
    // the number.
    EXPECT_EQ(styles.MakeAsgnList(writeDescription({"[AssignStyleList]", "size=2000000000", "0=0,1,0"})), 0);
}
