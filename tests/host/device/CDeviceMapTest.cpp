// The device's map read, refused when malformed, and cross-checked against
// the editor's bulk lists as the bulk engine reads them: a wrong row on
// either side shows here instead of being obeyed by both.
#include "host/device/CDeviceMap.h"

#include "core/control/CBulk.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"
#include "tests/host/device/DeviceFixtures.h"

#include <QFile>
#include <QStringList>

#include <set>

using namespace devicetest;

namespace {

const QString kFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");
const QString kMain = kFolder + QStringLiteral("TALVO-VORN.tpm");
// Where a plug-in voice keeps its board type, as the main description places it.
constexpr DeviceAddress kBoardType{0x4C, 0x20, 0x40};

// A wrong length fails the test without ending it, so the bytes are first padded with zeros or cut
// to exactly three: 40 70 would become 40 70 00. That keeps the at() calls below in range.
DeviceAddress toAddress(const QByteArray& b)
{
    EXPECT_EQ(b.size(), 3);
    const QByteArray three = b.leftJustified(3, '\0', true);
    return address(uchar(three.at(0)), uchar(three.at(1)), uchar(three.at(2)));
}

// Loads the editor's side of the comparison from its main description; the device's side comes
// from shippedMap(). The helpers check one item or row each, and the tests walk the lists.
class MapCrossCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formats are read first because the block and bulk readers are handed a pointer to
        // them. A failed assertion here makes the test body be skipped, so no test runs on
        // half-loaded lists.
        ASSERT_EQ(formats.MakeList(kMain), 1);
        blocks.InitSet(nullptr, &formats);
        ASSERT_EQ(blocks.MakeList(kMain), 1);
        bulk.InitSet(nullptr, nullptr, nullptr, &formats);
        ASSERT_EQ(bulk.MakeList(kMain), 1);
    }

    // The block addresses of a bulk-out item against the device's kind:
    // the same first addresses, sizes and order.
    void expectBlocks(const BULKOUTITEM& item, const DeviceKind& kind)
    {
        // Equal counts are required before the loop, since it indexes both lists with the same i.
        // On a mismatch this leaves the helper alone; the calling test goes on with its next item.
        ASSERT_EQ(item.adrs.size(), kind.blocks.size()) << kind.name.toStdString();
        int largest = 0;
        for (size_t i = 0; i < item.adrs.size(); ++i) {
            const BULKADRSINFO& row = item.adrs[i];
            const DeviceBlock& b = kind.blocks[i];
            EXPECT_EQ(toAddress(row.base), b.first) << b.name.toStdString();
            EXPECT_EQ(row.first, row.last) << "a block row steps nothing";
            // The block's size is looked up in the editor's block descriptions by the row's type
            // and base address, so those descriptions are checked against the device along with
            // the bulk row.
            BLK blk;
            BLKPRM prm;
            ASSERT_EQ(
                blocks.GetBlkPrm(row.type, reinterpret_cast<const unsigned char*>(row.base.constData()), blk, prm), 1);
            EXPECT_EQ(blk.memSize, b.size) << b.name.toStdString();
            largest = std::max(largest, b.size);
        }
        // The item's size is that of its largest block, not the sum: blocks of 10 and 66 bytes
        // call for 66.
        EXPECT_EQ(item.blkSize, largest);
    }

    // A header or footer row against the device's framing of that category.
    void expectFrame(const HEADERCTR& row, bool header)
    {
        const CDeviceMap& map = shippedMap();
        const DeviceAddress match = toAddress(row.match);
        if (const DeviceBank* bank = map.bank(row.category)) {
            EXPECT_EQ(match, header ? bank->header : bank->footer) << bank->name.toStdString();
            EXPECT_EQ(row.numberPos, bank->numberPosition);
            // Both ends of the range count, hence the + 1: a number byte running from 00 to 7F
            // covers 127 - 0 + 1 = 128 voices.
            EXPECT_EQ(uchar(row.rangeHigh.at(row.numberPos)) - uchar(row.rangeLow.at(row.numberPos)) + 1, bank->voices);
        } else if (row.category == map.multi().category) {
            EXPECT_EQ(match, header ? map.multi().header : map.multi().footer);
        } else {
            const auto& edits = map.editBuffers();
            // The category does not tell which edit buffer is meant, so a match with one of them
            // is enough. There is a single buffer to address, so the row's range may not step
            // either.
            EXPECT_TRUE(std::any_of(edits.cbegin(),
                                    edits.cend(),
                                    [&](const DeviceFramedSet& e) { return match == (header ? e.header : e.footer); }))
                << "category " << int(row.category) << " frames nothing of the device";
            EXPECT_EQ(row.rangeLow, row.rangeHigh);
        }
        // Recorded even when a check above failed, as those do not return. The frame test uses the
        // set afterwards for the opposite question, whether each device set has a row.
        seen.insert(match);
    }

    CMidiFormat formats;
    CEditorBlk blocks;
    CBulk bulk;
    std::set<DeviceAddress> seen;
};

// A value as the device reads its bytes: 7-bit groups, highest first.
int sevenBitValue(const unsigned char* bytes, int size)
{
    int value = 0;
    for (int k = 0; k < size; ++k)
        value = (value << 7) | bytes[k];
    return value;
}

// Both sides are turned into this one text, such as "1 byte(s), 0-16", so a single string
// comparison covers width and range and the same text serves in the report.
QString widthAndRange(int size, int lo, int hi)
{
    return QStringLiteral("%1 byte(s), %2-%3").arg(size).arg(lo).arg(hi);
}

// One board's native parameters as its description gives them against the
// device's parameters for a voice that names the board; each difference named.
QStringList boardMismatches(const PLUGIN_BOARD_INFO& board, const QList<BLK>& native)
{
    const CDeviceMap& map = shippedMap();
    // With no kind at that address the pair holds two nulls, and the return below is taken before
    // plugin is dereferenced.
    const DeviceKind* plugin = map.kindOf(kBoardType);
    const auto [typeBlock, type] =
        plugin ? plugin->paramAt(kBoardType) : std::pair<const DeviceBlock*, const DeviceParam*>{};
    if (!type)
        return {QStringLiteral("the device keeps no board type at %1").arg(DeviceAddressText(kBoardType))};
    // The lookup takes a voice record as well as an address, so a blank one is made that names
    // this board: its three identifying bytes go to the block's offset plus the parameter's
    // offset. The record keeps its length as long as the type parameter is three bytes wide.
    QByteArray record(plugin->recordSize, '\0');
    record.replace(typeBlock->offset + type->offset, type->size, bytes({board.MSB, board.LSB, board.ProductNo}));
    QStringList out;
    for (const BLK& blk : native) {
        const DeviceBlock* deviceBlock = nullptr;
        for (const BLKPRM& prm : blk.params) {
            const DeviceAddress at = toAddress(prm.address);
            const QString where = QStringLiteral("%1 %2 at %3").arg(board.Name, prm.names.at(0), DeviceAddressText(at));
            const auto [block, param] = map.paramAt(*plugin, record, at);
            if (!param) {
                out << where + QStringLiteral(": not on the device");
                continue;
            }
            // Remembers where the described parameters were found, for the reverse check after the
            // loop. It stays null if none of them is on the device.
            deviceBlock = block;
            const QString described =
                widthAndRange(prm.size, sevenBitValue(prm.min, prm.size), sevenBitValue(prm.max, prm.size));
            // Just the Value check has limits to compare. For the other checks this text can never
            // equal the described one, so such a parameter is always reported as a difference.
            const QString device = param->check == DeviceParam::Check::Value
                                       ? widthAndRange(param->size, param->lo, param->hi)
                                       : QStringLiteral("checked byte by byte or against a list");
            if (described != device)
                out << where + QStringLiteral(": %1 described; %2 on the device").arg(described, device);
        }
        // Finds parameters that the device has and the description lacks. If no device block was
        // found, the loop runs over an empty list, since the described parameters have already
        // been reported one by one.
        for (const DeviceParam& p : deviceBlock ? deviceBlock->params : std::vector<DeviceParam>{})
            if (!blk.paramAt.contains(QByteArray(reinterpret_cast<const char*>(p.address.data()), 3)))
                out << QStringLiteral("%1 at %2: on the device only").arg(board.Name, DeviceAddressText(p.address));
    }
    return out;
}

} // namespace

// Differences from all seven boards are gathered before the one expectation at the end, so a
// single run lists them all.
TEST_F(MapCrossCheck, EveryBoardParameterHasItsDescribedWidthAndRange)
{
    CPlugInBoardBlk boards;
    ASSERT_EQ(boards.MakeList(kFolder, &blocks), 1);
    ASSERT_EQ(boards.GetPlugInBoardNum(), 7);
    QStringList mismatches;
    for (int b = 0; b < boards.GetPlugInBoardNum(); ++b) {
        PLUGIN_BOARD_INFO board;
        ASSERT_EQ(boards.GetPlugInBoardInfo(b, &board), 1);
        const QList<BLK>* native = boards.GetPlugInBoardBlk(b);
        ASSERT_TRUE(native && !native->isEmpty()) << board.Name.toStdString();
        mismatches << boardMismatches(board, *native);
    }
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.size() << " mismatches:\n"
                                      << mismatches.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapCrossCheck, HeaderAndFooterRowsFrameEverySetOfTheDevice)
{
    // The rows are walked first, which checks each against the device and fills seen. The device's
    // sets are then looked up in it, so a set without a row fails just as a row without a set
    // does.
    for (const HEADERCTR& row : bulk.GetHeaderList())
        expectFrame(row, true);
    for (const HEADERCTR& row : bulk.GetFooterList())
        expectFrame(row, false);
    const CDeviceMap& map = shippedMap();
    for (const DeviceBank& b : map.banks()) {
        EXPECT_TRUE(seen.count(b.header)) << b.name.toStdString();
        EXPECT_TRUE(seen.count(b.footer)) << b.name.toStdString();
    }
    for (const DeviceFramedSet& s : map.editBuffers())
        EXPECT_TRUE(seen.count(s.header) && seen.count(s.footer)) << "edit buffer " << s.templateNumber;
    EXPECT_TRUE(seen.count(map.multi().header) && seen.count(map.multi().footer));
    // The multiple bulk's frame is no set's.
    EXPECT_EQ(toAddress(bulk.GetBulkStrageHeaderInfo(0).match), map.multipleBulkHeader());
    EXPECT_EQ(toAddress(bulk.GetBulkStrageFooterInfo(0).match), map.multipleBulkFooter());
    // Since seen holds the addresses of the ordinary header and footer rows alone, this proves
    // that a multiple bulk cannot be taken for one of them.
    EXPECT_FALSE(seen.count(map.multipleBulkHeader()) || seen.count(map.multipleBulkFooter()));
}

// Seven rows are expected in a fixed order: the multi at 0, the five user banks at 1 to 5, and at
// 6 one row that repeats the items of those five.
TEST_F(MapCrossCheck, RequestRowsAskForTheMultiAndTheUserBanks)
{
    const CDeviceMap& map = shippedMap();
    const std::vector<BULKREQ>& rows = bulk.GetBulkReqList();
    ASSERT_EQ(rows.size(), 7u);
    ASSERT_EQ(rows[0].items.size(), 1u);
    EXPECT_EQ(toAddress(rows[0].items[0].base), map.multi().request);
    EXPECT_EQ(rows[0].items[0].first, rows[0].items[0].last);
    std::vector<BULKREQ_ITEM> all;
    for (int row = 1; row <= 5; ++row) {
        ASSERT_EQ(rows[row].items.size(), 1u);
        const BULKREQ_ITEM& item = rows[row].items[0];
        // Row numbers run one ahead of the categories: row 1 asks for category 0 and row 5 for
        // category 4.
        const DeviceBank* bank = map.bank(row - 1);
        ASSERT_TRUE(bank);
        EXPECT_TRUE(item.header);
        EXPECT_EQ(toAddress(item.base), bank->request) << bank->name.toStdString();
        // Only the number byte steps, through every voice of the bank.
        for (int i = 0; i < 3; ++i)
            if (i != bank->numberPosition) {
                EXPECT_EQ(item.first.at(i), item.last.at(i));
            }
        EXPECT_EQ(uchar(item.last.at(bank->numberPosition)) - uchar(item.first.at(bank->numberPosition)) + 1,
                  bank->voices);
        all.push_back(item);
    }
    ASSERT_EQ(rows[6].items.size(), all.size()) << "the All row is rows 1-5";
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(rows[6].items[i].base, all[i].base);
    // Preset rows are matched by request address instead of position, and the bank found must be
    // read-only.
    for (const BULKREQ& preset : bulk.GetPresetBulkReqList())
        for (const BULKREQ_ITEM& item : preset.items)
            EXPECT_TRUE(std::any_of(map.banks().cbegin(), map.banks().cend(), [&](const DeviceBank& b) {
                return b.readOnly && b.request == toAddress(item.base);
            }));
}

TEST_F(MapCrossCheck, BulkOutAndCurrentVoiceItemsSendTheDevicesBlocks)
{
    const CDeviceMap& map = shippedMap();
    for (int category = 0; category < bulk.GetBulkOutCategorySize(); ++category) {
        for (short k = 0; k < bulk.GetBulkOutItemNum(short(category)); ++k) {
            const BULKOUTITEM* item = bulk.GetBulkOutItemInfo(short(category), k);
            ASSERT_TRUE(item);
            // Null when the category is not a bank's. The assertion below lets that pass for the
            // multi alone, which is why the later lines may use bank whenever multi is false.
            const DeviceBank* bank = map.bank(item->libCategory);
            const bool multi = item->libCategory == map.multi().category;
            ASSERT_TRUE(bank || multi) << "category " << item->libCategory;
            EXPECT_EQ(toAddress(item->headerMatch), multi ? map.multi().header : bank->header);
            EXPECT_EQ(toAddress(item->footerMatch), multi ? map.multi().footer : bank->footer);
            expectBlocks(*item, *map.kind(multi ? map.multi().templateNumber : bank->templateNumber));
        }
    }
    // Here t is a template number from 0 to 3. The multi's, 3, is not looked up among the edit
    // buffers but taken from multi(); both have the same header and footer members.
    for (short t = 0; t < 4; ++t) {
        const BULKOUTITEM* item = bulk.GetBulkOutEditBuffItemInfo(t);
        ASSERT_TRUE(item);
        const DeviceFramedSet* set = t == map.multi().templateNumber ? &map.multi() : map.editBuffer(t);
        ASSERT_TRUE(set);
        EXPECT_EQ(toAddress(item->headerMatch), set->header);
        EXPECT_EQ(toAddress(item->footerMatch), set->footer);
        expectBlocks(*item, *map.kind(t));
    }
}

// Pins a few known values of the shipped map, so a parser that accepts the file but misreads it is
// caught.
TEST(CDeviceMap, ReadsTheShippedMap)
{
    const CDeviceMap& map = shippedMap();
    EXPECT_EQ(map.kind(kNormal)->recordSize, 918);
    EXPECT_EQ(map.kind(kDrum)->recordSize, 3903);
    EXPECT_EQ(map.kind(kPlugin)->recordSize, 337);
    EXPECT_EQ(map.kind(kMultiTemplate)->blocks.size(), 17u);
    EXPECT_EQ(map.multi().category, kMultiCategory);
    EXPECT_EQ(map.bank(kNormalUser1)->voices, 128);
    EXPECT_FALSE(map.bank(kNormalUser1)->readOnly);
    EXPECT_TRUE(map.bank(kNormalPreset)->readOnly);
    // The part number lands in the middle byte, so part 15 gives 0F. The last byte tells the two
    // halves of the bank number apart, 00 for MSB and 01 for LSB.
    EXPECT_EQ(map.partBankMsb(3), address(0x37, 0x03, 0x00));
    EXPECT_EQ(map.partBankLsb(15), address(0x37, 0x0F, 0x01));
    for (const auto& [number, kind] : map.kinds())
        for (const DeviceBlock& b : kind.blocks)
            EXPECT_LE(b.size, 127) << b.name.toStdString();
}

TEST(CDeviceMap, RefusesMalformedMapsWithTheLine)
{
    QFile file(kMapPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // Each text is the good map with one thing broken, by adding a line or replacing one in a
    // copy. A replacement whose search text is no longer in the map changes nothing, so the case
    // would parse and fail the test; these strings must follow edits of the map. The limits are
    // just crossed where possible: 128 is one past the highest 7-bit value, and 63 bytes is one
    // short of the 64 of the block to be replaced.
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"empty", QByteArray()},
        {"unknown record", good + "frobnicate 1 2\n"},
        {"parameter outside a block", "p 400000 1 v 0 127\n" + good},
        {"short address", QByteArray(good).replace("block 407000 66", "block 4070 66")},
        {"block over 127 bytes", QByteArray(good).replace("block 407000 66", "block 407000 200")},
        {"parameters overrun the block", QByteArray(good).replace("block 407000 66", "block 407000 3")},
        {"inverted range", QByteArray(good).replace("p 40700C 1 v 0 16", "p 40700C 1 v 16 0")},
        {"range past seven bits", QByteArray(good).replace("p 40700C 1 v 0 16", "p 40700C 1 v 0 128")},
        {"value list of the wrong size", QByteArray(good).replace("p 40700C 1 v 0 16", "p 40700C 1 s 00 0001")},
        {"empty value list", QByteArray(good).replace("p 40700C 1 v 0 16", "p 40700C 1 s")},
        {"bank without a kind", good + "bank 20 9 1 rw 0E1400 0E1400 0F1400 2 Nowhere\n"},
        {"no multi", QByteArray(good).replace("multi 17", "# multi 17")},
        {"board named where no voice keeps one", good + "board 4C2041 4C0807 X\nblock 4C2000 64 kPluginNative\n"},
        {"board named in bytes past seven bits", good + "board 4C2040 4C0887 X\nblock 4C2000 64 kPluginNative\n"},
        {"board without blocks", good + "board 4C2040 4C0807 X\n"},
        {"board block replacing none", good + "board 4C2040 4C0807 X\nblock 4C2000 64 kNowhere\n"},
        {"board block of another size", good + "board 4C2040 4C0807 X\nblock 4C2000 63 kPluginNative\n"},
        {"two boards named alike", good + "board 4C2040 4C0307 X\nblock 4C2000 64 kPluginNative\n"},
        {"a name record after a board", good + "board 4C2040 4C0807 X\nname 4C7000 10\n"},
    };
    for (const auto& c : cases) {
        // A new map for each case, so nothing read from an earlier text can affect the result.
        CDeviceMap map;
        EXPECT_FALSE(map.parse(c.text)) << c.what;
        // The error names a line in every case, even for the empty text and for a missing multi,
        // where no single line is at fault.
        EXPECT_TRUE(map.error().startsWith(QLatin1String("device map line"))) << c.what;
    }
    CDeviceMap map;
    EXPECT_FALSE(map.load(QStringLiteral("/no/such/map")));
}
