/*
 * Reads bank lists into CVoiceBanks and checks its look-ups by list position, by MSB and LSB, and
 * by voice number. SetUp gives each test five banks from a small fixture; the last test reads the
 * shipped list into an object of its own. A bank's table number is a library category of the hub
 * for kind 1 and a text table of the hub otherwise, so expected names are taken from the hub.
 */
#include "core/voicememory/CVoiceBanks.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CVoiceBanksTestAccess.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedSet.h"

#include <gtest/gtest.h>

namespace {

struct VoiceBanks : ShippedHubSuite {
    void SetUp() override { ASSERT_EQ(CVoiceBanksTestAccess::InitSettings(banks, hub, fixture("parts.ini")), 1); }

    CVoiceBanks banks;
};

TEST_F(VoiceBanks, RowsAreSplitAtEveryCommaAndShortRowsSkipped)
{
    // The position in this array is the bank's ID. Rows 0 and 3 share MSB 63 and LSB 0, which the
    // look-up by keys relies on.
    struct Row {
        int kind;
        QString first, second;
        int table, MSB, LSB;
    } const rows[] = {
        {1, "User", "Usr", 2, 63, 0},
        {0, "Grand Preset", "GRP", 56, 0, 0},
        {0, "Gap", "GAP", 56, 2, 0},
        {0, "Second", "SEC", 57, 63, 0},
        {1, "Normal", "NRM", 0, 63, 1},
    };
    ASSERT_EQ(banks.GetBanks().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        int kind = -1, MSB = -1, LSB = -1, table = -1;
        QString second, first;
        ASSERT_EQ(banks.GetBankByID(int(i), kind, MSB, LSB, second, first, &table), 1);
        EXPECT_EQ(kind, rows[i].kind) << i;
        EXPECT_EQ(first, rows[i].first) << i;
        EXPECT_EQ(second, rows[i].second) << i;
        EXPECT_EQ(table, rows[i].table) << i;
        EXPECT_EQ(MSB, rows[i].MSB) << i;
        EXPECT_EQ(LSB, rows[i].LSB) << i;
    }
    // IDs run from 0 to 4, so 5 is one past the end. The failed call empties the second name but
    // leaves the first name and the numbers as they were.
    int kind = 7;
    QString second = QStringLiteral("x"), first = QStringLiteral("y");
    EXPECT_EQ(banks.GetBankByID(5, kind, kind, kind, second, first, nullptr), 0);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(first, QStringLiteral("y"));
    EXPECT_EQ(kind, 7);
}

TEST_F(VoiceBanks, LookUpsByKeysFindTheFirstBank)
{
    QString name;
    int index = -1;
    ASSERT_EQ(banks.GetBankNameID(63, 0, name, index), 1);
    EXPECT_EQ(name, QStringLiteral("Usr"));
    EXPECT_EQ(index, 0);
    int table = -1;
    ASSERT_EQ(banks.GetBankTableID(63, 0, table), 1);
    EXPECT_EQ(table, 2);
    EXPECT_EQ(banks.GetNumVoices(63, 0), hub->GetLibCateInfo(2).voiceNum);

    // Without a match the name is emptied and the index becomes 5, the number of banks, so the
    // result must be checked before the index is used.
    EXPECT_EQ(banks.GetBankNameID(1, 1, name, index), 0);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(index, 5);
    EXPECT_EQ(banks.GetBankTableID(1, 1, table), 0);
    EXPECT_EQ(banks.GetNumVoices(1, 1), 0);
}

TEST_F(VoiceBanks, VoiceNamesFromTextTablesAndStoredVoices)
{
    QString name;
    const QString text = hub->GetStrTblKeyData(56, 5);
    ASSERT_FALSE(text.isEmpty());
    ASSERT_EQ(banks.GetVoiceName(0, 0, 5, name), 1);
    // Voices count from 0 but are shown from 1, padded to three places: voice 5 gives 6.
    EXPECT_EQ(name, QStringLiteral("  6 ") + text);

    // Keys 63 and 1 lead to NRM, whose table is category 0, so the name stored there is found.
    ASSERT_EQ(hub->SetVoiceName(0, 127, QStringLiteral("Last")), 1);
    ASSERT_EQ(banks.GetVoiceName(63, 1, 127, name), 1);
    EXPECT_EQ(name, hub->GetLibItemName(0, 0, 1, 127) + ' ' + hub->GetLibItemName(0, 0, 2, 127) + " Last ");
    ASSERT_EQ(banks.GetVoiceNameShort(63, 1, 127, name), 1);
    EXPECT_EQ(name, QStringLiteral("Last"));
    ASSERT_EQ(hub->GetLibCateInfo(0).voiceNum, 128);
    EXPECT_EQ(banks.GetVoiceName(63, 1, 128, name), 0);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(banks.GetVoiceNameShort(63, 1, 128, name), 0);
    EXPECT_EQ(banks.GetVoiceName(1, 1, 0, name), 0);
}

TEST_F(VoiceBanks, AUserBankOfNoCategoryIsSkippedAndNamed)
{
    LogCapture log("vorn.voicememory");
    // SetUp read the member before the log was captured, so a second object is needed to see the
    // warning.
    CVoiceBanks fresh;
    ASSERT_EQ(CVoiceBanksTestAccess::InitSettings(fresh, hub, fixture("parts.ini")), 1);
    EXPECT_EQ(fresh.GetBanks().size(), 5);
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().first().contains(QStringLiteral("Lost")));
}

TEST_F(VoiceBanks, AFailedReadingKeepsTheOldList)
{
    // With its key renamed the file no longer gives a count. The five banks from SetUp must
    // survive this and the missing file.
    const QString noCount = variant("parts.ini", {{"CategoryNum=8", "Count=8"}});
    EXPECT_EQ(CVoiceBanksTestAccess::InitSettings(banks, hub, noCount), 0);
    EXPECT_EQ(CVoiceBanksTestAccess::InitSettings(banks, hub, scratchFolder() + QStringLiteral("/missing.ini")), 0);
    EXPECT_EQ(banks.GetBanks().size(), 5);
}

// Every row of the shipped list is a bank; preset banks name 128 voices.
TEST_F(VoiceBanks, TheShippedListNamesEveryVoice)
{
    CVoiceBanks shipped;
    ASSERT_EQ(shipped.InitSettings(hub), 1);
    EXPECT_EQ(shipped.GetBanks().size(), 14);
    for (const CVoiceBanks::BankInfo& bank : shipped.GetBanks()) {
        QString name;
        const int last = bank.kind == 1 ? hub->GetLibCateInfo(bank.table).voiceNum - 1 : 127;
        ASSERT_EQ(shipped.GetVoiceName(bank.MSB, bank.LSB, last, name), 1) << bank.firstName.toStdString();
        EXPECT_FALSE(name.trimmed().isEmpty()) << bank.firstName.toStdString();
        // A preset name starts with its number, so the check above could pass without any text;
        // the table is asked directly.
        if (bank.kind != 1) {
            EXPECT_FALSE(hub->GetStrTblKeyData(uint(bank.table), 127).isEmpty()) << bank.firstName.toStdString();
        }
    }
}

} // namespace
