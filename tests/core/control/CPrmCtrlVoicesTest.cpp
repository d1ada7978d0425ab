/*
 * Tests the voice side of the hub: voice categories, the items shown for a voice in the library
 * list, and the plug-in boards. Item tests ask for the same voice as text and as raw data and
 * compare the two, in part on copies of the set with some lines exchanged. The board test follows
 * the bytes of one block between the hub's edit memory and the board's own memory while a check is
 * started and ended.
 */
#include "core/control/CPrmCtrl.h"

#include "tests/support/ShippedSet.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr short kNormalUser = 0;
constexpr int kNormalHeader = 0;

struct HubVoices : ShippedHubSuite {};

// Entry 0 fills in the name alone and leaves the other fields at 7, 8 and 9. Entry n stands for
// board n - 1, so the valid entries run from 0 up to and including the number of boards.
TEST_F(HubVoices, BoardEntryZeroIsNoBoard)
{
    PLUGIN_BOARD_INFO info;
    info.MSB = 7;
    info.LSB = 8;
    info.ProductNo = 9;
    ASSERT_EQ(hub->GetPlugInBoardInfo(0, info), 1);
    EXPECT_EQ(info.Name, QStringLiteral("----------"));
    EXPECT_EQ(info.MSB, 7);
    EXPECT_EQ(info.LSB, 8);
    EXPECT_EQ(info.ProductNo, 9);

    ASSERT_EQ(hub->GetPlugInBoardInfo(1, info), 1);
    EXPECT_EQ(info.Name, hub->GetPlugInBoardData(0)->Name);
    EXPECT_EQ(hub->GetPlugInBoardInfo(hub->GetPlugInBoardNum() + 1, info), 0);
}

TEST_F(HubVoices, CategoriesOutsideTheListGiveEmptyRecords)
{
    EXPECT_EQ(hub->GetLibCateNum(), hub->GetDizMem().GetCategoryCount());
    EXPECT_EQ(hub->GetLibCateInfoAll(kNormalUser).name, hub->GetDizMem().GetCategory(kNormalUser)->name);
    // These are the two values just outside the valid range, one below 0 and one past the last
    // category.
    for (short outside : {short(-1), short(hub->GetLibCateNum())}) {
        const VCEMEM_INFO empty = hub->GetLibCateInfoAll(outside);
        EXPECT_TRUE(empty.name.isEmpty());
        EXPECT_TRUE(empty.voices.isEmpty());
    }
    EXPECT_TRUE(hub->GetLibFileExtensionName().isEmpty());
}

TEST_F(HubVoices, InitVoiceAnswersWhetherItInitialised)
{
    ASSERT_EQ(hub->SetVoiceName(kNormalUser, 3, QStringLiteral("Changed")), 1);
    // The name set before gives the call something to undo, so the changed name shows that the
    // voice was really initialised.
    EXPECT_EQ(hub->InitVoice(kNormalUser, 3), 1);
    EXPECT_NE(hub->GetLibItemName(kNormalHeader, kNormalUser, 0, 3), QStringLiteral("Changed"));
    const int count = hub->GetLibCateInfo(kNormalUser).voiceNum;
    // The voice count is one past the last voice, so nothing is initialised and the result is 0;
    // the category count fails in the same way.
    EXPECT_EQ(hub->InitVoice(kNormalUser, short(count)), 0);
    EXPECT_EQ(hub->InitVoice(short(hub->GetLibCateNum()), 0), 0);
}

// The name item cut to eight bytes: five letters, three blanks, then more.
TEST(HubVoiceItems, TextItemsAreTrimmedOnlyWithABlankTerminator)
{
    // Test mode sends the standard paths of Qt to separate test folders. It holds for the whole
    // process, so it is switched off again at the end.
    QStandardPaths::setTestModeEnabled(true);
    // Eight bytes of the stored name are ABCDE and three blanks. With terminator 32, the code of a
    // blank, the trailing blanks are cut; with 0 they stay.
    const QByteArray shortName = "0=1,3,0,407000,000000,8,0,Name";
    struct Case {
        QByteArray terminator;
        QString shown;
    } const cases[] = {
        {"terminator=32", QStringLiteral("ABCDE")},
        {"terminator=0", QStringLiteral("ABCDE   ")},
    };
    for (const Case& c : cases) {
        // The folder is declared before the hub, so it is removed after the hub is gone.
        QTemporaryDir folder;
        auto hub =
            shippedHub(folder, {{"0=1,3,0,407000,000000,10,0,Name", shortName}, {"terminator=32", c.terminator}});
        ASSERT_TRUE(hub);
        ASSERT_EQ(hub->SetVoiceName(kNormalUser, 2, QStringLiteral("ABCDE   XY")), 1);
        EXPECT_EQ(hub->GetLibItemName(kNormalHeader, kNormalUser, 0, 2), c.shown) << c.terminator.toStdString();
    }
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(HubVoices, NumberItemsShowTheVoiceAndDataStaysInTheBuffer)
{
    // Item 1 has no address: the voice number through its display style (one up).
    EXPECT_EQ(hub->GetLibItemName(kNormalHeader, kNormalUser, 1, 9), QStringLiteral(" 10"));
    EXPECT_TRUE(hub->GetLibItemName(kNormalHeader, kNormalUser, 3, 9).isEmpty());

    // The AA bytes are guards: a byte that still holds AA after the call was not written.
    unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // The raw number is 9 while the text shows 10, as the display style is applied to the text
    // only.
    ASSERT_EQ(hub->GetLibItemData(kNormalHeader, kNormalUser, 1, 9, out, 1), 1);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 0xAA);
    // Neither the text item 0 nor item 3, which has no entry, gives any data.
    EXPECT_EQ(hub->GetLibItemData(kNormalHeader, kNormalUser, 0, 9, out, 4), 0);
    EXPECT_EQ(hub->GetLibItemData(kNormalHeader, kNormalUser, 3, 9, out, 4), 0);

    // The category item has an address: its editor value, cut to the buffer.
    unsigned char category[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    ASSERT_EQ(hub->GetLibItemData(kNormalHeader, kNormalUser, 2, 9, category, 1), 1);
    EXPECT_EQ(category[1], 0xAA);
    EXPECT_FALSE(hub->GetLibItemName(kNormalHeader, kNormalUser, 2, 9).isEmpty());
}

// Item 1 given the volume's address, which shows no text here, and that
// address made the category's memory address with an offset of 1.
TEST_F(HubVoices, AMemoryAddressItemShowsItsNumberLessTheOffset)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    auto memoryHub =
        shippedHub(folder,
                   {{"1=0,0,0,000000,000000,1,3,Number", "1=0,3,0,400001,000000,1,3,Number"},
                    {"64,0,165,-1,Volume", "64,0,0,-1,Volume"},
                    {"[NormalUser1]\r\n", "[NormalUser1]\r\nMemoryMaxSize=128\r\nMemoryAddress=0,400001\r\n"},
                    {"[PrmCopyInfo]\r\n",
                     "[PrmCopyInfo0]\r\ntrigger_size=0\r\nblk_size=0\r\nMemoryMaxSize=128\r\nMemoryOffsetSize=1\r\n\r\n"
                     "[PrmCopyInfo]\r\n"}});
    ASSERT_TRUE(memoryHub);
    ASSERT_EQ(memoryHub->GetCopyBlkInfo().GetMemoryOffsetSize(kNormalHeader), 1);
    int size = 0;
    unsigned char* image = memoryHub->GetVoiceMem(kNormalUser, 9, &size);
    ASSERT_NE(image, nullptr);
    // The whole image is filled, so the volume reads 64 hex wherever it lies in it.
    std::memset(image, 0x64, size_t(size));
    unsigned char stored = 0;
    ASSERT_EQ(memoryHub->GetLibItemData(kNormalHeader, kNormalUser, 1, 9, &stored, 1), 1);
    ASSERT_EQ(stored, 0x64);
    // 64 hex is 100, and the offset of 1 taken off gives the 99 shown, while the raw data above
    // stays at 100.
    EXPECT_EQ(memoryHub->GetLibItemName(kNormalHeader, kNormalUser, 1, 9), QStringLiteral("99"));
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(HubVoices, EndingABoardCheckKeepsTheEditsInTheBoard)
{
    ASSERT_GT(hub->GetPlugInBoardNum(), 0);
    // This is a reference to the board's own block, so the lambda below sees each change the hub
    // makes to it.
    BLK& boardBlk = hub->GetPlugInBoardData(0)->blocks.first();
    BLK mainBlk;
    // Finds the matching block of the edit memory. Its data pointer leads into the hub, so filling
    // it acts like an edit by the user.
    ASSERT_EQ(hub->GetEditorBlk().GetBlk(boardBlk, mainBlk), 1);
    const auto board = [&] { return QByteArray(reinterpret_cast<const char*>(boardBlk.curData), boardBlk.memSize); };
    const auto fillMain = [&](char c) { std::memset(mainBlk.curData, c, size_t(mainBlk.memSize)); };

    fillMain(0x11);
    const QByteArray before = board();
    // Starting a check, even twice, copies nothing to the board; the 11 bytes arrive when the
    // check ends.
    hub->SelectPlugInBoard(0, true);
    hub->SelectPlugInBoard(0, true);
    EXPECT_EQ(board(), before);
    hub->SelectPlugInBoard(0, false);
    EXPECT_EQ(board(), QByteArray(boardBlk.memSize, 0x11));
    fillMain(0x22);
    // No check is running any more, so this call does not copy and the board keeps 11 instead of
    // taking 22.
    hub->SelectPlugInBoard(0, false);
    EXPECT_EQ(board(), QByteArray(boardBlk.memSize, 0x11));
    EXPECT_EQ(hub->GetPlugInBoardBlk().GetSelectedPlugInBoardNo(), 0);

    // A board outside the list changes nothing, not even the check flag.
    hub->SelectPlugInBoard(0, true);
    // Both -2 and the number of boards lie outside the list, whereas -1 is accepted below and ends
    // the check.
    for (int outside : {-2, hub->GetPlugInBoardNum()}) {
        hub->SelectPlugInBoard(outside, false);
        EXPECT_EQ(hub->GetPlugInBoardCheck(), 1);
        EXPECT_EQ(hub->GetPlugInBoardBlk().GetSelectedPlugInBoardNo(), 0);
    }
    hub->SelectPlugInBoard(-1, false);
    EXPECT_EQ(hub->GetPlugInBoardCheck(), 0);

    // The result is the number of boards initialised, and the board's data equals its defaults
    // again.
    EXPECT_EQ(hub->InitPlugInBoardData(), hub->GetPlugInBoardNum());
    EXPECT_EQ(board(), QByteArray(reinterpret_cast<const char*>(boardBlk.defData), boardBlk.memSize));
}

} // namespace
