/*
 * Checks the block model: reading a description into blocks of parameters, finding a parameter by
 * its MIDI address, and storing values with the messages that result. The formats are read first,
 * given to the blocks by InitSet, and then the blocks read the same description. Lookups split an
 * address into a base address and a repeat, which together give a position in the block's data.
 * The storing tests record outgoing messages through a callback, so they can compare what was kept
 * with what was sent.
 */
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <gtest/gtest.h>

namespace {

class CEditorBlkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formats come first because the blocks need their address lengths to read the ranges.
        // A failed assertion here makes the test body be skipped.
        ASSERT_EQ(formats.MakeList(fixture("blocks.tpm")), 1);
        blocks.InitSet(nullptr, &formats);
        ASSERT_EQ(blocks.MakeList(fixture("blocks.tpm")), 1);
    }

    CMidiFormat formats;
    CEditorBlk blocks;
};

// A description of the given body read into formats and blocks.
struct ReadDescription {
    CMidiFormat formats;
    CEditorBlk blocks;

    // -1 when the formats do not read, else the blocks' answer.
    int Read(const QStringList& body, const QStringList& templates = oneTemplate())
    {
        // The templates go in front of the body and the link sections behind it, so a test body
        // holds just the part it is about.
        const QString path = writeDescription(templates + body + noLinks());
        if (!formats.MakeList(path))
            return -1;
        blocks.InitSet(nullptr, &formats);
        return blocks.MakeList(path);
    }
};

int readBlocks(const QStringList& body, const QStringList& templates = oneTemplate())
{
    return ReadDescription().Read(body, templates);
}

const QStringList kGeneral = {"[common_info]", "edit_mode=0"};

// The block list of one block "B" of two bytes, with one range and the
// parameter rows given.
QStringList blockSection(const char* range, const QStringList& rows)
{
    QStringList section = {"[block_list]",
                           "size=1",
                           "0=B",
                           "[B]",
                           "MemSize=2",
                           "midi=0",
                           "adrsInfoSize=1",
                           QStringLiteral("info0=%1").arg(QLatin1String(range)),
                           "Name=B",
                           QStringLiteral("BlkPrmSize=%1").arg(rows.size()),
                           QStringLiteral("size=%1").arg(rows.size())};
    for (qsizetype i = 0; i < rows.size(); ++i)
        section << QStringLiteral("%1=%2").arg(i).arg(rows.at(i));
    return section;
}

// The fields of a row that the tests below rely on are the address first, then from the third on
// the position in the block's data, size, minimum, maximum, default, assign style and display
// style; the name comes last.
const QStringList kBlockSection = blockSection("100000,100001,000000,000000,0", {"100000,0,0,1,00,7F,00,0,0,-1,P"});

} // namespace

TEST_F(CEditorBlkTest, RepeatInsideItsRangeFindsItsPosition)
{
    // The middle byte is the repeat: 10 05 21 is repeat 5 of the parameter described at 10 00 21.
    const QByteArray address = bytes("100521");
    BLK blk;
    BLKPRM prm;
    ASSERT_EQ(blocks.GetBlkPrm(0, adr(address), blk, prm), 1);
    EXPECT_EQ(blk.name, "Element");
    EXPECT_EQ(prm.address, bytes("100021"));

    unsigned char* value = nullptr;
    unsigned char size = 0;
    ASSERT_EQ(blocks.GetData(0, adr(address), value, size), 1);
    // The value lies at position 33 of a repeat and repeats are 64 bytes apart, so repeat 5 is at
    // 33 + 5 * 64 = 353. The pointer leads into the block's own data, not into a copy.
    EXPECT_EQ(value - blk.curData, 33 + 5 * 64);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(*value, 0x05);

    unsigned char base[3];
    // The repeat is taken out of the address again, which gives back the address the description
    // lists.
    ASSERT_EQ(blocks.GetBassAdrs(adr(address), blk, base), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(base), 3), bytes("100021"));

    // The repeat given explicitly reads the same value.
    unsigned char out = 0;
    EXPECT_EQ(blocks.GetData(0, 5, adr(bytes("100021")), &out), 1);
    EXPECT_EQ(out, 0x05);
}

TEST_F(CEditorBlkTest, AddressesOutsideTheBlocksAreNoParameters)
{
    const char* const outside[] = {
        "110521", // high byte outside the range
        "100024", // no parameter at that base address
        "100122", // repeat 1 of Tail would lie past the block's data
        "200002", // inside Common's range, but no parameter starts there
    };
    unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    for (const char* hex : outside) {
        const QByteArray address = bytes(hex);
        EXPECT_FALSE(blocks.IsParam(0, adr(address))) << hex;
        EXPECT_EQ(blocks.GetData(0, adr(address), out), 0) << hex;
    }
    // Failed lookups must leave the caller's buffer alone.
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_TRUE(blocks.IsParam(0, adr(bytes("100022")))); // repeat 0 of Tail fits
    // An explicit repeat whose value lies past the block's data is no parameter either.
    EXPECT_EQ(blocks.GetData(0, 16, adr(bytes("100021")), out), 0);
    EXPECT_EQ(blocks.GetData(0, -1, adr(bytes("100021")), out), 0);
    // A type without address length finds nothing.
    EXPECT_FALSE(blocks.IsParam(1, adr(bytes("100021"))));
}

// The address's repeat index (1 here: the middle byte counts once) lies past
// the range's single repeat, but the value it names is inside the block.
TEST(CEditorBlkReadTest, RepeatIsFoundByPositionNotByTheRangeCount)
{
    ReadDescription read;
    // The block has two bytes and the parameter sits at position 1. The range gives a repeat
    // distance of 0, so repeat 1 still lands on position 1 and reads the default 2A.
    ASSERT_EQ(read.Read(kGeneral + blockSection("780000,78017F,000000,000000,0", {"780110,0,1,1,00,7F,2A,0,0,-1,P"})),
              1);
    CEditorBlk& blocks = read.blocks;
    unsigned char value = 0;
    EXPECT_EQ(blocks.GetData(0, adr(bytes("780110")), &value), 1);
    EXPECT_EQ(value, 0x2A);
    PRMINFO info;
    EXPECT_EQ(blocks.GetPrmInfo(0, adr(bytes("780110")), info), 1);
    EXPECT_EQ(info.size, 1);
    EXPECT_TRUE(info.name.isEmpty()); // names are kept for the described repeat only
}

TEST(CEditorBlkReadTest, TwoParametersAtOneAddressAnswerTheFirst)
{
    ReadDescription read;
    ASSERT_EQ(read.Read(kGeneral
                        + blockSection("780000,780001,000000,000000,0",
                                       {"780000,0,0,1,00,7F,2A,0,3,-1,First",
                                        "780000,0,1,1,00,0F,05,0,4,-1,Second",
                                        "780001,0,1,1,00,0F,05,0,4,-1,Third"})),
              1);
    CEditorBlk& blocks = read.blocks;
    PRMINFO info;
    ASSERT_EQ(blocks.GetPrmInfo(0, adr(bytes("780000")), info), 1);
    EXPECT_EQ(info.dispStyle, 3);
    EXPECT_EQ(info.max[0], 0x7F);
    ASSERT_EQ(blocks.GetPrmInfo(0, adr(bytes("780001")), info), 1);
    EXPECT_EQ(info.max[0], 0x0F);
}

TEST_F(CEditorBlkTest, MultiByteParameterKeepsMinMaxPerRepeat)
{
    PRMINFO info;
    // Repeat 3 of the two-byte parameter at 100023. Minimum and maximum have one byte for each
    // value byte.
    ASSERT_EQ(blocks.GetPrmInfo(0, adr(bytes("100323")), info), 1);
    EXPECT_EQ(info.size, 2);
    EXPECT_EQ(info.name, "Cutoff");
    EXPECT_EQ(info.min[0], 0x00);
    EXPECT_EQ(info.min[1], 0x01);
    EXPECT_EQ(info.max[1], 0x0E);

    BLK blk;
    BLKPRM prm;
    ASSERT_EQ(blocks.GetBlkPrm(0, adr(bytes("100023")), blk, prm), 1);
    // The sets lie one after another, 2 bytes per repeat, so repeat 3 starts at byte 6. Comparing
    // pointers works because the lookup points into the parameter's own array.
    EXPECT_EQ(info.min, prm.min + 3 * 2); // repeat 3's set
    // The default 12 34 must reach every repeat. Its two bytes are at 40 and 41 within a repeat,
    // and the current and reference data start out equal to the default.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(blk.defData[40 + 64 * r], 0x12);
        EXPECT_EQ(blk.curData[41 + 64 * r], 0x34);
        EXPECT_EQ(blk.refData[41 + 64 * r], 0x34);
    }
    // The display style can differ between repeats and parameters: this one has 0, while repeat 15
    // of the parameter at 100021 has 8.
    EXPECT_EQ(info.dispStyle, 0);
    ASSERT_EQ(blocks.GetPrmInfo(0, adr(bytes("100F21")), info), 1);
    EXPECT_EQ(info.dispStyle, 8);
}

TEST_F(CEditorBlkTest, ReadsGeneralSectionsAndRowCounts)
{
    ASSERT_EQ(blocks.GetBlkCount(), 2);
    const BLK& common = blocks.Blocks().at(0);
    // The count kept is the number of rows that were really present, so a loop up to paramCount
    // stays inside params.
    EXPECT_EQ(common.params.size(), 2); // BlkPrmSize 5, rows for two
    EXPECT_EQ(common.paramCount, 2);
    EXPECT_EQ(common.curData[1], 0x01);
    EXPECT_EQ(common.curData[2], 0x02);
    EXPECT_EQ(blocks.Blocks().at(1).params.size(), 3);
    EXPECT_EQ(blocks.GetVoiceNameTerminator(), 0x20);
    EXPECT_FALSE(blocks.GetSoloMuteInfo().soloMode);
    EXPECT_TRUE(blocks.GetSoloMuteInfo().volumeAddresses.isEmpty());
    ASSERT_EQ(blocks.GetPartModeInfo().assigns.size(), 2);
    // A part assign without a rule carries -1; a real rule is its index and counts from 0 or
    // above.
    EXPECT_EQ(blocks.GetPartModeInfo().assigns.at(0).rule, -1);
    EXPECT_EQ(blocks.GetPartModeInfo().assigns.at(1).rule, 1);
    EXPECT_EQ(blocks.GetPartModeInfo().assigns.at(1).data, bytes("0102"));
    ASSERT_NE(blocks.GetNameList(1), nullptr);
    EXPECT_EQ(*blocks.GetNameList(1), (QList<QString>{"Level", "Cutoff", "Tail"}));
}

TEST_F(CEditorBlkTest, EnumeratesParameterAddressesByRepeat)
{
    unsigned char out[3];
    // Element has 3 parameters: n = 7 is parameter 1 at repeat 2.
    ASSERT_EQ(blocks.GetParamAddress(1, 7, out), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 3), bytes("100223"));
    EXPECT_EQ(blocks.GetParamAddress(1, 1024, out), 0);
    EXPECT_EQ(blocks.GetParamAddress(2, 0, out), 0);

    unsigned char* next = nullptr;
    // The step follows the order of the rows, not of the addresses: two rows after 100021 comes
    // Tail at 100022, although 100023 is listed between them. Three rows on there is nothing left.
    ASSERT_EQ(blocks.GetAddress(0, adr(bytes("100021")), 2, next), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(next), 3), bytes("100022"));
    // The address comes back in an array made with new[], which the caller has to delete.
    delete[] next;
    EXPECT_EQ(blocks.GetAddress(0, adr(bytes("100021")), 3, next), 0);
}

TEST(CEditorBlkReadTest, MissingRequiredPartsFail)
{
    const struct {
        const char* what;
        QStringList body;
        int expected;
    } cases[] = {
        {"complete", kGeneral + kBlockSection, 1},
        {"no common_info", kBlockSection, 0},
        {"no edit_mode", QStringList{"[common_info]", "part_mode=0"} + kBlockSection, 0},
        {"no block_list", {"[common_info]", "edit_mode=0"}, 0},
        {"voice mode without its section",
         QStringList{"[common_info]", "edit_mode=0", "voice_mode=1"} + kBlockSection,
         0},
        {"solo_mute_info without size",
         kGeneral + kBlockSection + QStringList{"[solo_mute_info]", "solo_mode=1", "mute_mode=1", "midi_format=0"},
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBlocks(c.body), c.expected) << c.what;

    // Each edit breaks one line of the complete description. Should the text to replace no longer
    // occur, the body would stay intact, read successfully and fail the test.
    const struct {
        const char* from;
        const char* to;
    } broken[] = {{"Name=B", "Title=B"}, {"midi=0", "midi=1"}, {"0=100000,0,0,1", "0=100000,3,0,1"}};
    for (const auto& b : broken) {
        QStringList body = kGeneral + kBlockSection;
        body.replaceInStrings(QString::fromLatin1(b.from), QString::fromLatin1(b.to));
        EXPECT_EQ(readBlocks(body), 0) << b.from;
    }
}

// Ranges of two blocks overlap: the block listed first answers for the
// addresses both hold, the other for the rest of its range, whichever way
// the first address bytes of the ranges lie.
TEST(CEditorBlkReadTest, OverlappingRangesAnswerTheBlockListedFirst)
{
    // Row n has its value at position n. The row count follows the addresses given while
    // BlkPrmSize stays 1, so a block may list more rows than that number says.
    const auto block = [](const char* name, const char* range, const QStringList& params) {
        QStringList lines = {QStringLiteral("[%1]").arg(QLatin1String(name)),
                             "MemSize=4",
                             "midi=0",
                             "adrsInfoSize=1",
                             QStringLiteral("info0=%1,000000,000000,0").arg(QLatin1String(range)),
                             QStringLiteral("Name=%1").arg(QLatin1String(name)),
                             "BlkPrmSize=1",
                             QStringLiteral("size=%1").arg(params.size())};
        for (qsizetype i = 0; i < params.size(); ++i)
            lines << QStringLiteral("%1=%2,0,%1,1,00,7F,00,0,0,-1,P").arg(i).arg(params.at(i));
        return lines;
    };
    const QStringList narrow = block("Narrow", "100000,100001", {"100000", "100001"});
    // Wide starts below Narrow and ends above it, so the first address byte alone cannot decide
    // between them; 0F and 11 belong to Wide in either order.
    const QStringList wide = block("Wide", "0F0000,117F7F", {"100000", "0F0000", "110000"});
    const struct {
        QStringList order;
        const char* overlap;
    } cases[] = {{{"0=Narrow", "1=Wide"}, "Narrow"}, {{"0=Wide", "1=Narrow"}, "Wide"}};
    for (const auto& c : cases) {
        const QString path =
            writeDescription(oneTemplate() + QStringList{"[common_info]", "edit_mode=0", "[block_list]", "size=2"}
                             + c.order + narrow + wide + noLinks());
        CMidiFormat formats;
        ASSERT_EQ(formats.MakeList(path), 1);
        CEditorBlk blocks;
        blocks.InitSet(nullptr, &formats);
        ASSERT_EQ(blocks.MakeList(path), 1);
        const struct {
            const char* address;
            const char* block;
        } lookups[] = {{"100000", c.overlap}, {"100001", c.overlap}, {"0F0000", "Wide"}, {"110000", "Wide"}};
        for (const auto& l : lookups) {
            BLK blk;
            int index = -1;
            ASSERT_EQ(blocks.GetBlk(0, adr(bytes(l.address)), blk, index), 1) << l.address;
            EXPECT_EQ(blk.name, QByteArray(l.block)) << c.overlap << " " << l.address;
            // The index must lead to the same block as the copy that was filled in.
            EXPECT_EQ(blocks.Blocks().at(index).name, blk.name) << l.address;
        }
        BLK none;
        // The two addresses just outside the wide range, one above and one below, must find no
        // block.
        EXPECT_EQ(blocks.GetBlk(0, adr(bytes("120000")), none), 0);
        EXPECT_EQ(blocks.GetBlk(0, adr(bytes("0E7F7F")), none), 0);
    }
}

TEST(CEditorBlkReadTest, MalformedDescriptionsFailWithoutExhaustingMemory)
{
    const QStringList general{"[common_info]", "edit_mode=0"};
    // One block of eight 1-byte parameters over the range given.
    auto block = [](const QString& info, const QString& memSize) {
        QStringList lines{"[block_list]",
                          "size=1",
                          "0=B",
                          "[B]",
                          "MemSize=" + memSize,
                          "midi=0",
                          "adrsInfoSize=1",
                          "info0=" + info,
                          "Name=B",
                          "BlkPrmSize=8",
                          "size=8"};
        for (int n = 0; n < 8; ++n)
            lines << QStringLiteral("%1=0000%2,0,%1,1,00,7F,00,0,0,-1,P").arg(n).arg(n, 2, 10, QLatin1Char('0'));
        return lines;
    };
    const struct {
        const char* what;
        QStringList body;
        int expected;
    } cases[] = {
        {"repeats that fit the block", general + block("000000,000F07,000000,000F00,8", "128"), 1},
        {"repeats over the whole address space", general + block("000000,FEFEFE,000000,FEFEFE,0", "8"), 0},
        {"repeat range running backwards", general + block("000000,FEFEFE,020202,000000,0", "8"), 0},
        {"block larger than any device block", general + block("000000,000007,000000,000000,0", "2000000000"), 0},
        {"assign style wider than the parameter",
         general + QStringList(kBlockSection).replaceInStrings("00,7F,00,0,0,-1,P", "00,7F,00,1,0,-1,P"),
         0},
        {"solo/mute list larger than the file",
         general + kBlockSection
             + QStringList{"[solo_mute_info]", "solo_mode=1", "mute_mode=1", "midi_format=0", "size=2000000000"},
         0},
        {"invalid characters larger than the file",
         QStringList{"[common_info]", "edit_mode=0", "[voice_name_info]", "invalid_num=2000000000"} + kBlockSection,
         0},
        {"assign rule table larger than the file",
         general + QStringList{"[AssignRule]", "size=1", "0=T", "[T]", "size=2000000000"} + kBlockSection,
         0},
        {"disabled commands larger than the file",
         general + QStringList{"[disable_cmd]", "size=2000000000", "0=1"} + kBlockSection,
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBlocks(c.body), c.expected) << c.what;

    // With 4-byte addresses the repeat count no longer fits an int.
    const QStringList wide = QStringList(oneTemplate()).replaceInStrings("adrsLen=3", "adrsLen=4");
    EXPECT_EQ(readBlocks(general + block("00000000,FEFEFEFE,00000000,FEFEFEFE,0", "8"), wide), 0);
}

namespace {

// fixtures/storing.tpm: parts 0 and 1 with their volumes at 37 0p 0B, a
// two-byte volume at 38 00 00 as the third part, a parameter with link 3 and
// no link tables, and two part-assign messages.
struct StoreModel {
    // The callback holds a pointer to this object, so the model has to stay where it is once it
    // has been read.
    int read(const QString& path)
    {
        if (!formats.MakeList(path))
            return -1;
        blocks.InitSet(nullptr, &formats);
        blocks.SetParamChangeSender(
            [this](short type, const unsigned char* address, const unsigned char* data, short length, short rule) {
                // A message is kept as one line, type:address:data:rule, with the bytes in
                // lower-case hex. Three address bytes are assumed, which matches the descriptions
                // used here.
                sent.append(
                    QByteArray::number(type) + ':' + QByteArray(reinterpret_cast<const char*>(address), 3).toHex() + ':'
                    + QByteArray(reinterpret_cast<const char*>(data), length).toHex() + ':' + QByteArray::number(rule));
            });
        return blocks.MakeList(path);
    }

    int store(const char* address, const char* value, int midi = 1, int link = 1)
    {
        // Set beforehand so that a false afterwards must have been written by SetData, even when
        // the store is refused.
        linked = true;
        return blocks.SetData(0, adr(bytes(address)), adr(bytes(value)), linked, link, midi, false, 1);
    }

    QByteArray current(const char* address)
    {
        unsigned char out[4] = {};
        // The size returned by the lookup decides how much is compared; an unknown address gives 0
        // and so an empty result.
        const int size = blocks.GetData(0, adr(bytes(address)), out);
        return QByteArray(reinterpret_cast<const char*>(out), size);
    }

    CMidiFormat formats;
    CEditorBlk blocks;
    QList<QByteArray> sent;
    bool linked = false;
};

class StoringTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m.read(fixture("storing.tpm")), 1); }

    StoreModel m;
};

} // namespace

TEST_F(StoringTest, SoloAndMuteHoldBackOnlyPartVolumes)
{
    struct Case {
        const char* name;
        QList<int> muted;
        QList<int> soloed;
        const char* address;
        bool sent;
    };
    // A mute holds back the volume of its own part. As soon as one part is soloed, the other
    // parts' volumes are held back and mutes no longer count, so a part both soloed and muted is
    // still sent. Other parameters pass in either case.
    const Case cases[] = {
        {"nothing set", {}, {}, "37010B", true},
        {"part 1 muted: its volume", {1}, {}, "37010B", false},
        {"part 1 muted: part 0's volume", {1}, {}, "37000B", true},
        {"part 1 muted: its pan", {1}, {}, "37010C", true},
        {"part 0 soloed: part 1's volume", {}, {0}, "37010B", false},
        {"part 0 soloed and muted: its volume", {0}, {0}, "37000B", true},
        {"part 0 soloed: another parameter of part 1", {}, {0}, "37010C", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is kept between the cases, so both flags of every part are set anew, including
        // those a case does not mention.
        for (int part = 0; part < m.blocks.GetVolumeNum(); ++part) {
            ASSERT_EQ(m.blocks.SetMuteStatus(part, c.muted.contains(part)), 1);
            ASSERT_EQ(m.blocks.SetSoloStatus(part, c.soloed.contains(part)), 1);
        }
        m.sent.clear();
        ASSERT_EQ(m.store(c.address, "21"), 1);
        // Holding back concerns the message alone: the value is stored either way, so it is there
        // when the part is heard again.
        EXPECT_EQ(m.current(c.address), bytes("21"));
        EXPECT_EQ(m.sent.size(), c.sent ? 1 : 0);
        if (c.sent && !m.sent.isEmpty()) {
            EXPECT_EQ(m.sent.first(), QByteArray("0:") + QByteArray(c.address).toLower() + ":21:-1");
        }
    }
}

TEST_F(StoringTest, StatusOperations)
{
    // Volumes are numbered from 0, so 2 is the last valid part and 3 is refused by the calls
    // below.
    EXPECT_EQ(m.blocks.GetVolumeNum(), 3);
    int type = -1;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(m.blocks.GetVolumeAddress(1, type)), 3), bytes("37010B"));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(m.blocks.GetVolumeAddress(3, type), nullptr);
    EXPECT_FALSE(m.blocks.IsSoloMode());
    EXPECT_EQ(m.blocks.SetSoloStatus(2, true), 1);
    // Solo mode follows from one soloed part. The refused calls after it change nothing, so mute
    // mode is still off at the end.
    EXPECT_TRUE(m.blocks.IsSoloMode());
    EXPECT_TRUE(m.blocks.IsSoloStatus(2));
    EXPECT_EQ(m.blocks.SetSoloStatus(3, true), 0);
    EXPECT_EQ(m.blocks.SetMuteStatus(-1, true), 0);
    EXPECT_FALSE(m.blocks.IsMuteStatus(3));
    EXPECT_FALSE(m.blocks.IsMuteMode());
}

TEST(StoringReadTest, WithSoloDisabledOnlyMuteDecides)
{
    StoreModel m;
    QStringList lines = descriptionLines(fixture("storing.tpm"));
    // The line is looked up by its full text, so the fixture must contain it exactly like this.
    lines[lines.indexOf("solo_mode=1")] = "solo_mode=0";
    ASSERT_EQ(m.read(writeDescription(lines)), 1);
    // With solo switched off in the description the request is refused, and the flag stays clear
    // instead of being remembered.
    EXPECT_EQ(m.blocks.SetSoloStatus(0, true), 0);
    EXPECT_FALSE(m.blocks.IsSoloMode());
    EXPECT_FALSE(m.blocks.IsSoloStatus(0));
    ASSERT_EQ(m.blocks.SetMuteStatus(0, true), 1);
    ASSERT_EQ(m.store("37000B", "10"), 1);
    ASSERT_EQ(m.store("37010B", "11"), 1);
    // Both stores succeed, but the muted part 0 leaves no message; without solo, part 1 is sent as
    // usual.
    EXPECT_EQ(m.sent, QList<QByteArray>{"0:37010b:11:-1"});
}

TEST_F(StoringTest, LinkAndMidiFlags)
{
    // Link 3 has no table: the link step still runs and reports it.
    ASSERT_EQ(m.store("37000D", "05", 0, 1), 1);
    EXPECT_TRUE(m.linked);
    EXPECT_TRUE(m.sent.isEmpty());
    EXPECT_EQ(m.current("37000D"), bytes("05"));
    // The two flags work independently: the first store runs the link step without sending, this
    // one sends without running it.
    ASSERT_EQ(m.store("37000D", "06", 1, 0), 1);
    EXPECT_FALSE(m.linked);
    EXPECT_EQ(m.sent.size(), 1);
    // A parameter without a link never reports one.
    ASSERT_EQ(m.store("37000C", "07"), 1);
    EXPECT_FALSE(m.linked);

    const QByteArray before = m.current("37000B");
    // Refused stores report no link, change no neighbouring value and send nothing: the count
    // stays at the two messages sent before.
    EXPECT_EQ(m.store("37000E", "01"), 0);
    EXPECT_EQ(m.store("390000", "01"), 0);
    EXPECT_FALSE(m.linked);
    EXPECT_EQ(m.current("37000B"), before);
    EXPECT_EQ(m.sent.size(), 2);
    EXPECT_EQ(m.blocks.SetParamDirtyFlag(0, adr(bytes("37000D")), 1), 1);
    EXPECT_EQ(m.blocks.SetParamDirtyFlag(0, adr(bytes("390000")), 1), 0);
}

TEST_F(StoringTest, VolumeMessages)
{
    // With true the part is silenced by sending zeros, as many as its volume has bytes; with false
    // the current value is sent. Part 2 has two bytes, so it gives 0000 and then 0102. Part 3 does
    // not exist and adds no message.
    m.blocks.SendVolumeParam(2, true);
    m.blocks.SendVolumeParam(2, false);
    m.blocks.SendVolumeParam(0, false);
    m.blocks.SendVolumeParam(3, false);
    EXPECT_EQ(m.sent, (QList<QByteArray>{"0:380000:0000:-1", "0:380000:0102:-1", "0:37000b:64:-1"}));
}

TEST_F(StoringTest, PartAssignMessagesOnlyInPartMode)
{
    m.blocks.SendPartAssignPrmChng();
    // The messages go out in the order of the list, and the rule is passed on as it was read, -1
    // for none.
    EXPECT_EQ(m.sent, (QList<QByteArray>{"0:500000:0102:-1", "0:500001:03:1"}));

    StoreModel off;
    QStringList lines = descriptionLines(fixture("storing.tpm"));
    // The assigns are still in the description, so the silence comes from the mode flag and not
    // from an empty list.
    lines[lines.indexOf("part_mode=1")] = "part_mode=0";
    ASSERT_EQ(off.read(writeDescription(lines)), 1);
    off.blocks.SendPartAssignPrmChng();
    EXPECT_TRUE(off.sent.isEmpty());
}
