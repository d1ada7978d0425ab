// Every description reader run twice on one object, as a rebuild for a new
// document does: the second build must equal the first.
#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");
// Built from kFolder, which must therefore stand first: constants like these are initialized in
// the order of their definitions within a source file.
const QString kMain = kFolder + "TALVO-VORN.tpm";
// More than any description defines of templates, layouts or header templates.
const int kScan = 256;

// Copies the bytes, so two builds are compared by content and not by where their memory lies. A
// null pointer gives a null array.
QByteArray area(const unsigned char* bytes, qsizetype size)
{
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes), size) : QByteArray();
}

// Each list is preceded by its length, so an entry that moved from one list to the next can't
// yield the same bytes.
void writeBlocks(QDataStream& out, const QList<BLK>& blocks)
{
    out << qint64(blocks.size());
    for (const BLK& blk : blocks) {
        out << blk.name << blk.memSize << blk.type << blk.rowCount << qint64(blk.ranges.size());
        for (unsigned char* BLK::*data : {&BLK::defData, &BLK::curData, &BLK::refData})
            out << area(blk.*data, blk.memSize);
        out << qint64(blk.params.size());
        for (const BLKPRM& prm : blk.params) {
            // The limits hold one value for the whole parameter or one per name. With a size of 2
            // and three names that is 6 bytes, or 2 with oneMinMax; a wrong count would read past
            // the array.
            const qsizetype sets = prm.oneMinMax ? 1 : prm.names.size();
            out << prm.address << area(prm.min, sets * prm.size) << area(prm.max, sets * prm.size)
                << qint64(prm.names.size()) << prm.asgnStyles << prm.dispStyles;
        }
    }
}

struct Model {
    int build()
    {
        // blocks and layouts get the address of formats while it is still unread; the chain below
        // fills it before either of them reads.
        blocks.InitSet(nullptr, &formats);
        layouts.InitSet(&formats);
        // Runs from left to right and stops at the first failure, which keeps the order: formats
        // before blocks and layouts, and blocks before the boards that are given them.
        if (!header.MakeList(kMain) || !formats.MakeList(kMain) || !blocks.MakeList(kMain) || !layouts.MakeList(kMain)
            || !boards.MakeList(kFolder, &blocks))
            return 0;
        blocks.SetPlugInBoardBlk(&boards);
        // Both readers take the boards, so they come last.
        return display.MakeList(kMain, &boards) && assign.MakeList(kMain, &boards);
    }

    // Everything the readers read, as bytes.
    QByteArray state()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << formats.GetMidiTypeSize();
        // Asks a fixed range and not the reader's own count, so an entry that a second build
        // appended shows up too.
        for (int i = 0; i < kScan; ++i)
            out << formats.GetMidiFrmtInfo(i).format << formats.GetAdrLen(i);
        writeBlocks(out, blocks.Blocks());
        const CEditorBlk::PartModeInfo& part = blocks.GetPartModeInfo();
        out << qint64(part.assigns.size()) << blocks.GetInvalidChars() << blocks.GetInvalidHeadChars();
        for (int i = 0; i < kScan; ++i) {
            const ASSIGN_RULE_DATA* rule = blocks.GetAssignRuleData(i);
            // -1 marks a missing table, which must not look like an empty one with 0 rows.
            out << (rule ? qint64(rule->rows.size()) : qint64(-1));
            out << (blocks.GetNameList(i) ? qint64(blocks.GetNameList(i)->size()) : qint64(-1));
        }
        out << qint64(blocks.GetSoloMuteInfo().volumeAddresses.size());
        for (int t = 0; t < kScan; ++t) {
            out << header.GetHdrNum(t) << layouts.GetBlkAdrsSize(t);
            for (int i = 0; i < header.GetHdrNum(t); ++i) {
                const LIBHDRDATA item = header.GetHdrData(t, i);
                out << item.address << item.address2 << item.name << item.valueSize;
            }
            for (int i = 0; i < layouts.GetBlkAdrsSize(t); ++i)
                out << layouts.GetDizDataFileBlk(t, i).address;
        }
        out << boards.GetPlugInBoardNum();
        for (int b = 0; b < boards.GetPlugInBoardNum(); ++b) {
            writeBlocks(out, *boards.GetPlugInBoardBlk(b));
            out << boards.GetMSBCount(b);
        }
        out << qint64(display.GetList().size());
        for (const DSOBJ& table : display.GetList()) {
            out << table.name << qint64(table.table.size());
            for (auto row = table.table.cbegin(); row != table.table.cend(); ++row)
                out << row.key() << row.value();
        }
        out << qint64(assign.GetInfoList().size()) << qint64(assign.GetDataList().size());
        for (const AS_DATA& table : assign.GetDataList())
            out << table.count << table.rows;
        return bytes;
    }

    CHdr header;
    CMidiFormat formats;
    CEditorBlk blocks;
    CBlkAdrs layouts;
    CPlugInBoardBlk boards;
    CDispStyle display;
    CAsgnStyle assign;
};

} // namespace

TEST(ReadersRebuildTest, SecondBuildOnTheSameObjectsEqualsTheFirst)
{
    Model model;
    ASSERT_EQ(model.build(), 1);
    // Holds its own bytes, because the second build works in the same objects.
    const QByteArray first = model.state();
    const int blockCount = model.blocks.GetBlkCount();
    // Two empty models would compare equal, so the first build must have found blocks.
    ASSERT_GT(blockCount, 0);
    ASSERT_EQ(model.build(), 1);
    EXPECT_EQ(model.blocks.GetBlkCount(), blockCount);
    const QByteArray second = model.state();
    // The sizes give a first hint: different ones point to added or lost entries, equal ones to
    // changed values.
    EXPECT_TRUE(second == first) << "sizes " << first.size() << " and " << second.size();
}
