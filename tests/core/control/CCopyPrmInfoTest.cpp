/*
 * Checks what a parameter copy description yields: the parts' trigger addresses, banks, categories
 * and the lists of addresses to copy. A bank leads to the index of a copy list, and a list index
 * with a part number leads to source and destination addresses. A section that cannot be read
 * leaves the tables empty while the build still answers 1, so the tests look at the tables and not
 * at the answer alone.
 */
#include "core/control/CCopyPrmInfo.h"
#include "tests/core/control/ControlFixtures.h"

#include <gtest/gtest.h>

namespace {

using CopyModel = CopyDescriptionModel<CCopyPrmInfo>;

int trigger(const CCopyPrmInfo& copies, short type, const char* address)
{
    const QByteArray a = bytes(address);
    return copies.CheckTriggerAddres(type, adr(a), int(a.size()));
}

// toHex writes lower case, so the expected strings do too: type 0 with address 3703FF becomes "0
// 3703ff".
QStringList addresses(const std::vector<PRM_ADDRESS>& list)
{
    QStringList out;
    for (const PRM_ADDRESS& a : list)
        out << QStringLiteral("%1 ").arg(a.type) + QString::fromLatin1(a.address.toHex());
    return out;
}

} // namespace

TEST(CCopyPrmInfoTest, FindsEachPartsTriggerAndBank)
{
    CopyModel m;
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    const CCopyPrmInfo& c = m.copies;
    EXPECT_EQ(c.GetTriggerType(), 0);
    EXPECT_EQ(c.GetTriggerList().size(), 16u);
    EXPECT_EQ(trigger(c, 0, "370502"), 5);
    EXPECT_EQ(trigger(c, 0, "370002"), 0);
    EXPECT_EQ(trigger(c, 0, "370F02"), 15);
    // A match needs the right type, a part from 0 to 15 and the exact length: 371002 would be part
    // 16, and 37050200 has one byte too many.
    EXPECT_EQ(trigger(c, 1, "370502"), -1);
    EXPECT_EQ(trigger(c, 0, "371002"), -1);
    EXPECT_EQ(trigger(c, 0, "37050200"), -1);

    EXPECT_EQ(c.GetBankMSB(3), bytes("370300"));
    EXPECT_EQ(c.GetBankLSB(15), bytes("370F01"));
    EXPECT_TRUE(c.GetBankMSB(16).isNull());
    EXPECT_TRUE(c.GetBankLSB(-1).isNull());

    // Two rows with the same bank: the first row's category.
    EXPECT_EQ(c.GetCategoryNo(0x3F, 0x00), 1);
    EXPECT_EQ(c.GetCategoryNo(0x7F, 0x00), 3);
    EXPECT_EQ(c.GetCategoryNo(0x00, 0x00), -1);
    ASSERT_EQ(c.GetBankList().size(), 4u);
    EXPECT_EQ(c.GetBankList()[3].name, "Drum");
}

TEST(CCopyPrmInfoTest, ReadsEachCopyListOnceInTheOrderOfItsFirstRow)
{
    CopyModel m;
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    const CCopyPrmInfo& c = m.copies;
    // Four bank rows name two lists.
    EXPECT_EQ(c.GetCopyListCount(), 2);
    // The index counts lists, not bank rows: both 3F banks share list 0, so 7F gets 1 rather than
    // 2.
    EXPECT_EQ(c.GetCopyParamInfoIndex(0x3F, 0x00), 0);
    EXPECT_EQ(c.GetCopyParamInfoIndex(0x3F, 0x01), 0);
    EXPECT_EQ(c.GetCopyParamInfoIndex(0x7F, 0x00), 1);
    EXPECT_EQ(c.GetCopyParamInfoIndex(0x10, 0x00), -1);
}

TEST(CCopyPrmInfoTest, StepsTheCopyAddressesToThePart)
{
    CopyModel m;
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    std::vector<PRM_ADDRESS> src;
    std::vector<PRM_ADDRESS> dst;
    // Part 3 moves the middle byte up by 3 in source and destination alike, and both vectors grow
    // in step, one entry per copied address.
    ASSERT_EQ(m.copies.GetPrmCopyAddress(0, 3, 3, src, dst), 1);
    EXPECT_EQ(addresses(src), QStringList({"0 370310", "0 3703ff"}));
    EXPECT_EQ(addresses(dst), QStringList({"0 300310", "0 3003ff"}));
    // Appends; part 0 gives the addresses as written.
    ASSERT_EQ(m.copies.GetPrmCopyAddress(1, 0, 3, src, dst), 1);
    EXPECT_EQ(addresses(src).last(), "0 3f0000");
    EXPECT_EQ(addresses(dst).last(), "0 370020");
    // There is no list 2: the answer is 0 and the three addresses gathered so far stay.
    EXPECT_EQ(m.copies.GetPrmCopyAddress(2, 0, 3, src, dst), 0);
    EXPECT_EQ(src.size(), 3u);
}

TEST(CCopyPrmInfoTest, AddsWithAnEightBitCarryAndDropsTheLast)
{
    const struct {
        const char* address;
        const char* step;
        const char* sum;
    } cases[] = {
        {"370002", "000100", "370102"},
        {"00007F", "000001", "000080"},
        {"0000FF", "000001", "000100"},
        {"00FFFF", "000001", "010000"},
        {"FFFFFF", "000001", "000000"},
    };
    for (const auto& c : cases) {
        QByteArray address = bytes(c.address);
        // The sum replaces the first address in place. 0000FF plus 000001 overflows the last byte
        // to 00 and carries 1 into the middle one, while 00007F gives 000080, since the carry
        // comes at 256 and not at 128.
        CCopyPrmInfo::AddAddress(3, address, bytes(c.step));
        EXPECT_EQ(address, bytes(c.sum)) << c.address;
    }
}

TEST(CCopyPrmInfoTest, AnUnreadableSectionLeavesNoTrigger)
{
    const QStringList lines = controlFixtureLines("copy.tpm");
    const QList<QPair<QString, QString>> cases[] = {
        {{"[InfoDrum]", "[InfoOther]"}},
        {{"copy_param_size=1", "copy_param_size=2"}},
        {{"BankLSB=0,370001", ""}},
        {{"repeat_cnt=16", "repeat_cnt=-1"}},
        {{"repeat_cnt=16", "repeat_cnt=100000"}},
    };
    // Each edit spoils one thing, yet triggers, banks and copy lists are all gone afterwards:
    // nothing half read is left to be used.
    for (const auto& changes : cases) {
        CopyModel m;
        ASSERT_EQ(m.read(writeDescription(edited(lines, changes))), 1);
        EXPECT_EQ(trigger(m.copies, 0, "370502"), -1);
        EXPECT_TRUE(m.copies.GetTriggerList().empty());
        EXPECT_TRUE(m.copies.GetBankMSB(0).isNull());
        EXPECT_EQ(m.copies.GetCopyParamInfoIndex(0x3F, 0x00), -1);
    }
    // Without [PrmCopyInfo] nothing is read and the build goes on; without
    // the file it stops.
    CopyModel none;
    EXPECT_EQ(none.read(writeDescription(withoutSection(lines, "PrmCopyInfo"))), 1);
    EXPECT_TRUE(none.copies.GetBankList().empty());
    EXPECT_EQ(none.copies.MakeList(controlFixture("no-such.tpm")), 0);
}

TEST(CCopyPrmInfoTest, ASecondBuildEqualsTheFirst)
{
    CopyModel m;
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    ASSERT_EQ(m.copies.MakeList(controlFixture("copy.tpm")), 1);
    EXPECT_EQ(m.copies.GetBankList().size(), 4u);
    EXPECT_EQ(m.copies.GetTriggerList().size(), 16u);
    EXPECT_EQ(m.copies.GetCopyListCount(), 2);
    std::vector<PRM_ADDRESS> src;
    std::vector<PRM_ADDRESS> dst;
    // Two addresses, not four: the second build has not added to the lists of the first.
    ASSERT_EQ(m.copies.GetPrmCopyAddress(0, 1, 3, src, dst), 1);
    EXPECT_EQ(addresses(src), QStringList({"0 370110", "0 3701ff"}));
}
