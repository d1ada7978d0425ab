#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/MemAPITask.h"
#include "memapi/TObserverProxy.h"
#include "tests/core/remote/SurfaceHub.h"
#include "tests/support/FakeClientServices.h"

#include <QByteArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The device's parameter change message for a one-byte value.
QByteArray paramChange(const char* address, int value)
{
    return hex("F07D104B") + hex(address) + char(value) + hex("F7");
}

// A lower-row field message: the field's address (less one, with its
// separating space, for fields after the first) and six characters.
QByteArray lowerField(int field, const QByteArray& characters)
{
    static const char kLowerAddress[] = {0x38, 0x3F, 0x46, 0x4D, 0x54, 0x5B, 0x62, 0x69};
    const QByteArray address =
        field == 0 ? QByteArray(1, kLowerAddress[0]) : QByteArray(1, char(kLowerAddress[field] - 1)) + ' ';
    return hex("F07D103E0E60") + address + characters.leftJustified(6, ' ') + hex("F7");
}

TreeRoute route(std::initializer_list<unsigned char> steps)
{
    TreeRoute r;
    r.fill(kRouteEnd);
    std::copy(steps.begin(), steps.end(), r.begin());
    return r;
}

constexpr int kMixer = 0;
constexpr int kVoice = 1;
constexpr int kOnOffStyle = 0;
constexpr int kShiftKey = 44;

// The hub's surface on the fixture, the "VOICE" page shown or not.
struct EncodersTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(s.built); }

    RemoteCtrlMngPeer peer() { return s.peer(); }
    CRemoteCtrlMng& mng() { return s.mng(); }
    void showVoice() { peer().currentRoute() = route({1}); }
    FORM_MULTI_EDIT& voice() { return *peer().windowInfo()[kVoice].pMultiEditForm; }
    FORM_PART_MIXER& mixer() { return *peer().windowInfo()[kMixer].pPartMixerForm; }

    // The stored value of a parameter of the first MIDI format.
    int value(const char* address)
    {
        QByteArray bytes = hex(address);
        _RCPARAM_INFO info;
        info.address = reinterpret_cast<unsigned char*>(bytes.data());
        QString text;
        EXPECT_EQ(mng().GetParam(&info, text, 1, CRemoteCtrlMng::kSourceCurrent), 1) << address;
        return info.value;
    }

    // A request as a form line builds it.
    _RCPARAM_INFO& request(const char* address, int32_t change = 0)
    {
        bytes = hex(address);
        info = _RCPARAM_INFO{};
        info.address = reinterpret_cast<unsigned char*>(bytes.data());
        info.value = change;
        return info;
    }

    int addBitMask(int mask)
    {
        BIT_MASK entry;
        entry.nMaskValue = mask;
        peer().bitMask().push_back(entry);
        return int(peer().bitMask().size()) - 1;
    }

    int steps(int encoder) { return peer().encoderInfo()[size_t(encoder)].nStep; }

    SurfaceHub s;
    QByteArray bytes;
    _RCPARAM_INFO info;
};

} // namespace

// A turn counts only on encoders 0x10-0x17, in either direction, by the step
// counts the surface sends; it adds to the encoder's accumulator.
TEST_F(EncodersTest, TurnsAddTheirStepsToTheEncoder)
{
    const struct {
        unsigned char ctrl;
        unsigned char value;
        int encoder;
        int steps;
    } cases[] = {
        {0x10, 0x04, 0, 4},
        {0x10, 0x01, 0, 1},
        {0x13, 0x08, 3, 8},
        {0x17, 0x0F, 7, 15},
        {0x10, 0x41, 0, -1},
        {0x11, 0x4C, 1, -12},
        {0x10, 0x02, 0, 0},
        {0x10, 0x45, 0, 0},
        {0x10, 0x00, 0, 0},
        {0x10, 0x40, 0, 0},
        {0x10, 0x24, 0, 0},
        {0x10, 0x84, 0, 0},
        {0x18, 0x04, 0, 0},
        {0x0F, 0x04, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.ctrl) << ' ' << int(c.value));
        mng().ClearEncValue();
        mng().EncoderCmdCtrl(c.ctrl, c.value);
        EXPECT_EQ(steps(c.encoder), c.steps);
    }
    mng().EncoderCmdCtrl(0x12, 0x0F);
    mng().EncoderCmdCtrl(0x12, 0x41);
    EXPECT_EQ(steps(2), 14);
    mng().ClearEncValue();
    for (const ENCODER_INFO& encoder : peer().encoderInfo())
        EXPECT_EQ(encoder.nStep, 0);
}

TEST_F(EncodersTest, KnobCombinationsAreFoundByKeyOrByEncoder)
{
    EXPECT_EQ(mng().SearchKnobCombNumber(19, 1), 1);
    EXPECT_EQ(mng().SearchKnobCombNumber(25, 1), 7);
    EXPECT_EQ(mng().SearchKnobCombNumber(7, 0), 7);
    EXPECT_EQ(mng().SearchKnobCombNumber(7, 1), -1);
    EXPECT_EQ(mng().SearchKnobCombNumber(8, 0), -1);
    peer().knobComb().push_back({30, 3});
    EXPECT_EQ(mng().SearchKnobCombNumber(3, 0), 3);
}

// A turn on the part mixer moves the line of its knob in the shown bank and
// display mode, and writes the value into the line's field.
TEST_F(EncodersTest, ATurnOnThePartMixerMovesTheShownBanksLine)
{
    ENCODER_INFO encoder;
    encoder.cCtrlNo = 2;
    encoder.nStep = 4;
    EXPECT_EQ(mng().DispEncoderValue(&encoder, &mixer()), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("37020B", 0x68)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(2, "104")});

    s.clear();
    peer().currentBank() = 1;
    encoder.nStep = -1;
    EXPECT_EQ(mng().DispEncoderValue(&encoder, &mixer()), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("370A0B", 0x63)});

    // The names mode of the fixture binds no line.
    s.clear();
    peer().dispMode() = 1;
    EXPECT_EQ(mng().DispEncoderValue(&encoder, &mixer()), 0);
    EXPECT_TRUE(s.toDevice().isEmpty());
    EXPECT_TRUE(s.toSurface().isEmpty());
}

TEST_F(EncodersTest, AnEncoderWithoutFormOrCombinationChangesNothing)
{
    ENCODER_INFO encoder;
    encoder.cCtrlNo = 9;
    encoder.nStep = 4;
    EXPECT_EQ(mng().DispEncoderValue(&encoder, &mixer()), 0);
    EXPECT_EQ(mng().DispEncoderValue(&encoder, &voice()), 0);
    encoder.cCtrlNo = 0;
    EXPECT_EQ(mng().DispEncoderValue(nullptr, &voice()), 0);
    EXPECT_EQ(mng().DispEncoderValue(&encoder, static_cast<FORM_MULTI_EDIT*>(nullptr)), 0);
    EXPECT_EQ(mng().DispEncoderValue(&encoder, static_cast<FORM_PART_MIXER*>(nullptr)), 0);
    EXPECT_EQ(mng().DispEncoderInitValue(0, static_cast<FORM_MULTI_EDIT*>(nullptr)), 0);
    // A line that names no knob is not the line of a combination out of range.
    voice().vParam[0].nKnobNo = -1;
    EXPECT_EQ(mng().DispEncoderInitValue(-1, &voice()), 0);
    EXPECT_EQ(mng().DispEncoderInitValue(8, &voice()), 0);
    EXPECT_TRUE(s.toDevice().isEmpty());
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// A turn changes its line relatively, within the parameter's range, and
// shows the full value text; a field written asks for the page after the
// display time.
TEST_F(EncodersTest, AChangeShowsTheNewValueAndSchedulesTheRedraw)
{
    EXPECT_EQ(mng().ChangeValueAndSendMsg(&request("400001", 4), 0, 1, -1, -1), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", 0x68)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("F07D103E0E6038313034202020F7")});
    EXPECT_EQ(peer().refreshFlags() & CRemoteCtrlMng::kRefreshLcdPage, CRemoteCtrlMng::kRefreshLcdPage);
    EXPECT_EQ(peer().refreshCount(), 10);

    s.clear();
    EXPECT_EQ(mng().ChangeValueAndSendMsg(&request("400001", 100), 0, 1, -1, -1), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", 0x7F)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(0, "127")});

    // A parameter the hub does not hold leaves the field as it was.
    s.clear();
    EXPECT_EQ(mng().ChangeValueAndSendMsg(&request("7F7F7F", 1), 0, 1, -1, -1), 0);
    EXPECT_EQ(mng().ChangeValueAndSendMsg(nullptr, 0, 1, -1, -1), 0);
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// A masked line moves only its bits: left clears them when any is set,
// anything else sets them when none is; otherwise the value is written
// unchanged. The field shows 1 or 0 by the bits.
TEST_F(EncodersTest, AMaskedLineTurnsItsBitsOnAndOff)
{
    const int bit0 = addBitMask(0x01);
    const int bit2 = addBitMask(0x04);
    const struct {
        const char* what;
        int mask;
        int change;
        int written;
        const char* shown;
    } cases[] = {
        // The volume starts at 0x64 each time: bit 0 clear, bit 2 set.
        {"left, bits clear", bit0, -1, 0x64, "0"},
        {"right, bits clear", bit0, 1, 0x65, "1"},
        {"left, bits set", bit2, -4, 0x60, "0"},
        {"right, bits set", bit2, 3, 0x64, "1"},
        {"no turn, bits clear", bit0, 0, 0x65, "1"},
        {"no turn, bits set", bit2, 0, 0x64, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(mng().ChangeValueAndSendMsg(&request("400001", -200), 0, 1, -1, -1), 1);
        ASSERT_EQ(mng().ChangeValueAndSendMsg(&request("400001", 0x64), 0, 1, -1, -1), 1);
        ASSERT_EQ(value("400001"), 0x64);
        s.clear();
        EXPECT_EQ(mng().ChangeValueAndSendMsg(&request("400001", c.change), 3, 1, -1, c.mask), 1);
        EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", c.written)});
        EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(3, c.shown)});
    }
}

// The knob key's toggle: 0 becomes 1 and anything else 0, shown through the
// line's display style; a masked line flips its bits.
TEST_F(EncodersTest, AReversedValueIsShownThroughTheDisplayStyle)
{
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("407016"), 1, 1, kOnOffStyle, -1), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("407016", 0x01)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("F07D103E0E603E204F4E20202020F7")});
    s.clear();
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("407016"), 1, 1, kOnOffStyle, -1), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("407016", 0x00)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(1, "OFF")});

    // A value of several bits toggles to 0, then to 1.
    s.clear();
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("400001"), 0, 1, -1, -1), 1);
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("400001"), 0, 1, -1, -1), 1);
    EXPECT_EQ(s.toDevice(), (QList<QByteArray>{paramChange("400001", 0), paramChange("400001", 1)}));

    s.clear();
    const int bit2 = addBitMask(0x04);
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("400001"), 0, 1, kOnOffStyle, bit2), 1);
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("400001"), 0, 1, kOnOffStyle, bit2), 1);
    EXPECT_EQ(s.toDevice(), (QList<QByteArray>{paramChange("400001", 5), paramChange("400001", 1)}));
    EXPECT_EQ(s.toSurface(), (QList<QByteArray>{lowerField(0, "ON"), lowerField(0, "OFF")}));

    s.clear();
    EXPECT_EQ(mng().ReverseValueAndSendMsg(&request("7F7F7F"), 0, 1, -1, -1), 0);
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// Shift with a knob key: the line back to its initial value; a masked line
// takes the initial value's state of its bits and keeps the others.
TEST_F(EncodersTest, TheInitialValueIsWrittenAndShown)
{
    ASSERT_EQ(mng().ChangeValueAndSendMsg(&request("400001", -9), 0, 1, -1, -1), 1);
    s.clear();
    EXPECT_EQ(mng().GetInitValueAndSendMsg(&request("400001"), 0, 1, -1, -1), 1);
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", 0x64)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(0, "100")});

    const int bit0 = addBitMask(0x01);
    const int bit2 = addBitMask(0x04);
    ASSERT_EQ(mng().ChangeValueAndSendMsg(&request("400001", -0x63), 0, 1, -1, -1), 1);
    ASSERT_EQ(mng().ChangeValueAndSendMsg(&request("400001", 0x02), 0, 1, -1, -1), 1);
    s.clear();
    // Bit 0 is clear in the initial 0x64, bit 2 set.
    EXPECT_EQ(mng().GetInitValueAndSendMsg(&request("400001"), 0, 1, -1, bit0), 1);
    EXPECT_EQ(mng().GetInitValueAndSendMsg(&request("400001"), 0, 1, kOnOffStyle, bit2), 1);
    EXPECT_EQ(s.toDevice(), (QList<QByteArray>{paramChange("400001", 0x02), paramChange("400001", 0x06)}));
    EXPECT_EQ(s.toSurface(), (QList<QByteArray>{lowerField(0, "0"), lowerField(0, "ON")}));
}

// A value that may not be shown, or a change that failed before anything was
// read, fills the field with the invalid mark; the initial value writes its
// field in any case.
TEST_F(EncodersTest, AValueThatIsNotValidShowsTheInvalidMark)
{
    // 40 01 20 has no display style.
    EXPECT_EQ(mng().SendValueMsg(&request("400120"), 2, 1, -1, -1), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(2, "******")});
    EXPECT_TRUE(s.toDevice().isEmpty());

    s.clear();
    EXPECT_EQ(mng().GetInitValueAndSendMsg(&request("7F7F7F"), 0, 2, -1, -1), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("F07D103E0E6038") + QByteArray(13, '*') + hex("F7")});

    s.clear();
    peer().invalidType() = 1;
    std::strcpy(peer().invalidStr().data(), "N/A");
    EXPECT_EQ(mng().GetInitValueAndSendMsg(&request("7F7F7F"), 1, 1, -1, -1), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(1, "N/A")});
    EXPECT_TRUE(s.toDevice().isEmpty());
}

// Fields and widths from a description are limits of the data: a mark never
// runs past the row, a field outside the list is not written.
TEST_F(EncodersTest, FieldsAndWidthsOutsideTheRowSendNothingOrStayInIt)
{
    EXPECT_EQ(mng().SendValueMsg(&request("400120"), 6, 1000000000, -1, -1), 1);
    ASSERT_EQ(s.toSurface().size(), 1);
    EXPECT_EQ(s.toSurface().front(), hex("F07D103E0E606120") + QByteArray(13, '*') + hex("F7"));
    EXPECT_EQ(s.lcdRow(1).right(14), ' ' + QByteArray(13, '*'));

    s.clear();
    for (const int field : {-1, 8}) {
        EXPECT_EQ(mng().SendValueMsg(&request("400001"), field, 1, -1, -1), 0);
        EXPECT_EQ(mng().SendValueMsg(&request("400120"), field, 1, -1, -1), 0);
    }
    for (const int width : {0, -3})
        EXPECT_EQ(mng().SendValueMsg(&request("400120"), 0, width, -1, -1), 0);
    EXPECT_EQ(mng().SendValueMsg(&request("400001"), 0, 1, 5, 7), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(0, "100")});
}

// A parameter changed in the editor rewrites the part mixer's fields of its
// part, and only while the part's bank is shown.
TEST_F(EncodersTest, TheMixerFollowsChangesOfTheShownBank)
{
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("37030B")), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(3, "100")});
    EXPECT_TRUE(s.toDevice().isEmpty());

    s.clear();
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("370B0B")), 1);
    EXPECT_TRUE(s.toSurface().isEmpty());
    peer().currentBank() = 1;
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("370B0B")), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(3, "100")});

    // Any parameter of the part rewrites the part's lines.
    s.clear();
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("370C01")), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(4, "100")});

    EXPECT_EQ(mng().EncoderRemoteCtrl(nullptr), 0);
}

// On the "VOICE" page, reached by its key-on jump, a turn changes its line in
// the update pass of the same message, ten times as far with shift held.
TEST_F(EncodersTest, ATurnOnVoiceChangesItsLineInTheSamePass)
{
    s.receive("902E7F");
    s.receive("902E00");
    ASSERT_EQ(peer().currentRoute(), route({1}));
    s.clear();

    s.receive("B01004");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", 0x68)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("F07D103E0E6038313034202020F7")});
    EXPECT_EQ(steps(0), 0);

    s.receive("902C7F");
    s.clear();
    s.receive("B01041");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{paramChange("400001", 0x5E)});
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(0, "94")});
    s.receive("902C00");

    s.clear();
    for (const char* dropped : {"B01002", "B01045", "B01804"})
        s.receive(dropped);
    EXPECT_TRUE(s.toDevice().isEmpty());
    EXPECT_TRUE(s.toSurface().isEmpty());
    for (const ENCODER_INFO& encoder : peer().encoderInfo())
        EXPECT_EQ(encoder.nStep, 0);
}

// A turn while the fader values are shown brings the page back first.
TEST_F(EncodersTest, ATurnOverTheFaderValuesRedrawsThePageFirst)
{
    showVoice();
    peer().dispFader() = 1;
    EXPECT_EQ(mng().EncoderKnobCtrl(0, true, 4), 1);
    const QList<QByteArray> sent = s.toSurface();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].size(), 63);
    EXPECT_EQ(sent[1].size(), 63);
    EXPECT_EQ(sent[2], lowerField(0, "104"));
    EXPECT_EQ(peer().dispFader(), 0);
}

TEST_F(EncodersTest, ATurnWithoutAWindowChangesNothing)
{
    peer().currentRoute() = route({9});
    EXPECT_EQ(mng().EncoderKnobCtrl(0, true, 4), -1);
    peer().currentRoute() = route({0});
    peer().windowInfo()[kMixer].pPartMixerForm.reset();
    EXPECT_EQ(mng().EncoderKnobCtrl(0, true, 4), 0);
    EXPECT_TRUE(s.toDevice().isEmpty());
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// A change made in the editor rewrites every multi edit line of its
// parameter; one line shows a part's bank and program for all three of their
// addresses; a masked line rewrites the whole value row and ends the scan.
TEST_F(EncodersTest, TheMultiEditFollowsChangesOfItsLines)
{
    showVoice();
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("400001")), 1);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{lowerField(0, "100")});

    PARAM_STR_INFO voiceSelect = voice().vParam[0];
    voiceSelect.nField = 2;
    voiceSelect.pAddress = hex("370000");
    voice().vParam.push_back(voiceSelect);
    const struct {
        const char* changed;
        bool shown;
    } cases[] = {
        {"370000", true},
        {"370001", true},
        {"370002", true},
        {"370003", false},
        {"370100", false},
        {"380001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        s.clear();
        EXPECT_EQ(mng().EncoderRemoteCtrl(&request(c.changed)), 1);
        EXPECT_EQ(s.toSurface().size(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(s.toSurface().front().startsWith(hex("F07D103E0E604520")));
        }
    }

    PARAM_STR_INFO masked = voice().vParam[0];
    masked.nBitMaskNo = 0;
    masked.nField = 3;
    voice().vParam.push_back(masked);
    PARAM_STR_INFO after = voice().vParam[0];
    after.nField = 4;
    voice().vParam.push_back(after);
    s.clear();
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("400001")), 1);
    const QList<QByteArray> sent = s.toSurface();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], lowerField(0, "100"));
    EXPECT_EQ(sent[1].size(), 63);
    EXPECT_TRUE(sent[1].startsWith(hex("F07D103E0E6038")));
    EXPECT_EQ(s.lcdRow(1).mid(21, 6), QByteArray("0     "));
}

TEST_F(EncodersTest, NoWindowFollowsChangesWithoutARoute)
{
    peer().currentRoute() = route({9});
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("400001")), 0);
    showVoice();
    peer().windowInfo()[kVoice].pMultiEditForm.reset();
    EXPECT_EQ(mng().EncoderRemoteCtrl(&request("400001")), 0);
    EXPECT_TRUE(s.toSurface().isEmpty());
}

// Through the memory interface, with the surface on port 1: the parameter a
// turn changed is announced to its observers by the memory task and gets the
// editor's remote-control focus.
TEST(EncodersThroughTheMemoryInterface, ATurnFocusesItsParameter)
{
    QStandardPaths::setTestModeEnabled(true);
    ScopedRemoteCtrlMode mode;
    RecordingDialogs dialogs;
    SurfaceFolder folder(true);
    RecordingProxy device;
    RecordingProxy surface;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = TalvoIMemAPITestAccess::Create(folder.path());
    ASSERT_NE(api, nullptr);
    api->MAPI_associate(&device, &prefs, 0, &cs);
    api->MAPI_associate(&surface, &prefs, 1, &cs);
    RemoteCtrlMngPeer{api->memory()->GetMainPrmCtrl()->GetRemoteCtrlMng()}.currentRoute() = route({1});

    const unsigned int key = MAPI_observerKey(0x40, 0x01, 0x00);
    ASSERT_EQ(api->MAPI_registerObserver(nullptr, key, nullptr), S_OK);
    int announced = 0;
    QObject::connect(
        api->MAPI_findObserver(key, nullptr),
        &TObserverProxy::trigger,
        api->qself(),
        [&] { ++announced; },
        Qt::DirectConnection);
    QSignalSpy focus(api->qself(), &TalvoIMemAPIQObject::remoteControlFocus);
    device.clear();
    surface.clear();

    const unsigned char turn[3] = {0xB0, 0x10, 0x04};
    EXPECT_EQ(api->MAPI_readMIDIFromPort(1, turn, 3, false, true), S_OK);
    EXPECT_EQ(device.messages(), QList<QByteArray>{paramChange("400001", 0x68)});
    EXPECT_EQ(surface.messages(), QList<QByteArray>{hex("F07D103E0E6038313034202020F7")});
    EXPECT_NE(api->MAPI_memApiTaskObject(nullptr), nullptr);
    EXPECT_EQ(announced, 1);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0), (QVariantList{0x40, 0x00, 0x01}));

    // A dropped turn changes no parameter, so nothing is focused.
    const unsigned char dropped[3] = {0xB0, 0x10, 0x02};
    EXPECT_EQ(api->MAPI_readMIDIFromPort(1, dropped, 3, false, true), S_OK);
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(announced, 1);

    api->MAPI_associate(nullptr, nullptr, 1, nullptr);
    api->MAPI_associate(nullptr, nullptr, 0, nullptr);
    api->Release();
    QStandardPaths::setTestModeEnabled(false);
}
