#include "core/description/CMem.h"
#include "core/description/CStrArray.h"

#include <gtest/gtest.h>

TEST(CMemTest, HexPairsRepeatTheByteBeforeWhenMissingOrUnreadable)
{
    const struct {
        const char* hex;
        int n;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"3A0c7f", 3, {0x3A, 0x0C, 0x7F}},
        {"F0", 3, {0xF0, 0xF0, 0xF0}},
        {" 7F", 1, {0x07}},       // the blank belongs to the first pair
        {"123", 2, {0x12, 0x03}}, // a last single digit counts alone
        {"12zz34", 3, {0x12, 0x12, 0x34}},
        {"", 2, {0x00, 0x00}},
        {"F0\n", 2, {0xF0, 0xF0}}, // the kept LF of a value reads as nothing
        {"-15g", 2, {0xFF, 0x05}}, // a pair read as a signed number, then a digit before junk
    };
    CMem mem;
    for (const auto& c : cases) {
        unsigned char* out = nullptr;
        ASSERT_EQ(mem.NewSetByte(c.hex, out, c.n), 1);
        EXPECT_EQ(std::vector<unsigned char>(out, out + c.n), c.expected) << c.hex;
        mem.DeleteByte(out);
    }
    mem.DeleteByte(nullptr);
}

TEST(CMemTest, SetCharCopiesAtMostNMinusOneAndTerminates)
{
    CMem mem;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    mem.SetChar("abcdef", buffer, 4);
    EXPECT_STREQ(buffer, "abc");
    char* copy = nullptr;
    ASSERT_EQ(mem.NewSetChar("name", copy, 5), 1);
    EXPECT_STREQ(copy, "name");
    delete[] copy;
}

TEST(CStrArrayTest, SetAtReplacesInsideAndAppendsOutside)
{
    CStrArray list;
    list.append("a");
    list.append("b");
    list.SetAt(1, "B");
    list.SetAt(5, "c");
    EXPECT_EQ(list, (QList<QString>{"a", "B", "c"}));
    EXPECT_EQ(list.at(2), "c");
}
