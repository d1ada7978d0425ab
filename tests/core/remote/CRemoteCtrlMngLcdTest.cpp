/*
 * Checks the bytes the surface manager builds for the LCD and for window changes, and the copy it
 * keeps of the two 55-character rows. The fixtures wire a manager to a hub whose remote port
 * records, so that a test can call the manager and compare the returned length, the message in
 * out, the row copy and what reached the proxy. LcdTest writes its layout straight into the
 * manager's private lists; the last two tests read a description instead, and the final one alters
 * it to look for bytes a system-exclusive message can't carry.
 */
#include "core/control/CPrmCtrl.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "tests/core/remote/SurfaceHub.h"
#include "tests/core/remote/SurfaceScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The manager's LCD fields, windows and hub as the tests set them up.
struct RemoteLcdPeer {
    CRemoteCtrlMng& m;

    void setHub(IRemoteHub* hub) { m.m_pPrmCtrl = hub; }
    void setSurfaceType(unsigned long type) { m.m_nRemoteType = type; }
    std::vector<LCD_ADDR_LIST>& fields() { return m.m_lcd.m_vLcdAddrList; }
    std::vector<WINDOW_INFO>& windows() { return m.m_windows.m_vWindowInfo; }
    // The result is a deep copy, so a row fetched before a call still shows the old characters
    // after it.
    QByteArray row(bool upper) const
    {
        const auto& row = m.m_lcd.m_cLcdShadow[upper ? 0 : 1];
        return QByteArray(reinterpret_cast<const char*>(row.data()), qsizetype(row.size()));
    }
};

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray spaces(int n)
{
    return QByteArray(n, ' ');
}

// Six header bytes, the address and the closing F7 make eight bytes around the characters, so a
// whole row of 55 gives the length 63 that the tests expect.
QByteArray lcd(const char* addressHex, const QByteArray& characters)
{
    return hex("F07D103E0E60") + hex(addressHex) + characters + hex("F7");
}

CStrArray lines(std::initializer_list<const char*> texts)
{
    CStrArray list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

// A manager whose hub has a recording proxy on the remote port.
struct RemotePortTest : ::testing::Test {
    void SetUp() override
    {
        hub.SetMIDI(&proxy, 1);
        peer.setHub(&hub);
    }

    // Members are destroyed in reverse order: the manager goes before the hub it points to, and
    // the hub before the proxy it was given. Keep that order when adding members.
    RecordingProxy proxy;
    CPrmCtrl hub{nullptr};
    CRemoteCtrlMng manager;
    RemoteLcdPeer peer{manager};
    QByteArray out;
};

// The surface's layout: eight one-cell fields per row, the upper row at
// 7k, the lower at 0x38 + 7k; window 0 a part mixer with entry and exit
// messages, window 1 a multi edit without messages, window 2 a part mixer
// whose form is missing.
struct LcdTest : RemotePortTest {
    void SetUp() override
    {
        // gtest calls only the most derived SetUp. Without this call the manager would have no hub
        // and nothing would reach the proxy.
        RemotePortTest::SetUp();
        // A field takes seven cells, six for its text and one that separates it from the next.
        // Field 3 starts at offset 21, which is address 0x15 in the upper row and 0x4D in the
        // lower. Field 7 starts at 49, and its six characters end the row at 55 with no separator
        // after them.
        for (int k = 0; k < 8; ++k)
            peer.fields().push_back(
                {static_cast<unsigned char>(7 * k), static_cast<unsigned char>(0x38 + 7 * k), 0, 0});
        auto mixer = std::make_unique<FORM_PART_MIXER>();
        mixer->aSendMsg1 = lines({"3,90267F"});
        mixer->aSendMsg2 = lines({"3,902600"});
        peer.windows().push_back({QStringLiteral("MIXER"), 0, std::move(mixer), nullptr});
        peer.windows().push_back({QStringLiteral("VOICE"), 1, nullptr, std::make_unique<FORM_MULTI_EDIT>()});
        peer.windows().push_back({QStringLiteral("EMPTY"), 0, nullptr, nullptr});
    }
};

TEST_F(LcdTest, FieldMessageStartsAtTheFieldsSeparatorAndUpdatesTheRowCopy)
{
    // Field 3 starts at 21, but the message starts at 20 (0x14) so that a blank overwrites the
    // separator: eight bytes of framing, the blank and three characters make 12. Field 0 has no
    // cell before it, so its message is one byte shorter.
    ASSERT_EQ(manager.MakeLcdMsg(out, 3, true, "abc"), 12);
    EXPECT_EQ(out, hex("F07D103E0E601420616263F7"));
    ASSERT_EQ(manager.MakeLcdMsg(out, 0, true, "abc"), 11);
    EXPECT_EQ(out, hex("F07D103E0E6000616263F7"));
    EXPECT_EQ(peer.row(true), "abc" + spaces(18) + "abc" + spaces(31));
    EXPECT_EQ(peer.row(false), spaces(55));
}

TEST_F(LcdTest, RowMessageCarriesTheWholeRowFromItsStartAddress)
{
    manager.MakeLcdMsg(out, 3, true, "abc");
    ASSERT_EQ(manager.MakeLcdMsg(out, 0, true, true, "FADER"), 63);
    EXPECT_EQ(out, lcd("00", "FADER" + spaces(50)));

    // Without clearing, earlier texts stay; the lower row has its own start.
    manager.MakeLcdMsg(out, 1, false, "xy");
    // Field 7 starts at 49, which leaves six cells, so only 012345 of the ten characters gets into
    // the row.
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, false, "0123456789"), 63);
    EXPECT_EQ(out, lcd("38", spaces(7) + "xy" + spaces(40) + "012345"));
}

// A refusal returns -1 and leaves out as it was, so a caller has to look at the result before
// sending out. Field 8 is one past the last. With an empty list even field 0 is refused, while its
// offset falls back to 0.
TEST_F(LcdTest, MessagesForNoFieldOrNoBytesAreRefusedAndLeaveTheRowsAlone)
{
    struct Case {
        int field;
        const char* bytes;
    } const cases[] = {{8, "abc"}, {-1, "abc"}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        out = "untouched";
        EXPECT_EQ(manager.MakeLcdMsg(out, c.field, true, true, c.bytes), -1);
        EXPECT_EQ(manager.MakeLcdMsg(out, c.field, true, c.bytes), -1);
        EXPECT_EQ(manager.MakeLcdMsg(out, c.field, true, c.bytes, 1), -1);
        EXPECT_EQ(out, "untouched");
    }
    EXPECT_EQ(peer.row(true), spaces(55));
    peer.fields().clear();
    EXPECT_EQ(manager.MakeLcdMsg(out, 0, true, true, "abc"), -1);
    EXPECT_EQ(manager.GetLcdAddrOffset(0, true, 0), 0);
}

// A text that would run past the row's end starts further left, but not below 0. In field 7 six
// characters fit at 49, while ten start at 55 - 10 = 45; sixty in field 0 stay at 0. A field
// outside the list gives 0 too.
TEST_F(LcdTest, TextOffsetsKeepTheTextInsideTheRow)
{
    struct Case {
        int field;
        bool upper;
        int length;
        int offset;
    } const cases[] = {
        {0, true, 0, 0},
        {3, true, 0, 21},
        {3, false, 6, 21},
        {7, false, 6, 49},
        {7, false, 10, 45},
        {0, true, 60, 0},
        {8, true, 0, 0},
        {-1, false, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetLcdAddrOffset(c.field, c.upper, c.length), c.offset) << c.field << ',' << c.length;

    // Addresses spread wider than a row still give an offset inside it.
    peer.fields()[7].cUpperAddr = 0x7F;
    // Address 0x7F is 127, so the offset stops at the row's end, 55. The message is still built,
    // but none of its characters has a cell in the row copy.
    EXPECT_EQ(manager.GetLcdAddrOffset(7, true, 0), 55);
    EXPECT_EQ(manager.MakeLcdMsg(out, 7, true, "abc"), 12);
    EXPECT_EQ(peer.row(true), spaces(55));
}

// The last argument is a width in fields: n fields hold 7n - 1 characters, so one holds 6 and two
// hold 13, and the blank in front makes 7 or 14. Field 2's lower start is 0x46, so the message
// starts at 0x45. A width the caller asks for is no spill, and the counter stays 0.
TEST_F(LcdTest, ShortTextIsPaddedToItsFieldWidth)
{
    ASSERT_EQ(manager.MakeLcdMsg(out, 2, false, "abc", 1), 15);
    EXPECT_EQ(out, lcd("45", " abc   "));
    ASSERT_EQ(manager.MakeLcdMsg(out, 2, false, "abcdefgh", 2), 22);
    EXPECT_EQ(out, lcd("45", " abcdefgh     "));
    EXPECT_EQ(manager.GetLcdOverField(2, false), 0);
}

// Nine characters exceed the six of one field, so the text takes two and the counter of that field
// and row becomes 2. Later texts are padded to at least the counted width, which is how a lone 7
// gets twelve blanks after it and wipes the rest of the old value.
TEST_F(LcdTest, LongTextSpillsIntoTheNextFieldUntilTheCountersAreCleared)
{
    ASSERT_EQ(manager.MakeLcdMsg(out, 2, false, "123456789", 1), 22);
    EXPECT_EQ(out, lcd("45", " 123456789    "));
    EXPECT_EQ(manager.GetLcdOverField(2, false), 2);
    EXPECT_EQ(manager.GetLcdOverField(2, true), 0);

    // A shorter value keeps the wider field, so the spill is overwritten.
    manager.MakeLcdMsg(out, 2, false, "7", 1);
    EXPECT_EQ(out, lcd("45", " 7" + spaces(12)));
    EXPECT_EQ(peer.row(false).mid(14, 14), "7" + spaces(13));

    manager.ClearLcdOverField();
    EXPECT_EQ(manager.GetLcdOverField(2, false), 0);
    manager.MakeLcdMsg(out, 2, false, "7", 1);
    EXPECT_EQ(out, lcd("45", " 7" + spaces(5)));
}

// No field follows field 7, so a text two fields wide starts at field 6, whose lower address is
// 0x62, with the blank at 0x61. Ten characters get three blanks on the left to fill the 13 cells.
TEST_F(LcdTest, LongTextInTheLastFieldIsRightAlignedIntoTheFieldsBefore)
{
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, "0123456789", 1), 22);
    EXPECT_EQ(out, lcd("61", "    0123456789"));
    EXPECT_EQ(manager.GetLcdOverField(7, false), 2);
    EXPECT_EQ(peer.row(false).right(13), "   0123456789");

    // While the spill lasts, a short value there clears both fields.
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, "7", 1), 22);
    // The message starts at offset 41, so eight blanks put the 7 at 49, the start of its own
    // field, and clear field 6 on the way.
    EXPECT_EQ(out, lcd("61", spaces(8) + "7" + spaces(5)));

    // A text longer than seven fields hold has no field to go to.
    manager.ClearLcdOverField();
    const QByteArray tooLong(49, 'x');
    EXPECT_EQ(manager.MakeLcdMsg(out, 7, false, tooLong, 1), -1);
}

TEST_F(LcdTest, OverFieldCountersKeepTheWidestAndIgnoreOtherFields)
{
    manager.SetLcdOverField(4, true, 3);
    manager.SetLcdOverField(4, true, 2);
    manager.SetLcdOverField(8, true, 5);
    manager.SetLcdOverField(-1, false, 5);
    EXPECT_EQ(manager.GetLcdOverField(4, true), 3);
    EXPECT_EQ(manager.GetLcdOverField(4, false), 0);
    EXPECT_EQ(manager.GetLcdOverField(8, true), 0);
}

// A line is a byte count, a comma and the bytes in hex, and it goes out whole or not at all. It
// may hold several messages: the count 8 covers a three-byte one and a five-byte one, which the
// proxy records as one entry.
TEST_F(LcdTest, DescriptionMessagesAreSentOnlyWhenTheirCountMatchesTheirBytes)
{
    struct Case {
        const char* text;
        const char* sent; // hex, empty for nothing
    } const cases[] = {
        {"3,903A7F", "903A7F"},
        {"3,903A7F\n", "903A7F"},
        {"5,F07D0102F7", "F07D0102F7"},
        // A system-exclusive message cut short by its count, or with a status
        // byte inside, would run into the next message.
        {"4,F07D0102F7", ""},
        {"5,F07DC102F7", ""},
        {"8,903A7FF07D0102F7", "903A7FF07D0102F7"},
        {"2,9000", ""},
        {"5,F07D01", ""},
        {"3,90ZZ7F", ""},
        {"3,903A7", ""},
        {"0,", ""},
        {"-3,903A7F", ""},
        {"256,F0", ""},
        {"3", ""},
        {"x,903A7F", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        proxy.clear();
        const bool sent = *c.sent != '\0';
        EXPECT_EQ(manager.SendMsg(QString::fromLatin1(c.text)), sent ? 1 : 0);
        EXPECT_EQ(proxy.messages(), sent ? QList<QByteArray>{hex(c.sent)} : QList<QByteArray>());
    }
}

TEST_F(LcdTest, UnsentDescriptionMessageIsLogged)
{
    LogCapture log("vorn.remote");
    manager.SendMsg(QStringLiteral("5,F07D01"));
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().front().contains(QStringLiteral("5,F07D01")));
}

// Suppression is lifted before the port is set to null, so the second call tests the missing port
// alone. The third way is a manager that was never given a hub; its calls must simply return.
TEST_F(LcdTest, MessagesWithoutARemotePortOrHubGoNowhere)
{
    hub.SuppressMIDI(true);
    manager.SendMsg(QStringLiteral("3,903A7F"));
    hub.SuppressMIDI(false);
    hub.SetMIDI(nullptr, 1);
    manager.SendMsg(QStringLiteral("3,903A7F"));
    EXPECT_TRUE(proxy.messages().isEmpty());

    CRemoteCtrlMng unset;
    unset.SendChMessage(0x90, 0x3A, 0x7F);
    unset.SendLongMessage(hex("F07D0102F7"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

// A window whose form has no messages still returns 1. The result 0 is for a part mixer without
// its form and for numbers outside the list. Clearing the proxy between the calls keeps entry and
// exit messages apart.
TEST_F(LcdTest, WindowEntryAndExitSendTheFormsMessages)
{
    struct Case {
        int window;
        int result;
        QList<QByteArray> entry;
        QList<QByteArray> exit;
    } const cases[] = {
        {0, 1, {hex("90267F")}, {hex("902600")}},
        {1, 1, {}, {}},
        {2, 0, {}, {}},
        {5, 0, {}, {}},
        {-1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        proxy.clear();
        EXPECT_EQ(manager.SendMsgBeforeChange(c.window), c.result);
        EXPECT_EQ(proxy.messages(), c.entry);
        proxy.clear();
        EXPECT_EQ(manager.SendMsgAfterChange(c.window), c.result);
        EXPECT_EQ(proxy.messages(), c.exit);
    }
}

// The description read from the fixture file gives the fields and windows.
TEST_F(RemotePortTest, FixtureDescriptionDrivesTheMessages)
{
    QTemporaryDir folder;
    for (const char* name : {"Q7W.tpr", "parts.ini"}) {
        const QString source = QStringLiteral(VORN_TEST_SOURCE_DIR "/core/remote/fixtures/") + QLatin1String(name);
        ASSERT_TRUE(QFile::copy(source, folder.filePath(QLatin1String(name)))) << name;
    }
    RecordingDialogs dialogs;
    peer.setSurfaceType(1);
    ASSERT_EQ(manager.MakeList(folder.path()), 1);
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    EXPECT_EQ(manager.SendInitMsg(), 1);
    EXPECT_EQ(manager.SendMsgBeforeChange(0), 1);
    EXPECT_EQ(proxy.messages(), (QList<QByteArray>{hex("90297F"), hex("F07D103E0E600041F7"), hex("90267F")}));
    ASSERT_EQ(manager.MakeLcdMsg(out, 0, false, "104", 1), 14);
    EXPECT_EQ(out, hex("F07D103E0E6038313034202020F7"));
}

} // namespace

namespace {

// The first message with a byte of 0x80 or more between its F0 and its F7,
// or one whose F0 has no F7; empty when there is none.
QByteArray sysexWithStatusByte(const QList<QByteArray>& messages)
{
    for (const QByteArray& message : messages) {
        const qsizetype start = message.indexOf(char(0xF0));
        if (start < 0)
            continue;
        const qsizetype end = message.indexOf(char(0xF7), start);
        if (end < 0)
            return message;
        const QByteArray inside = message.mid(start + 1, end - start - 1);
        // Where char is signed, 0xC1 is a negative number and a plain comparison with 0x80 would
        // miss it, hence the cast.
        if (std::any_of(inside.begin(), inside.end(), [](char c) { return uchar(c) >= 0x80; }))
            return message;
    }
    return {};
}

bool printable(const QByteArray& row)
{
    return std::all_of(row.begin(), row.end(), [](char c) { return uchar(c) >= 0x20 && uchar(c) <= 0x7E; });
}

} // namespace

// A description whose addresses or texts the surface could not be sent is
// refused where it is read; whatever the rest sends, from the surface's
// seed scripts and from every LCD builder given a text of any bytes, every
// byte inside a system-exclusive message is a data byte and the LCD rows
// hold only characters the surface shows.
TEST(LcdDataBytesTest, MessagesFromHostileDescriptionsCarryOnlyDataBytes)
{
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
        bool refused;
    };
    // The control character's text is split into two literals because \x01F would be read as one
    // escape. Neither window message is refused when read, though one has C1 before its F7 and the
    // other has no F7, so only the check on the sent bytes can show that they were held back.
    const Case cases[] = {
        {"field address at the row's start", "1=07,3F", "1=00,38", false},
        {"field address above the data bytes", "2=0E,46", "2=8E,C6", true},
        {"style text above the data bytes", "1=1,ON", "1=1,O\xD6N", true},
        {"style text of a control character",
         "0=0,OFF",
         "0=0,O\x01"
         "F",
         false},
        {"constant text", "0=-1,0,PART", "0=-1,0,P\xC4RT", true},
        {"multi-edit constant text", "ConstantStr=7,VOICE", "ConstantStr=7,V\xD6ICE", true},
        {"parameter text", "1=1,1,1,1,407016,0,-1,0,0", "1=1,1,1,1,407016,0,-1,0,0,N\xC4ME", true},
        {"invalid mark", "0=0,*", "0=0,\xAA", true},
        {"window message with a status byte inside", "0=3,90267F", "0=9,F07D103E0E6000C1F7", false},
        {"window message without its end", "0=3,902600", "0=4,F07D1000", false},
    };
    QList<QByteArray> scripts;
    const QDir corpus(QStringLiteral(VORN_SURFACE_SCRIPTS));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
        scripts.append(readAll(corpus.filePath(name)));
    // A directory that doesn't exist lists no files, so without this check a wrong path would go
    // unnoticed and no script would be played.
    ASSERT_FALSE(scripts.isEmpty());
    const QByteArray anyBytes = "caf\xE9\x01\x7F\xFF";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHub h({{c.from, c.to}});
        ASSERT_TRUE(h.built);
        EXPECT_EQ(!h.dialogs.boxes.isEmpty(), c.refused);
        QList<QByteArray> sent = h.started;
        for (const QByteArray& script : scripts) {
            for (const SurfaceStep& step : SurfaceScript::Read(script))
                SurfaceScript::Play(h.mng(), step);
        }
        for (int field = 0; field < int(h.peer().lcdAddrList().size()); ++field) {
            for (const bool upper : {true, false}) {
                QByteArray out;
                for (const int built : {h.mng().MakeLcdMsg(out, field, upper, anyBytes, 1),
                                        h.mng().MakeLcdMsg(out, field, upper, QByteArrayView(anyBytes)),
                                        h.mng().MakeLcdMsg(out, field, upper, true, anyBytes)}) {
                    if (built > 0)
                        sent.append(out);
                }
            }
        }
        for (const int window : {0, 1}) {
            h.mng().SendMsgBeforeChange(window);
            h.mng().SendMsgAfterChange(window);
        }
        sent += h.toSurface();
        EXPECT_GT(sent.size(), 0);
        EXPECT_EQ(sysexWithStatusByte(sent).toHex(' '), QByteArray());
        EXPECT_TRUE(printable(h.lcdRow(0))) << h.lcdRow(0).toHex(' ').constData();
        EXPECT_TRUE(printable(h.lcdRow(1))) << h.lcdRow(1).toHex(' ').constData();
    }
}
