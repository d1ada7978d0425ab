// The description readers on the shipped set, in the order the memory model
// is built: each answers 1, and what they read is what the device needs.
#include "tests/resources/DescriptionFile.h"

#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");
const QString kMain = kFolder + "TALVO-VORN.tpm";

class ShippedDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(header.MakeList(kMain), 1);
        ASSERT_EQ(formats.MakeList(kMain), 1);
        blocks.InitSet(nullptr, &formats);
        ASSERT_EQ(blocks.MakeList(kMain), 1);
        layouts.InitSet(&formats);
        ASSERT_EQ(layouts.MakeList(kMain), 1);
        ASSERT_EQ(boards.MakeList(kFolder, &blocks), 1);
        blocks.SetPlugInBoardBlk(&boards);
        ASSERT_EQ(display.MakeList(kMain, &boards), 1);
        ASSERT_EQ(assign.MakeList(kMain, &boards), 1);
    }

    QString text(const unsigned char* address, std::vector<unsigned char> value)
    {
        PRMINFO info;
        EXPECT_EQ(blocks.GetPrmInfo(0, address, info), 1);
        QString out = "<none>";
        display.GetDispStyle(info.dispStyle, value.data(), info.size, out, &blocks);
        return out;
    }

    CHdr header;
    CMidiFormat formats;
    CEditorBlk blocks;
    CBlkAdrs layouts;
    CPlugInBoardBlk boards;
    CDispStyle display;
    CAsgnStyle assign;
};

TEST_F(ShippedDescription, EveryReaderReadsTheSet)
{
    EXPECT_EQ(formats.GetMidiTypeSize(), 1);
    EXPECT_EQ(formats.GetAdrLen(0), 3);
    // Normal, drum, plug-in and the multi: four layouts and four header templates, the multi's empty.
    EXPECT_EQ(layouts.GetBlkAdrsSize(4), 0);
    EXPECT_EQ(layouts.GetBlkAdrsSize(1), 81); // drum: common blocks and 73 keys
    EXPECT_EQ(layouts.GetBlkAdrsSize(3), 17); // sixteen parts and the insertion slots
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(header.GetHdrNum(t), 3);
    EXPECT_EQ(header.GetHdrNum(3), 0);
    EXPECT_EQ(header.GetHdrData(0, 1).adrLen, 0);
    EXPECT_EQ(header.GetHdrData(0, 1).dispStyle, 3);
    EXPECT_GT(blocks.GetBlkCount(), 100);
    ASSERT_EQ(boards.GetPlugInBoardNum(), 7);
    for (int b = 0; b < 7; ++b) {
        PLUGIN_BOARD_INFO info;
        ASSERT_EQ(boards.GetPlugInBoardInfo(b, &info), 1);
        EXPECT_EQ(boards.GetMSBCount(b), 1);
        EXPECT_EQ(boards.GetLSBCount(b, 64), 2);
        // Both banks name all 128 programs; a bank the board lacks plays "Silent".
        for (int lsb : {0, 1})
            for (int program : {0, 127})
                EXPECT_NE(boards.GetVoiceName(b, 64, lsb, program), "Silent") << info.Name.toStdString();
    }
}

TEST_F(ShippedDescription, ValuesShowAndConvertThroughTheStyles)
{
    const unsigned char pan[] = {0x40, 0x70, 0x25};
    EXPECT_EQ(text(pan, {0x01}), "L63");
    EXPECT_EQ(text(pan, {0x40}), "C");
    const unsigned char note[] = {0x41, 0x02, 0x0D};
    EXPECT_EQ(text(note, {0x7F}), "G8");

    // The reverb type is a position in the type list: position 1 is the bytes 01 00.
    const unsigned char reverb[] = {0x46, 0x01, 0x00};
    PRMINFO info;
    ASSERT_EQ(blocks.GetPrmInfo(0, reverb, info), 1);
    const unsigned char position[] = {0x00, 0x01};
    unsigned char midi[2] = {};
    ASSERT_EQ(assign.DataToMidi(info.asgnStyle, position, midi, 2), 1);
    EXPECT_EQ(midi[0], 0x01);
    EXPECT_EQ(midi[1], 0x00);
    EXPECT_EQ(text(reverb, {0x00, 0x01}), "Hall 1");
    // The sixteenth parameter, which the default reverb leaves unused, is hidden.
    const unsigned char unused[] = {0x40, 0x01, 0x20};
    ASSERT_EQ(blocks.GetPrmInfo(0, unused, info), 1);
    EXPECT_EQ(uint16_t(info.dispStyle), 0xFFFF);

    // A two-byte value travels as two 7-bit groups.
    const unsigned char tempo[] = {0x4C, 0x70, 0x22};
    ASSERT_EQ(blocks.GetPrmInfo(0, tempo, info), 1);
    const unsigned char bpm[] = {0x00, 120};
    ASSERT_EQ(assign.DataToMidi(info.asgnStyle, bpm, midi, 2), 1);
    EXPECT_EQ(midi[0], 0x00);
    EXPECT_EQ(midi[1], 120);
}

TEST_F(ShippedDescription, ASelectedBoardLendsItsNativeParameters)
{
    const unsigned char address[] = {0x4C, 0x20, 0x00};
    PRMINFO info;
    ASSERT_EQ(blocks.GetPrmInfo(0, address, info), 1);
    EXPECT_EQ(info.name, "Reserved");
    // Each board's names, read from its own description, replace the placeholders.
    for (int b = 0; b < boards.GetPlugInBoardNum(); ++b) {
        PLUGIN_BOARD_INFO board;
        ASSERT_EQ(boards.GetPlugInBoardInfo(b, &board), 1);
        SCOPED_TRACE(board.file.toStdString());
        boards.SetSelectedPlugInBoardNo(b);
        DescriptionFile file;
        ASSERT_TRUE(file.load(board.file));
        const std::vector<DescriptionFile::Block> native = file.blocks();
        const DescriptionFile::Block* block = DescriptionFile::findBlock(native, {0x4C, 0x20, 0x00});
        ASSERT_NE(block, nullptr);
        bool lent = false;
        for (const DescriptionFile::Param& p : block->params) {
            ASSERT_EQ(blocks.GetPrmInfo(0, p.address.data(), info), 1);
            EXPECT_EQ(info.name.toStdString(), p.name);
            lent = lent || p.name != "Reserved";
        }
        EXPECT_TRUE(lent);
    }
}

TEST_F(ShippedDescription, TheBoardTypeShowsTheBoardNames)
{
    const unsigned char address[] = {0x4C, 0x20, 0x40};
    PRMINFO info;
    ASSERT_EQ(blocks.GetPrmInfo(0, address, info), 1);
    EXPECT_EQ(info.name, "Board Type");
    ASSERT_EQ(boards.GetPlugInBoardNum(), 7);
    QStringList names = {"----------"};
    for (int b = 0; b < 7; ++b) {
        PLUGIN_BOARD_INFO board;
        ASSERT_EQ(boards.GetPlugInBoardInfo(b, &board), 1);
        EXPECT_TRUE(QRegularExpression("^XQR715-..$").match(board.Name).hasMatch()) << board.Name.toStdString();
        names << board.Name;
    }
    for (unsigned char k = 0; k <= 7; ++k) {
        SCOPED_TRACE(int(k));
        EXPECT_EQ(text(address, {0x00, 0x00, k}), names.at(k));
        // A position is stored as the identification of the board at that place in the board table.
        const unsigned char position[] = {0x00, 0x00, k};
        unsigned char midi[3] = {0xFF, 0xFF, 0xFF};
        ASSERT_EQ(assign.DataToMidi(info.asgnStyle, position, midi, 3), 1);
        PLUGIN_BOARD_INFO board;
        if (k > 0) {
            ASSERT_EQ(boards.GetPlugInBoardInfo(k - 1, &board), 1);
        }
        EXPECT_EQ(midi[0], board.MSB);
        EXPECT_EQ(midi[1], board.LSB);
        EXPECT_EQ(midi[2], board.ProductNo);
    }
    for (const char* code : {"QH", "KM", "ZB", "WQ", "JL", "GX", "YN"})
        EXPECT_TRUE(names.contains(QStringLiteral("XQR715-") + QLatin1String(code))) << code;
}

} // namespace
