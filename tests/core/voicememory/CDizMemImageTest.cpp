/*
 * Tests where a parameter address lies in a stored voice image, and how data moves between the
 * images, the edit buffer and buffers held by the caller. Each test of the fixture reads a model
 * of its own, so changes do not carry over. The expected numbers come from the model's layout: in
 * category 0, addresses 100000, 110000 and 120000 start at bytes 0, 10 and 30, while 300000
 * mirrors 110000 and has no place in the image. The last test needs no model and checks the
 * helpers that test and copy data bytes.
 */
#include "core/voicememory/CDizMem.h"

#include "tests/core/voicememory/VoiceMemoryFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class CDizMemImageTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(model.read(), 1); }

    unsigned char* voice(short category, short n) { return mem.GetVoiceMem(category, n, nullptr); }

    // Copies the bytes, so an image taken before a call can be compared with the one after it.
    QByteArray image(short category, short n)
    {
        int size = 0;
        const unsigned char* p = mem.GetVoiceMem(category, n, &size);
        return QByteArray(reinterpret_cast<const char*>(p), size);
    }

    // The offset of an address in a voice image, or -1 when not placed.
    int offsetOf(short category, short n, const char* hex, short* repeatSize = nullptr)
    {
        unsigned char* position = nullptr;
        short repeat = 0;
        unsigned char size = 0;
        const QByteArray address = bytes(hex);
        if (!mem.GetAdrsPos(category, n, adr(address), position, repeat, size))
            return -1;
        // Left as it was when the address is refused.
        if (repeatSize)
            *repeatSize = repeat;
        return int(position - voice(category, n));
    }

    VoiceModel model;
    // Refers into model, so it must stay declared after it.
    CDizMem& mem = model.mem;
};

TEST_F(CDizMemImageTest, PlacesAddressesInTheVoiceImage)
{
    short repeatSize = 0;
    // Blocks of 8 and 400 bytes, the second with 50 rows: repeat 3 of the
    // parameter at byte 2 lies at 8 + 150 + 2.
    EXPECT_EQ(offsetOf(2, 5, "210302", &repeatSize), 160);
    EXPECT_EQ(repeatSize, 50);
    EXPECT_EQ(offsetOf(2, 5, "200000"), 0);
    // The block starts at byte 10, so its parameter 3 lies at 13.
    EXPECT_EQ(offsetOf(0, 3, "110003"), 13);
    EXPECT_EQ(offsetOf(0, 0, "120000"), 30);

    // Repeat 7 in the last row would begin at 7 * 50 = 350, past the end. Repeat 6 begins at 300
    // and is placed, though it does not fit whole; the bulk test below covers that one.
    struct Case {
        short category;
        short voice;
        const char* address;
    } const refused[] = {
        {0, 0, "300000"}, // a block no layout row names
        {0, 4, "100000"}, // past the last voice
        {0, -1, "100000"},
        {4, 0, "100000"}, // no such category
        {1, 0, "100000"}, // a current category has no images
        {0, 0, "100001"}, // in the block but no parameter
        {3, 0, "220700"}, // repeat 7 of 50 rows lies past the 320-byte image
    };
    for (const Case& c : refused)
        EXPECT_EQ(offsetOf(c.category, c.voice, c.address), -1) << c.category << " " << c.voice << " " << c.address;
}

TEST_F(CDizMemImageTest, DuplicateRowsStandInForAddressesNoLayoutHolds)
{
    const QByteArray mirror = bytes("300000");
    unsigned char* position = nullptr;
    unsigned char size = 0;
    short repeat = 0;
    // With the flag false the mirror address is not found; with true it is answered with the place
    // of 110000, byte 10.
    EXPECT_EQ(mem.GetData(0, 1, adr(mirror), position, size, repeat, false, 3), 0);
    ASSERT_EQ(mem.GetData(0, 1, adr(mirror), position, size, repeat, true, 3), 1);
    EXPECT_EQ(position, voice(0, 1) + 10);

    QByteArray address = bytes("300000");
    // Rewrites the address in place: false turns the mirror into the address it stands for, true
    // turns it back. Category 1 leaves it alone, which shows because the address is 300000 again
    // by then.
    mem.CheckDuplicateAdrs(0, reinterpret_cast<unsigned char*>(address.data()), 3, false);
    EXPECT_EQ(address, bytes("110000"));
    mem.CheckDuplicateAdrs(0, reinterpret_cast<unsigned char*>(address.data()), 3, true);
    EXPECT_EQ(address, bytes("300000"));
    mem.CheckDuplicateAdrs(1, reinterpret_cast<unsigned char*>(address.data()), 3, false);
    EXPECT_EQ(address, bytes("300000"));
}

TEST_F(CDizMemImageTest, SetBulkCopiesOneRepeatAndTellsWhetherItChanged)
{
    const QByteArray address = bytes("210300");
    QByteArray data(50, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i + 1);
    bool changed = false;
    ASSERT_EQ(mem.SetBulk(2, 1, adr(address), adr(data), changed), 1);
    EXPECT_TRUE(changed);
    // Repeat 3 starts at 8 + 3 * 50 = 158 and ends before 208. Voice 0, which was not written,
    // serves as the measure for the byte after it.
    EXPECT_EQ(image(2, 1).mid(158, 50), data);
    EXPECT_EQ(image(2, 1).at(208), image(2, 0).at(208)); // the next repeat is left alone

    // Set to true beforehand, so the call itself has to write false when the same data comes
    // again.
    changed = true;
    ASSERT_EQ(mem.SetBulk(2, 1, adr(address), adr(data), changed), 1);
    EXPECT_FALSE(changed);
    EXPECT_EQ(image(2, 1).mid(158, 50), data);

    // Repeat 6 is placed at 300, but its 50 bytes would end past 320.
    const QByteArray wide = bytes("220600");
    const QByteArray before = image(3, 0);
    EXPECT_EQ(mem.SetBulk(3, 0, adr(wide), adr(data)), 0);
    EXPECT_EQ(image(3, 0), before);
}

TEST_F(CDizMemImageTest, VoicesMoveBetweenImagesAndTheEditBuffer)
{
    unsigned char* v = voice(0, 2);
    // One byte in each of the three blocks; byte 34 is 34 - 30 = 4 in the block of 120000.
    v[0] = 0x11;
    v[10] = 0x12; // Element, mirrored in the edit buffer by Mirror
    v[34] = 0x13;
    ASSERT_EQ(mem.CopyToEditBuff(0, 2, false), 1);
    EXPECT_EQ(model.current("100000").at(0), 0x11);
    EXPECT_EQ(model.current("110000").at(0), 0x12);
    EXPECT_EQ(model.current("120000").at(4), 0x13);
    EXPECT_EQ(model.current("300000"), model.current("110000"));

    BLK element;
    const QByteArray at = bytes("110000");
    ASSERT_EQ(model.blocks.GetBlk(0, adr(at), element), 1);
    // With false the copy changes the current data but not the defaults; the call with true below
    // sets them to 0x12 as well.
    EXPECT_EQ(element.defData[0], 0x22); // defaults kept
    BLK mirror;
    const QByteArray mirrorAt = bytes("300000");
    ASSERT_EQ(model.blocks.GetBlk(0, adr(mirrorAt), mirror), 1);
    EXPECT_EQ(mirror.refData[0], element.refData[0]);

    ASSERT_EQ(mem.CopyToEditBuff(0, 2, true), 1);
    EXPECT_EQ(element.defData[0], 0x12);
    EXPECT_EQ(element.refData[0], 0x12);

    // Written through the BLK straight into the edit buffer. Byte 1 of the block goes to 10 + 1 =
    // 11 in voice 3, the last voice of the category; voice 4 is refused.
    element.curData[1] = 0x21;
    ASSERT_EQ(mem.CopyFromEditBuff(0, 3), 1);
    EXPECT_EQ(voice(0, 3)[11], 0x21);
    EXPECT_EQ(mem.CopyFromEditBuff(0, 4), 0);
}

TEST_F(CDizMemImageTest, EditBufferIsSavedAndRestoredInItsCategorysLayout)
{
    // The hub's edit category decides which layout is used to save and restore; 9, further down,
    // names none, and both calls fail.
    model.hub.editCategory = 0;
    // With null the buffer is saved in the voice memory itself, where the restore with null below
    // finds it.
    ASSERT_EQ(mem.cacheEditBuffer(nullptr, false), 1);
    QByteArray saved;
    ASSERT_EQ(mem.cacheEditBuffer(&saved, false), 1);
    EXPECT_EQ(saved, image(0, 0));

    BLK common;
    const QByteArray at = bytes("100000");
    ASSERT_EQ(model.blocks.GetBlk(0, adr(at), common), 1);
    common.curData[0] = 0x70;

    // One byte too many: the restore is refused before it changes anything, so 0x70 stays.
    QByteArray tooLong = saved + '\0';
    EXPECT_EQ(mem.restoreEditBuffer(&tooLong, false), 0);
    EXPECT_EQ(common.curData[0], 0x70);
    ASSERT_EQ(mem.restoreEditBuffer(&saved, false), 1);
    EXPECT_EQ(common.curData[0], 0x41);

    common.curData[0] = 0x71;
    ASSERT_EQ(mem.restoreEditBuffer(nullptr, true), 1); // the voice memory's own copy
    EXPECT_EQ(common.curData[0], 0x41);
    // The one entry comes from the restore with true; the earlier one with false added none.
    ASSERT_EQ(model.hub.selections.size(), 1);
    EXPECT_EQ(model.hub.selections.first(), qMakePair(-1, false));

    model.hub.editCategory = 9;
    EXPECT_EQ(mem.cacheEditBuffer(&saved, false), 0);
    EXPECT_EQ(mem.restoreEditBuffer(&saved, false), 0);
}

TEST_F(CDizMemImageTest, TemporaryBuffersKeepTheCategorysLayout)
{
    QByteArray temp;
    EXPECT_EQ(mem.CopyTempBuff(4, temp), 0);
    ASSERT_EQ(mem.CopyTempBuff(1, temp), 1); // a current category may be saved
    EXPECT_EQ(temp.size(), 10);
    ASSERT_EQ(mem.CopyTempBuff(0, temp), 1);
    EXPECT_EQ(temp, image(0, 0));

    // Byte 30 is the first of the block of 120000.
    temp[30] = 0x3C;
    // Category 1 can be saved, as shown above, but not written back, even at its full 10 bytes.
    EXPECT_EQ(mem.CopyToTempBuff(1, temp.left(10)), 0);
    // The 34 bytes include the changed one, so the old 0x33 below proves that a buffer too short
    // is not copied in part.
    EXPECT_EQ(mem.CopyToTempBuff(0, temp.left(34)), 0);
    EXPECT_EQ(model.current("120000").at(0), 0x33);
    ASSERT_EQ(mem.CopyToTempBuff(0, temp), 1);
    EXPECT_EQ(model.current("120000").at(0), 0x3C);
}

TEST(CDizMemImageBounds, ALayoutAddressInsideItsBlockMovesOnlyTheRestOfTheBlock)
{
    // Moves the first layout address from byte 0 of its block to byte 9, so one byte of the ten is
    // left to copy.
    VoiceModel model(variant("voicememory.tpm", {{"0=0,100000\r\n1=0,110000", "0=0,100009\r\n1=0,110000"}}));
    ASSERT_EQ(model.read(), 1);
    unsigned char* voice = model.mem.GetVoiceMem(0, 0, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(voice), 10), bytes("09000000000000000000"));
    voice[0] = 0x19;
    voice[1] = 0x1A;
    ASSERT_EQ(model.mem.CopyToEditBuff(0, 0, true), 1);
    // Image byte 0 lands at byte 9 of the block. Byte 0 keeps its 41, and the 0x1A from image byte
    // 1 does not reach the block.
    EXPECT_EQ(model.current("100000"), bytes("41000000000000000019"));
}

// Whole words of data bytes pass as they are; a byte of 0x80 or more is held
// to 0x7F and counted wherever it lies: in a word, across words, in the tail.
// The test of data bytes finds it there too, and looks at nothing past the
// length it is given.
TEST(CDizMemDataBytes, BytesPastTheRangeAreHeldAndCounted)
{
    struct Case {
        int length;
        std::vector<int> high;
    } const cases[] = {{0, {}}, {5, {4}}, {8, {}}, {8, {0, 7}}, {17, {16}}, {24, {3, 9, 10, 23}}, {31, {15, 30}}};
    for (const Case& c : cases) {
        std::vector<unsigned char> source(size_t(c.length));
        // The remainder keeps each byte below 0x80, so the bytes listed in high are the ones out
        // of range.
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<unsigned char>(i * 13 % 0x80);
        std::vector<unsigned char> expected = source;
        for (int at : c.high) {
            source[size_t(at)] = static_cast<unsigned char>(0x80 + at);
            expected[size_t(at)] = 0x7F;
        }
        EXPECT_EQ(CDizMem::AllDataBytes(source.data(), source.size()), c.high.empty()) << c.length;
        // The stretch before the first high byte must pass although that byte follows directly: of
        // the 17 bytes with a high one at 16, the first 16 are tested.
        const int first = c.high.empty() ? c.length : *std::min_element(c.high.begin(), c.high.end());
        EXPECT_TRUE(CDizMem::AllDataBytes(source.data(), size_t(first))) << c.length;
        // One byte longer than the source; its 0xEE shows whether the copy writes past the length,
        // also when that is 0.
        std::vector<unsigned char> target(source.size() + 1, 0xEE);
        EXPECT_EQ(CDizMem::CopyDataBytes(target.data(), source.data(), source.size()), int(c.high.size())) << c.length;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), target.begin())) << c.length;
        EXPECT_EQ(target.back(), 0xEE) << c.length;
    }
}

} // namespace
