/*
 * Tests the loading of plug-in boards from a PlugIn folder, what changes when one of them is
 * selected, the saving and restoring of their data, and their voice trees. The fixture reads the
 * shared blocks and boards before each test. Tests of faulty boards write their own files to a
 * temporary folder, load them into a separate CPlugInBoardBlk and look for the reason in the
 * captured log. MakeList still returns 1 when it drops a board, so those tests check the board
 * count as well.
 */
#include "core/description/CPlugInBoardBlk.h"
#include "tests/core/description/DescriptionFixtures.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Ends each line with CR LF, the last one included. A failed open is reported but leaves only this
// function, so the calling test runs on.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// A board without blocks or styles whose voice list reaches its one voice
// through depth chained range sections.
void writeChainedBoard(const QString& folder, const QString& name, int depth)
{
    // The empty lists are written out because a board that lacks one, such as [AssignStyleList],
    // is dropped.
    writeLines(folder + name + ".tpm",
               {"[PlugInBorad]",
                "Name=" + name,
                "MSB=1",
                "LSB=2",
                "ProductNo=3",
                "VoiceFile=" + name + ".lst",
                "[block_list]",
                "size=0",
                "[DispStyleList]",
                "size=0",
                "[AssignStyleList]",
                "size=0",
                "[AssignStyleDataList]",
                "size=0"});
    // The sections S0 to S(depth-1) each pass the whole range 0 to 127 on to the next, and
    // S(depth) holds the voice. A depth of 2 gives S0, S1 and S2, with the voice in S2.
    QStringList voices{"[diz_list]", "size=1", "0=0,S0"};
    for (int i = 0; i < depth; ++i)
        voices << QStringLiteral("[S%1]").arg(i) << "type=0"
               << "size=1" << QStringLiteral("0=0,127,S%1").arg(i + 1);
    voices << QStringLiteral("[S%1]").arg(depth) << "type=2"
           << "size=1"
           << "0=0,0,Deep";
    writeLines(folder + name + ".lst", voices);
}

class CPlugInBoardBlkTest : public ::testing::Test, protected BoardModel {
protected:
    // A fatal failure here keeps the test body from running on boards that were not read.
    void SetUp() override { ASSERT_TRUE(read()); }
};

} // namespace

TEST_F(CPlugInBoardBlkTest, BoardsAreNumberedBySizeAndBrokenOnesDropped)
{
    // misspelt section, voice file outside the folder, looping voice list and
    // missing [AssignStyleList] are dropped.
    ASSERT_EQ(boards.GetPlugInBoardNum(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        PLUGIN_BOARD_INFO info;
        ASSERT_EQ(boards.GetPlugInBoardInfo(i, &info), 1);
        names << info.Name;
    }
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta", "Gama"})); // equal sizes by file name
    PLUGIN_BOARD_INFO alpha;
    boards.GetPlugInBoardInfo(0, &alpha);
    EXPECT_EQ(alpha.MSB, 44); // 300, low 8 bits
    EXPECT_EQ(alpha.VoiceFile, "alpha.txt");
    EXPECT_EQ(boards.GetPlugInBoardInfo(3, &alpha), 0);
    // The identifier carries the MSB above bit 16. The result is the board's position plus 1, so
    // that 0 can mean no match: Alpha, at position 0, gives 1.
    EXPECT_EQ(boards.boardIdentifier2RTIdx(44 << 16 | 1 << 8 | 7), 1);
    EXPECT_EQ(boards.boardIdentifier2RTIdx(76 << 16 | 2 << 8 | 7), 2); // the first of two
    EXPECT_EQ(boards.boardIdentifier2RTIdx(0), 0);
}

TEST_F(CPlugInBoardBlkTest, MissingFolderGivesNoBoards)
{
    QTemporaryDir dir;
    CPlugInBoardBlk none;
    EXPECT_EQ(none.MakeList(dir.path() + "/", &blocks), 1);
    EXPECT_EQ(none.GetPlugInBoardNum(), 0);
    EXPECT_EQ(none.boardIdentifier2RTIdx(44 << 16 | 1 << 8 | 7), 0);
    QByteArray cache;
    // With no boards there is nothing to save, and the call reports that as 0.
    EXPECT_EQ(none.cacheEditBuffer(&cache), 0);
}

TEST_F(CPlugInBoardBlkTest, SelectedBoardBlockStandsInForTheMainBlock)
{
    const QByteArray address = bytes("300000");
    unsigned char value = 0;
    EXPECT_EQ(blocks.GetData(0, adr(address), &value), 1);
    EXPECT_EQ(value, 0x11);

    // From here on GetData finds the board's byte 0x21 at the address where the main block holds
    // 0x11.
    boards.SetSelectedPlugInBoardNo(0);
    EXPECT_EQ(blocks.GetData(0, adr(address), &value), 1);
    EXPECT_EQ(value, 0x21);
    BLK blk;
    int index = -1;
    ASSERT_EQ(blocks.GetBlk(0, adr(address), blk, index), 1);
    EXPECT_EQ(blk.memSize, 4); // the board's block
    ASSERT_EQ(blocks.GetBlk(0, adr(address), blk), 1);
    EXPECT_EQ(blk.memSize, 2); // this form has no overlay
    // The board's parameter has one minimum and maximum for both repeats.
    const BLKPRM& prm = boards.GetPlugInBoardBlk(0)->at(0).params.at(0);
    EXPECT_TRUE(prm.oneMinMax);
    EXPECT_EQ(prm.min[0], 0x05);
    EXPECT_EQ(prm.max[0], 0x70);

    // A position of -1 selects no board. The main block reads 0x11 again, so the board's data
    // stood in front of it and did not overwrite it.
    boards.SetSelectedPlugInBoardNo(-1);
    EXPECT_EQ(blocks.GetData(0, adr(address), &value), 1);
    EXPECT_EQ(value, 0x11);
}

TEST_F(CPlugInBoardBlkTest, BoardDisplayTablesKeepTheFirstTextOfAKey)
{
    DSOBJ table;
    // The display styles belong to the selected board, so the same index fails before a selection
    // and works after it.
    EXPECT_EQ(boards.GetPlugInBoardDispStyle(0, table), 0); // nothing selected
    boards.SetSelectedPlugInBoardNo(0);
    ASSERT_EQ(boards.GetPlugInBoardDispStyle(0, table), 1);
    EXPECT_EQ(table.table.value("00"), "Off");
    EXPECT_EQ(boards.GetPlugInBoardDispStyle(1, table), 0);
}

TEST_F(CPlugInBoardBlkTest, SelectedBoardListsFollowTheSelection)
{
    // Gathers the four list pointers in one tuple, so that one comparison shows whether they all
    // changed together.
    const auto lists = [this] {
        return std::make_tuple(boards.GetPlugInBoardBlkList(),
                               boards.GetPlugInBoardDispStyleList(),
                               boards.GetPlugInBoardAssignStyleList(),
                               boards.GetPlugInBoardAssignDataList());
    };
    const auto none = std::make_tuple(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lists(), none);
    for (int position : {0, 1}) {
        boards.SetSelectedPlugInBoardNo(position);
        PLUGIN_BOARD_DATA* board = boards.GetPlugInBoardData(position);
        // The lists are the board's own members and not copies, so the addresses themselves have
        // to match.
        EXPECT_EQ(lists(), std::make_tuple(&board->blocks, &board->dispStyles, &board->asgnInfo, &board->asgnData));
    }
    EXPECT_EQ(boards.GetPlugInBoardBlkList()->size(), boards.GetPlugInBoardBlk(1)->size());
    boards.SetSelectedPlugInBoardNo(boards.GetPlugInBoardNum()); // past the list: no board
    EXPECT_EQ(lists(), none);
}

TEST_F(CPlugInBoardBlkTest, EditBufferCacheRoundTrips)
{
    ASSERT_EQ(boards.GetTotalBlkSize(), 5);
    QByteArray cache;
    ASSERT_EQ(boards.cacheEditBuffer(&cache), 1);
    EXPECT_EQ(cache.size(), 5);
    QByteArray changed = cache;
    changed[0] = 0x42;
    // Cut from the changed copy on purpose: if a restore wrote bytes before checking the size, the
    // first byte would already be 0x42 after the refused call.
    QByteArray shorter = changed.left(4);
    EXPECT_EQ(boards.restoreEditBuffer(&shorter), 0);
    EXPECT_EQ(boards.GetPlugInBoardBlk(0)->at(0).curData[0], 0x21);
    EXPECT_EQ(boards.restoreEditBuffer(&changed), 1);
    EXPECT_EQ(boards.GetPlugInBoardBlk(0)->at(0).curData[0], 0x42);
}

TEST_F(CPlugInBoardBlkTest, VoiceListsFillTheVoiceTree)
{
    EXPECT_EQ(boards.GetMSBCount(0), 2);
    EXPECT_EQ(boards.GetMSB(0, 1), 81);
    EXPECT_EQ(boards.GetVoiceName(0, 0, 0, 0), "Piano");
    EXPECT_EQ(boards.GetVoiceName(0, 0, 0, 1), "Strings");
    EXPECT_EQ(boards.GetVoiceName(0, 0, 0, 5), "Silence");
    // An LSB the bank lacks, a program past 127 and a board past the list all read "Silent",
    // unlike program 5 above, which reads "Silence".
    EXPECT_EQ(boards.GetVoiceName(0, 0, 1, 0), "Silent");
    EXPECT_EQ(boards.GetVoiceName(0, 0, 0, 128), "Silent");
    EXPECT_EQ(boards.GetVoiceName(7, 0, 0, 0), "Silent");
    // Program 200 created its LSB entry without a name.
    EXPECT_EQ(boards.GetLSBCount(0, 0), 2);
    EXPECT_EQ(boards.GetLSB(0, 0, 1), 5);
    // Range rows: programs 0-63 from [Low], 64-127 from [High].
    EXPECT_EQ(boards.GetVoiceName(0, 81, 1, 0), "Low Zero");
    EXPECT_EQ(boards.GetVoiceName(0, 81, 1, 100), "High Hundred");
    // Two [diz_list] rows with MSB 81 share one entry.
    EXPECT_EQ(boards.GetLSBCount(0, 81), 2);
    EXPECT_EQ(boards.GetLSBIndex(0, 81, 2), 1);
    EXPECT_EQ(boards.GetVoiceName(0, 81, 2, 3), "Extra Three");
    // An unknown MSB gives index 0, the same as the first entry, so the index alone does not show
    // that the MSB exists.
    EXPECT_EQ(boards.GetMSBIndex(0, 99), 0);
    EXPECT_EQ(boards.GetVoiceName(1, 0, 0, 0), "Beta Voice");
}

TEST_F(CPlugInBoardBlkTest, VoiceSectionOfAnUnknownTypeFails)
{
    // The section has no rows, so only its type can make the read fail.
    const QString path = writeDescription({"[diz_list]", "size=1", "0=0,Odd", "[Odd]", "type=1", "size=0"});
    PLUGIN_BOARD_DATA board;
    EXPECT_EQ(boards.ReadVoiceList(path, &board), 0);
}

TEST_F(CPlugInBoardBlkTest, DroppedBoardIsLoggedOnceWithItsFile)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/PlugIn/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A good board beside the broken one shows that dropping a board does not stop the others from
    // loading.
    writeChainedBoard(folder, "Good", 1);
    // The description ends after MSB, so the next value needed, LSB, is the one the warning has to
    // name.
    writeLines(folder + "Broken.tpm", {"[PlugInBorad]", "Name=Broken", "MSB=1"});
    // Has to exist before MakeList runs, since the warnings are issued during that call.
    LogCapture log("vorn.description");
    CPlugInBoardBlk read;
    ASSERT_EQ(read.MakeList(dir.path() + "/", &blocks), 1);
    EXPECT_EQ(read.GetPlugInBoardNum(), 1);
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().first().contains(folder + "Broken.tpm")) << qPrintable(log.warnings().first());
    EXPECT_TRUE(log.warnings().first().contains("LSB")) << qPrintable(log.warnings().first());
}

TEST_F(CPlugInBoardBlkTest, VoiceSectionChainsDeeperThanTheLimitDropTheBoard)
{
    // The limit lies between 63 and 65 links. The chain of 10000 shows that a very long one is
    // also refused in good order.
    const struct {
        int depth;
        int boards;
    } cases[] = {{63, 1}, {65, 0}, {10000, 0}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/PlugIn/";
        ASSERT_TRUE(QDir().mkpath(folder));
        writeChainedBoard(folder, "Deep", c.depth);
        LogCapture log("vorn.description");
        CPlugInBoardBlk read;
        ASSERT_EQ(read.MakeList(dir.path() + "/", &blocks), 1);
        EXPECT_EQ(read.GetPlugInBoardNum(), c.boards) << c.depth;
        // A dropped board logs one warning and a loaded one logs none, which makes 1 - boards.
        EXPECT_EQ(log.warnings().size(), 1 - c.boards) << c.depth;
        if (c.boards == 1) {
            EXPECT_EQ(read.GetVoiceName(0, 0, 0, 0), "Deep");
        }
    }
}

TEST_F(CPlugInBoardBlkTest, RefusedVoiceFilePathIsTheLoggedReason)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/PlugIn/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The block and style lists are left out too, so a warning that names the path shows that the
    // voice file was refused before they were missed.
    writeLines(folder + "Escape.tpm",
               {"[PlugInBorad]", "Name=Escape", "MSB=1", "LSB=2", "ProductNo=3", "VoiceFile=../secret.lst"});
    LogCapture log("vorn.description");
    CPlugInBoardBlk read;
    ASSERT_EQ(read.MakeList(dir.path() + "/", &blocks), 1);
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().first().contains("../secret.lst")) << qPrintable(log.warnings().first());
}
