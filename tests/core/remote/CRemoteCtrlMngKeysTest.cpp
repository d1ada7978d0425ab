/*
 * Tests how the manager reacts to keys of the control surface: selecting channels, muting and
 * soloing, changing banks, handing the surface over and jumping between displays. A press goes
 * into a SurfaceHub as 90, key id, 7F, and the test compares the LED, LCD and device messages that
 * come out with the manager's state, which peer() opens for reading and for setting up a case.
 * Mute and solo live in the hub as well as in the manager's parts, so some tests check both.
 * Output piles up over several presses, so clear() comes before a step that is checked alone.
 */
#include "core/control/CPrmCtrlTestAccess.h"
#include "tests/core/remote/SurfaceHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The LED message of a key id, lit or dark.
QByteArray led(int keyId, bool lit)
{
    // The bytes are added one by one as char because the key id and the dark value can be 0, which
    // would end a C string.
    QByteArray message = hex("90");
    message += char(keyId);
    message += char(lit ? 0x7F : 0x00);
    return message;
}

// The LED messages among what went to the surface.
QList<QByteArray> leds(const QList<QByteArray>& messages)
{
    QList<QByteArray> found;
    for (const QByteArray& message : messages) {
        if (message.size() == 3 && uchar(message[0]) == 0x90)
            found.append(message);
    }
    return found;
}

// Filling the tail with end marks first makes two routes comparable as whole arrays. The list may
// hold at most as many entries as the route has bytes.
TreeRoute route(std::initializer_list<int> entries)
{
    TreeRoute r;
    r.fill(kRouteEnd);
    int i = 0;
    for (const int entry : entries)
        r[size_t(i++)] = static_cast<unsigned char>(entry);
    return r;
}

// A route's entries up to its end mark: what the bytes after it hold does
// not count.
QByteArray ended(const TreeRoute& r)
{
    // A route without an end mark is returned whole, as find then gives r.end().
    const auto end = std::find(r.begin(), r.end(), kRouteEnd);
    return QByteArray(reinterpret_cast<const char*>(r.data()), end - r.begin());
}

// A key-on jump on a key without a role of its own.
constexpr int kFreeKey = 52;

// The target carries its own end mark, FF. The default -1 for holdKeyNo and selLedCond means that
// the jump does not depend on a hold key or on the selected channel LED.
void addJump(SurfaceHub& s, int keyNo, const QByteArray& target, int holdKeyNo = -1, int selLedCond = -1)
{
    KEY_ON_JUMP_INFO jump;
    jump.nSelLedCond = selLedCond;
    jump.nKeyNo = keyNo;
    jump.nHoldKeyNo = holdKeyNo;
    jump.pRoute = target;
    s.peer().keyOnJump().push_back(jump);
}

} // namespace

TEST(CRemoteCtrlMngKeysTest, ChannelSelectLightsOnlyItsLedAndSelectsTheChannelOfTheBank)
{
    for (const int bank : {0, 1}) {
        SurfaceHub s;
        ASSERT_TRUE(s.built);
        s.peer().currentBank() = bank;
        s.receive("90037F");
        // The nine select LEDs go dark before the chosen one is lit, so no two are lit at once.
        // The first ten LED messages are compared, whatever the selection sends after them.
        QList<QByteArray> expected;
        for (int key = 0; key <= 8; ++key)
            expected.append(led(key, false));
        expected.append(led(3, true));
        EXPECT_EQ(leds(s.toSurface()).mid(0, 10), expected) << bank;
        EXPECT_EQ(s.peer().selectedCh(), 3 + 8 * bank);
    }
}

TEST(CRemoteCtrlMngKeysTest, MasterSelectSelectsThePartAfterTheLastBank)
{
    SurfaceHub s;
    s.receive("90087F");
    // Two banks of eight parts take the numbers 0 to 15, so the master is selected as 16.
    EXPECT_EQ(s.peer().selectedCh(), 16);
    EXPECT_TRUE(leds(s.toSurface()).contains(led(8, true)));
}

TEST(CRemoteCtrlMngKeysTest, StatusKeyTogglesTheStateOfTheModeAndTellsTheHub)
{
    SurfaceHub s;
    s.receive("90097F");
    // The LED shows a part that sounds: muting turns it dark and stores 0, unmuting lights it.
    // Solo works the other way round, with a lit LED for a soloed part.
    EXPECT_EQ(leds(s.toSurface()).value(0), led(9, false));
    EXPECT_TRUE(s.hub.IsMuteStatus(0));
    EXPECT_EQ(s.peer().parts()[0].cStatusLed, 0);

    s.clear();
    s.receive("90097F");
    EXPECT_EQ(leds(s.toSurface()).value(0), led(9, true));
    EXPECT_FALSE(s.hub.IsMuteStatus(0));

    // In solo mode the same key solos the part of the shown bank.
    s.receive("902D7F");
    // Key 10 is the second status key, so in bank 1 it means part 10 - 9 + 8 = 9. Part 1, its
    // partner in bank 0, must stay untouched.
    s.peer().currentBank() = 1;
    s.clear();
    s.receive("900A7F");
    EXPECT_EQ(leds(s.toSurface()).value(0), led(10, true));
    EXPECT_TRUE(s.hub.IsSoloStatus(9));
    EXPECT_EQ(s.peer().parts()[9].cSoloLed, 127);
    EXPECT_FALSE(s.hub.IsSoloStatus(1));
}

TEST(CRemoteCtrlMngKeysTest, ShiftWithAStatusKeyCopiesThePartsStateToEveryPart)
{
    SurfaceHub s;
    auto& parts = s.peer().parts();
    s.receive("900C7F"); // part 3 muted
    // The master LED is recorded as dark beforehand, so the 127 expected below can come only from
    // the shifted press.
    s.peer().masterStatusLed() = 0;
    s.receive("902C7F");

    // The first shifted press copies part 3's state as it is.
    s.clear();
    s.receive("900C7F");
    EXPECT_EQ(s.peer().shift(), 1);
    for (int part = 0; part < int(parts.size()); ++part) {
        EXPECT_TRUE(s.hub.IsMuteStatus(part)) << part;
        EXPECT_EQ(parts[size_t(part)].cStatusLed, 0) << part;
    }
    QList<QByteArray> expected;
    for (int key = 9; key <= 16; ++key)
        expected.append(led(key, false));
    expected.append(led(17, true));
    // The redraw of the eight strips and the master comes last, so just the final nine LED
    // messages are compared and earlier ones may vary.
    EXPECT_EQ(leds(s.toSurface()).mid(leds(s.toSurface()).size() - 9), expected);
    EXPECT_EQ(s.peer().masterStatusLed(), 127);

    // A second one, shift still held, toggles part 3 first.
    s.receive("900C7F");
    for (int part = 0; part < int(parts.size()); ++part)
        EXPECT_FALSE(s.hub.IsMuteStatus(part)) << part;

    s.receive("902C00");
    EXPECT_EQ(s.peer().shift(), 0);
}

TEST(CRemoteCtrlMngKeysTest, MasterStatusKeyLightsItsLedUnlessShifted)
{
    SurfaceHub s;
    s.peer().masterStatusLed() = 0;
    s.receive("902C7F");
    s.receive("90117F");
    // With shift held the key neither changes the stored state nor sends an LED; the same press
    // after the release of shift does both.
    EXPECT_EQ(s.peer().masterStatusLed(), 0);
    EXPECT_TRUE(leds(s.toSurface()).isEmpty());

    s.receive("902C00");
    s.receive("90117F");
    EXPECT_EQ(s.peer().masterStatusLed(), 127);
    EXPECT_EQ(leds(s.toSurface()), QList<QByteArray>{led(17, true)});
}

TEST(CRemoteCtrlMngKeysTest, SoloKeySwitchesTheStatusLedsBetweenSoloAndMute)
{
    SurfaceHub s;
    // Part 2 sits on status key 9 + 2 = 11. Its stored solo state and the dark master solo state
    // must show up when the LEDs change their meaning.
    s.peer().parts()[2].cSoloLed = 127;
    s.peer().masterSoloLed() = 0;
    s.receive("902D7F");
    QList<QByteArray> expected = {led(45, true)};
    for (int key = 9; key <= 16; ++key)
        expected.append(led(key, key == 11));
    expected.append(led(17, false));
    EXPECT_EQ(leds(s.toSurface()), expected);
    EXPECT_EQ(s.peer().soloDisp(), 1);

    s.clear();
    s.receive("902D7F");
    EXPECT_EQ(leds(s.toSurface()).value(0), led(45, false));
    // Entry 0 is the mode key and entries 1 and 2 are keys 9 and 10, so entry 3 is key 11. It is
    // lit because part 2 is not muted.
    EXPECT_EQ(leds(s.toSurface()).value(3), led(11, true));
    EXPECT_EQ(s.peer().soloDisp(), 0);
}

TEST(CRemoteCtrlMngKeysTest, BankKeysRedrawTheStripsOfTheNewBank)
{
    SurfaceHub s;
    // In bank 1, part 9 is on status key 9 + 9 - 8 = 10, the one dark LED expected among the
    // strips.
    s.hub.SetMuteStatus(9, true, false);
    s.clear();
    s.receive("90307F");
    EXPECT_EQ(s.peer().currentBank(), 1);
    EXPECT_EQ(s.peer().bankChanged(), 1);
    QList<QByteArray> expected;
    for (int key = 9; key <= 16; ++key)
        expected.append(led(key, key != 10));
    expected.append(led(17, true));
    // The selected channel 0 is not in bank 1: every select LED goes dark.
    for (int key = 0; key <= 8; ++key)
        expected.append(led(key, false));
    EXPECT_EQ(leds(s.toSurface()), expected);

    s.clear();
    s.receive("902F7F");
    EXPECT_EQ(s.peer().currentBank(), 0);
    EXPECT_TRUE(leds(s.toSurface()).contains(led(0, true)));
}

TEST(CRemoteCtrlMngKeysTest, BankKeyAtTheEndOfTheBanksChangesNothingButTestsItsJumps)
{
    struct Case {
        int bank;
        const char* key;
        int keyNo;
    };
    for (const Case c : {Case{0, "902F7F", 47}, Case{1, "90307F", 48}}) {
        SurfaceHub s;
        s.peer().currentBank() = c.bank;
        // The jump gives the press a visible effect, which shows that the key is still matched
        // against the jump list when the bank cannot change.
        addJump(s, c.keyNo, hex("01FF"));
        s.receive(c.key);
        EXPECT_EQ(s.peer().currentBank(), c.bank) << c.key;
        EXPECT_EQ(s.peer().bankChanged(), 0) << c.key;
        EXPECT_EQ(s.peer().currentRoute()[0], 1) << c.key;
        EXPECT_EQ(s.opened.size(), 1) << c.key;
    }
}

TEST(CRemoteCtrlMngKeysTest, EditorModeKeySwitchesTheManagerOnAndRedrawsTheSurface)
{
    SurfaceHub s;
    s.peer().active() = 0;
    s.peer().selectedCh() = 2;
    s.receive("90297F");
    EXPECT_EQ(s.peer().active(), 1);
    const QList<QByteArray> sent = leds(s.toSurface());
    EXPECT_TRUE(sent.contains(led(2, true)));
    EXPECT_TRUE(sent.contains(led(9, true)));
    // The LED of the mode key itself comes after the whole redraw of the surface.
    EXPECT_EQ(sent.value(sent.size() - 1), led(41, true));
    // Key 41's own press is dispatched once the manager is on.
    EXPECT_EQ(s.peer().keyInfo()[41].cKeyStatus, 127);

    // Already on: only its LED again.
    s.clear();
    s.receive("90297F");
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{led(41, true)});
}

TEST(CRemoteCtrlMngKeysTest, SurfaceModeKeyHandsTheSurfaceBackOnlyInsideAHost)
{
    for (const int plugIn : {1, 0}) {
        SurfaceHub s;
        // The same key is tried with and without plug-in mode; the jump on key 40 tells whether
        // the press was processed any further.
        CPrmCtrlTestAccess::SetPlugInMode(s.hub, plugIn);
        addJump(s, 40, hex("01FF"));
        s.receive("90287F");
        EXPECT_EQ(s.peer().active(), plugIn ? 0 : 1) << plugIn;
        EXPECT_EQ(s.toSurface().contains(led(41, false)), plugIn == 1) << plugIn;
        // Switched off, the key's own press is not processed.
        EXPECT_EQ(s.opened.size(), plugIn ? 0 : 1) << plugIn;
        EXPECT_EQ(s.peer().keyInfo()[40].cKeyStatus, plugIn ? 0 : 127) << plugIn;
    }
}

TEST(CRemoteCtrlMngKeysTest, UnknownKeysAndReleasesOnlyRecordTheKeyStatus)
{
    SurfaceHub s;
    // The key list holds ids 0 to 60, so 3D, which is 61, is the first id past its end.
    s.receive("903D7F"); // no key has id 3D
    s.receive("90037F");
    s.clear();
    s.receive("900300");
    s.receive("900340"); // neither pressed nor released: a release
    EXPECT_TRUE(s.toSurface().isEmpty());
    EXPECT_TRUE(s.toDevice().isEmpty());
    // The velocity is stored as received, so 0x40 stays 0x40 although it is handled as a release;
    // the selection of channel 3 remains.
    EXPECT_EQ(s.peer().keyInfo()[3].cKeyStatus, 0x40);
    EXPECT_EQ(s.peer().selectedCh(), 3);
}

TEST(CRemoteCtrlMngKeysTest, MessagesOfOtherChannelsAndWhileInactiveAreIgnored)
{
    SurfaceHub s;
    s.receive("91037F");
    s.receive("B11004");
    EXPECT_TRUE(s.toSurface().isEmpty());
    EXPECT_EQ(s.peer().selectedCh(), 0);

    s.peer().active() = 0;
    s.receive("90037F");
    EXPECT_TRUE(s.toSurface().isEmpty());
    EXPECT_EQ(s.peer().keyInfo()[3].cKeyStatus, 0);

    s.peer().active() = 1;
    // A pitch bend carries the fader number where a key message has its channel, so the filter
    // that drops 91 and B1 must let E8 through.
    s.receive("E87F7F");
    EXPECT_EQ(s.peer().masterFaderValue(), 1023);
}

TEST(CRemoteCtrlMngKeysTest, DescriptionMessageRecordsTheLedOfItsKey)
{
    SurfaceHub s;
    // The hex digits after the comma go to the surface unchanged. As they form an LED message, the
    // LED state of key 3A has to be recorded too, or a later restore would not know of it.
    EXPECT_EQ(s.mng().SendMsg(QStringLiteral("3,903A7F")), 1);
    EXPECT_EQ(s.peer().keyInfo()[0x3A].cLedStatus, 127);
    EXPECT_EQ(s.toSurface(), QList<QByteArray>{hex("903A7F")});
}

TEST(CRemoteCtrlMngKeysTest, ManagerOfAFailedDescriptionSwitchesTheEditorLedOffWhenDestroyed)
{
    ScopedRemoteCtrlMode mode;
    RecordingDialogs dialogs;
    SurfaceFolder folder(true, {{"[DisplayTime]\r\nTime=1000\r\n", ""}});
    // Both proxies and the prefs are declared before the hub, so they are still alive whenever the
    // hub and its manager are destroyed.
    RecordingProxy device;
    RecordingProxy surface;
    FakePrefs prefs;
    std::optional<CPrmCtrl> hub(std::in_place, nullptr);
    associateHub(*hub, &device, prefs);
    hub->SetMIDI(&surface, 1);
    hub->CreatePrmCtrl(0, folder.path());
    // The manager exists with its full key list even though the description failed; without this
    // check the test could pass for the wrong reason.
    ASSERT_EQ(RemoteCtrlMngPeer{hub->GetRemoteCtrlMng()}.keyInfo().size(), 61u);
    surface.clear();
    hub.reset();
    EXPECT_EQ(surface.messages(), QList<QByteArray>{led(41, false)});
}

TEST(CRemoteCtrlMngKeysTest, SelectedChannelKeyTogglesItsLedAndFollowsTheSelection)
{
    SurfaceHub s;
    s.receive("901A7F");
    EXPECT_EQ(s.peer().keyInfo()[26].cLedStatus, 127);
    EXPECT_TRUE(leds(s.toSurface()).contains(led(26, true)));
    // Channel 0 with the LED lit: no top tree fits.
    EXPECT_EQ(ended(s.peer().currentRoute()), hex("00"));

    s.receive("901A7F");
    EXPECT_EQ(s.peer().keyInfo()[26].cLedStatus, 0);
}

TEST(CRemoteCtrlMngKeysTest, SelectingTheMasterWithTheSelectedChannelLedLitShowsVoice)
{
    struct Case {
        const char* select;
        QByteArray route;
    };
    for (const Case& c : {Case{"90087F", hex("01")}, Case{"90037F", hex("00")}}) {
        SurfaceHub s;
        // The LED of key 26 must be lit before the selection. The master then leads to the route
        // 01, while channel 3 keeps 00 and opens nothing.
        s.receive("901A7F");
        s.clear();
        s.receive(c.select);
        EXPECT_EQ(ended(s.peer().currentRoute()), c.route) << c.select;
        if (c.route[0] == 1) {
            EXPECT_TRUE(s.toSurface().contains(hex("902600")));
            EXPECT_EQ(s.lcdRow(1).mid(7, 3), "OFF");
            // In each record the first number is the display opened and the last the one left,
            // both one higher than the first route entry: route 1 gives 2 and route 0 gives 1.
            EXPECT_EQ(s.opened, (QList<std::array<int, 3>>{{2, 255, 1}}));
        } else {
            EXPECT_TRUE(s.opened.isEmpty());
            EXPECT_FALSE(s.toSurface().contains(hex("902600")));
        }
    }
}

TEST(CRemoteCtrlMngKeysTest, DisplayModeKeySwitchesToTheNamesLines)
{
    SurfaceHub s;
    s.receive("90267F");
    EXPECT_EQ(s.peer().dispMode(), 1);
    EXPECT_TRUE(s.lcdRow(0).startsWith("PART"));
    s.receive("90267F");
    EXPECT_EQ(s.peer().dispMode(), 0);
    EXPECT_FALSE(s.lcdRow(0).contains("PART"));
}

TEST(CRemoteCtrlMngKeysTest, KeyOnJumpLeavesMixerForVoice)
{
    SurfaceHub s;
    s.receive("902E7F");
    EXPECT_EQ(s.peer().currentRoute(), route({1}));
    const QList<QByteArray> sent = s.toSurface();
    EXPECT_TRUE(sent.contains(hex("902600")));
    EXPECT_FALSE(sent.contains(hex("90267F")));
    EXPECT_EQ(s.opened, (QList<std::array<int, 3>>{{2, 255, 1}}));
    // VOICE's lower row: its volume, then the switch through its style.
    EXPECT_EQ(s.lcdRow(1).mid(0, 10), "100    OFF");
    // VOICE asks for the selected channel LED; MIXER's route is kept.
    EXPECT_EQ(sent.value(sent.size() - 1), led(26, true));
    EXPECT_EQ(ended(s.peer().windFormInfo()[0].pSavedRoute), hex("00"));
}

TEST(CRemoteCtrlMngKeysTest, KeyOnJumpWithShiftHeldNamesNoPreviousDisplay)
{
    SurfaceHub s;
    s.receive("902C7F");
    s.receive("902E7F");
    // The -1 stands where the number of the display left would be, 1 without shift.
    EXPECT_EQ(s.opened, (QList<std::array<int, 3>>{{2, 255, -1}}));
}

TEST(CRemoteCtrlMngKeysTest, KeyOnJumpConditions)
{
    // selLedCond 1 needs the LED of key 26 lit and 0 needs it dark; holdKeyNo names a key that
    // must be down at the time of the press. A hold key past the list counts as not held.
    struct Case {
        int selLedCond;
        int holdKeyNo;
        bool selectedLit;
        bool holdHeld;
        bool jumps;
    };
    const Case cases[] = {
        {-1, -1, false, false, true},
        {1, -1, false, false, false},
        {1, -1, true, false, true},
        {0, -1, true, false, false},
        {-1, 53, false, false, false},
        {-1, 53, false, true, true},
        {-1, 61, false, false, false}, // a hold key past the key list
    };
    for (const Case& c : cases) {
        SurfaceHub s;
        // LED and key states are written straight into the key list, so no extra press can set off
        // a jump of its own.
        s.peer().keyInfo()[26].cLedStatus = c.selectedLit ? 127 : 0;
        s.peer().keyInfo()[53].cKeyStatus = c.holdHeld ? 127 : 0;
        addJump(s, kFreeKey, hex("01FF"), c.holdKeyNo, c.selLedCond);
        s.receive("90347F");
        EXPECT_EQ(s.opened.size(), c.jumps ? 1 : 0) << c.selLedCond << ' ' << c.holdKeyNo;
    }
}

// Every jump route is copied over at most the current route's length, and
// the end mark of the current route stays within its 16 bytes.
TEST(CRemoteCtrlMngKeysTest, KeyOnJumpRouteIsCutToTheCurrentRoute)
{
    // This jump route fills all of its bytes without an end mark, so the copy has to be stopped by
    // the length of the current route.
    QByteArray noEnd(kRouteSize, char(1));
    TreeRoute longest;
    longest.fill(0);
    longest[15] = kRouteEnd;
    TreeRoute cutLongest = longest;
    std::fill_n(cutLongest.begin(), 15, 1);
    TreeRoute unended;
    unended.fill(0);
    struct Case {
        const char* name;
        TreeRoute current;
        QByteArray jump;
        TreeRoute expected;
    };
    // With three current entries, 03 01 00 01 is cut to 3, 1, 0, while the shorter 03 01 brings
    // its own end along. The longest legal route has 15 entries and keeps its end mark in byte 15.
    // A current route without a mark is left as it is.
    const Case cases[] = {
        {"longer", route({2, 0, 5}), hex("03010001FF"), route({3, 1, 0})},
        {"shorter", route({2, 0, 5}), hex("0301FF"), route({3, 1})},
        {"without end mark", route({2, 0, 5}), noEnd, route({1, 1, 1})},
        {"longest current route", longest, noEnd, cutLongest},
        {"current route without end mark", unended, hex("01FF"), unended},
    };
    for (const Case& c : cases) {
        SurfaceHub s;
        s.peer().currentRoute() = c.current;
        addJump(s, kFreeKey, c.jump);
        s.receive("90347F");
        EXPECT_EQ(s.peer().currentRoute(), c.expected) << c.name;
    }
}

TEST(CRemoteCtrlMngKeysTest, EveryMatchingJumpIsTakenInListOrder)
{
    SurfaceHub s;
    addJump(s, kFreeKey, hex("01FF"));
    addJump(s, kFreeKey, hex("00FF"));
    s.receive("90347F");
    EXPECT_EQ(s.peer().currentRoute(), route({0}));
    // The second jump starts from the result of the first: display 1 is left for 2, then 2 for 1,
    // and the last route stays.
    EXPECT_EQ(s.opened, (QList<std::array<int, 3>>{{2, 255, 1}, {1, 255, 2}}));
}

TEST(CRemoteCtrlMngKeysTest, KnobKeyTogglesItsLineOnVoiceOrWritesTheInitialValueWithShift)
{
    SurfaceHub s;
    s.receive("902E7F");
    s.clear();
    // Knob keys start at 0x12, so 0x13 belongs to knob 1, whose VOICE line is a switch. It goes
    // from off to on: 01 to the device and "ON" to the LCD.
    s.receive("90137F");
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex("F07D104B40701601F7")});
    EXPECT_TRUE(s.toSurface().contains(hex("F07D103E0E603E204F4E20202020F7")));
    EXPECT_EQ(s.peer().knobKeyOn()[1], 0);

    s.receive("902C7F");
    s.clear();
    s.receive("90137F");
    // The switch is on at this point, so the 00 could also come from toggling; the shifted press
    // writes the initial value, which is off.
    EXPECT_EQ(s.toDevice(), QList<QByteArray>{hex("F07D104B40701600F7")});
    EXPECT_EQ(s.peer().knobKeyOn()[1], 0);
}

TEST(CRemoteCtrlMngKeysTest, KnobKeyWithoutAToggleLineChangesNothing)
{
    struct Case {
        const char* name;
        bool onVoice;
        const char* key;
    };
    for (const Case& c :
         {Case{"voice line 0 does not toggle", true, "90127F"}, Case{"mixer has no toggle line", false, "90137F"}}) {
        SurfaceHub s;
        if (c.onVoice)
            s.receive("902E7F");
        s.clear();
        s.receive(c.key);
        EXPECT_TRUE(s.toDevice().isEmpty()) << c.name;
        // The comparison with a zeroed array covers all eight knobs and not just the one pressed.
        EXPECT_EQ(s.peer().knobKeyOn(), (std::array<unsigned char, 8>{})) << c.name;
    }
}

TEST(CRemoteCtrlMngKeysTest, MuteAndSoloChangesOfTheHubLightOnlyTheShownLeds)
{
    struct Case {
        const char* name;
        int bank;
        int soloDisp;
        bool mute;
        QList<QByteArray> sent;
    };
    // Part 5 belongs to status key 9 + 5 = 14. Its LED is sent just when its bank and the matching
    // mode are shown, but the state is stored in every case, so that a later redraw is right.
    const Case cases[] = {
        {"mute shown", 0, 0, true, {led(14, false)}},
        {"mute in another bank", 1, 0, true, {}},
        {"mute in solo mode", 0, 1, true, {}},
        {"solo shown", 0, 1, false, {led(14, true)}},
        {"solo in mute mode", 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SurfaceHub s;
        s.peer().currentBank() = c.bank;
        s.peer().soloDisp() = c.soloDisp;
        if (c.mute)
            s.mng().SetMuteStatus(5, true);
        else
            s.mng().SetSoloStatus(5, true);
        EXPECT_EQ(s.toSurface(), c.sent) << c.name;
        const PART_INFO& part = s.peer().parts()[5];
        EXPECT_EQ(c.mute ? part.cStatusLed : part.cSoloLed, c.mute ? 0 : 127) << c.name;
    }
    SurfaceHub s;
    // 16 and -1 lie just outside the parts 0 to 15 and must be dropped without any LED.
    s.mng().SetMuteStatus(16, true);
    s.mng().SetSoloStatus(-1, true);
    EXPECT_TRUE(s.toSurface().isEmpty());
}

TEST(CRemoteCtrlMngKeysTest, PartStatusRebuildReadsTheHubAndResetsBankSelectionAndMode)
{
    SurfaceHub s;
    s.hub.SetMuteStatus(2, true, false);
    s.hub.SetSoloStatus(9, true, false);
    // These fields get values that differ from the rebuilt ones, so a field the rebuild forgot
    // would show.
    s.peer().currentBank() = 1;
    s.peer().soloDisp() = 1;
    s.peer().selectedCh() = 12;
    s.peer().parts()[4].nFaderValue = 700;
    s.peer().parts()[4].bFaderMoved = 1;
    s.peer().masterStatusLed() = 0;
    s.clear();
    s.mng().ResetPartLedStatus();

    EXPECT_EQ(s.peer().currentBank(), 0);
    EXPECT_EQ(s.peer().soloDisp(), 0);
    EXPECT_EQ(s.peer().selectedCh(), 0);
    EXPECT_EQ(s.peer().parts()[2].cStatusLed, 0);
    EXPECT_EQ(s.peer().parts()[9].cSoloLed, 127);
    // The rebuild leaves fader values at 0 instead of reading them again; that is the work of
    // ResetFaderValue.
    EXPECT_EQ(s.peer().parts()[4].nFaderValue, 0);
    EXPECT_EQ(s.peer().parts()[4].bFaderMoved, 0);
    EXPECT_EQ(s.peer().masterStatusLed(), 0);
    // The master's status is not rebuilt and LED 17 is not sent. The strips are those of bank 0 in
    // mute mode, where key 11 is dark for the muted part 2.
    QList<QByteArray> expected = {led(45, false)};
    for (int key = 9; key <= 16; ++key)
        expected.append(led(key, key != 11));
    for (int key = 0; key <= 8; ++key)
        expected.append(led(key, false));
    expected.append(led(0, true));
    EXPECT_EQ(s.toSurface(), expected);
}

TEST(CRemoteCtrlMngKeysTest, AllLedsLeaveTheModeKeysToTheHandOver)
{
    SurfaceHub s;
    s.peer().keyInfo()[5].cLedStatus = 127;
    s.peer().keyInfo()[60].cLedStatus = 127;
    s.mng().AllLedOff();
    QList<QByteArray> off;
    for (int key = 0; key <= 60; ++key) {
        // Keys 39 to 43 are left out, which leaves 56 of the 61 keys. The record of key 41 must
        // therefore still say lit afterwards.
        if (key < 39 || key > 43)
            off.append(led(key, false));
    }
    EXPECT_EQ(s.toSurface(), off);
    EXPECT_EQ(s.peer().keyInfo()[41].cLedStatus, 127);

    // AllLedOff also clears the recorded states, so key 5 is marked lit again. Key 60 is not, and
    // is expected dark after the restore.
    s.peer().keyInfo()[5].cLedStatus = 127;
    s.clear();
    s.mng().AllLedRestore();
    QList<QByteArray> restored = off;
    // Index and key id agree here because the gap in the list starts only at key 39.
    restored[5] = led(5, true);
    EXPECT_EQ(s.toSurface(), restored);
}
