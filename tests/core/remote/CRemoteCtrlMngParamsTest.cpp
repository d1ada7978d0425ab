/*
 * Checks how the remote-control manager reads and changes hub parameters for a request: plain
 * addresses, category lists, insertion switches, bank and voice selection, and a sustain switch
 * that is not shown. The common fixture builds a hub from the shipped set, ties it to a recording
 * port and gives it to a manager. A test pokes stored bytes, fills the fixture's one request
 * record and calls the manager. It then compares the record, the returned text, the exact messages
 * on the port and the editor-refresh signals. Record, text and recordings persist between calls
 * within a test, so what one call leaves behind must be read or cleared before the next.
 */
#include "core/remote/CRemoteCtrlMng.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CVoiceBanks.h"
#include "core/voicememory/CVoiceBanksTestAccess.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>

namespace {

const QString kFixtures = QStringLiteral(VORN_TEST_SOURCE_DIR "/core/remote/fixtures");

// Builds the message expected for a one-byte write: header, three address bytes, value, F7. For
// example, change("400001", 90) gives F07D104B4000015AF7. The value is narrowed to one char, so it
// has to fit a single byte.
QByteArray change(const char* address, int value)
{
    return bytes("F07D104B") + bytes(address) + char(value) + char(0xF7);
}

// A parts file of the given text; each gets a path of its own, as the parse
// cache keeps every path it has read.
QString partsFile(QTemporaryDir& folder, const QByteArray& text)
{
    const QString path = folder.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".ini"));
    QFile file(path);
    // A failed open or a short write gives an empty path instead of a half-written file. On
    // success the QFile closes as it leaves scope, which flushes the text before the caller hands
    // the path to a reader.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// A manager on a hub of the shipped set whose device port records what the
// hub sends; the manager's editor refreshes are counted.
struct ParamAccess : HubTest {
    explicit ParamAccess(const QList<QPair<QByteArray, QByteArray>>& changes = {})
    {
        const QString path = changes.isEmpty() ? kShippedFolder : shippedWith(folder, changes);
        // Fatal gtest assertions cannot be used in a constructor, so the outcome is kept here and
        // each test asserts it before touching the hub.
        built = hub.CreatePrmCtrl(0, path) == 1;
        associateHub(hub, &device, prefs);
        // The hub is put in place through the peer rather than by InitSet, so no surface
        // description is read and no timer is started by these tests.
        RemoteCtrlMngPeer{mng}.hub() = &hub;
        QObject::connect(&mng, &CRemoteCtrlMng::openGuiWindow, [this](int display, int item, int previous) {
            opened.append({display, item, previous});
        });
    }

    // A request for the parameter at a hex address, of the first MIDI format.
    _RCPARAM_INFO& request(const char* hex, unsigned short type = 0, unsigned short argument = 0, int value = 0)
    {
        // The record holds only a raw pointer, so the bytes live in a member; a temporary would be
        // gone before the manager reads them. Each call overwrites both address and record, so
        // results in info must be checked before the next request.
        address = bytes(hex);
        info = {};
        info.address = reinterpret_cast<unsigned char*>(address.data());
        info.specialType = type;
        info.specialArgument = argument;
        info.value = value;
        return info;
    }

    // Reading also empties the queue, which is why select() can call this just to drop older
    // entries.
    QList<QByteArray> queued() { return queuedEditorChanges(hub); }

    QTemporaryDir folder;
    // The port outlives the hub that writes to it.
    RecordingProxy device;
    FakePrefs prefs;
    CPrmCtrl hub{nullptr};
    // Declared after the hub, so it is destroyed first and its hub pointer never outlives the hub.
    CRemoteCtrlMng mng;
    bool built = false;
    QByteArray address;
    _RCPARAM_INFO info;
    QString text;
    // One entry per openGuiWindow signal, in the order display, item, previous.
    QList<std::array<int, 3>> opened;
};

using ParamAccessTest = ParamAccess;

TEST_F(ParamAccessTest, ARelativeChangeWritesTheDeviceAndRefreshesTheEditor)
{
    ASSERT_TRUE(built);
    ASSERT_EQ(storedBytes(hub, "400001"), bytes("64"));
    // The stored 0x64 is 100; a step of 4 gives 104, sent and stored as 0x68. The record carries
    // the new value back, so the 4 passed in is gone afterwards.
    ASSERT_EQ(mng.ChangeDocumentParam(&request("400001", 0, 0, 4), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, 104);
    EXPECT_EQ(text, QStringLiteral("104"));
    EXPECT_EQ(info.valid, 1);
    EXPECT_EQ(device.messages(), QList<QByteArray>{bytes("F07D104B40000168F7")});
    EXPECT_EQ(storedBytes(hub, "400001"), bytes("68"));
    // The manager also remembers the address it changed last. The pointer is checked before three
    // bytes are read through it.
    unsigned char* changed = RemoteCtrlMngPeer{mng}.changedAddr();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(changed), 3), bytes("400001"));
    // Exactly one refresh is expected, with -1 in all three places.
    EXPECT_EQ(opened, (QList<std::array<int, 3>>{{-1, -1, -1}}));
}

// The initial mode ignores both the stored 0x10 and the passed 0 and writes the default 0x64.
// Relative steps are held to 0..127: 5 - 200 ends at 0, and 5 + 0x7FFFFFFF, which would overflow
// an int, still has to end at 127.
TEST_F(ParamAccessTest, EveryModeWritesItsValueInsideTheRange)
{
    ASSERT_TRUE(built);
    struct Case {
        const char* stored;
        int mode;
        int value;
        int written;
    } const cases[] = {
        {"64", CRemoteCtrlMng::kChangeAbsolute, 90, 0x5A},
        {"10", CRemoteCtrlMng::kChangeInitial, 0, 0x64},
        // At the maximum the maximum is written again.
        {"7F", CRemoteCtrlMng::kChangeRelative, 5, 0x7F},
        {"05", CRemoteCtrlMng::kChangeRelative, -200, 0x00},
        {"05", CRemoteCtrlMng::kChangeRelative, 0x7FFFFFFF, 0x7F},
    };
    for (const Case& c : cases) {
        poke(hub, "400001", c.stored);
        // The port accumulates messages, so it is emptied for each case; otherwise the whole-list
        // comparison below would see earlier writes.
        device.clear();
        ASSERT_EQ(mng.ChangeDocumentParam(&request("400001", 0, 0, c.value), text, 1, c.mode), 1) << c.mode;
        EXPECT_EQ(info.value, c.written) << c.mode;
        EXPECT_EQ(text, QString::number(c.written)) << c.mode;
        EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", c.written)}) << c.mode;
    }
    // The signal list is not cleared in the loop, so this proves one refresh per case, including
    // the one whose value was already at the maximum.
    EXPECT_EQ(opened.size(), std::size(cases));
}

TEST_F(ParamAccessTest, WhatIsNotAParameterIsNeitherReadNorChanged)
{
    ASSERT_TRUE(built);
    int min = -1, max = -1;
    EXPECT_EQ(mng.GetParam(&request("7F7F7F"), text, 1, CRemoteCtrlMng::kSourceCurrent), 0);
    EXPECT_EQ(mng.GetParamName(&request("7F7F7F"), text, 0), 0);
    EXPECT_EQ(mng.GetParamRange(&request("7F7F7F"), min, max), 0);
    EXPECT_EQ(mng.ChangeDocumentParam(&request("7F7F7F", 0, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 0);
    // The address is a good one here; it is mode 3 that is refused.
    EXPECT_EQ(mng.ChangeDocumentParam(&request("400001", 0, 0, 1), text, 1, 3), 0);
    EXPECT_TRUE(device.messages().isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    // A manager that was given no hub has to answer 0 for an address that works elsewhere.
    CRemoteCtrlMng alone;
    EXPECT_EQ(alone.GetParam(&request("400001"), text, 1, CRemoteCtrlMng::kSourceCurrent), 0);
    EXPECT_EQ(alone.ChangeDocumentParam(&request("400001", 0, 0, 1), text, 1, CRemoteCtrlMng::kChangeAbsolute), 0);
}

TEST_F(ParamAccessTest, ReadingGivesValueTextNameAndRange)
{
    ASSERT_TRUE(built);
    poke(hub, "400001", "20");
    // The stored value 32 and the default 100 differ, so the two sources cannot be confused. The
    // marker text shows that reading the initial value fills only the number, while reading the
    // current one replaces the text as well.
    text = QStringLiteral("kept");
    EXPECT_EQ(mng.GetParam(&request("400001"), text, 1, CRemoteCtrlMng::kSourceInitial), 1);
    EXPECT_EQ(info.value, 100);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(mng.GetParam(&request("400001"), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(info.value, 32);
    EXPECT_EQ(text, QStringLiteral("32"));
    EXPECT_EQ(info.valid, 1);

    EXPECT_EQ(mng.GetParamName(&request("400001"), text, 0), 1);
    EXPECT_EQ(text, QStringLiteral("Volume"));
    int min = -1, max = -1;
    EXPECT_EQ(mng.GetParamRange(&request("400001"), min, max), 1);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 127);
}

// The replaced row differs only in the field that goes from 165 to 65535. As 16 bits that is
// 0xFFFF, the display style that HiddenSustainHub below sets directly.
struct HiddenStyleTest : ParamAccess {
    HiddenStyleTest() : ParamAccess({{"00,7F,64,0,165,-1,Volume", "00,7F,64,0,65535,-1,Volume"}}) {}
};

// Hidden is not an error: every call still returns 1 and the text still reads "100". Only the
// valid field tells the caller not to show the parameter.
TEST_F(HiddenStyleTest, AHiddenStyleReadsAsNotValid)
{
    ParamAccess& s = *this;
    ASSERT_TRUE(s.built);
    int min = 0, max = 0;
    for (int full : {0, 1}) {
        ASSERT_EQ(s.mng.GetParam(&s.request("400001"), s.text, full, CRemoteCtrlMng::kSourceCurrent), 1);
        EXPECT_EQ(s.info.valid, 0);
        EXPECT_EQ(s.text, QStringLiteral("100"));
        ASSERT_EQ(s.mng.GetParamName(&s.request("400001"), s.text, full), 1);
        EXPECT_EQ(s.info.valid, 0);
        ASSERT_EQ(s.mng.GetParamRange(&s.request("400001"), min, max), 1);
        EXPECT_EQ(s.info.valid, 0);
    }
}

// The third argument of GetParam picks the form of the text: 1 gives "Triangle" in full, 0 gives
// its first six characters.
TEST_F(ParamAccessTest, AShortTextIsCutToSixCharacters)
{
    ASSERT_TRUE(built);
    QString full, cut;
    poke(hub, "400601", "00");
    ASSERT_EQ(mng.GetParam(&request("400601"), full, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    ASSERT_EQ(mng.GetParam(&request("400601"), cut, 0, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(full, QStringLiteral("Triangle"));
    EXPECT_EQ(cut, QStringLiteral("Triang"));
}

// Categories "Piano"/"Pno" 0-7 and "Organ"/"Org" 8-15 on the volume.
struct CategoryTest : ParamAccess {
    // A fatal failure in SetUp keeps the test body from running, so the tests below need not check
    // the hub or the category lists again.
    void SetUp() override
    {
        ASSERT_TRUE(built);
        ASSERT_EQ(mng.ReadParamSelectInfo(kFixtures + QStringLiteral("/parts.ini")), 1);
    }

    // Runs one change with special type 17, whose argument picks the category list. The text is
    // asked for in its short form, hence "Pno" and "Org" in the expectations. Port and text are
    // emptied first, so that nothing left from an earlier step can satisfy a check.
    int step(const char* stored, int value, int mode = CRemoteCtrlMng::kChangeRelative, unsigned short list = 0)
    {
        poke(hub, "400001", stored);
        device.clear();
        text.clear();
        return mng.ChangeDocumentParam(&request("400001", 17, list, value), text, 0, mode);
    }
};

TEST_F(CategoryTest, ReadingNamesTheCategory)
{
    poke(hub, "400001", "07");
    ASSERT_EQ(mng.GetParam(&request("400001", 17, 0), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(info.value, 7);
    EXPECT_EQ(text, QStringLiteral("Piano"));
    ASSERT_EQ(mng.GetParam(&request("400001", 17, 0), text, 0, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(text, QStringLiteral("Pno"));
    // A value outside every category, and a list that is empty, take the
    // generic path.
    poke(hub, "400001", "40");
    ASSERT_EQ(mng.GetParam(&request("400001", 17, 0), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(text, QStringLiteral("64"));
    poke(hub, "400001", "07");
    // List 1 has no rows, so 7 is shown as a plain number although list 0 would name it "Piano".
    ASSERT_EQ(mng.GetParam(&request("400001", 17, 1), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(text, QStringLiteral("7"));
}

// A step that leaves its category stops at the nearest edge of the neighbour: 3 + 100 lands on 8,
// the start of Organ, and 10 - 100 on 7, the end of Piano. Inside a category the step counts in
// full, so 9 + 2 is 11. At 0 and 15 there is no neighbour; the value stays and is still written.
// The initial mode gives 0 here, not the parameter's own default of 100.
TEST_F(CategoryTest, AChangeMovesAtMostIntoTheNextCategory)
{
    struct Case {
        const char* stored;
        int value;
        int mode;
        int written;
        const char* text;
    } const cases[] = {
        {"07", 1, CRemoteCtrlMng::kChangeRelative, 8, "Org"},
        {"03", 100, CRemoteCtrlMng::kChangeRelative, 8, "Org"},
        {"08", -1, CRemoteCtrlMng::kChangeRelative, 7, "Pno"},
        {"0A", -100, CRemoteCtrlMng::kChangeRelative, 7, "Pno"},
        {"09", 2, CRemoteCtrlMng::kChangeRelative, 11, "Org"},
        {"00", -1, CRemoteCtrlMng::kChangeRelative, 0, "Pno"},
        {"0F", 1, CRemoteCtrlMng::kChangeRelative, 15, "Org"},
        {"0C", 0, CRemoteCtrlMng::kChangeInitial, 0, "Pno"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(step(c.stored, c.value, c.mode), 1) << c.stored << " " << c.value;
        EXPECT_EQ(info.value, c.written) << c.stored << " " << c.value;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.stored << " " << c.value;
        EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", c.written)}) << c.stored << " " << c.value;
    }
    EXPECT_EQ(opened.size(), std::size(cases));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(RemoteCtrlMngPeer{mng}.changedAddr()), 3), bytes("400001"));
}

TEST_F(CategoryTest, WhatNamesNoCategoryTakesTheGenericPath)
{
    // An absolute value, a list argument past the nine lists, and a value
    // outside every category.
    ASSERT_EQ(step("07", 12, CRemoteCtrlMng::kChangeAbsolute), 1);
    EXPECT_EQ(text, QStringLiteral("Org"));
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", 12)});
    // Valid list arguments are 0 to 8. With 9 the step is a plain 7 + 1, and the text is the
    // number 8 rather than a category name.
    ASSERT_EQ(step("07", 1, CRemoteCtrlMng::kChangeRelative, 9), 1);
    EXPECT_EQ(text, QStringLiteral("8"));
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", 8)});
    // 0x40 is 64, above both categories, so the step runs over the parameter's full range to 65,
    // which is 0x41.
    ASSERT_EQ(step("40", 1), 1);
    EXPECT_EQ(text, QStringLiteral("65"));
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", 0x41)});
}

TEST(ParamSelectLists, ListsAreReadUntilTheFirstGapAndDamagedCountsSizeNothing)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    const QByteArray longName(60, 'L');
    const QByteArray shortName(40, 'S');
    CRemoteCtrlMng mng;
    // Section n fills list n - 1. Section 2 has no count and leaves an empty list without stopping
    // the reading. Section 3 promises two rows but has one, which ends it, so the well-formed
    // section 5 is never loaded. The result is still 1.
    ASSERT_EQ(mng.ReadParamSelectInfo(partsFile(folder,
                                                "[ParamSelectType1]\r\nCategoryNum=1\r\n1=" + longName + "," + shortName
                                                    + ",-5,5,3\r\n"
                                                      "[ParamSelectType2]\r\n"
                                                      "[ParamSelectType3]\r\nCategoryNum=2\r\n1=A,a,0,1,0\r\n"
                                                      "[ParamSelectType5]\r\nCategoryNum=1\r\n1=B,b,0,1,0\r\n")),
              1);
    const auto& lists = RemoteCtrlMngPeer{mng}.paramSelect();
    ASSERT_EQ(lists[0].size(), 1u);
    // Names are cut, not refused: 60 characters become 49, and the short name's 40 become 29.
    EXPECT_EQ(lists[0][0].strName, longName.left(49));
    EXPECT_EQ(lists[0][0].strShortName, shortName.left(29));
    EXPECT_EQ(lists[0][0].nStart, -5);
    EXPECT_EQ(lists[0][0].nEnd, 5);
    EXPECT_EQ(lists[0][0].sStrTblNum, 3);
    EXPECT_TRUE(lists[1].empty());
    // A missing row ends the whole reading; the rows before it stay.
    EXPECT_EQ(lists[2].size(), 1u);
    // The range includes lists[4], which would hold row B had the reading gone on to section 5.
    for (size_t n = 3; n < lists.size(); ++n)
        EXPECT_TRUE(lists[n].empty()) << n;
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // A count that is far too large and a negative one are both refused before any row is stored.
    // The caller gets 0 and a box quoting the count and its section.
    for (const QByteArray& count : {QByteArray("2000000000"), QByteArray("-1")}) {
        CRemoteCtrlMng damaged;
        // A recorder made anew for each count, so the size check below covers this reading alone.
        RecordingDialogs boxes;
        EXPECT_EQ(damaged.ReadParamSelectInfo(
                      partsFile(folder, "[ParamSelectType1]\r\nCategoryNum=" + count + "\r\n1=A,a,0,1,0\r\n")),
                  0);
        EXPECT_TRUE(RemoteCtrlMngPeer{damaged}.paramSelect()[0].empty());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("ERROR"));
        EXPECT_EQ(boxes.boxes[0].text,
                  QStringLiteral("Number of \"CategoryNum\" is not right...(%1)\nSECTION [ParamSelectType1]")
                      .arg(QString::fromLatin1(count)));
    }
    EXPECT_EQ(mng.ReadParamSelectInfo(folder.filePath(QStringLiteral("missing.ini"))), 0);
}

TEST(ValueBytes, NumbersAreBigEndianAndHoldFourBytes)
{
    const unsigned char in[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(CRemoteCtrlMng::GetCnvData(1, in), 0x12u);
    EXPECT_EQ(CRemoteCtrlMng::GetCnvData(3, in), 0x123456u);
    EXPECT_EQ(CRemoteCtrlMng::GetCnvData(4, in), 0x12345678u);
    // Five bytes do not fit the 32-bit result; the answer is 0 rather than a truncated number, the
    // same as for a count of 0.
    EXPECT_EQ(CRemoteCtrlMng::GetCnvData(5, in), 0u);
    EXPECT_EQ(CRemoteCtrlMng::GetCnvData(0, in), 0u);
    std::array<unsigned char, 5> out{};
    // Only the low three bytes are written, highest first: 0xAB123456 gives 12 34 56 and the AB is
    // dropped. The two spare bytes of the array show that nothing is written past the count.
    CRemoteCtrlMng::ConvDwordToData(3, 0xAB123456u, out.data());
    EXPECT_EQ(out, (std::array<unsigned char, 5>{0x12, 0x34, 0x56, 0, 0}));
    out = {};
    // A count above four leaves the buffer untouched.
    CRemoteCtrlMng::ConvDwordToData(5, 0xFFFFFFFFu, out.data());
    EXPECT_EQ(out, (std::array<unsigned char, 5>{}));
}

TEST_F(ParamAccessTest, TheInsertionSwitchReadsAndTogglesTheSlots)
{
    ASSERT_TRUE(built);
    // Each slot holds the number of the part inserted there, and 7F marks a free one. The first
    // slot is free and the second holds 3, so part 3 counts as switched on although the request
    // names the first slot's address.
    poke(hub, "36004D", "7F");
    poke(hub, "36004E", "03");
    for (unsigned short type : {32, 37}) {
        ASSERT_EQ(mng.GetParam(&request("36004D", type, 3), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
        EXPECT_EQ(info.value, 1) << type;
        EXPECT_EQ(text, QStringLiteral("1")) << type;
        EXPECT_EQ(info.valid, 1) << type;
    }
    ASSERT_EQ(mng.ChangeDocumentParam(&request("36004D", 32, 3), text, 1, CRemoteCtrlMng::kChangeAbsolute), 1);
    // Switching off frees the slot that holds the part, so the write goes to 36004E and not to the
    // address in the request.
    EXPECT_EQ(device.messages(), QList<QByteArray>{bytes("F07D104B36004E7FF7")});
    EXPECT_EQ(info.value, 0);
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_EQ(opened.size(), 1);
    for (unsigned short type : {32, 37}) {
        ASSERT_EQ(mng.GetParam(&request("36004D", type, 3), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
        EXPECT_EQ(text, QStringLiteral("0")) << type;
    }

    // A step up switches on in the first free slot, a step down off.
    device.clear();
    // Both slots are free by now, so part 5 goes into the first one, 36004D. The step down
    // afterwards frees it again, which the hub's own status confirms.
    ASSERT_EQ(mng.ChangeDocumentParam(&request("36004D", 37, 5, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("36004D", 5)});
    EXPECT_EQ(text, QStringLiteral("1"));
    ASSERT_EQ(mng.ChangeDocumentParam(&request("36004D", 37, 5, -1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_FALSE(hub.IsInsertStatus(5));
}

// The part's bank select MSB, LSB and program of multi part 1.
struct BankTest : ParamAccess {
    // The three writes of a bank or voice change, in the order MSB, LSB, program. The lists are
    // compared whole, so the order counts too.
    QList<QByteArray> written(int msb, int lsb, int program)
    {
        return {change("370000", msb), change("370001", lsb), change("370002", program)};
    }
    // Sets up the stored selection. poke takes hex text, so each number becomes one byte and then
    // two digits: 63 is passed as "3f".
    void select(int msb, int lsb, int program)
    {
        poke(hub, "370000", QByteArray(1, char(msb)).toHex().constData());
        poke(hub, "370001", QByteArray(1, char(lsb)).toHex().constData());
        poke(hub, "370002", QByteArray(1, char(program)).toHex().constData());
        device.clear();
        // Called only to empty the editor queue, so that a later queued() returns just what the
        // change under test added.
        queued();
    }
    // The shipped bank list up to its last user bank.
    void useBanks()
    {
        QFile shipped(kShippedFolder + QStringLiteral("parts.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        // Makes sure the text to be replaced is there; otherwise the replacement would silently do
        // nothing and the list would keep all 14 entries. With 7 left, the last index is 6, which
        // the bank test relies on.
        ASSERT_TRUE(text.contains("CategoryNum=14"));
        text.replace("CategoryNum=14", "CategoryNum=7");
        ASSERT_EQ(CVoiceBanksTestAccess::InitSettings(banks, &hub, partsFile(folder, text)), 1);
        // The manager keeps a pointer to this table, so the table has to stay alive for as long as
        // the test makes requests.
        mng.SetVoiceBanks(&banks);
    }
    int numVoices(int msb, int lsb) { return banks.GetNumVoices(msb, lsb); }

    // A member of the derived fixture: it lasts through the test body and is destroyed before the
    // base's hub, with which it was set up.
    CVoiceBanks banks;
};

// Types 33 and 34 fall back to the plain parameter at the address: both read the MSB, and a step
// of 1 writes 64 there alone, leaving LSB and program as they were.
TEST_F(BankTest, WithoutABankTableBankAndVoiceAreParameters)
{
    ASSERT_TRUE(built);
    select(63, 1, 5);
    for (unsigned short type : {33, 34}) {
        ASSERT_EQ(mng.GetParam(&request("370000", type), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
        EXPECT_EQ(info.value, 63) << type;
        EXPECT_EQ(text, QStringLiteral("63")) << type;
    }
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 34, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("370000", 64)});
}

TEST_F(BankTest, ABankChangeSelectsTheNextBanksFirstVoice)
{
    ASSERT_TRUE(built);
    useBanks();
    select(63, 0, 5); // US1, third in the list
    ASSERT_EQ(mng.GetParam(&request("370000", 34), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(info.value, 2);
    EXPECT_EQ(text, QStringLiteral("US1"));

    // The value counts places in the bank list, not MSB or LSB: place 2 is 63/0 and place 3 is
    // 63/1. The program goes from 5 back to 0, as the new bank starts at its first voice.
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 34, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, 3);
    EXPECT_EQ(text, QStringLiteral("US2"));
    EXPECT_EQ(device.messages(), written(63, 1, 0));
    EXPECT_EQ(queued(), (QList<QByteArray>{bytes("370000"), bytes("370001"), bytes("370002")}));

    // Past the last bank nothing is written.
    select(63, 3, 5);
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 34, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, 6);
    EXPECT_TRUE(device.messages().isEmpty());
    // The initial bank is the first of the list.
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 34), text, 1, CRemoteCtrlMng::kChangeInitial), 1);
    EXPECT_EQ(info.value, 0);
    EXPECT_EQ(device.messages(), written(0, 0, 0));
}

TEST_F(BankTest, AVoiceChangeCrossesIntoTheNeighbouringBank)
{
    ASSERT_TRUE(built);
    useBanks();
    // The last programs are taken from the loaded table, not typed in. They have to be above 0, or
    // the last voice of a bank could not be told from its first.
    const int lastOfUser1 = numVoices(63, 0) - 1;
    const int lastOfPlugIn2 = numVoices(63, 3) - 1;
    ASSERT_GT(lastOfUser1, 0);
    ASSERT_GT(lastOfPlugIn2, 0);

    select(63, 1, 0); // US2, program 0
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 33, 0, -1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, lastOfUser1);
    EXPECT_EQ(device.messages(), written(63, 0, lastOfUser1));
    QString name;
    // The expected text is the short voice name, even though the call asked for the full form.
    banks.GetVoiceNameShort(63, 0, lastOfUser1, name);
    EXPECT_EQ(text, name);

    select(63, 0, lastOfUser1);
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 33, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, 0);
    EXPECT_EQ(device.messages(), written(63, 1, 0));

    // The last voice of the last bank stays, and is written again.
    select(63, 3, lastOfPlugIn2);
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 33, 0, 1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, lastOfPlugIn2);
    EXPECT_EQ(text, QStringLiteral(""));
    EXPECT_EQ(device.messages(), written(63, 3, lastOfPlugIn2));
    EXPECT_EQ(queued(), (QList<QByteArray>{bytes("370000"), bytes("370001"), bytes("370002")}));

    // A bank before it without voices is entered at its first program.
    ASSERT_EQ(numVoices(127, 0), 0);
    select(63, 0, 0);
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 33, 0, -1), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.value, 0);
    EXPECT_EQ(device.messages(), written(127, 0, 0));

    // Within a bank the program moves by the change.
    select(63, 0, 1);
    ASSERT_EQ(mng.ChangeDocumentParam(&request("370000", 33, 0, 2), text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(device.messages(), written(63, 0, 3));
    // Reads the selection back: 1 + 2 is program 3, so the writes reached the stored bytes as well
    // as the port.
    ASSERT_EQ(mng.GetParam(&request("370000", 33), text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(info.value, 3);
}

// Part 3 has a sustain switch that is not shown; part 4 has none.
struct HiddenSustainHub : CPrmCtrl {
    HiddenSustainHub() : CPrmCtrl(nullptr) {}
    // Answers itself only for type 0 at 370327, the switch of part 3; every other query goes to
    // the base class. The info is cleared first, so no field keeps what the caller had in it.
    int GetPrmInfo(short type, unsigned char* address, PRMINFO& info) override
    {
        if (type != 0 || QByteArray(reinterpret_cast<const char*>(address), 3) != bytes("370327"))
            return CPrmCtrl::GetPrmInfo(type, address, info);
        info = {};
        info.size = 1;
        info.dispStyle = static_cast<short>(0xFFFF);
        return 1;
    }
};

using SustainTest = HubTest;

TEST_F(SustainTest, AHiddenSustainSwitchIsNotValidAndNotChanged)
{
    // Port and preferences are declared ahead of the hub tied to them, so they are destroyed after
    // it.
    RecordingProxy device;
    FakePrefs prefs;
    HiddenSustainHub hub;
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    associateHub(hub, &device, prefs);
    CRemoteCtrlMng mng;
    RemoteCtrlMngPeer{mng}.hub() = &hub;
    QByteArray address = bytes("400001");
    QString text = QStringLiteral("kept");
    _RCPARAM_INFO info;
    info.address = reinterpret_cast<unsigned char*>(address.data());
    info.specialType = 35;
    info.specialArgument = 3;
    info.value = 5;
    // Set to 1 beforehand so that the 0 expected below must come from the call. Value and text are
    // preset too, to show that a hidden switch leaves them alone.
    info.valid = 1;
    ASSERT_EQ(mng.GetParam(&info, text, 1, CRemoteCtrlMng::kSourceCurrent), 1);
    EXPECT_EQ(info.valid, 0);
    EXPECT_EQ(info.value, 5);
    EXPECT_EQ(text, QStringLiteral("kept"));
    // The change also reports 1 although nothing is sent, so the result does not tell whether a
    // write took place.
    ASSERT_EQ(mng.ChangeDocumentParam(&info, text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_TRUE(device.messages().isEmpty());

    // Without a sustain switch the generic path shows and changes it.
    info.specialArgument = 4;
    ASSERT_EQ(mng.ChangeDocumentParam(&info, text, 1, CRemoteCtrlMng::kChangeRelative), 1);
    EXPECT_EQ(info.valid, 1);
    EXPECT_EQ(text, QStringLiteral("105"));
    EXPECT_EQ(device.messages(), QList<QByteArray>{change("400001", 105)});
}

} // namespace
