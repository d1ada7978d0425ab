/*
 * Checks the model that CDizMem builds from a description: categories with their layouts and
 * defaults, voice images, initial voices, memory-check addresses and templates. The fixture reads
 * the standard description before each test, and most checks then query the finished model. The
 * edit buffer, pieced together from three blocks, is the reference that voice images are compared
 * with. The CDizMemReading tests build their own models from edited descriptions to find which
 * ones are accepted.
 */
#include "core/voicememory/CDizMem.h"

#include "core/description/CHdr.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"

#include <gtest/gtest.h>

namespace {

// A null image becomes an empty array, so a voice without memory fails a comparison instead of
// crashing the test.
QByteArray image(CDizMem& mem, short category, short voice)
{
    int size = 0;
    const unsigned char* p = mem.GetVoiceMem(category, voice, &size);
    return p ? QByteArray(reinterpret_cast<const char*>(p), size) : QByteArray();
}

class CDizMemTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a model that was not read.
    void SetUp() override { ASSERT_EQ(model.read(), 1); }

    // The blocks are joined in the order of category 0's layout, so the result can be compared
    // with a voice image byte for byte.
    QByteArray editBuffer() { return model.current("100000") + model.current("110000") + model.current("120000"); }

    VoiceModel model;
    CDizMem& mem = model.mem;
};

TEST_F(CDizMemTest, CategoriesTakeTheirKeysAndEveryOptionalDefault)
{
    ASSERT_EQ(mem.GetCategoryCount(), 4);
    const VCEMEM_INFO& voices = *mem.GetCategory(0);
    // Offsets are running sums of the block sizes: blocks of 10, 20 and 5 bytes start at 0, 10 and
    // 30 and make a voice of 35.
    ASSERT_EQ(voices.layout.size(), 3);
    EXPECT_EQ(voices.layout.at(0).offset, 0);
    EXPECT_EQ(voices.layout.at(1).offset, 10);
    EXPECT_EQ(voices.layout.at(2).offset, 30);
    EXPECT_EQ(voices.voiceSize, 35);
    EXPECT_EQ(voices.voices.size(), 4);
    EXPECT_EQ(voices.name, QStringLiteral("Voices"));
    EXPECT_EQ(voices.nameAdrs, bytes("100000"));
    EXPECT_EQ(voices.nameLen, 8);
    EXPECT_EQ(voices.cateAdrs, bytes("100009"));
    EXPECT_EQ(voices.edit, 1);
    EXPECT_EQ(voices.preset, 1);
    EXPECT_EQ(voices.nameDuplicate, 0);
    EXPECT_EQ(voices.defVoiceNo, 0);
    EXPECT_EQ(voices.nameDefLen, -1);
    EXPECT_EQ(voices.bulkOutList, -1);

    // Only the low 8 bits of "edit" and "voice_num" count.
    const VCEMEM_INFO& parts = *mem.GetCategory(2);
    EXPECT_EQ(parts.edit, 0);
    EXPECT_EQ(parts.voiceNum, 44);
    EXPECT_EQ(parts.voices.size(), 44);
    EXPECT_EQ(parts.voiceSize, 408);
    EXPECT_EQ(parts.nameDuplicate, 1);
    EXPECT_EQ(parts.preset, 0);
    EXPECT_EQ(parts.defVoiceNo, 5);
    EXPECT_EQ(parts.bulkOutList, 3);
    EXPECT_EQ(parts.nameDefLen, 6);
    EXPECT_EQ(parts.templateNo, 2);
}

TEST_F(CDizMemTest, SummaryOfACategoryAndEmptyOutsideTheList)
{
    const VCEMEM_CATEGORYINFO summary = mem.GetVoiceMemCategoryInfo(3);
    EXPECT_STREQ(summary.name, "Wide voices");
    EXPECT_EQ(summary.templateNo, 3);
    EXPECT_EQ(summary.voiceNum, 1);
    EXPECT_EQ(summary.edit, 0);
    EXPECT_EQ(summary.nameLen, 8);
    // Both sides of the valid range 0 to 3 give a summary with an empty name and zero counts.
    for (int outside : {-1, 4}) {
        const VCEMEM_CATEGORYINFO empty = mem.GetVoiceMemCategoryInfo(outside);
        EXPECT_STREQ(empty.name, "");
        EXPECT_EQ(empty.voiceNum, 0);
        EXPECT_EQ(empty.nameLen, 0);
    }
}

TEST_F(CDizMemTest, CurrentCategoryHasNullImagesAndNoInitialVoice)
{
    const VCEMEM_INFO& edit = *mem.GetCategory(1);
    ASSERT_EQ(edit.voices.size(), 16);
    // The category has its 16 entries, but none of them owns an image.
    for (const unsigned char* p : edit.voices)
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(mem.GetInitVoiceData(1), nullptr);
    int size = -1;
    EXPECT_EQ(mem.GetVoiceMem(1, 0, &size), nullptr);
    // The voice size is reported even though the image is null. For a category that does not
    // exist, size is not written and keeps its -1, so a caller must set it beforehand.
    EXPECT_EQ(size, 10);
    size = -1;
    EXPECT_EQ(mem.GetVoiceMem(4, 0, &size), nullptr);
    EXPECT_EQ(size, -1);
    // Without an image there is nothing to copy in either direction, and both calls answer 0.
    EXPECT_EQ(mem.CopyFromEditBuff(1, 0), 0);
    EXPECT_EQ(mem.CopyToEditBuff(1, 0, false), 0);
}

TEST_F(CDizMemTest, VoicesStartAsTheEditBufferAndInitialVoicesAsVoiceZero)
{
    const QByteArray buffer = editBuffer();
    ASSERT_EQ(buffer.size(), 35);
    EXPECT_EQ(buffer.at(0), 0x41);
    EXPECT_EQ(buffer.mid(10, 5), bytes("2200000102"));
    for (short v = 0; v < 4; ++v)
        EXPECT_EQ(image(mem, 0, v), buffer);
    ASSERT_NE(mem.GetInitVoiceData(0), nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mem.GetInitVoiceData(0)), 35), buffer);
    EXPECT_EQ(mem.GetInitVoiceData(2), nullptr); // not editable
    EXPECT_EQ(mem.GetInitVoiceData(-1), nullptr);

    // From the edit buffer: its present state becomes the initial voice.
    model.blocks.Blocks().at(0).curData[0] = 0x5A;
    mem.SetInitVoiceData(true);
    EXPECT_EQ(mem.GetInitVoiceData(0)[0], 0x5A);
    EXPECT_EQ(image(mem, 0, 0).at(0), 0x41);
}

TEST_F(CDizMemTest, MemoryChecksNeedSizeAndAddress)
{
    EXPECT_EQ(mem.IsMemoryCheck(0), 1);
    EXPECT_EQ(mem.IsMemoryCheck(2), 0); // a size without an address
    // The size is dropped when no address goes with it, so the category counts as having no memory
    // check.
    EXPECT_EQ(mem.GetMemoryCheck(2)->maxSize, 0);
    EXPECT_EQ(mem.IsMemoryCheck(3), 0);
    EXPECT_EQ(mem.IsMemoryCheck(9), 0);

    // A full match of 100009 is needed. Its first two bytes alone are refused, yet an address of
    // length 0 matches where a check exists. Category 2 has no check and refuses even the right
    // address.
    struct Case {
        int category;
        short adrLen;
        const char* address;
        int expected;
    } const cases[] = {
        {0, 3, "100009", 1},
        {0, 3, "100008", 0},
        {0, 2, "1000", 0},
        {0, 0, "", 1},
        {2, 3, "100009", 0},
    };
    for (const Case& c : cases) {
        LIBHDRDATA column;
        column.adrLen = c.adrLen;
        column.address = bytes(c.address);
        EXPECT_EQ(mem.IsMemoryAddress(c.category, &column), c.expected) << c.category << " " << c.address;
    }
}

TEST_F(CDizMemTest, TemplatesKeepTheirItemsOrNone)
{
    ASSERT_EQ(mem.GetTemplateNames().size(), 2);
    EXPECT_EQ(mem.GetTemplateNames().at(1), QStringLiteral("Template B"));
    const PARAM_INFO* items = mem.GetTemplateItems(0);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 1);
    EXPECT_EQ(items->at(0).address[3], bytes("100003"));
    EXPECT_EQ(items->at(0).number, 7);
    // A template without items gives null rather than an empty list, so callers must test the
    // pointer before using it.
    EXPECT_EQ(mem.GetTemplateItems(1), nullptr);
}

TEST_F(CDizMemTest, RebuildingStartsEmptyAndGivesTheSameModel)
{
    // This change has to vanish: rebuilding fills the voices from the edit buffer again.
    mem.GetVoiceMem(0, 2, nullptr)[0] = 0x7E;
    model.hub.editCategory = 0;
    // The edit buffer is cached before MakeList and restored after it, which shows that rebuilding
    // does not discard the cache.
    ASSERT_EQ(mem.cacheEditBuffer(nullptr, false), 1);
    ASSERT_EQ(mem.MakeList(model.path), 1);
    EXPECT_EQ(mem.restoreEditBuffer(nullptr, false), 1); // the saved edit buffer survives
    // The counts equal those of the first build; lists that were not emptied first would have
    // grown.
    EXPECT_EQ(mem.GetCategoryCount(), 4);
    EXPECT_EQ(mem.GetDuplicates().size(), 1);
    EXPECT_EQ(mem.GetTemplateNames().size(), 2);
    EXPECT_EQ(mem.GetCategory(2)->voices.size(), 44);
    EXPECT_EQ(image(mem, 0, 2), editBuffer());
}

TEST(CDizMemReading, OptionalSectionsAndRefusedDescriptions)
{
    // These lie on either side of the limit: names of 63 characters are accepted and names of 64
    // refused, for categories and sections alike.
    const QByteArray name63(63, 'n');
    const QByteArray name64(64, 'n');
    struct Case {
        const char* what;
        QList<QPair<QByteArray, QByteArray>> edits;
        int expected;
    } const cases[] = {
        {"no duplicate blocks", {{"[duplicate_blk]", "[unused]"}}, 1},
        {"no templates", {{"[voice_memory_template]", "[unused]"}}, 0},
        {"category name of 63", {{"name=Voices", "name=" + name63}}, 1},
        {"category name of 64", {{"name=Voices", "name=" + name64}}, 0},
        {"section name of 63", {{"0=Voices", "0=" + name63}, {"[Voices]", "[" + name63 + "]"}}, 1},
        {"section name of 64", {{"0=Voices", "0=" + name64}, {"[Voices]", "[" + name64 + "]"}}, 0},
        {"template name of 64", {{"0=Template A", "0=" + name64}}, 0},
        {"layout row naming no block", {{"2=0,120000", "2=0,500000"}}, 0},
        {"voice-name length 3", {{"voice_name_adrs=0,100000,8", "voice_name_adrs=0,100000,3"}}, 1},
        {"voice-name length 2", {{"voice_name_adrs=0,100000,8", "voice_name_adrs=0,100000,2"}}, 0},
        {"a current preset category", {{"current=1", "current=1\r\npreset_voice=1"}}, 0},
        {"missing layout row", {{"2=0,120000", "3=0,120000"}}, 0},
        {"a voice over 1 MiB", {{"MemSize=400", "MemSize=2000000"}}, 0},
    };
    for (const Case& c : cases) {
        VoiceModel model(variant("voicememory.tpm", c.edits));
        EXPECT_EQ(model.read(), c.expected) << c.what;
    }
}

TEST(CDizMemReading, MessageTypesCountByTheirLowEightBits)
{
    // 256 is 0x100, whose low 8 bits are 0, so the row still counts as type 0 and its address is
    // found.
    VoiceModel model(variant("voicememory.tpm", {{"MemoryAddress=0,", "MemoryAddress=256,"}}));
    ASSERT_EQ(model.read(), 1);
    LIBHDRDATA column;
    column.adrLen = 3;
    column.address = bytes("100009");
    EXPECT_EQ(model.mem.IsMemoryAddress(0, &column), 1);
}

} // namespace
