/*
 * Checks the parameter facade by writing values through block, element and parameter numbers and
 * then looking at the model's stored bytes, the messages on a recording port and the queue of
 * editor changes. The Facade helper builds on the shipped descriptions, or on a temporary copy
 * with some texts exchanged, and associates port and preferences afterwards. One test builds from
 * an empty folder instead, to pin the answers given without a model. The last test needs no facade
 * object, because it only uses static conversions and the style table.
 */
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/description/CAsgnStyle.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests write through these two numbers but read the stored bytes at addresses spelled 4C and
// 4C10, so both spellings have to stay in step.
constexpr int kPlugin = CSynthMemory::kPluginBlock;
constexpr int kBank = CSynthMemory::kBankElement;

QByteArray threeBytes(int a, int b, int c)
{
    // Starting from a one-byte array makes each + append a byte; adding the chars to each other
    // first would sum them as integers.
    return QByteArray(1, char(a)) + char(b) + char(c);
}

// Frames one parameter change as it is expected on the port: header, three address bytes, data,
// closing F7. Address 4C1002 with data 09 gives F0 7D 10 4B 4C 10 02 09 F7.
QByteArray change(const QByteArray& address, const QByteArray& data)
{
    return bytes("F07D104B") + address + data + char(0xF7);
}

// A facade on the shipped set (or a copy with texts exchanged) on a
// recording port.
struct Facade {
    explicit Facade(const QList<QPair<QByteArray, QByteArray>>& changes = {})
        : memory(nullptr, changes.isEmpty() ? kShippedFolder : shippedWith(folder, changes))
    {
        // This waits for the constructor body because proxy and prefs are declared after memory
        // and do not exist yet while memory is being initialised.
        associateFacade(memory, &proxy, prefs);
    }

    CPrmCtrl& hub() { return *memory.GetMainPrmCtrl(); }
    QList<QByteArray> queued() { return queuedEditorChanges(hub()); }
    // Entry 0 means no board and entry n means board n - 1 of the hub's list, so entry 2 selects
    // the board with index 1.
    int setBoard(int entry) { return memory.SetIndParamAndDirty(kPlugin, 0x20, 0x40, entry, 0); }

    // Must stay declared ahead of memory: members are initialised in declaration order, and
    // memory's initialiser already passes this folder to shippedWith.
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    CSynthMemory memory;
    RecordingProxy proxy;
    FakePrefs prefs;
};

using SynthMemory = HubTest;

TEST_F(SynthMemory, BoardEntriesStoreTheIdentifierAndTheFirstBank)
{
    Facade f;
    ASSERT_NE(f.memory.GetLibraryPrmCtrl(), nullptr);
    const PLUGIN_BOARD_DATA* second = f.hub().GetPlugInBoardData(1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(f.setBoard(2), 1);
    EXPECT_EQ(storedBytes(f.hub(), "4C2040"), threeBytes(second->MSB, second->LSB, second->ProductNo));
    CPlugInBoardBlk& boards = f.hub().GetPlugInBoardBlk();
    const int msb = boards.GetMSB(1, 0);
    EXPECT_EQ(f.memory.GetIndParam(kPlugin, 0x20, 0x40), 2);
    // The internal getter answers the stored bank byte, while GetIndParam answers its position in
    // the board's bank list, which is 0 for the first bank.
    EXPECT_EQ(f.memory.GetIndParamInternal(kPlugin, kBank, 0), msb);
    EXPECT_EQ(f.memory.GetIndParamInternal(kPlugin, kBank, 1), boards.GetLSB(1, msb, 0));
    EXPECT_EQ(f.memory.GetIndParam(kPlugin, kBank, 0), 0);
    EXPECT_EQ(f.queued().size(), 66);

    // Entry 0: identifier 0, banks as they were, nothing queued.
    const QByteArray bank = storedBytes(f.hub(), "4C1000") + storedBytes(f.hub(), "4C1001");
    ASSERT_EQ(f.setBoard(0), 1);
    EXPECT_EQ(storedBytes(f.hub(), "4C2040"), bytes("000000"));
    EXPECT_EQ(storedBytes(f.hub(), "4C1000") + storedBytes(f.hub(), "4C1001"), bank);
    EXPECT_TRUE(f.queued().isEmpty());
    // Entry 0 comes on top of the boards, so the highest entry equals the board count rather than
    // the count less one.
    EXPECT_EQ(f.memory.GetIndParamMax(kPlugin, 0x20, 0x40), f.hub().GetPlugInBoardNum());
}

TEST_F(SynthMemory, BankIndexesResendTheVoiceNumber)
{
    Facade f;
    ASSERT_EQ(f.setBoard(2), 1);
    CPlugInBoardBlk& boards = f.hub().GetPlugInBoardBlk();
    // Voice number 9 is set before the port is cleared, so a 09 seen below can only be the number
    // being sent again.
    ASSERT_EQ(f.memory.SetIndParamAndDirty(kPlugin, kBank, 2, 9, 0), 1);

    f.proxy.clear();
    // A new LSB index sends the LSB byte looked up in the board's list, not the index, and then
    // the unchanged voice number.
    ASSERT_EQ(f.memory.SetIndParamAndDirty(kPlugin, kBank, 1, 0, 0), 1);
    const int msb = boards.GetMSB(1, 0);
    EXPECT_EQ(f.proxy.messages(),
              (QList<QByteArray>{change(bytes("4C1001"), QByteArray(1, char(boards.GetLSB(1, msb, 0)))),
                                 change(bytes("4C1002"), bytes("09"))}));

    f.proxy.clear();
    // The MSB index sends one message more than the LSB index did. The MSB byte must come first
    // and the voice number last.
    ASSERT_EQ(f.memory.SetIndParamAndDirty(kPlugin, kBank, 0, 0, 0), 1);
    ASSERT_EQ(f.proxy.messages().size(), 3);
    EXPECT_EQ(f.proxy.messages().first(), change(bytes("4C1000"), QByteArray(1, char(msb))));
    EXPECT_EQ(f.proxy.messages().last(), change(bytes("4C1002"), bytes("09")));

    // An index at or above the count stores 0.
    f.memory.SetIndParamAndDirty(kPlugin, kBank, 0, boards.GetMSBCount(1), 0);
    EXPECT_EQ(storedBytes(f.hub(), "4C1000"), bytes("00"));

    QString text;
    ASSERT_TRUE(f.memory.GetDisplayString(kPlugin, kBank, 2, text, 9));
    // The display counts from 1 in three digits, so value 9 reads 010. Value 128 is outside the 0
    // to 127 range and gets no text.
    EXPECT_TRUE(text.startsWith(QStringLiteral("010: "))) << text.toStdString();
    EXPECT_FALSE(f.memory.GetDisplayString(kPlugin, kBank, 2, text, 128));
    ASSERT_TRUE(f.memory.GetDisplayString(kPlugin, 0x20, 0x40, text, 0));
    EXPECT_EQ(text, QStringLiteral("----------"));
    // Both flags start as the opposite of what is expected, so the checks fail if the call leaves
    // them untouched.
    bool enabled = false, hidden = true;
    ASSERT_TRUE(f.memory.GetWidgetWindowState(kPlugin, kBank, 2, enabled, hidden));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(hidden);
    // Without a board the voice number has nothing to name: its widget is disabled and its text is
    // refused.
    f.setBoard(0);
    ASSERT_TRUE(f.memory.GetWidgetWindowState(kPlugin, kBank, 2, enabled, hidden));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(f.memory.GetDisplayString(kPlugin, kBank, 2, text, 9));
}

TEST_F(SynthMemory, RefusedValuesWriteNothing)
{
    Facade f;
    // A digest of the model taken up front lets one comparison at the end show that no refused
    // write changed it.
    const QByteArray before = modelDigest(f.hub());
    // Each row is a value the facade must refuse. With seven boards the entries run from 0 to 7,
    // so -1 and 8 lie just outside; bank indexes may not be negative, and 128 is one above a 7-bit
    // value.
    struct Case {
        int block, element, param;
        long value;
    } const cases[] = {
        {kPlugin, 0x20, 0x40, -1},
        {kPlugin, 0x20, 0x40, 8},
        {kPlugin, kBank, 0, -1},
        {kPlugin, kBank, 1, -1},
        {0x37, 3, 0x0B, 128},
        {0x40, 1, 0x0A, 0x21},
        {0x40, 1, 0x0A, 0x3D},
    };
    // The row with entry 8 is only out of range while the shipped set has seven boards.
    ASSERT_EQ(f.hub().GetPlugInBoardNum(), 7);
    for (const Case& c : cases)
        EXPECT_EQ(f.memory.SetIndParamAndDirty(c.block, c.element, c.param, c.value, 0), 0) << c.value;
    EXPECT_TRUE(f.proxy.messages().isEmpty());
    EXPECT_TRUE(f.queued().isEmpty());
    EXPECT_EQ(modelDigest(f.hub()), before);
}

// Given no folder, the facade builds from the description in its module.
TEST_F(SynthMemory, WithoutAFolderTheModulesDescriptionIsRead)
{
    // Declared before memory, because the model is built in the constructor and a box shown there
    // has to be recorded.
    RecordingDialogs dialogs;
    CSynthMemory memory(nullptr);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    ASSERT_NE(memory.GetLibraryPrmCtrl(), nullptr);
    EXPECT_EQ(QFileInfo(memory.GetLibraryPrmCtrl()->GetDescriptionFolder()).canonicalFilePath(),
              QFileInfo(kShippedFolder).canonicalFilePath());
}

TEST_F(SynthMemory, AFailedFirstBuildAnswersNothing)
{
    // A folder without descriptions makes the build inside the constructor fail, which shows
    // exactly one critical box.
    QTemporaryDir empty;
    RecordingDialogs dialogs;
    CSynthMemory memory(nullptr, empty.path());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.first().icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.boxes.first().caption, QStringLiteral("TALVO-VORN Voice Editor"));
    EXPECT_EQ(dialogs.boxes.first().text,
              QStringLiteral("Failed creating memory map!\n - Check your QNEditor folder is installed correctly"));
    // The main hub exists even after a failed build. The null library pointer is what tells that
    // there is no model.
    EXPECT_NE(memory.GetMainPrmCtrl(), nullptr);
    EXPECT_EQ(memory.GetLibraryPrmCtrl(), nullptr);

    RecordingProxy proxy;
    FakePrefs prefs;
    // A port is associated all the same, so the empty message list below cannot be explained by a
    // missing port.
    associateFacade(memory, &proxy, prefs);
    QString text = QStringLiteral("x");
    bool enabled = true, hidden = true;
    EXPECT_EQ(memory.SetIndParamAndDirty(0x37, 3, 0x0B, 1, 0), 0);
    EXPECT_EQ(memory.SetIndParamAndDirty(kPlugin, 0x20, 0x40, 1, 0), 0);
    EXPECT_EQ(memory.SetIndParamDirty(0x37, 3, 0x0B, 1), 0);
    EXPECT_EQ(memory.GetIndParam(0x37, 3, 0x0B), 0);
    EXPECT_EQ(memory.GetIndParamMax(kPlugin, 0x20, 0x40), 0);
    EXPECT_EQ(memory.GetNumElements(), 0);
    EXPECT_EQ(memory.GetParamDirtyFlag(0ul, 0), 0);
    EXPECT_FALSE(memory.GetDisplayString(0x37, 3, 0x0B, text, 1));
    EXPECT_FALSE(memory.GetParameterNameString(0x37, 3, 0x0B, text));
    EXPECT_FALSE(memory.GetWidgetWindowState(0x37, 3, 0x0B, enabled, hidden));
    EXPECT_TRUE(proxy.messages().isEmpty());
    // The refused calls stay silent: the box from the build is still the only one.
    EXPECT_EQ(dialogs.boxes.size(), 1);
}

TEST_F(SynthMemory, FlagsNamesAndConversions)
{
    // Only the last field of the row for 36 00 4E changes, to 65535, which leaves that parameter
    // without a name. The name lookup still succeeds and answers an empty string.
    Facade f(
        QList<QPair<QByteArray, QByteArray>>{{"1=36004E,0,1,1,00,7F,7F,104,134", "1=36004E,0,1,1,00,7F,7F,104,65535"}});
    // With a model the flag query answers -1, whereas after a failed build it answers 0.
    EXPECT_EQ(f.memory.GetParamDirtyFlag(1ul, 0), -1);
    EXPECT_EQ(f.memory.GetParamDirtyFlag(2ul, 5), -1);
    EXPECT_EQ(f.memory.SetIndParamDirty(1, 0, 0, 1), 1);
    EXPECT_EQ(f.memory.GetNumElements(), f.hub().GetBlkCount());

    QString name = QStringLiteral("x");
    ASSERT_TRUE(f.memory.GetParameterNameString(0x36, 0, 0x4E, name));
    EXPECT_TRUE(name.isEmpty());
    ASSERT_TRUE(f.memory.GetParameterNameString(0x36, 0, 0x4D, name));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.trimmed());

    unsigned char out[6] = {};
    // The bytes are written most significant first. Six bytes are wider than a 32-bit int, so the
    // two extra leading ones must repeat the sign.
    CSynthMemory::ConvIntToData(6, -2, out);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 6), bytes("FFFFFFFFFFFE"));
    CSynthMemory::ConvIntToData(3, 0x012345, out);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 3), bytes("012345"));
    const unsigned char six[6] = {0xAA, 0xBB, 0x01, 0x02, 0x03, 0x04};
    // Only the last four bytes fit the result, so AA and BB are dropped.
    EXPECT_EQ(CSynthMemory::ConvDataToInt(6, six), 0x01020304);
}

// The nibble styles 2 and 6 on a two-byte parameter: one value byte, the
// device's two bytes its high and low nibble. Limits, the value written and
// the message read and carry that byte, never shifted into a second one.
TEST_F(SynthMemory, NibbleStylesRoundTrip)
{
    // The exchanged field, next to last in each row, is the style: element 0 gets style 2 and
    // element 2 gets style 6.
    Facade f(QList<QPair<QByteArray, QByteArray>>{{"410038,0,55,2,00,01,01,4,9", "410038,0,55,2,00,01,01,2,9"},
                                                  {"410238,0,55,2,00,01,01,4,9", "410238,0,55,2,00,01,01,6,9"}});
    for (int element : {0, 2}) {
        const char* const address = element == 0 ? "410038" : "410238";
        // The parameter takes two device bytes, so its neighbour starts at 38 + 2 = 3A.
        const char* const following = element == 0 ? "41003A" : "41023A";
        EXPECT_EQ(f.memory.GetIndParamMin(0x41, element, 0x38), 0x01) << element; // device bytes 00 01
        // The high nibble 1 and the low nibble of 7F, which is F, join to 1F; reading the device
        // bytes as plain 7-bit digits would give a larger limit.
        EXPECT_EQ(f.memory.GetIndParamMax(0x41, element, 0x38), 0x1F) << element; // device bytes 01 7F
        const QByteArray next = storedBytes(f.hub(), following);
        f.proxy.clear();
        // 1A splits into the device bytes 01 and 0A, for the model and the message alike.
        ASSERT_EQ(f.memory.SetIndParamAndDirty(0x41, element, 0x38, 0x1A, 0), 1) << element;
        EXPECT_EQ(storedBytes(f.hub(), address), bytes("010A")) << element;
        EXPECT_EQ(f.memory.GetIndParam(0x41, element, 0x38), 0x1A) << element;
        ASSERT_FALSE(f.proxy.messages().isEmpty());
        EXPECT_EQ(f.proxy.messages().first(), change(threeBytes(0x41, element, 0x38), bytes("010A")));
        // The conversion's extra device bytes never reach the next parameter.
        EXPECT_EQ(storedBytes(f.hub(), following), next);
        // 20 is one above the limit 1F, so it must be refused.
        EXPECT_EQ(f.memory.SetIndParamAndDirty(0x41, element, 0x38, 0x20, 0), 0) << element;
    }
}

// Style 6 packs nibble pairs into half as many value bytes: what the facade
// writes through it comes back unchanged, at every even width.
TEST(SynthMemoryValues, NibblePairStyleRoundTripsAtEveryEvenWidth)
{
    CAsgnStyle styles;
    for (unsigned char width : {2, 4, 6, 8}) {
        PRMINFO info;
        info.size = width;
        info.asgnStyle = 6;
        const int valueLength = CSynthMemory::ValueLength(info);
        ASSERT_EQ(valueLength, width / 2);
        // Keeps the leading valueLength bytes of the constant: width 2 shifts by 24 and leaves 7A,
        // width 8 shifts by 0 and keeps all four. The leading 7A has its top bit clear, so the
        // value is positive at each width.
        const int value = int(0x7A5B3C1Du >> (8 * (4 - valueLength)));
        unsigned char in[8] = {};
        unsigned char device[8] = {};
        unsigned char back[8] = {};
        CSynthMemory::ConvIntToData(valueLength, value, in);
        ASSERT_EQ(styles.DataToMidi(6, in, device, width), 1);
        // Even device bytes hold the high nibble and odd ones the low nibble of the same value
        // byte, so 7A becomes 07 0A.
        for (int i = 0; i < width; ++i)
            EXPECT_EQ(device[i], (in[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F) << int(width) << " byte " << i;
        ASSERT_EQ(styles.MidiToData(6, device, back, width), 1);
        EXPECT_EQ(CSynthMemory::ConvDataToInt(valueLength, back), value) << int(width);
    }
}

} // namespace
