/*
 * Checks how CRemoteCtrlMng reads a control-surface description (a .tpr file) and how it chooses
 * one from a folder. Most tests write the fixture into a fresh folder, often with single lines
 * changed, then call one reader, the support check or the whole MakeList. The outcome is judged by
 * the return value, the message boxes caught by RecordingDialogs, and the manager's fields reached
 * through RemoteCtrlMngPeer. The environment variable VORN_TEST_FIXTURES must name the folder with
 * the fixture files.
 */
#include "core/remote/CRemoteCtrlMng.h"

#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using Peer = RemoteCtrlMngPeer;

// Copies the whole fixed-size field, not just the part up to the FF that ends a route, so a test
// can also compare the bytes behind it.
QByteArray InitRoute(CRemoteCtrlMng& m)
{
    return QByteArray(reinterpret_cast<const char*>(Peer{m}.initRoute().data()), kRouteSize);
}

// Takes the text up to its terminating zero, so an untouched field that starts with zero reads as
// empty.
QByteArray InvalidStr(CRemoteCtrlMng& m)
{
    return QByteArray(Peer{m}.invalidStr().data());
}
using Reader = int (CRemoteCtrlMng::*)(const QString&);

// EXPECT is used because ASSERT cannot leave a function that returns a value. If the file cannot
// be opened, the test is marked as failed and goes on with empty bytes.
QByteArray FixtureBytes(const char* name)
{
    QFile file(qEnvironmentVariable("VORN_TEST_FIXTURES") + QLatin1Char('/') + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// One whole line of a section changed: to replaces the first line from after
// the section's header. A to ending in a line feed ends its line with it alone.
struct LineChange {
    // The section's name without its brackets.
    const char* section;
    // The complete line without its line end: "0=0" does not match a line "0=0,*".
    const char* from;
    // An empty text leaves a blank line in place of the old one, which is how the cases take an
    // item away.
    const char* to;
};

QByteArray Changed(QByteArray text, const LineChange& change)
{
    const QByteArray header = QByteArray("[") + change.section + "]\r\n";
    const qsizetype at = text.indexOf(header);
    EXPECT_GE(at, 0) << change.section;
    const QByteArray from = QByteArray(change.from) + "\r\n";
    // The search starts at the line feed that ends the header, so the first line below the header
    // can match as well. It does not stop at the next header, so the line looked for must really
    // stand in the named section.
    const qsizetype line = text.indexOf("\n" + from, at + header.size() - 1);
    EXPECT_GE(line, 0) << change.from;
    QByteArray to(change.to);
    if (!to.endsWith('\n'))
        to += "\r\n";
    // line is the position of the line feed before the match. That one is kept, and the
    // replacement covers the old line together with its own line end.
    return text.replace(line + 1, from.size(), to);
}

// The fixture's description and parts file in a fresh folder (the parse
// cache keys by path, so every folder is parsed anew).
class DescriptionFolder {
public:
    // The changes are applied in the order given, each to the result of the one before. Without
    // any, the folder holds the fixture as it is.
    explicit DescriptionFolder(std::initializer_list<LineChange> changes = {})
    {
        QByteArray text = FixtureBytes("Q7W.tpr");
        for (const LineChange& change : changes)
            text = Changed(text, change);
        Write("Q7W.tpr", text);
        Write("parts.ini", FixtureBytes("parts.ini"));
    }
    QString Path() const { return m_dir.path(); }
    QString File(const char* name = "Q7W.tpr") const { return m_dir.filePath(QLatin1String(name)); }
    // The tests also use this to put further files beside the description. A failing ASSERT leaves
    // only this function, and the calling test goes on.
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Only the owner may change a description the search takes.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

private:
    // The folder is deleted with this object, so it has to outlive every read from it.
    QTemporaryDir m_dir;
};

// Puts caption and text of each box into one string. Comparing the whole list then checks wording,
// number and order of the boxes at once.
QStringList BoxTexts(const RecordingDialogs& dialogs)
{
    QStringList texts;
    for (const RecordingDialogs::Box& box : dialogs.boxes)
        texts.append(box.caption + QLatin1Char('|') + box.text);
    return texts;
}

// Builds the entry that BoxTexts gives for a box with the caption ERROR.
QString Error(const char* text)
{
    return QStringLiteral("ERROR|") + QLatin1String(text);
}

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(CRemoteCtrlMngDescriptionTest, FixtureFillsEverySurfaceList)
{
    const DescriptionFolder folder;
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    // The peer hands out a reference, so this sets the manager's own field. Type 1 is the one that
    // MakeList looks for under the name Q7W, as the "Not support" box in a later test shows.
    Peer{m}.remoteType() = 1;
    EXPECT_EQ(m.MakeList(folder.Path()), 1);
    EXPECT_EQ(Peer{m}.tprFile(), folder.File());
    EXPECT_TRUE(dialogs.boxes.isEmpty()) << BoxTexts(dialogs).join(u'\n').toStdString();

    EXPECT_EQ(Peer{m}.initMsg(), QStringList({"3,90297F", "9,F07D103E0E600041F7"}));
    // Sizes are asserted, not just expected, because the lines below index the lists. Looking at
    // the last entry shows that the list was read to its end and in order.
    ASSERT_EQ(Peer{m}.keyInfo().size(), 61u);
    EXPECT_EQ(Peer{m}.keyInfo()[60].nKeyNo, 60);
    EXPECT_EQ(Peer{m}.keyInfo()[60].cKeyId, 0x3C);
    ASSERT_EQ(Peer{m}.faderInfo().size(), 9u);
    // The ninth fader, index 8, has 0xE0 + 8 = 0xE8.
    EXPECT_EQ(Peer{m}.faderInfo()[8].cStatus, 0xE8);
    ASSERT_EQ(Peer{m}.encoderInfo().size(), 8u);
    EXPECT_EQ(Peer{m}.encoderInfo()[7].cCtrlNo, 7);
    EXPECT_EQ(Peer{m}.bankGroupNum(), 2);
    ASSERT_EQ(Peer{m}.lcdAddrList().size(), 8u);
    EXPECT_EQ(Peer{m}.lcdAddrList()[7].cUpperAddr, 49);
    // Row 0 of the file is 00,38, and the lower address stays 0x38 above the upper one: 56 + 49 =
    // 105 for the last row.
    EXPECT_EQ(Peer{m}.lcdAddrList()[7].cLowerAddr, 0x38 + 49);
    ASSERT_EQ(Peer{m}.windFormInfo().size(), 2u);
    EXPECT_EQ(Peer{m}.windFormInfo()[1].nFormType, 1);
    EXPECT_EQ(Peer{m}.masterFaderAddr(), Hex("400001"));
    ASSERT_EQ(Peer{m}.faderAddrInfo().size(), 8u);
    // The middle byte follows the row, and the second address has it 8 higher: row 2 is 37020B and
    // 370A0B in the file, row 7 has 07 and 0F.
    EXPECT_EQ(Peer{m}.faderAddrInfo()[7].pAddress1, Hex("37070B"));
    EXPECT_EQ(Peer{m}.faderAddrInfo()[7].pAddress2, Hex("370F0B"));
    EXPECT_EQ(Peer{m}.displayTime(), 1000);
    ASSERT_EQ(Peer{m}.keyOnJump().size(), 1u);
    EXPECT_EQ(Peer{m}.keyOnJump()[0].nKeyNo, 46);
    // A route is kept as one byte for each level, closed by FF, so the file's route 1 becomes 01
    // FF.
    EXPECT_EQ(Peer{m}.keyOnJump()[0].pRoute, Hex("01FF"));
    ASSERT_EQ(Peer{m}.knobComb().size(), 8u);
    EXPECT_EQ(Peer{m}.knobComb()[7].nKeyNo, 25);
    EXPECT_EQ(Peer{m}.knobComb()[7].nEncoderId, 7);
    EXPECT_EQ(Peer{m}.invalidType(), 0);
    EXPECT_EQ(Peer{m}.invalidChar(), '*');
    EXPECT_EQ(InitRoute(m).left(2), Hex("00FF"));
    ASSERT_EQ(Peer{m}.dispStyle().size(), 1u);
    ASSERT_TRUE(Peer{m}.dispStyle()[0]);
    EXPECT_EQ(Peer{m}.dispStyle()[0]->nParamSize, 1);
    ASSERT_EQ(Peer{m}.dispStyle()[0]->vStyle.size(), 2u);
    EXPECT_EQ(Peer{m}.dispStyle()[0]->vStyle[1].pValue, "1");
    EXPECT_EQ(Peer{m}.dispStyle()[0]->vStyle[1].pText, "ON");
    EXPECT_EQ(Peer{m}.dispStyle()[0]->vStyle[1].nTextLen, 2);
    ASSERT_EQ(Peer{m}.bitMask().size(), 1u);
    // The file gives the single mask byte 01; it is stored with a zero byte behind it.
    EXPECT_EQ(Peer{m}.bitMask()[0].pMask, Hex("0100"));
}

namespace {

// One row of the table: the change goes into a fresh copy of the fixture, a single reader runs on
// it, and then its answer, its boxes and, where given, the fields are compared.
struct ReaderCase {
    const char* name;
    LineChange change;
    // Called on a new manager with no other reader run before it, so a row must not depend on what
    // another section would have set.
    Reader reader;
    // An answer of 1 does not mean that there was no box: the style list reader answers 1 even
    // when it reports a section as faulty.
    int result;
    // The complete list expected, in order. An empty list means that the reader must stay silent.
    QStringList boxes;
    // Left null where the answer and the boxes say enough.
    std::function<void(CRemoteCtrlMng&)> check = nullptr;
};

} // namespace

TEST(CRemoteCtrlMngDescriptionTest, ReadersAnswerOneLineChanges)
{
    // LineChange keeps bare pointers, so this array and the next must live as long as the table.
    // The route field has 16 bytes and needs one for the closing FF: fifteen numbers are the most
    // that fit, and sixteen are refused.
    const QByteArray sixteen = "0=0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15";
    // The box reports the length of the text after the comma, 58, and not that of the whole line.
    const QByteArray longText = "0=1," + QByteArray(58, 'x');
    const ReaderCase cases[] = {
        {"a key count other than 61, even with 61 items",
         {"KeyIDList", "Size=61", "Size=60"},
         &CRemoteCtrlMng::ReadKeyID,
         0,
         {Error("Number of KEY ID is not right.\nYou must register 61 ID by all means.")}},
        {"a fader value of 20 wraps to status 0",
         {"FaderIDList", "3=3", "3=20"},
         &CRemoteCtrlMng::ReadFaderID,
         1,
         {},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(Peer{m}.faderInfo()[3].cStatus, 0x00); }},
        {"an initial route with dashes",
         {"InitDispWindowTree", "0=0", "0=0-1-2"},
         &CRemoteCtrlMng::ReadInitDispWindowTree,
         1,
         {},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(InitRoute(m).left(4), Hex("000102FF")); }},
        {"a route of sixteen numbers",
         {"InitDispWindowTree", "0=0", sixteen.constData()},
         &CRemoteCtrlMng::ReadInitDispWindowTree,
         0,
         {Error("Number of \"0\" is not right...(16)\nSECTION [InitDispWindowTree]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(InitRoute(m), QByteArray(16, char(0xFF))); }},
        {"a route number that is no route byte",
         {"InitDispWindowTree", "0=0", "0=0-300"},
         &CRemoteCtrlMng::ReadInitDispWindowTree,
         0,
         {Error("Number of \"0\" is not right...(300)\nSECTION [InitDispWindowTree]")}},
        {"a jump route of two levels",
         {"KeyOnJump", "0=-1,46,-1,1", "0=-1,46,-1,1-0"},
         &CRemoteCtrlMng::ReadKeyOnJumpList,
         1,
         {},
         [](CRemoteCtrlMng& m) {
             // The row -1,46,-1,1-0 is read as LED condition, key, hold key and route, where the
             // dash separates the levels: 1-0 becomes 01 00 FF. Using at() makes an empty list
             // throw instead of being read out of bounds.
             const KEY_ON_JUMP_INFO& jump = Peer{m}.keyOnJump().at(0);
             EXPECT_EQ(jump.nSelLedCond, -1);
             EXPECT_EQ(jump.nKeyNo, 46);
             EXPECT_EQ(jump.nHoldKeyNo, -1);
             EXPECT_EQ(jump.pRoute, Hex("0100FF"));
         }},
        {"a jump missing its hold key",
         {"KeyOnJump", "0=-1,46,-1,1", "0=-1,46,1"},
         &CRemoteCtrlMng::ReadKeyOnJumpList,
         0,
         {Error("This number is not found...\n SECTION [KeyOnJump] - ITEM [Size] - NUMBER [0]")}},
        {"a jump count far beyond the file",
         {"KeyOnJump", "Size=1", "Size=2000000000"},
         &CRemoteCtrlMng::ReadKeyOnJumpList,
         0,
         {Error("Number of \"Size\" is not right...(2000000000)\nSECTION [KeyOnJump]")},
         [](CRemoteCtrlMng& m) { EXPECT_TRUE(Peer{m}.keyOnJump().empty()); }},
        {"a negative field count",
         {"LcdAddrStruct", "Size=8", "Size=-1"},
         &CRemoteCtrlMng::ReadLcdAddrList,
         0,
         {Error("Number of \"Size\" is not right...(-1)\nSECTION [LcdAddrStruct]")}},
        {"a blank before the field's comma",
         {"LcdAddrStruct", "0=00,38", "0=00 ,38"},
         &CRemoteCtrlMng::ReadLcdAddrList,
         0,
         {Error("This number is not found...\n SECTION [LcdAddrStruct] - ITEM [Size] - NUMBER [0]")}},
        {"a fader row with one address",
         {"FaderValueDisplay", "2=37020B,370A0B", "2=37020B"},
         &CRemoteCtrlMng::ReadFaderAddrList,
         0,
         {Error("This number is not found...\n SECTION [FaderValueDisplay] - ITEM [Size] - NUMBER [2]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(Peer{m}.faderMidiFormat(), 0); }},
        {"a fader address of two bytes",
         {"FaderValueDisplay", "2=37020B,370A0B", "2=37020B,370A"},
         &CRemoteCtrlMng::ReadFaderAddrList,
         0,
         {Error("A value is not right...\n SECTION [FaderValueDisplay] - ITEM [Size] - NUMBER [2]")}},
        {"a fader address of seven digits",
         {"FaderValueDisplay", "2=37020B,370A0B", "2=37020B,370A0B0"},
         &CRemoteCtrlMng::ReadFaderAddrList,
         0,
         {Error("A value is not right...\n SECTION [FaderValueDisplay] - ITEM [Size] - NUMBER [2]")}},
        {"a fader address with a letter that is no digit",
         {"FaderValueDisplay", "2=37020B,370A0B", "2=37020B,370A0G"},
         &CRemoteCtrlMng::ReadFaderAddrList,
         0,
         {Error("A value is not right...\n SECTION [FaderValueDisplay] - ITEM [Size] - NUMBER [2]")}},
        {"two master fader addresses",
         {"FaderMasterValueDisplay", "Size=1", "Size=2"},
         &CRemoteCtrlMng::ReadFaderMasterAddr,
         0,
         {Error("A value of \"Size\" must be 1, but becomes 2...\nSECTION [FaderMasterValueDisplay]")},
         [](CRemoteCtrlMng& m) { EXPECT_TRUE(Peer{m}.masterFaderAddr().isEmpty()); }},
        {"no bank",
         {"BankGroup", "Size=2", "Size=0"},
         &CRemoteCtrlMng::ReadBankGroupList,
         0,
         {Error("Number of \"Size\" is not right...(0)\nSECTION [BankGroup]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(Peer{m}.bankGroupNum(), 1); }},
        {"no display time",
         {"DisplayTime", "Time=1000", "Time=0"},
         &CRemoteCtrlMng::ReadDisplayTime,
         0,
         {Error("Number of \"Time\" is not right...(0)\nSECTION [DisplayTime]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(Peer{m}.displayTime(), 0); }},
        {"two invalid characters",
         {"InvalidChar", "0=0,*", "0=0,**"},
         &CRemoteCtrlMng::ReadInvalidChar,
         0,
         {Error("I can register only character one...\nSECTION [InvalidChar]")}},
        {"an undefined invalid type",
         {"InvalidChar", "0=0,*", "0=5,x"},
         &CRemoteCtrlMng::ReadInvalidChar,
         0,
         {Error("<Type>=5 : This number is not defined...\nSECTION [InvalidChar]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(Peer{m}.invalidType(), 0); }},
        {"an invalid text that fits",
         {"InvalidChar", "0=0,*", "0=1,---"},
         &CRemoteCtrlMng::ReadInvalidChar,
         1,
         {},
         [](CRemoteCtrlMng& m) {
             // Type 1 takes a text of several characters, while the fixture's type 0 allows just
             // one, as the case with two asterisks shows.
             EXPECT_EQ(Peer{m}.invalidType(), 1);
             EXPECT_EQ(InvalidStr(m), "---");
         }},
        {"an invalid text too long for its field",
         {"InvalidChar", "0=0,*", longText.constData()},
         &CRemoteCtrlMng::ReadInvalidChar,
         0,
         {Error("Number of \"0\" is not right...(58)\nSECTION [InvalidChar]")},
         [](CRemoteCtrlMng& m) { EXPECT_EQ(InvalidStr(m), ""); }},
        {"a mask of two bytes",
         {"BitMaskPattern", "0=1,01", "0=2,0102"},
         &CRemoteCtrlMng::ReadBitMaskPatternList,
         1,
         {},
         [](CRemoteCtrlMng& m) {
             // The count before the comma must agree with the bytes behind it. They are kept with
             // a zero byte added, and the value takes the first byte as the high one: 1 * 256 + 2
             // = 258, or 0x0102.
             const BIT_MASK& mask = Peer{m}.bitMask().at(0);
             EXPECT_EQ(mask.pMask, Hex("010200"));
             EXPECT_EQ(mask.nBytes, 2);
             EXPECT_EQ(mask.nMaskValue, 0x0102);
         }},
        {"a mask count the bytes do not give",
         {"BitMaskPattern", "0=1,01", "0=3,0102"},
         &CRemoteCtrlMng::ReadBitMaskPatternList,
         0,
         {Error("A value is not right...\n SECTION [BitMaskPattern] - ITEM [Size] - NUMBER [0]")}},
        {"a style section without its value size",
         {"OnOff", "ParamSize=1", ""},
         &CRemoteCtrlMng::ReadDispStyleList,
         1,
         {Error("Keyword \"ParamSize\" is not found...\nSECTION [OnOff]")},
         [](CRemoteCtrlMng& m) {
             // A style whose section cannot be read still takes up its place in the list, as a
             // null pointer. Positions stay in step with the file, and a user of the list has to
             // test the pointer first.
             ASSERT_EQ(Peer{m}.dispStyle().size(), 1u);
             EXPECT_FALSE(Peer{m}.dispStyle()[0]);
         }},
        {"a style named on a line ended by a bare line feed",
         {"DispStyleList", "0=OnOff", "0=OnOff\n"},
         &CRemoteCtrlMng::ReadDispStyleList,
         1,
         {Error("A section is not found... : [OnOff\n]\n")}},
        {"an initialisation section named on a line ended by a bare line feed",
         {"InitItem", "Standalone=InitStandalone", "Standalone=InitStandalone\n"},
         &CRemoteCtrlMng::ReadInitMsg,
         0,
         {Error("A section is not found... : [InitStandalone\n]\n")}},
        {"an initialisation message missing",
         {"InitStandalone", "1=9,F07D103E0E600041F7", ""},
         &CRemoteCtrlMng::ReadInitMsg,
         0,
         {Error("This number is not found...\n SECTION [InitStandalone] - ITEM [Size] - NUMBER [1]")}},
    };
    // Folder, dialogs and manager are made anew for each row, so no box or field carries over from
    // the row before.
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DescriptionFolder folder({c.change});
        RecordingDialogs dialogs;
        CRemoteCtrlMng m;
        EXPECT_EQ((m.*c.reader)(folder.File()), c.result);
        EXPECT_EQ(BoxTexts(dialogs), c.boxes);
        // Calling an empty std::function would throw, so rows without a check are passed over.
        if (c.check)
            c.check(m);
    }
}

TEST(CRemoteCtrlMngDescriptionTest, SupportNeedsTheWholeTypeName)
{
    // A shorter name (Q7), a longer one (Q7WX) and an empty one are all refused, so neither side
    // may be a mere prefix of the other. A bare line feed at the end does no harm here, whereas
    // the style and initialisation readers keep it as part of a section's name.
    const struct {
        const char* item;
        int supported;
    } cases[] = {{"0=Q7W", 1}, {"0=Q7W\n", 1}, {"0=Q7", 0}, {"0=", 0}, {"0=Q7WX", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const DescriptionFolder folder({{"Support", "0=Q7W", c.item}});
        RecordingDialogs dialogs;
        CRemoteCtrlMng m;
        EXPECT_EQ(m.CheckTempFileSupport(folder.File(), QStringLiteral("Q7W")), c.supported);
        // A file for another type is no fault: the answer is 0, and no box comes up.
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST(CRemoteCtrlMngDescriptionTest, SupportReportsWhatIsMissing)
{
    // The first row takes away the keyword Size. The second keeps Size=1 but renames the item, so
    // number 0 is missing. The wording is "was not found" here and "is not found" in the list
    // readers, and the comparison is exact.
    const struct {
        LineChange change;
        const char* box;
    } cases[] = {
        {{"Support", "Size=1", "Count=1"}, "Keyword \"Size\" was not found...\nSECTION [Support]"},
        {{"Support", "0=Q7W", "1=Q7W"}, "This number was not found...\n SECTION [Support] - ITEM [Size] - NUMBER [0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const DescriptionFolder folder({c.change});
        RecordingDialogs dialogs;
        CRemoteCtrlMng m;
        EXPECT_EQ(m.CheckTempFileSupport(folder.File(), QStringLiteral("Q7W")), 0);
        EXPECT_EQ(BoxTexts(dialogs), QStringList{Error(c.box)});
    }
}

TEST(CRemoteCtrlMngDescriptionTest, FailingReadersAreNumberedAfterTheirOwnBoxes)
{
    // Two separate faults in one file show that MakeList does not stop at the first reader that
    // fails.
    const DescriptionFolder folder({{"LcdAddrStruct", "Size=8", "Count=8"}, {"DisplayTime", "Time=1000", "Time=0"}});
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    // InitSet receives the type and the folder itself, so remoteType() need not be set beforehand
    // as it is for a direct MakeList.
    m.InitSet(nullptr, 1, folder.Path());
    // The readers' own boxes come first, in reading order. Then follows one box for each reader
    // that failed, with its number, 5 and 12 here, and last a single box for the whole list.
    EXPECT_EQ(BoxTexts(dialogs),
              QStringList({Error("Keyword \"Size\" is not found...\nSECTION [LcdAddrStruct]"),
                           Error("Number of \"Time\" is not right...(0)\nSECTION [DisplayTime]"),
                           Error("CRemoteCtrlMng::MakeList - 5"),
                           Error("CRemoteCtrlMng::MakeList - 12"),
                           Error("RemoteCtrl-MakeList")}));
    // What the other readers read stays.
    EXPECT_EQ(Peer{m}.keyInfo().size(), 61u);
}

TEST(CRemoteCtrlMngDescriptionTest, NoSupportingFileNamesTheType)
{
    // The file is well formed but names only Q8W, so it is passed over without a box of its own.
    // The one box comes from the search as a whole and gives the type's name.
    const DescriptionFolder folder({{"Support", "0=Q7W", "0=Q8W"}});
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    Peer{m}.remoteType() = 1;
    EXPECT_EQ(m.MakeList(folder.Path()), 0);
    EXPECT_EQ(BoxTexts(dialogs), QStringList{QStringLiteral("Not support|Q7W")});
}

TEST(CRemoteCtrlMngDescriptionTest, SearchTriesLargerFilesFirstAndGoesOnPastFaults)
{
    const DescriptionFolder folder;
    const QByteArray fixture = FixtureBytes("Q7W.tpr");
    // Tried first, being the largest: it has no [Support], so it gives its box.
    folder.Write("a.tpr", "[Other]\r\n" + QByteArray(4096, ' ') + "\r\n");
    // Four bytes longer than Q7W.tpr and otherwise the same description. Both would serve, so it
    // is the size that puts this one first.
    folder.Write("b.tpr", fixture + "\r\n\r\n");
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    Peer{m}.remoteType() = 1;
    m.MakeList(folder.Path());
    EXPECT_EQ(Peer{m}.tprFile(), folder.File("b.tpr"));
    ASSERT_FALSE(dialogs.boxes.isEmpty());
    // Only the first box is compared: the fault in a.tpr is reported, yet the search carries on to
    // b.tpr.
    EXPECT_EQ(BoxTexts(dialogs).first(), Error("A section was not found... : [Support]\n"));
}

TEST(CRemoteCtrlMngDescriptionTest, SearchTakesEqualSizesInNameOrderAndFollowsLinksInside)
{
    const DescriptionFolder folder;
    const QByteArray fixture = FixtureBytes("Q7W.tpr");
    // The same bytes as Q7W.tpr and so the same size, which leaves the name to decide: A.tpr comes
    // before Q7W.tpr.
    folder.Write("A.tpr", fixture);
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    Peer{m}.remoteType() = 1;
    m.MakeList(folder.Path());
    EXPECT_EQ(Peer{m}.tprFile(), folder.File("A.tpr"));

    const DescriptionFolder linked;
    // With the original gone, the link is the only name ending in .tpr. Its target is called
    // inside.txt so that it is no candidate itself.
    QFile::remove(linked.File());
    linked.Write("inside.txt", fixture);
    ASSERT_TRUE(QFile::link(linked.File("inside.txt"), linked.File("link.tpr")));
    // The same manager searches a second time, so the file chosen before must be replaced by the
    // new one.
    m.MakeList(linked.Path());
    // The path kept is that of the link, not that of the file it leads to.
    EXPECT_EQ(Peer{m}.tprFile(), linked.File("link.tpr"));
}

TEST(CRemoteCtrlMngDescriptionTest, SearchOpensNothingButOwnRegularFilesOfTheFolder)
{
    // Holds a complete description for Q7W. Were the link to it followed, the search would succeed
    // and the test would fail.
    const DescriptionFolder outside;
    const QByteArray fixture = FixtureBytes("Q7W.tpr");
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.tpr")));
    // Opening a FIFO would wait for a writer for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("f.tpr")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(outside.File(), path("l.tpr")));
    // The permissions are set explicitly after writing, so the process's umask has no say in them.
    const auto write = [&](const char* name, const QByteArray& bytes, QFile::Permissions permissions) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        file.setPermissions(permissions);
    };
    // Equal to mode 0644, the same that DescriptionFolder gives its files, so each file below
    // departs from an accepted one in a single respect.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    write("g.tpr", fixture, own | QFile::WriteGroup);
    write("o.tpr", fixture, own | QFile::WriteOther);
    // The blanks alone make up 1 MiB, so together with the fixture the file is over the limit. Its
    // permissions are in order, which leaves the size as the only reason to skip it.
    write("h.tpr", fixture + QByteArray(1024 * 1024, ' '), own);

    LogCapture log("vorn.remote");
    RecordingDialogs dialogs;
    CRemoteCtrlMng m;
    Peer{m}.remoteType() = 1;
    EXPECT_EQ(m.MakeList(dir.path()), 0);
    // Skipped files give no box, only a warning in the log; the single box reports that the search
    // found nothing.
    EXPECT_EQ(BoxTexts(dialogs), QStringList{QStringLiteral("Not support|Q7W")});
    const QString said = log.warnings().join(u'\n');
    // The warnings are joined and searched one by one, so the test does not depend on the order in
    // which the files were looked at.
    for (const char* skipped : {"d.tpr: not a regular file",
                                "f.tpr: not a regular file",
                                "l.tpr: a link that leads out of the folder",
                                "g.tpr: writable by group or others",
                                "o.tpr: writable by group or others",
                                "h.tpr: larger than 1 MiB"})
        EXPECT_TRUE(said.contains(QLatin1String(skipped))) << skipped << "\n" << said.toStdString();
}
