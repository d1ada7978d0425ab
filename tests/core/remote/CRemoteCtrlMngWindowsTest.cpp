/*
 * Exercises the reading of a description's window sections: the window list, the tree of windows,
 * and the mixer and multi-edit forms. Many of the tests take the fixture text, replace or append a
 * few lines and hand it to WindowsRead, which writes it to a temporary folder and runs the three
 * readers over it. The outcome is then judged by the readers' return values, the manager's
 * structures seen through the peer, and the texts of the recorded error boxes. Tree and forms
 * build on the window list, so the readers run in that order. Two tests go another way: one calls
 * the line parsers directly, the other runs MakeList on a folder.
 */
#include "core/remote/CRemoteCtrlMng.h"

#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads the file anew on each call, so a test can alter its copy without touching the next one's.
QByteArray fixture()
{
    return readAll(QStringLiteral(VORN_TEST_SOURCE_DIR "/core/remote/fixtures/Q7W.tpr"));
}

// The fixture with one text replaced; the text must be there.
QByteArray changed(const QByteArray& from, const QByteArray& to, QByteArray text = fixture())
{
    // Finds the first occurrence and leaves later ones alone. A text such as "Size=2" also sits
    // inside "ParamSize=2", so callers pass enough of the neighbouring lines to hit the right
    // place.
    const qsizetype at = text.indexOf(from);
    EXPECT_GE(at, 0) << from.constData();
    // The check above does not end the test, so a missing text must not reach replace with
    // position -1; the description then goes on unchanged.
    return at < 0 ? text : text.replace(at, from.size(), to);
}

// Lines of extra sections, in the fixture's CRLF form.
QByteArray sections(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// The window list, the tree and the forms read from one description, in the
// description's order, after the two window formats the fixture declares.
struct WindowsRead {
    // Runs all three readers even when an earlier one fails, so the boxes of a broken window list
    // may be followed by boxes from the tree or the forms.
    explicit WindowsRead(const QByteArray& text)
    {
        path = dir.filePath(QStringLiteral("Q7W.tpr"));
        EXPECT_TRUE(writeAll(path, text));
        // The reader of [WindowFormat] is not run here, so formats 0 and 1 are put in by hand.
        // They must be there before the window list is read, since the first number of a window's
        // line is matched against them.
        peer.windFormInfo() = {{0, {}}, {1, {}}};
        list = manager.ReadWindowList(path);
        tree = manager.ReadWindowTreeList(path);
        forms = manager.ReadFormSection(path);
    }

    // Gives the box texts in the order they were shown and checks each caption on the way, so
    // tests compare the texts alone.
    QStringList boxes() const
    {
        QStringList texts;
        for (const RecordingDialogs::Box& box : dialogs.boxes) {
            EXPECT_EQ(box.caption, QStringLiteral("ERROR"));
            texts.append(box.text);
        }
        return texts;
    }

    // Members are built in the order they are declared and destroyed in reverse: dialogs exists
    // before the manager and outlives it, and peer is built from manager and so must stand after
    // it.
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    QString path;
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};
    // Return values of the three readers: the tests expect 1 for success and 0 for failure, so a
    // sum of 3 means that all went through.
    int list = 0;
    int tree = 0;
    int forms = 0;
};

// Takes unsigned values so that a byte above 0x7F could be listed without a narrowing error. Bytes
// are appended one by one, which keeps a zero byte, as in 40 00 01, from ending the array.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

// First line of the fixture's top window list. Tests replace it to point the first entry at a tree
// section of their own instead of the MIXER window.
const QByteArray kMixerTop = "0=1,MIXER,0,0,-1,-1\r\n";

} // namespace

TEST(CRemoteCtrlMngWindowsTest, FixtureGivesTheTwoWindowsTheirTreeAndForms)
{
    WindowsRead read(fixture());
    EXPECT_EQ(read.boxes(), QStringList());
    EXPECT_EQ(read.list + read.tree + read.forms, 3);

    const auto& windows = read.peer.windowInfo();
    // Counts are asserted before anything is indexed, so a wrong count ends the test instead of
    // reading past the end.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].strName, QStringLiteral("MIXER"));
    ASSERT_TRUE(windows[0].pPartMixerForm);
    EXPECT_FALSE(windows[0].pMultiEditForm);
    const FORM_PART_MIXER& mixer = *windows[0].pPartMixerForm;
    EXPECT_EQ(mixer.aSendMsg1, QStringList{QStringLiteral("3,90267F")});
    // Both message blocks number their lines from 0 within the same section. Getting 902600 here,
    // and not 90267F again, shows that the second line with key 0 was taken.
    EXPECT_EQ(mixer.aSendMsg2, QStringList{QStringLiteral("3,902600")});
    ASSERT_EQ(mixer.vValueVaria.size(), 16u);
    // Entry 9 is bank 1, knob 1, as 1 * 8 + 1 = 9, and the middle address byte is the entry
    // number. Row 3, quoted in the broken form cases, follows the same pattern: bank 0, knob 3,
    // address 37030B.
    const VARIA_STR_INFO& part9 = mixer.vValueVaria[9];
    EXPECT_EQ(part9.nBank, 1);
    EXPECT_EQ(part9.nKnobNo, 1);
    EXPECT_EQ(part9.nField, 1);
    EXPECT_EQ(part9.nWidth, 1);
    EXPECT_EQ(part9.pAddress, bytes({0x37, 0x09, 0x0B}));
    EXPECT_EQ(part9.nDispStyleNo, -1);
    EXPECT_TRUE(part9.pText.isNull());
    EXPECT_EQ(mixer.vNameConst.size(), 1u);

    EXPECT_EQ(windows[1].strName, QStringLiteral("VOICE"));
    ASSERT_TRUE(windows[1].pMultiEditForm);
    const FORM_MULTI_EDIT& voice = *windows[1].pMultiEditForm;
    EXPECT_TRUE(voice.aSendMsg1.isEmpty());
    EXPECT_TRUE(voice.aSendMsg2.isEmpty());
    ASSERT_EQ(voice.vParam.size(), 2u);
    EXPECT_EQ(voice.vParam[0].pAddress, bytes({0x40, 0x00, 0x01}));
    EXPECT_EQ(voice.vParam[0].bToggle, 0);
    EXPECT_EQ(voice.vParam[1].pAddress, bytes({0x40, 0x70, 0x16}));
    EXPECT_EQ(voice.vParam[1].bToggle, 1);
    EXPECT_EQ(voice.vParam[1].nField, 1);
    EXPECT_EQ(voice.vParam[1].nDispStyleNo, 0);

    const auto& top = read.peer.topWindowTree();
    ASSERT_EQ(top.size(), 4u);
    // An entry that names a window directly has no tree and carries the window's number.
    EXPECT_FALSE(top[0].pTree);
    EXPECT_EQ(top[0].nWindowNo, 0);
    EXPECT_EQ(top[0].cDisplayNo, 1);
    EXPECT_EQ(top[0].nFormIndex, 0);
    EXPECT_EQ(top[1].nWindowNo, 1);
    EXPECT_EQ(top[1].cDisplayNo, 2);
    EXPECT_EQ(top[1].nFormIndex, 1);
    EXPECT_EQ(top[1].nSelLedCond, 1);
    EXPECT_EQ(top[1].nChannel, 8);
    EXPECT_EQ(top[1].nBank, -1);
    // The two trees no selection fits: a section of sections, and a pair.
    ASSERT_TRUE(top[2].pTree);
    ASSERT_EQ(top[2].pTree->size(), 2u);
    EXPECT_EQ((*top[2].pTree)[0].nDispShiftNum, 4);
    EXPECT_EQ((*top[2].pTree)[0].pNext->size(), 6u);
    EXPECT_EQ((*top[2].pTree)[1].pNext->size(), 3u);
    EXPECT_EQ(top[2].nSelLedCond, 2);
    ASSERT_TRUE(top[3].pTree);
    EXPECT_EQ(top[3].pTree->size(), 2u);
    EXPECT_EQ((*top[3].pTree)[1].nWindowNo, 1);
}

// Nodes keep their display shift and children, leaves their window; a node
// of no children is still a node.
TEST(CRemoteCtrlMngWindowsTest, TreeSectionsBuildNodesAndLeaves)
{
    // BOOK is no window, so the first entry must become a tree. The new sections are joined
    // straight onto the text, which therefore has to end with a line break.
    WindowsRead read(changed(kMixerTop, "0=1,BOOK,0,0,-1,-1\r\n")
                     + sections({"[BOOK]",
                                 "Size=3",
                                 "0=MIXER",
                                 "1=SUB",
                                 "2=EMPTY",
                                 "[SUB]",
                                 "Size=1",
                                 "DispShiftNum=3",
                                 "0=VOICE",
                                 "[EMPTY]",
                                 "Size=0"}));
    EXPECT_EQ(read.boxes(), QStringList());
    ASSERT_EQ(read.tree, 1);
    const TOP_WINDOW_TREE& top = read.peer.topWindowTree()[0];
    EXPECT_EQ(top.nWindowNo, -1);
    EXPECT_EQ(top.strSection, QStringLiteral("BOOK"));
    ASSERT_TRUE(top.pTree);
    const WindowTreeList& pages = *top.pTree;
    ASSERT_EQ(pages.size(), 3u);
    // A null pNext marks a leaf. MIXER is a registered window, so it becomes window 0 even though
    // the file also has a [MIXER] section for its form.
    EXPECT_FALSE(pages[0].pNext);
    EXPECT_EQ(pages[0].nWindowNo, 0);
    ASSERT_TRUE(pages[1].pNext);
    EXPECT_EQ(pages[1].nWindowNo, -1);
    EXPECT_EQ(pages[1].nDispShiftNum, 3);
    ASSERT_EQ(pages[1].pNext->size(), 1u);
    EXPECT_EQ((*pages[1].pNext)[0].nWindowNo, 1);
    ASSERT_TRUE(pages[2].pNext);
    // EMPTY has a list without entries rather than a null one; that is what tells it from a leaf.
    // It gives no DispShiftNum, so the shift stays -1.
    EXPECT_TRUE(pages[2].pNext->empty());
    EXPECT_EQ(pages[2].nDispShiftNum, -1);
}

TEST(CRemoteCtrlMngWindowsTest, TwoWindowsOfOneNameGiveTheLeafTheFirst)
{
    WindowsRead read(
        changed("Size=2\r\n0=0,MIXER\r\n1=1,VOICE\r\n", "Size=3\r\n0=0,MIXER\r\n1=1,VOICE\r\n2=0,MIXER\r\n"));
    EXPECT_EQ(read.list, 1);
    // Windows 0 and 2 are both called MIXER. A lookup by name in which a later entry replaced an
    // earlier one would give 2 here.
    EXPECT_EQ(read.peer.topWindowTree()[0].nWindowNo, 0);
}

// A chain as deep as a route holds reads; one level more is refused, as is a
// section met again on its way down.
TEST(CRemoteCtrlMngWindowsTest, TreeDepthIsBoundByTheRoute)
{
    // Builds sections D0, D1 and so on, each with one child, the last of them naming the window
    // MIXER. With levels = 2 the path is D0, D1, MIXER.
    auto chain = [](int levels) {
        QByteArray text = changed(kMixerTop, "0=1,D0,0,0,-1,-1\r\n");
        for (int k = 0; k < levels; ++k) {
            const QByteArray next = k + 1 < levels ? "D" + QByteArray::number(k + 1) : QByteArray("MIXER");
            text += "[D" + QByteArray::number(k) + "]\r\nSize=1\r\n0=" + next + "\r\n";
        }
        return text;
    };
    // Fourteen sections, D0 to D13, and the MIXER leaf below them still fit.
    WindowsRead deepest(chain(14));
    EXPECT_EQ(deepest.tree, 1);
    EXPECT_EQ(deepest.boxes(), QStringList());

    WindowsRead tooDeep(chain(15));
    EXPECT_EQ(tooDeep.tree, 0);
    const QStringList boxes = tooDeep.boxes();
    // One box for the refused MIXER, one for each of the 15 sections D14 up to D0, and a second
    // for D0: 1 + 15 + 1 = 17. The [BOOK] cases below show the same doubling of the topmost
    // section when a child fails.
    ASSERT_EQ(boxes.size(), 17);
    EXPECT_EQ(boxes.first(), QStringLiteral("Cannot build a Window-Tree...\n SECTION [MIXER]"));
    EXPECT_EQ(boxes.last(), QStringLiteral("Cannot build a Window-Tree...\n SECTION [D0]"));
}

// Sections shared by every child multiply the tree by each level's width.
TEST(CRemoteCtrlMngWindowsTest, TreeOfSharedWideLevelsIsRefused)
{
    QByteArray text = changed(kMixerTop, "0=1,W0,0,0,-1,-1\r\n");
    // Four sections of 20 rows take just 80 lines, yet unfold to 20 * 20 * 20 * 20 = 160000
    // leaves. The depth is far below the limit and no section contains itself, so the refusal has
    // to come from the size of the tree.
    for (int k = 0; k < 4; ++k) {
        text += "[W" + QByteArray::number(k) + "]\r\nSize=20\r\n";
        for (int n = 0; n < 20; ++n)
            text +=
                QByteArray::number(n) + "=" + (k < 3 ? "W" + QByteArray::number(k + 1) : QByteArray("MIXER")) + "\r\n";
    }
    WindowsRead read(text);
    EXPECT_EQ(read.tree, 0);
    // Looks for the box of W0 among the others, since how many precede it depends on where the
    // reader gives up.
    EXPECT_TRUE(read.boxes().contains(QStringLiteral("Cannot build a Window-Tree...\n SECTION [W0]")));
}

TEST(CRemoteCtrlMngWindowsTest, BrokenTreesShowTheirCauseAndEveryLevelAbove)
{
    const QByteArray pages = changed(kMixerTop, "0=1,BOOK,0,0,-1,-1\r\n");
    const QString cannot = QStringLiteral("Cannot build a Window-Tree...\n SECTION [BOOK]");
    // Boxes come from the inside out, the cause first. A fault in BOOK's own Size or numbering
    // adds one "Cannot build" box for it, a failing child adds two. LOST does exist as a section
    // but has no Size, so it is looked up as a window and reported as unregistered.
    const struct {
        QByteArray tree;
        QStringList boxes;
    } cases[] = {
        {sections({"[BOOK]", "Size=1", "0=BOOK"}), {cannot, cannot, cannot}},
        {sections({"[BOOK]", "Size=-1"}), {QStringLiteral("A value of \"Size\" is a minus...(-1) : [BOOK]\n"), cannot}},
        {sections({"[BOOK]", "Size=1", "0=NOWHERE"}),
         {QStringLiteral("A section is not found... : [NOWHERE]\n"), cannot, cannot}},
        {sections({"[BOOK]", "Size=1", "0=LOST", "[LOST]", "Key=1"}),
         {QStringLiteral("[LOST] is not registered with [WindowList]..."), cannot, cannot}},
        {sections({"[BOOK]", "Size=2", "0=MIXER"}),
         {QStringLiteral("This number was not found...\n SECTION [BOOK] - ITEM [Size] - NUMBER [1]"), cannot}},
        {sections({"[BOOK]", "Size=2000000000"}),
         {QStringLiteral("Number of \"Size\" is not right...(2000000000)\nSECTION [BOOK]"), cannot}},
    };
    for (const auto& c : cases) {
        WindowsRead read(pages + c.tree);
        EXPECT_EQ(read.tree, 0) << c.tree.constData();
        EXPECT_EQ(read.boxes(), c.boxes) << c.tree.constData();
    }
}

TEST(CRemoteCtrlMngWindowsTest, BrokenListsFailTheirReaderWithOneBox)
{
    // The last field is the number of windows left after the failure. A bad Size leaves none; a
    // bad row leaves both, even when it is row 0, because the list gets its full length before its
    // rows are read.
    const struct {
        QByteArray from;
        QByteArray to;
        QString box;
        size_t windows;
    } cases[] = {
        {"[WindowList]\r\nSize=2",
         "[WindowList]\r\nSize=2000000000",
         QStringLiteral("Number of \"Size\" is not right...(2000000000)\nSECTION [WindowList]"),
         0},
        {"[WindowList]\r\nSize=2",
         "[WindowList]\r\nSize=-2",
         QStringLiteral("Number of \"Size\" is not right...(-2)\nSECTION [WindowList]"),
         0},
        {"[WindowList]\r\nSize=2",
         "[WindowList]\r\nWidth=2",
         QStringLiteral("Keyword \"Size\" is not found...\nSECTION [WindowList]"),
         0},
        {"0=0,MIXER\r\n",
         "0=0\r\n",
         QStringLiteral("This number is not found...\n SECTION [WindowList] - ITEM [Size] - NUMBER [0]"),
         2},
        {"1=1,VOICE\r\n",
         "1=x,VOICE\r\n",
         QStringLiteral("This number is not found...\n SECTION [WindowList] - ITEM [Size] - NUMBER [1]"),
         2},
    };
    for (const auto& c : cases) {
        WindowsRead read(changed(c.from, c.to));
        EXPECT_EQ(read.list, 0) << c.to.constData();
        EXPECT_EQ(read.peer.windowInfo().size(), c.windows) << c.to.constData();
        ASSERT_FALSE(read.boxes().isEmpty());
        // Compares the first box alone, as the tree and form readers still run after the failed
        // list and may add their own.
        EXPECT_EQ(read.boxes().first(), c.box);
    }
}

// A format outside [WindowFormat] leaves the window registered but formless.
TEST(CRemoteCtrlMngWindowsTest, WindowOfAnUnknownFormatHasNoForm)
{
    WindowsRead read(changed("1=1,VOICE\r\n", "1=7,VOICE\r\n"));
    EXPECT_EQ(read.list + read.tree + read.forms, 3);
    // Format 7 matches neither of the two formats WindowsRead put in, so -1 is stored instead of
    // the 7 from the line. The readers still count this as success.
    EXPECT_EQ(read.peer.windowInfo()[1].nFormType, -1);
    EXPECT_FALSE(read.peer.windowInfo()[1].pMultiEditForm);
}

// The leave list reads each key's second occurrence, or its first when the
// key occurs once.
TEST(CRemoteCtrlMngWindowsTest, LeaveMessagesFallBackToTheEnterBlock)
{
    WindowsRead read(changed("SendMsg1Size=1\r\n0=3,90267F\r\nSendMsg2Size=1\r\n",
                             "SendMsg1Size=2\r\n0=3,90267F\r\n1=3,902700\r\nSendMsg2Size=2\r\n"));
    ASSERT_EQ(read.forms, 1);
    const FORM_PART_MIXER& mixer = *read.peer.windowInfo()[0].pPartMixerForm;
    // Key 0 occurs in both blocks, so its second line, 902600, is used. Key 1 occurs in the enter
    // block alone, so 902700 is borrowed from there.
    EXPECT_EQ(mixer.aSendMsg2, (QStringList{QStringLiteral("3,902600"), QStringLiteral("3,902700")}));
}

// The first form that fails stops the reading; it and the windows after it
// have no form.
TEST(CRemoteCtrlMngWindowsTest, BrokenFormsShowOneBoxAndKeepNoForm)
{
    // Sizes are raised by one to ask for a row that is not there: VariableSize=17 needs row 16,
    // while the rows end at 15. SendMsg2Size=2 fails in the same way because key 1 is in neither
    // message block, leaving nothing to fall back on.
    const struct {
        QByteArray from;
        QByteArray to;
        QString box;
    } cases[] = {
        {"[DispModeName]",
         "[DispModeNames]",
         QStringLiteral("Keyword \"DispModeName\" is not found...\nSECTION [MIXER]")},
        {"MidiFormat=0\r\nSendMsg1Size=1",
         "SendMsg1Size=1",
         QStringLiteral("Keyword \"MidiFormat\" is not found...\nSECTION [MIXER]")},
        {"SendMsg2Size=1",
         "SendMsg2Size=2",
         QStringLiteral("This number is not found...\n SECTION [MIXER] - ITEM [SendMsg2Size] - NUMBER [1]")},
        {"VariableSize=16",
         "VariableCount=16",
         QStringLiteral("Keyword \"VariableSize\" is not found...\nSECTION [MIXER] - SUB SECTION [DispModeValue]")},
        {"VariableSize=16",
         "VariableSize=17",
         QStringLiteral("This number is not found...\n SECTION [MIXER] - SUB SECTION [DispModeValue] - ITEM "
                        "[VariableSize] - NUMBER [16]")},
        {"3=0,3,0,3,1,37030B,0,-1,-1,0",
         "3=0,3,0,3,1,3703,0,-1,-1,0",
         QStringLiteral("This number is not found...\n SECTION [MIXER] - SUB SECTION [DispModeValue] - ITEM "
                        "[VariableSize] - NUMBER [3]")},
        {"ConstantSize=1",
         "ConstantSize=99999",
         QStringLiteral("Number of \"ConstantSize\" is not right...(99999)\nSECTION [MIXER]")},
    };
    for (const auto& c : cases) {
        WindowsRead read(changed(c.from, c.to));
        EXPECT_EQ(read.forms, 0) << c.to.constData();
        // Exactly one box: the list and the tree read without complaint, and the form reader stops
        // at its first fault.
        EXPECT_EQ(read.boxes(), QStringList{c.box});
        for (const WINDOW_INFO& window : read.peer.windowInfo())
            EXPECT_FALSE(window.pPartMixerForm || window.pMultiEditForm) << c.to.constData();
    }
}

TEST(CRemoteCtrlMngWindowsTest, BrokenMultiEditFormsShowOneBox)
{
    // ConstantStr is a single line without an index of its own, so its fault is reported as number
    // 0. A parameter row with five values is refused because nine are needed.
    const struct {
        QByteArray from;
        QByteArray to;
        QString box;
    } cases[] = {
        {"ConstantStr=7,VOICE",
         "ConstantStr=VOICE",
         QStringLiteral("This number is not found...\n SECTION [VOICE] - ITEM [ConstantStr] - NUMBER [0]")},
        {"ParamSize=2",
         "ParamSize=2000000000",
         QStringLiteral("Number of \"ParamSize\" is not right...(2000000000)\nSECTION [VOICE]")},
        {"ParamSize=2", "ParamSize=-1", QStringLiteral("Number of \"ParamSize\" is not right...(-1)\nSECTION [VOICE]")},
        {"1=1,1,1,1,407016,0,-1,0,0",
         "1=1,1,1,1,407016",
         QStringLiteral("This number is not found...\n SECTION [VOICE] - ITEM [ParamSize] - NUMBER [1]")},
    };
    for (const auto& c : cases) {
        WindowsRead read(changed(c.from, c.to));
        EXPECT_EQ(read.forms, 0) << c.to.constData();
        EXPECT_EQ(read.boxes(), QStringList{c.box});
        // Checks window 1 alone, since the mixer form of window 0 comes earlier in the list and is
        // read before the fault is met.
        EXPECT_FALSE(read.peer.windowInfo()[1].pMultiEditForm);
    }
}

TEST(CRemoteCtrlMngWindowsTest, LinesReadTheirTokens)
{
    CONST_STR_INFO constant;
    ASSERT_EQ(CRemoteCtrlMng::ReadConstLine("-1,3, A B,CD", &constant), 1);
    EXPECT_EQ(constant.nBank, -1);
    EXPECT_EQ(constant.nField, 3);
    // The text keeps its leading space and ends at the next comma, so "CD" is dropped and the
    // length is 4.
    EXPECT_EQ(constant.pStr, QByteArray(" A B"));
    EXPECT_EQ(constant.nLen, 4);

    VARIA_STR_INFO varia;
    ASSERT_EQ(CRemoteCtrlMng::ReadVariaLine("1,2,5,3,2,40001A,1F,0,1,7", &varia), 1);
    EXPECT_EQ(varia.nBank, 1);
    EXPECT_EQ(varia.nKnobNo, 2);
    // The third value, 5, is stored as 1, so what counts is whether it is zero. The last value, 7,
    // likewise ends up as a text kind of 1.
    EXPECT_EQ(varia.bToggle, 1);
    EXPECT_EQ(varia.nField, 3);
    EXPECT_EQ(varia.nWidth, 2);
    EXPECT_EQ(varia.pAddress, bytes({0x40, 0x00, 0x1A}));
    // This value is read as hexadecimal: 1F gives 31.
    EXPECT_EQ(varia.nSpecial, 0x1F);
    EXPECT_EQ(varia.nBitMaskNo, 0);
    EXPECT_EQ(varia.nDispStyleNo, 1);
    EXPECT_EQ(varia.nTextKind, 1);
    // All ten values are used up by the numbers and the address, so no text is left: the pointer
    // is null and the length 0.
    EXPECT_TRUE(varia.pText.isNull());
    EXPECT_EQ(varia.nTextLen, 0);

    PARAM_STR_INFO param;
    // Parameter lines have one leading value fewer than variable lines: nField is the third here,
    // the fourth there. The tenth value, when present, is the text.
    ASSERT_EQ(CRemoteCtrlMng::ReadParamLine("0,0,4,1,400001,0,-1,-1,0,VOL", &param), 1);
    EXPECT_EQ(param.pText, QByteArray("VOL"));
    EXPECT_EQ(param.nTextLen, 3);
    EXPECT_EQ(param.nField, 4);

    // Too few tokens, no number where one is due, an address of any other length.
    for (const char* line : {"0,0,4,1,400001,0,-1,-1",
                             "0,x,4,1,400001,0,-1,-1,0",
                             "0,0,4,1,4000,0,-1,-1,0",
                             "0,0,4,1,4000011,0,-1,-1,0",
                             "0,0,4,1,40000G,0,-1,-1,0",
                             "0,0,4,1,400001,,-1,-1,0"})
        EXPECT_EQ(CRemoteCtrlMng::ReadParamLine(line, &param), 0) << line;
    // A constant needs all three parts, and a null line is refused in the same way as a short one.
    EXPECT_EQ(CRemoteCtrlMng::ReadConstLine("0,3", &constant), 0);
    EXPECT_EQ(CRemoteCtrlMng::ReadConstLine(nullptr, &constant), 0);
}

// The window sections read in their place among all the others.
TEST(CRemoteCtrlMngWindowsTest, WholeFixtureReadsWithoutABox)
{
    RecordingDialogs dialogs;
    // The two files are copied to a folder of their own, so MakeList finds nothing else beside
    // them.
    QTemporaryDir folder;
    const QString fixtures = QStringLiteral(VORN_TEST_SOURCE_DIR "/core/remote/fixtures/");
    for (const QString& name : {QStringLiteral("Q7W.tpr"), QStringLiteral("parts.ini")})
        ASSERT_TRUE(writeAll(folder.filePath(name), readAll(fixtures + name)));
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};
    peer.remoteType() = 1;
    EXPECT_EQ(manager.MakeList(folder.path()), 1);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(peer.topWindowTree().size(), 4u);
    ASSERT_EQ(peer.windowInfo().size(), 2u);
    // Nothing puts window formats in by hand here, so a form on window 1 shows that MakeList read
    // [WindowFormat] before it came to the windows and their forms.
    EXPECT_TRUE(peer.windowInfo()[1].pMultiEditForm);
}
