#include "core/control/CPrmCtrl.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

// The manager's LCD fields, windows and hub as the tests set them up.
struct RemoteLcdPeer {
    CRemoteCtrlMng& m;

    void setHub(IRemoteHub* hub) { m.m_pPrmCtrl = hub; }
    std::vector<LCD_ADDR_LIST>& fields() { return m.m_vLcdAddrList; }
    std::vector<WINDOW_INFO>& windows() { return m.m_vWindowInfo; }
    QByteArray row(bool upper) const
    {
        const auto& row = m.m_cLcdShadow[upper ? 0 : 1];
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

// The surface's layout: eight one-cell fields per row, the upper row at
// 7k, the lower at 0x38 + 7k; window 0 a part mixer with entry and exit
// messages, window 1 a multi edit without messages, window 2 a part mixer
// whose form is missing.
struct LcdTest : ::testing::Test {
    void SetUp() override
    {
        for (int k = 0; k < 8; ++k)
            peer.fields().push_back(
                {static_cast<unsigned char>(7 * k), static_cast<unsigned char>(0x38 + 7 * k), 0, 0});
        auto mixer = std::make_unique<FORM_PART_MIXER>();
        mixer->aSendMsg1 = lines({"3,90267F"});
        mixer->aSendMsg2 = lines({"3,902600"});
        peer.windows().push_back({QStringLiteral("MIXER"), 0, std::move(mixer), nullptr});
        peer.windows().push_back({QStringLiteral("VOICE"), 1, nullptr, std::make_unique<FORM_MULTI_EDIT>()});
        peer.windows().push_back({QStringLiteral("EMPTY"), 0, nullptr, nullptr});
        hub.SetMIDI(&proxy, 1);
        peer.setHub(&hub);
    }

    RecordingProxy proxy;
    CPrmCtrl hub{nullptr};
    CRemoteCtrlMng manager;
    RemoteLcdPeer peer{manager};
    QByteArray out;
};

TEST_F(LcdTest, FieldMessageStartsAtTheFieldsSeparatorAndUpdatesTheRowCopy)
{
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
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, false, "0123456789"), 63);
    EXPECT_EQ(out, lcd("38", spaces(7) + "xy" + spaces(40) + "012345"));
}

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
    EXPECT_EQ(manager.GetLcdAddrOffset(7, true, 0), 55);
    EXPECT_EQ(manager.MakeLcdMsg(out, 7, true, "abc"), 12);
    EXPECT_EQ(peer.row(true), spaces(55));
}

TEST_F(LcdTest, ShortTextIsPaddedToItsFieldWidth)
{
    ASSERT_EQ(manager.MakeLcdMsg(out, 2, false, "abc", 1), 15);
    EXPECT_EQ(out, lcd("45", " abc   "));
    ASSERT_EQ(manager.MakeLcdMsg(out, 2, false, "abcdefgh", 2), 22);
    EXPECT_EQ(out, lcd("45", " abcdefgh     "));
    EXPECT_EQ(manager.GetLcdOverField(2, false), 0);
}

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

TEST_F(LcdTest, LongTextInTheLastFieldIsRightAlignedIntoTheFieldsBefore)
{
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, "0123456789", 1), 22);
    EXPECT_EQ(out, lcd("61", "    0123456789"));
    EXPECT_EQ(manager.GetLcdOverField(7, false), 2);
    EXPECT_EQ(peer.row(false).right(13), "   0123456789");

    // While the spill lasts, a short value there clears both fields.
    ASSERT_EQ(manager.MakeLcdMsg(out, 7, false, "7", 1), 22);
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

TEST_F(LcdTest, DescriptionMessagesAreSentOnlyWhenTheirCountMatchesTheirBytes)
{
    struct Case {
        const char* text;
        const char* sent; // hex, empty for nothing
    } const cases[] = {
        {"3,903A7F", "903A7F"},
        {"3,903A7F\n", "903A7F"},
        {"5,F07D0102F7", "F07D0102F7"},
        {"4,F07D0102F7", "F07D0102"},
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

} // namespace
