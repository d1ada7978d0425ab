/*
 * Checks that block address layouts are read from a description into lists of typed addresses,
 * using MIDI formats that must be read first and handed over with InitSet.
 */
#include "core/description/CBlkAdrs.h"
#include "core/description/CMidiFormat.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <gtest/gtest.h>

TEST(CBlkAdrsTest, ReadsLayoutsBlockByBlock)
{
    CMidiFormat formats;
    ASSERT_EQ(formats.MakeList(fixture("banks.tpm")), 1);
    CBlkAdrs layouts;
    layouts.InitSet(&formats);
    ASSERT_EQ(layouts.MakeList(fixture("banks.tpm")), 1);
    // Layouts are addressed by their place in the list, then by block. Layout 1 is present but
    // empty, so it counts zero blocks and does not shift layout 2.
    ASSERT_EQ(layouts.GetBlkAdrsSize(0), 2);
    EXPECT_EQ(layouts.GetDizDataFileBlk(0, 1).address, bytes("3E1000"));
    EXPECT_EQ(layouts.GetDizDataFileBlk(0, 1).type, 0);
    EXPECT_EQ(layouts.GetBlkAdrsSize(1), 0);
    // A blank after the comma shifts the hex pairs.
    EXPECT_EQ(layouts.GetDizDataFileBlk(2, 0).address, bytes("03E000"));
    EXPECT_EQ(layouts.GetBankSize(), 0u);
}

TEST(CBlkAdrsTest, TypeWithoutAddressFails)
{
    // The row asks for type 1, which the single template does not cover, so its address cannot be
    // read and the whole list fails.
    const QString path = writeDescription(
        oneTemplate() + QStringList{"[bank_block_adrs_list]", "size=1", "0=L", "[L]", "size=1", "0=1,3E0000"});
    CMidiFormat formats;
    ASSERT_EQ(formats.MakeList(path), 1);
    CBlkAdrs layouts;
    layouts.InitSet(&formats);
    EXPECT_EQ(layouts.MakeList(path), 0);
}
