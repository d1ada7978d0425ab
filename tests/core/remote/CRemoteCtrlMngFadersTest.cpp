/*
 * Tests how fader positions travel between the control surface, the manager's part and master
 * state, the device and the LCD. A surface move arrives as a pitch bend message, is stored as a
 * fader value from 0 to 1023 and leaves for the device as a parameter from 0 to 127. An editor
 * change enters through ChangeParam and goes the other way, out to the motor. The tests feed hex
 * messages into a SurfaceHub and compare what it recorded for the device and the surface, with
 * clear() dropping the output of earlier steps.
 */
#include "core/remote/FaderScale.h"
#include "tests/core/remote/SurfaceHub.h"

#include <QTimerEvent>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A whole-row LCD message: head, the row's start address, 55 characters, F7.
constexpr int kRowMessageLength = 63;
// The heads are seven bytes long and differ in the last one: the lower row starts at address 0x38,
// which is 56, one more than the 55 characters of a row.
const QByteArray kUpperRowHead = hex("F07D103E0E6000");
const QByteArray kLowerRowHead = hex("F07D103E0E6038");

QByteArray rowText(const QByteArray& message)
{
    return message.mid(7, CRemoteCtrlMng::kLcdRowLength);
}

// The length is tested as well as the head, so a shorter write that begins at a row's start
// address does not count as a redraw of the row.
bool isRowMessage(const QByteArray& message)
{
    return message.size() == kRowMessageLength
           && (message.startsWith(kUpperRowHead) || message.startsWith(kLowerRowHead));
}

int rowMessages(const QList<QByteArray>& messages)
{
    return int(std::count_if(messages.begin(), messages.end(), isRowMessage));
}

// The bank's fader display: "FADER" above, the parameter values below, one
// per field.
QByteArray lowerFaderRow(const QList<QByteArray>& values)
{
    // Each value overwrites just its own width of the blank row, so the length stays 55: the
    // eighth field starts at column 49 and "100" ends at 51.
    QByteArray row(CRemoteCtrlMng::kLcdRowLength, ' ');
    for (int field = 0; field < values.size(); ++field)
        row.replace(field * 7, values[field].size(), values[field]);
    return row;
}

const QByteArray kUpperFaderRow = QByteArray("FADER").leftJustified(CRemoteCtrlMng::kLcdRowLength, ' ');

// The record the parameter store builds for a change made in the editor.
struct EditorChange {
    // info points into this object's own address array, so the object must stay alive while info
    // is in use. The info of a copy would still point at the bytes of the source.
    std::array<unsigned char, 3> address;
    _RCPARAM_INFO info;

    EditorChange(unsigned char high, unsigned char mid, unsigned char low, int32_t value) : address{high, mid, low}
    {
        info.address = address.data();
        info.specialArgument = 1;
        info.value = value;
    }
};

// The motor fader messages of one bank's faders and the master, all at the
// start-up volume 100.
QList<QByteArray> faderMessagesAt100()
{
    // Parameter 100 is fader value 805, and its motor value 12892 is 0x64 * 128 + 0x5C. The low
    // seven bits go first, hence 5C64; fader 8 is the master.
    QList<QByteArray> messages;
    for (int fader = 0; fader <= 8; ++fader)
        messages.append(QByteArray(1, char(0xE0 | fader)) + hex("5C64"));
    return messages;
}

QList<QByteArray> faderMessages(const QList<QByteArray>& messages)
{
    // The low nibble of the status byte is the fader number and is masked out. The order of
    // sending is kept, so comparing the result also checks the order.
    QList<QByteArray> faders;
    for (const QByteArray& message : messages) {
        if (message.size() == 3 && (uchar(message.at(0)) & 0xF0) == 0xE0)
            faders.append(message);
    }
    return faders;
}

} // namespace

TEST(FaderScaleTest, ConvertsBetweenTheThreeScales)
{
    struct Case {
        unsigned fader;
        unsigned param;
        unsigned char lsb, msb;
    };
    // The fader values a parameter gives back, and the ends of the scale.
    const Case cases[] = {
        {1023, 127, 0x7F, 0x7F},
        {0, 0, 0x00, 0x00},
        {512, 64, 0x08, 0x40},
        {515, 64, 0x38, 0x40},
        {724, 90, 0x4B, 0x5A},
        {805, 100, 0x5C, 0x64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fader);
        // 512 and 515 both give 64. The hand's middle position is 512 while FaderFromParam(64) is
        // 515, so a parameter must survive the way to a fader value and back.
        EXPECT_EQ(FaderScale::ParamFromFader(c.fader), c.param);
        // The expected pairs fit fader * 16383 / 1023, rounded: 512 gives 8200, which is 0x40 *
        // 128 + 8. Multiplying by 16 would leave 1023 at 16368, short of the full scale.
        const unsigned motor = FaderScale::MotorValue(c.fader);
        EXPECT_EQ(FaderScale::MotorLsb(motor), c.lsb);
        EXPECT_EQ(FaderScale::MotorMsb(motor), c.msb);
    }
    // On the way in, the 14-bit value loses its four low bits: 0x40 * 128 is 8192, and 8192 / 16
    // is 512.
    EXPECT_EQ(FaderScale::FromPitchBend(0x7F, 0x7F), 1023u);
    EXPECT_EQ(FaderScale::FromPitchBend(0x00, 0x40), 512u);
    // These results are rounded down: 64 * 1023 / 127 is 515.5 and gives 515, 90 gives 724 from
    // 724.96.
    EXPECT_EQ(FaderScale::FaderFromParam(64), 515u);
    EXPECT_EQ(FaderScale::FaderFromParam(90), 724u);
    EXPECT_EQ(FaderScale::FaderFromParam(100), 805u);
    EXPECT_EQ(FaderScale::FaderFromParam(127), 1023u);
}

TEST(CRemoteCtrlMngFadersTest, StartUpDrivesBankZeroAndTheMasterToTheModel)
{
    SurfaceHub s;
    ASSERT_TRUE(s.built);
    EXPECT_EQ(faderMessages(s.started), faderMessagesAt100());
}

// The master fader reaches the device through its parameter, and a change
// in the editor drives the motor fader, on the scales of the table above.
TEST(CRemoteCtrlMngFadersTest, ConvertsEndToEnd)
{
    struct SurfaceCase {
        const char* message;
        int master;
        const char* toDevice;
    };
    const SurfaceCase moves[] = {
        {"E87F7F", 1023, "F07D104B4000017FF7"},
        {"E80040", 512, "F07D104B40000140F7"},
    };
    for (const SurfaceCase& c : moves) {
        SCOPED_TRACE(c.message);
        // A fresh hub for each case keeps the messages of the case before out of the exact
        // comparison below.
        SurfaceHub s;
        s.receive(c.message);
        EXPECT_EQ(s.peer().masterFaderValue(), c.master);
        EXPECT_EQ(s.peer().masterFaderMoved(), 0);
        // The byte before F7 is the parameter: 1023 becomes 127, sent as 7F, and 512 becomes 64,
        // sent as 40.
        EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex(c.toDevice)});
    }

    struct EditorCase {
        int32_t param;
        int fader;
        const char* motor;
    };
    const EditorCase changes[] = {{64, 515, "E13840"}, {90, 724, "E14B5A"}, {100, 805, "E15C64"}};
    for (const EditorCase& c : changes) {
        SCOPED_TRACE(c.param);
        SurfaceHub s;
        // The middle address byte is the part number, so this change belongs to part 1 and its
        // motor message starts with E1.
        EditorChange change(0x37, 0x01, 0x0B, c.param);
        EXPECT_EQ(s.mng().ChangeParam(&change.info), 1);
        EXPECT_EQ(s.peer().parts()[1].nFaderValue, c.fader);
        EXPECT_EQ(faderMessages(s.toSurface()), QList<QByteArray>{hex(c.motor)});
    }
}

TEST(CRemoteCtrlMngFadersTest, FaderMoveChangesItsPartAndShowsTheBankOnTheLcd)
{
    SurfaceHub s;
    s.receive("E00040");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex("F07D104B37000B40F7")});
    EXPECT_EQ(s.peer().parts()[0].nFaderValue, 512);
    EXPECT_EQ(s.peer().parts()[0].bFaderMoved, 0);

    // The upper row first, then the lower; the fader already stands where
    // the hand put it, so no motor message.
    const QList<QByteArray> sent = s.toSurface();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith(kUpperRowHead));
    EXPECT_EQ(rowText(sent[0]), kUpperFaderRow);
    EXPECT_TRUE(sent[1].startsWith(kLowerRowHead));
    EXPECT_EQ(rowText(sent[1]), lowerFaderRow({"64", "100", "100", "100", "100", "100", "100", "100"}));
    EXPECT_EQ(s.peer().dispFader(), 1);
    EXPECT_EQ(s.peer().refreshFlags() & CRemoteCtrlMng::kRefreshLcdPage, CRemoteCtrlMng::kRefreshLcdPage);
    EXPECT_EQ(s.peer().refreshCount(), 10);

    // With the display up, the next move rewrites only its own field.
    s.clear();
    // 0x20 * 128 is 4096, which is fader value 256 and parameter 32.
    s.receive("E10020");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex("F07D104B37010B20F7")});
    // The write starts one column before the field: 0x3E - 0x38 is column 6, the blank between
    // fields, and the six characters from column 7 on are padded to wipe the old "100".
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("F07D103E0E603E20") + "32    " + hex("F7")});
    // The 64 of the first move is still expected after clear(), which shows that lcdRow gives what
    // the display holds and not just the latest message.
    EXPECT_EQ(s.lcdRow(1), lowerFaderRow({"64", "32", "100", "100", "100", "100", "100", "100"}));
}

TEST(CRemoteCtrlMngFadersTest, FaderMoveInBankOneChangesThePartEightHigher)
{
    SurfaceHub s;
    // Both bank fields are set by hand, so the manager is in bank 1 without a bank key press
    // adding its own messages.
    s.peer().currentBank() = 1;
    s.peer().prevBank() = 1;
    s.receive("E20040");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex("F07D104B370A0B40F7")});
    EXPECT_EQ(s.peer().parts()[10].nFaderValue, 512);
    EXPECT_EQ(s.peer().parts()[2].nFaderValue, 805);
}

// Channels 9-15 are no fader of the surface, in either bank.
TEST(CRemoteCtrlMngFadersTest, PitchBendAboveTheMasterChangesNothing)
{
    for (int bank = 0; bank < 2; ++bank) {
        SurfaceHub s;
        s.peer().currentBank() = bank;
        s.peer().prevBank() = bank;
        const std::vector<PART_INFO> before = s.peer().parts();
        for (int channel = 9; channel <= 15; ++channel) {
            SCOPED_TRACE(channel);
            // A plain 8 * bank + channel would turn channel 9 into part 9 in bank 0, a part of the
            // other bank, and into 17 in bank 1, past the last part.
            s.receive(QByteArray::number(0xE0 | channel, 16).append("0040").constData());
        }
        for (size_t part = 0; part < before.size(); ++part) {
            EXPECT_EQ(s.peer().parts()[part].nFaderValue, before[part].nFaderValue);
            EXPECT_EQ(s.peer().parts()[part].bFaderMoved, 0);
        }
        EXPECT_EQ(s.peer().masterFaderMoved(), 0);
        EXPECT_TRUE(s.toDevice().isEmpty());
        EXPECT_TRUE(s.toSurface().isEmpty());
    }
}

// A bank change drives the faders in its own pass and the next one.
TEST(CRemoteCtrlMngFadersTest, BankUpDrivesTheNewBankInTwoPasses)
{
    SurfaceHub s;
    s.receive("90307F");
    EXPECT_EQ(faderMessages(s.toSurface()), faderMessagesAt100());
    s.clear();
    // The release is the next pass after the bank change. The parts of bank 1 stand at 100 too, so
    // both passes send the same nine messages.
    s.receive("903000");
    EXPECT_EQ(faderMessages(s.toSurface()), faderMessagesAt100());
    s.clear();
    s.receive("90307F");
    s.receive("903000");
    // Bank 1 is the last one, so the second press changes no bank and neither pass moves a fader.
    EXPECT_TRUE(faderMessages(s.toSurface()).isEmpty());
    EXPECT_EQ(s.peer().currentBank(), 1);
}

TEST(CRemoteCtrlMngFadersTest, RenewalSkipsFadersStillUnderTheHand)
{
    SurfaceHub s;
    // With the moved flag set, a motor message would pull against the hand; the expected list
    // therefore lacks E2 and keeps the other eight in order.
    s.peer().parts()[2].bFaderMoved = 1;
    s.mng().RenewalAllFader();
    QList<QByteArray> expected = faderMessagesAt100();
    expected.removeAt(2);
    EXPECT_EQ(s.toSurface(), expected);
}

TEST(CRemoteCtrlMngFadersTest, EditorChangeOfTheMasterDrivesItWithoutLcd)
{
    SurfaceHub s;
    EditorChange change(0x40, 0x00, 0x01, 127);
    EXPECT_EQ(s.mng().ChangeParam(&change.info), 1);
    EXPECT_EQ(s.peer().masterFaderValue(), 1023);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("E87F7F")});
    EXPECT_EQ(s.peer().dispFader(), 0);
}

TEST(CRemoteCtrlMngFadersTest, EditorChangeOfAPartOutsideTheShownBankOnlyShowsTheBank)
{
    SurfaceHub s;
    s.peer().currentBank() = 1;
    s.peer().prevBank() = 1;
    // Part 5 lies in bank 0 while parts 8 to 15 are shown. Its value is stored as 515, yet the LCD
    // row holds 100 in all eight fields.
    EditorChange change(0x37, 0x05, 0x0B, 64);
    EXPECT_EQ(s.mng().ChangeParam(&change.info), 1);
    EXPECT_EQ(s.peer().parts()[5].nFaderValue, 515);
    const QList<QByteArray> sent = s.toSurface();
    EXPECT_TRUE(faderMessages(sent).isEmpty());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(rowText(sent[0]), kUpperFaderRow);
    EXPECT_EQ(rowText(sent[1]), lowerFaderRow(QList<QByteArray>(8, "100")));
    EXPECT_EQ(s.peer().dispFader(), 1);
}

// Every change restarts the one countdown, so the page comes back once.
TEST(CRemoteCtrlMngFadersTest, ChangesWithinTheDisplayTimeCostOneRedrawAfterIt)
{
    SurfaceHub s;
    const int timerId = s.peer().timerId();
    // Qt's startTimer returns 0 on failure, and without a running timer the ticks below would
    // prove nothing.
    ASSERT_NE(timerId, 0);
    QTimerEvent tick(timerId);
    for (int value = 10; value < 20; ++value) {
        EditorChange change(0x37, 0x01, 0x0B, value);
        s.mng().ChangeParam(&change.info);
        // Five ticks are half of the ten the countdown starts from, so each change arrives before
        // the display time is over.
        for (int n = 0; n < 5; ++n)
            s.peer().timerEvent(&tick);
    }
    // The first change brought the fader display up; the others rewrote
    // their field only.
    EXPECT_EQ(rowMessages(s.toSurface()), 2);
    EXPECT_EQ(s.lcdRow(1).mid(7, 6), QByteArray("19    "));

    // Five ticks have passed since the last change. Four more make nine, which must still show the
    // faders, and the tenth brings the page back.
    s.clear();
    for (int n = 0; n < 4; ++n)
        s.peer().timerEvent(&tick);
    EXPECT_EQ(rowMessages(s.toSurface()), 0);
    s.peer().timerEvent(&tick);
    EXPECT_EQ(rowMessages(s.toSurface()), 2);
    EXPECT_EQ(s.peer().dispFader(), 0);
    EXPECT_NE(s.lcdRow(0), kUpperFaderRow);

    // The countdown must stay at rest once it has run out; counting on or starting over would send
    // the page again.
    s.clear();
    for (int n = 0; n < 20; ++n)
        s.peer().timerEvent(&tick);
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// The read stops at the first part without a fader entry, the master too.
TEST(CRemoteCtrlMngFadersTest, FaderReadStopsAtTheFirstPartWithoutAnEntry)
{
    SurfaceHub s;
    for (PART_INFO& part : s.peer().parts())
        part.nFaderValue = 0;
    s.peer().masterFaderValue() = 0;
    // Entries remain for parts 0 to 3 alone. With the values zeroed first, 805 marks a part that
    // was read and 0 one that was not reached.
    s.peer().faderAddrInfo().resize(4);
    s.mng().ResetFaderValue();
    for (int part = 0; part < 16; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(s.peer().parts()[size_t(part)].nFaderValue, part < 4 ? 805 : 0);
    }
    EXPECT_EQ(s.peer().masterFaderValue(), 0);
}
