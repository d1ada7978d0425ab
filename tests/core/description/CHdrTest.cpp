/*
 * Runs CHdr against a fixture and a generated description, checking the rows it yields and that an
 * incomplete list is refused.
 */
#include "core/description/CHdr.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <gtest/gtest.h>

TEST(CHdrTest, ReadsTemplatesAndItems)
{
    CHdr headers;
    ASSERT_EQ(headers.MakeList(fixture("banks.tpm")), 1);
    ASSERT_EQ(headers.GetHdrNum(0), 2);
    const LIBHDRDATA name = headers.GetHdrData(0, 0);
    EXPECT_EQ(name.textFlag, 1);
    EXPECT_EQ(name.address, bytes("3E0000"));
    EXPECT_EQ(name.address2, bytes("3E0001"));
    EXPECT_EQ(name.valueSize, 10);
    EXPECT_EQ(name.name, " Name");
    const LIBHDRDATA number = headers.GetHdrData(0, 1);
    EXPECT_TRUE(number.address.isEmpty());
    EXPECT_TRUE(number.address2.isEmpty());
    EXPECT_EQ(headers.GetHdrNum(1), 0);
    EXPECT_EQ(headers.GetHdrNum(2), 0);
}

TEST(CHdrTest, MissingRowFails)
{
    CHdr headers;
    // The [T] section announces two rows but holds only row 0, so MakeList returns 0 instead of
    // keeping a shorter list.
    EXPECT_EQ(
        headers.MakeList(writeDescription({"[LibHdrTplList]", "size=1", "0=T", "[T]", "size=2", "0=0,0,0,,,1,0,A"})),
        0);
}
