/*
 * Checks links, by which storing a value in one parameter redefines others: their range, name,
 * styles and in some cases their value. LinkModel reads the message formats, then the block list
 * that needs them, and records what the block list sends. Its link() puts a value into the source
 * and has the block list look up the targets and the data table for it; the tests then compare
 * definitions, stored bytes and messages. The read tests build edited or small descriptions and
 * check what the readers accept and refuse.
 */
#include "core/description/CinitLink.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "tests/core/description/DescriptionFixtures.h"
#include "tests/support/LogCapture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// fixtures/links.tpm: link source Type (offset 0 of block Source, link 0)
// redefines Depth, Rate and Mix of its element in block Target; Variation
// (link 1, after Bank) redefines the one parameter at 47 00 06.
const QString kLinks = fixture("links.tpm");

// Gives an empty list when the file can't be opened; editedFixture() then finds no line to change
// and returns a null path instead of writing a file. Splitting at CRLF leaves lines that compare
// equal to plain literals.
QStringList fixtureLines()
{
    QFile file(kLinks);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The fixture with whole lines replaced (an empty replacement drops the line).
QString editedFixture(const QList<QPair<QString, QString>>& changes)
{
    QStringList lines = fixtureLines();
    // Changes apply in turn, so a later one searches the lines as the earlier ones left them.
    for (const auto& change : changes) {
        // Compares whole lines and takes the first match: "1=1,1" can't hit a longer row such as
        // "1=1,1,1,1", but a row that stands in several sections is changed in the first of them.
        const qsizetype at = lines.indexOf(change.first);
        if (at < 0)
            return QString(); // a case whose edit finds no line must not run on the fixture unchanged
        if (change.second.isEmpty())
            lines.removeAt(at);
        else
            lines[at] = change.second;
    }
    return writeDescription(lines);
}

// Takes the list by value, so the caller's lines stay whole for the next case. A heading that
// isn't there gives the lines back unchanged, without a sign of it.
QStringList withoutSection(QStringList lines, const QString& section)
{
    const qsizetype at = lines.indexOf("[" + section + "]");
    // The index stays put, since each removal moves the next line up to it. The heading needs its
    // own test because it also starts with '[', the sign that otherwise ends the section; the last
    // section ends with the list.
    while (at >= 0 && at < lines.size() && (lines.at(at) == "[" + section + "]" || !lines.at(at).startsWith('[')))
        lines.removeAt(at);
    return lines;
}

// One call of the sender. The bytes are copied, so a test can compare them after the call,
// whatever became of the buffers behind the pointers.
struct Sent {
    short type;
    QByteArray address;
    QByteArray data;
    short rule;
};

struct LinkModel {
    // Returns -1 when the formats fail and otherwise the block list's own result, so a test that
    // expects 0 can't pass on a failure of the formats.
    int read(const QString& path)
    {
        if (!formats.MakeList(path))
            return -1;
        blocks.InitSet(nullptr, &formats);
        // Set before the blocks are read, so a message sent during reading would be recorded as
        // well. The lambda holds this model's address, so the model must stay where it is while
        // blocks can send.
        blocks.SetParamChangeSender(
            [this](short type, const unsigned char* address, const unsigned char* data, short length, short rule) {
                sent.append({type,
                             QByteArray(reinterpret_cast<const char*>(address), 3),
                             QByteArray(reinterpret_cast<const char*>(data), length),
                             rule});
            });
        return blocks.MakeList(path);
    }

    // Works for parameters of up to 8 bytes, the size of the buffer. The array that bytes() makes
    // lives until the end of the statement, so the address is valid during the call but must not
    // be kept.
    QByteArray current(const char* hex)
    {
        unsigned char out[8] = {};
        const int size = blocks.GetData(0, adr(bytes(hex)), out);
        return QByteArray(reinterpret_cast<const char*>(out), size);
    }

    // When GetDef() finds nothing the result is an empty array, so the comparison in the test
    // fails and the null pointer isn't read.
    QByteArray defaults(const char* hex)
    {
        unsigned char* value = nullptr;
        unsigned char size = 0;
        return blocks.GetDef(0, adr(bytes(hex)), value, size) ? QByteArray(reinterpret_cast<const char*>(value), size)
                                                              : QByteArray();
    }

    // Writes straight through the pointer into the current data, so no link is applied and nothing
    // is sent. The value needs at least as many bytes as the parameter, because size bytes are
    // copied. A failed assertion leaves this helper but not the test that called it.
    void store(const char* hex, const char* value)
    {
        unsigned char* at = nullptr;
        unsigned char size = 0;
        ASSERT_EQ(blocks.GetData(0, adr(bytes(hex)), at, size), 1);
        memcpy(at, bytes(value).constData(), size);
    }

    // Stores the source's value and applies its link, as storing a parameter does.
    int link(const char* hex, const char* value)
    {
        store(hex, value);
        // The parameter's own definition gives its size and link number, so a test names just an
        // address and a value.
        PRMINFO info;
        blocks.GetPrmInfo(0, adr(bytes(hex)), info);
        return blocks.Setlink(0, adr(bytes(hex)), adr(bytes(value)), info.size, info.link, 1);
    }

    PRMINFO info(const char* hex)
    {
        PRMINFO out;
        blocks.GetPrmInfo(0, adr(bytes(hex)), out);
        return out;
    }

    // Every data area of every block, to show what an operation left alone.
    QByteArray allData() const
    {
        // Areas follow each other block by block as default, current and reference data, so byte n
        // of the first block's current data stands at memSize + n.
        QByteArray all;
        for (const BLK& blk : blocks.Blocks()) {
            for (const unsigned char* area : {blk.defData, blk.curData, blk.refData})
                all += QByteArray(reinterpret_cast<const char*>(area), blk.memSize);
        }
        return all;
    }

    // Declared before blocks, which is given its address, and so destroyed after it.
    CMidiFormat formats;
    CEditorBlk blocks;
    QList<Sent> sent;
};

class CinitLinkTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a half-read model.
    void SetUp() override { ASSERT_EQ(m.read(kLinks), 1); }

    LinkModel m;
};

} // namespace

TEST_F(CinitLinkTest, ReadsTheFourSections)
{
    const CinitLink& links = m.blocks.GetInitLink();
    INITADRS targets;
    ASSERT_TRUE(links.GetInitAdrs(0, targets));
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(targets.at(1).base, bytes("300006"));
    // FF marks the address byte that is taken from the source; the other bytes come from the base.
    // A source at 100200 turns 300006 into 300206.
    EXPECT_EQ(targets.at(1).mask, bytes("00FF00"));
    EXPECT_FALSE(links.GetInitAdrs(2, targets));

    INITDATA data;
    ASSERT_TRUE(links.GetInitData(0, data));
    EXPECT_EQ(data.send, 1);
    ASSERT_EQ(data.items.size(), 2);
    // Read from the row "0=01,00,7F,40,1,2,New Depth": size, minimum, maximum, initial value,
    // asgnStyle, dispStyle and name, in that order.
    const INITDATAITEM& depth = data.items.at(0);
    EXPECT_EQ(depth.size, 1);
    EXPECT_EQ(depth.min, bytes("00"));
    EXPECT_EQ(depth.max, bytes("7F"));
    EXPECT_EQ(depth.init, bytes("40"));
    EXPECT_EQ(depth.asgnStyle, 1);
    EXPECT_EQ(depth.dispStyle, 2);
    EXPECT_EQ(depth.name, "New Depth");
    ASSERT_TRUE(links.GetInitData(1, data));
    // A kept item has FF where a written one has its initial value, as in "0=01,10,20,FF,0,0,Kept
    // Special".
    EXPECT_TRUE(data.items.at(0).KeepsValue());
    ASSERT_TRUE(links.GetInitData(2, data));
    EXPECT_EQ(data.send, 0); // "prmSize" without its second number
    EXPECT_FALSE(links.GetInitData(3, data));

    short index = -1;
    // The second argument is the key's length and the third the map: map 1 knows the pair 03 0A,
    // while 0A alone finds nothing there.
    EXPECT_TRUE(links.GetInitDataLinkNum(adr(bytes("030A")), 2, 1, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(links.GetInitDataLinkNum(adr(bytes("0A")), 1, 1, index));
    EXPECT_FALSE(links.GetInitDataLinkNum(adr(bytes("0A")), 1, 2, index)); // no such map
}

TEST_F(CinitLinkTest, LinkFoundByTheValueOrByTheByteBeforeIt)
{
    const CinitLink& links = m.blocks.GetInitLink();
    INITADRS targets;
    INITDATA data;
    // Type 0A: the key "0A" selects the written table.
    ASSERT_TRUE(links.GetLink(&m.blocks, 0, adr(bytes("100000")), adr(bytes("0A")), 1, 0, targets, data));
    EXPECT_EQ(targets.size(), 3);
    EXPECT_EQ(data.items.at(0).name, "New Depth");
    // Variation 0A has no key of its own; Bank before it (03) makes '030A'.
    ASSERT_TRUE(links.GetLink(&m.blocks, 0, adr(bytes("100002")), adr(bytes("0A")), 1, 1, targets, data));
    EXPECT_EQ(data.items.at(0).name, "Kept Depth");
    // The byte before the value comes from the block's current data, not from the arguments: with
    // Bank at 04 the second key becomes '040A', which the map doesn't hold.
    m.store("100001", "04");
    EXPECT_FALSE(links.GetLink(&m.blocks, 0, adr(bytes("100002")), adr(bytes("0A")), 1, 1, targets, data));
    // A link number past the list finds nothing.
    EXPECT_FALSE(links.GetLink(&m.blocks, 0, adr(bytes("100002")), adr(bytes("0A")), 1, 2, targets, data));
}

TEST_F(CinitLinkTest, SourceAtTheStartOfItsBlockUsesTheFirstKeyOnly)
{
    // The map holds '000C', which a byte read from before the block would match.
    const QByteArray before = m.allData();
    // The result is 1 although no key matches, so it doesn't tell whether a link was applied; the
    // unchanged name and data do.
    EXPECT_EQ(m.link("100000", "0C"), 1);
    EXPECT_EQ(m.info("300005").name, "Depth");
    EXPECT_TRUE(m.sent.isEmpty());
    QByteArray expected = before;
    // Index 64 is byte 0 of the first block's current data, behind the 64 bytes of its default
    // data. link() itself stored the 0C there, so it is the one difference allowed.
    expected[64] = 0x0C; // the source's own value in the current data
    EXPECT_EQ(m.allData(), expected);
}

TEST_F(CinitLinkTest, WrittenInitialValuesAreStoredAndSentEvenWhenThePartIsMuted)
{
    // Depth of element 0 is part 0's volume; the part is muted.
    m.blocks.GetSoloMuteInfo().muteStatus[0] = 1;
    ASSERT_EQ(m.link("100000", "0A"), 1);
    // A written item puts its initial value into the current and the default data alike, so 40
    // replaces the 05 in both.
    EXPECT_EQ(m.current("300005"), bytes("40"));
    EXPECT_EQ(m.defaults("300005"), bytes("40"));
    EXPECT_EQ(m.current("300006"), bytes("41"));
    const PRMINFO rate = m.info("300006");
    EXPECT_EQ(rate.name, "New Rate");
    EXPECT_EQ(rate.max[0], 0x50);
    // Two items for three targets: Mix keeps its definition and value.
    EXPECT_EQ(m.info("300007").name, "Mix");
    EXPECT_EQ(m.current("300007"), bytes("15"));

    // One message per written item, in the order of the targets; Mix has no item and so no
    // message.
    ASSERT_EQ(m.sent.size(), 2);
    EXPECT_EQ(m.sent.at(0).type, 5); // the target block's send type
    EXPECT_EQ(m.sent.at(0).address, bytes("300005"));
    EXPECT_EQ(m.sent.at(0).data, bytes("40"));
    EXPECT_EQ(m.sent.at(0).rule, -1);
    EXPECT_EQ(m.sent.at(1).address, bytes("300006"));
}

TEST_F(CinitLinkTest, MaskCarriesTheSourceElementToItsTargets)
{
    // The mask 00FF00 takes the middle byte 02 from 100200 and the base 300005 gives the rest,
    // which makes 300205.
    ASSERT_EQ(m.link("100200", "0A"), 1);
    EXPECT_EQ(m.current("300205"), bytes("40"));
    const PRMINFO depth = m.info("300205");
    EXPECT_EQ(depth.name, "New Depth");
    EXPECT_EQ(depth.asgnStyle, 1);
    EXPECT_EQ(depth.dispStyle, 2);
    // Element 0 is not touched.
    EXPECT_EQ(m.current("300005"), bytes("05"));
    EXPECT_EQ(m.info("300005").name, "Depth");
    ASSERT_FALSE(m.sent.isEmpty());
    EXPECT_EQ(m.sent.at(0).address, bytes("300205"));
}

TEST_F(CinitLinkTest, KeptValuesAreClampedToTheNewRange)
{
    // Depth 05, Rate 30 and Mix 15 under a kept item with range 10 to 20.
    ASSERT_EQ(m.link("100000", "0B"), 1);
    // The numbers are hexadecimal: 05 lies below 10 and is raised to it, 30 lies above 20 and is
    // lowered, 15 is inside and stays.
    EXPECT_EQ(m.current("300005"), bytes("10"));
    EXPECT_EQ(m.current("300006"), bytes("20"));
    EXPECT_EQ(m.current("300007"), bytes("15"));
    // Clamping touches the current value alone: the default stays 05, although the new range
    // starts at 10.
    EXPECT_EQ(m.defaults("300005"), bytes("05"));
    EXPECT_EQ(m.info("300007").name, "Kept Mix");
    EXPECT_TRUE(m.sent.isEmpty()); // the table sends, but kept values stay quiet
}

TEST_F(CinitLinkTest, KeptValueIsSentOnlyForTheTargetAt47And06)
{
    // '030A' selects the kept table with send flag; of its targets only the
    // one at 47 00 06 is sent (the others stay quiet, see the clamp above).
    ASSERT_EQ(m.link("100002", "0A"), 1);
    EXPECT_EQ(m.current("470006"), bytes("10"));
    ASSERT_EQ(m.sent.size(), 1);
    // The same source block sent with type 5 for a target at 30, so the type follows the target
    // and not the source.
    EXPECT_EQ(m.sent.at(0).type, 0);
    EXPECT_EQ(m.sent.at(0).address, bytes("470006"));
    EXPECT_EQ(m.sent.at(0).data, bytes("10"));

    // A kept table without send flag sends nothing, even there.
    m.sent.clear();
    // 30 lies above the new range, so its fall to 20 proves that the table was applied and that
    // the silence isn't that of a link that found nothing.
    m.store("470006", "30");
    ASSERT_EQ(m.link("100002", "0C"), 1);
    EXPECT_EQ(m.current("470006"), bytes("20"));
    EXPECT_TRUE(m.sent.isEmpty());
}

TEST_F(CinitLinkTest, ResetLinkRedefinesButChangesNoValueAndSendsNothing)
{
    m.store("100300", "0B");
    // 7F is above the maximum of 20 that '030A' brings, so a reset that clamped would change this
    // byte.
    m.store("470006", "7F");
    // Taken after the two stores, so a difference can come from ResetLink() alone.
    const QByteArray before = m.allData();
    m.blocks.ResetLink();
    EXPECT_EQ(m.allData(), before);
    EXPECT_TRUE(m.sent.isEmpty());
    // Every element's targets follow their source's value.
    EXPECT_EQ(m.info("300005").name, "New Depth");
    EXPECT_EQ(m.info("300F06").name, "New Rate");
    EXPECT_EQ(m.info("300305").name, "Kept Depth");
    EXPECT_EQ(m.info("300307").name, "Kept Mix");
    EXPECT_EQ(m.info("470006").max[0], 0x20); // through '030A'
    EXPECT_EQ(m.current("470006"), bytes("7F"));

    // With -1 as the link number there is no link to follow, so the result is 0.
    EXPECT_EQ(m.blocks.ResetLink(0, adr(bytes("100000")), adr(bytes("0A")), 1, -1), 0);
}

TEST_F(CinitLinkTest, SetInitDataNeverWritesPastAnArea)
{
    // Two bytes for Mix, which has one: written at 300F07, the second would land behind the
    // parameter.
    INITDATAITEM wide;
    wide.size = 2;
    wide.min = bytes("0000");
    wide.max = bytes("7F7F");
    wide.init = bytes("1234");
    // Claims one byte but leaves min and max empty, so copying by size would read past them.
    INITDATAITEM shortAreas;
    shortAreas.size = 1;
    shortAreas.init = bytes("40");
    const QByteArray before = m.allData();
    for (const INITDATAITEM& item : {wide, shortAreas}) {
        EXPECT_EQ(m.blocks.SetInitData(0, adr(bytes("300F07")), item, true), 0) << int(item.size);
        EXPECT_EQ(m.info("300F07").name, "Mix");
    }
    EXPECT_EQ(m.blocks.SetInitData(0, adr(bytes("310000")), wide, true), 0); // no parameter
    EXPECT_EQ(m.allData(), before);
    EXPECT_TRUE(m.sent.isEmpty());
    // The same address is accepted here, so the items above were refused for their own sizes and
    // not for want of a parameter.
    EXPECT_EQ(m.blocks.SetParamDirtyFlag(0, adr(bytes("300F07")), 1), 1);
    EXPECT_EQ(m.blocks.SetParamDirtyFlag(0, adr(bytes("310000")), 1), 0);
}

TEST(CinitLinkReadTest, ItemOfAnotherSizeThanItsTargetFailsNamingIt)
{
    LogCapture log("vorn.description");
    LinkModel m;
    // Depth is one byte; its item now takes two.
    EXPECT_EQ(m.read(editedFixture({{"0=01,00,7F,40,1,2,New Depth", "0=02,00,7F,40,1,2,New Depth"}})), 0);
    // Exactly one message must contain [Write]; on failure the whole log is printed to show what
    // was said instead.
    EXPECT_TRUE(log.messages().filter("[Write]").size() == 1) << qPrintable(log.messages().join('\n'));
}

TEST(CinitLinkReadTest, EverySectionAndRowIsRequired)
{
    const QStringList lines = fixtureLines();
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"no [InitLinkList]", writeDescription(withoutSection(lines, "InitLinkList"))},
        {"no [Init adrs]", writeDescription(withoutSection(lines, "Init adrs"))},
        {"no [Init data]", writeDescription(withoutSection(lines, "Init data"))},
        {"no [InitDataMapList]", writeDescription(withoutSection(lines, "InitDataMapList"))},
        {"a target table it names is missing", writeDescription(withoutSection(lines, "SpecialTargets"))},
        {"a map row is missing", editedFixture({{"1=0C,2", ""}})},
        {"a link row is missing", editedFixture({{"1=1,1", ""}})},
        {"a target of a type without address", editedFixture({{"0=0,470006,000000", "0=1,470006,000000"}})},
        {"an item's first row is missing", editedFixture({{"0=01,10,20,FF,0,0,Kept Special", ""}})},
        {"a data table it names is missing", writeDescription(withoutSection(lines, "KeepSpecial"))},
    };
    for (const auto& c : cases) {
        // An empty path means that an edit found no line, so the case would test nothing.
        ASSERT_FALSE(c.path.isEmpty()) << c.what;
        // A new model for each case, so nothing read by one can make up for what the next one
        // lacks.
        LinkModel m;
        // If withoutSection() had not found its heading, the fixture would still be whole, read
        // with 1 and fail here.
        EXPECT_EQ(m.read(c.path), 0) << c.what;
    }
}

TEST(CinitLinkReadTest, MultiByteItemsAndShortTables)
{
    CMidiFormat formats;
    const QString path = writeDescription(oneTemplate()
                                          + QStringList{"[InitLinkList]",
                                                        "size=0",
                                                        "[Init adrs]",
                                                        "size=0",
                                                        "[Init data]",
                                                        "size=2",
                                                        "0=Two",
                                                        "1=Short",
                                                        "[Two]",
                                                        "prmSize=1,1",
                                                        "size=2",
                                                        "0=02,01,7F,40,0,0,Two",
                                                        "[Short]",
                                                        "prmSize=5,0",
                                                        "size=2",
                                                        "0=01,00,7F,FF,0,0,A",
                                                        "1=01,00,7F,FF,0,0,B",
                                                        "[InitDataMapList]",
                                                        "size=0"});
    ASSERT_EQ(formats.MakeList(path), 1);
    CinitLink links;
    // With no links listed, no item has a target whose size it must match, so these tables can be
    // read without a block list.
    ASSERT_EQ(links.MakeList(path, &formats), 1);
    INITDATA data;
    ASSERT_TRUE(links.GetInitData(0, data));
    // prmSize starts with the number of items, here 1, and an item takes one row per byte: its
    // size of 02 makes it span rows 0 and 1.
    ASSERT_EQ(data.items.size(), 1);
    // The missing second row leaves byte 1 of every area 0.
    EXPECT_EQ(data.items.at(0).min, bytes("0100"));
    EXPECT_EQ(data.items.at(0).init, bytes("4000"));
    // More items asked for than rows hold: the table holds what the rows give.
    ASSERT_TRUE(links.GetInitData(1, data));
    EXPECT_EQ(data.items.size(), 2);
}

TEST(CinitLinkReadTest, SecondReadEqualsTheFirst)
{
    LinkModel m;
    ASSERT_EQ(m.read(kLinks), 1);
    // Reads again into the same objects. Lists that grew instead of being rebuilt would answer for
    // the indexes that are refused below.
    ASSERT_EQ(m.blocks.MakeList(kLinks), 1);
    const CinitLink& links = m.blocks.GetInitLink();
    INITADRS targets;
    INITDATA data;
    EXPECT_TRUE(links.GetInitAdrs(1, targets));
    EXPECT_FALSE(links.GetInitAdrs(2, targets));
    EXPECT_TRUE(links.GetInitData(2, data));
    EXPECT_FALSE(links.GetInitData(3, data));
    // The tables link 0 can lead to, each listed once: 0A selects table 0 and 0B table 1.
    EXPECT_EQ(links.GetLinkDataTables(0), QList<short>({0, 1}));
    EXPECT_TRUE(links.GetLinkDataTables(2).isEmpty());
    short index = -1;
    EXPECT_FALSE(links.GetInitDataLinkNum(adr(bytes("0A")), 1, 2, index));
}

TEST(CinitLinkReadTest, BlockListWithoutLinkSectionsFails)
{
    const QStringList lines = withoutSection(
        withoutSection(withoutSection(withoutSection(fixtureLines(), "InitLinkList"), "Init adrs"), "Init data"),
        "InitDataMapList");
    LinkModel m;
    EXPECT_EQ(m.read(writeDescription(lines)), 0);
    // The failure comes after the blocks were read and doesn't take them back, so a block count
    // above 0 is no proof of a successful read.
    EXPECT_EQ(m.blocks.GetBlkCount(), 3); // every block was read
}
