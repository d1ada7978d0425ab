/*
 * Turns key messages from the remote surface into actions and keeps a record of each key's last
 * velocity and LED value. A key id is looked up in the key list, its position gives a role from a
 * fixed table, and the role picks the action; after that, jumps bound to the key may move the
 * display to another page. Bank, selection, solo display and part states live in the manager, so
 * handlers change them there first and then send the LEDs that show them. Knob presses are only
 * counted here and carried out later. Part changes made on the surface go on to the hub, while
 * changes reported through SetSoloStatus and SetMuteStatus only update records and LEDs.
 */
#include "core/remote/CRemoteKeys.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/IRemoteHub.h"
#include "core/remote/MessageBox.h"

#include <QLoggingCategory>

#include <algorithm>
#include <vector>

namespace {

// What a key does is fixed by its position in the key list.
enum class KeyRole {
    None,
    ChannelSelect,
    MasterSelect,
    ChannelStatus,
    MasterStatus,
    KnobKey,
    SelectedChannel,
    DispMode,
    SurfaceMode,
    EditorMode,
    // Has no action on press; other handlers read its stored key status to see whether it is held.
    Shift,
    Solo,
    BankDown,
    BankUp,
    PageShift,
    PageBack,
    PageForward,
};

// Both ends are included, so a single key has first equal to last.
struct KeyRoleRange {
    int first;
    int last;
    KeyRole role;
};

// Positions without an entry have no action of their own.
constexpr KeyRoleRange kKeyRoles[] = {
    {0, 7, KeyRole::ChannelSelect},
    {8, 8, KeyRole::MasterSelect},
    {9, 16, KeyRole::ChannelStatus},
    {17, 17, KeyRole::MasterStatus},
    {18, 25, KeyRole::KnobKey},
    {26, 26, KeyRole::SelectedChannel},
    {38, 38, KeyRole::DispMode},
    {39, 40, KeyRole::SurfaceMode},
    {41, 41, KeyRole::EditorMode},
    {42, 43, KeyRole::SurfaceMode},
    {44, 44, KeyRole::Shift},
    {45, 45, KeyRole::Solo},
    {47, 47, KeyRole::BankDown},
    {48, 48, KeyRole::BankUp},
    {49, 49, KeyRole::PageShift},
    {50, 50, KeyRole::PageBack},
    {51, 51, KeyRole::PageForward},
};

// Gives only the start of the first range of a role: SurfaceMode covers 39 to 40 and 42 to 43, and
// this returns 39. A role without a range gives -1.
constexpr int FirstPositionOf(KeyRole role)
{
    for (const KeyRoleRange& range : kKeyRoles) {
        if (range.role == role)
            return range.first;
    }
    return -1;
}

// Gaps in the table, such as 27 to 37 and 46, give None, as does a negative position.
KeyRole RoleOf(int position)
{
    for (const KeyRoleRange& range : kKeyRoles) {
        if (position >= range.first && position <= range.last)
            return range.role;
    }
    return KeyRole::None;
}

// Taken from the table so that a moved key range needs changing in one place.
constexpr int kFirstSelectKey = FirstPositionOf(KeyRole::ChannelSelect);
constexpr int kMasterSelectKey = FirstPositionOf(KeyRole::MasterSelect);
constexpr int kFirstStatusKey = FirstPositionOf(KeyRole::ChannelStatus);
constexpr int kMasterStatusKey = FirstPositionOf(KeyRole::MasterStatus);
constexpr int kSoloKey = FirstPositionOf(KeyRole::Solo);
// The surface's shared position constants must agree with the table; moving one of these keys in
// only one of the two places stops the build.
static_assert(FirstPositionOf(KeyRole::KnobKey) == RemoteSurface::kFirstKnobKey);
static_assert(FirstPositionOf(KeyRole::SelectedChannel) == RemoteSurface::kSelectedChKey);
static_assert(FirstPositionOf(KeyRole::EditorMode) == RemoteSurface::kEditorModeKey);
static_assert(FirstPositionOf(KeyRole::Shift) == RemoteSurface::kShiftKey);
static_assert(FirstPositionOf(KeyRole::PageShift) == RemoteSurface::kPageShiftKey);

constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kPressed = 127;
constexpr unsigned char kLedOff = 0;
// The counter is one byte; a further increment at 255 would wrap to 0 and lose the presses still
// waiting.
constexpr unsigned char kMaxKnobPresses = 255;
constexpr int kNoJumpCondition = -1;

// Any value other than kLedOn counts as off and becomes kLedOn.
unsigned char Toggled(unsigned char state)
{
    return state == kLedOn ? kLedOff : kLedOn;
}

// Builds the parameter record from a display line and lets the manager reverse the value, passing
// the line's field, width, style and bit mask along with it.
int Reverse(CRemoteCtrlMng& mng, const PARAM_STR_INFO& line)
{
    _RCPARAM_INFO info = CRemoteCtrlMng::LineParam(line, 0);
    return mng.ReverseValueAndSendMsg(&info, line.nField, line.nWidth, line.nDispStyleNo, line.nBitMaskNo);
}

bool IsKey(const std::vector<KEY_INFO>& keys, int position)
{
    return position >= 0 && position < int(keys.size());
}

// Whether the key with this id sits at a position of the role.
bool HasRoleKey(const std::vector<KEY_INFO>& keys, KeyRole role, unsigned char keyId)
{
    // Looks past the first key with this id, unlike PositionOf, so an id listed twice still
    // matches if either position has the role.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].cKeyId == keyId && RoleOf(int(i)) == role)
            return true;
    }
    return false;
}

// The first position of the key with this id, or -1.
int PositionOf(const std::vector<KEY_INFO>& keys, unsigned char keyId)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].cKeyId == keyId)
            return int(i);
    }
    return -1;
}

bool IsPart(const std::vector<PART_INFO>& parts, int part)
{
    return part >= 0 && part < int(parts.size());
}

// All three conditions must hold: the pressed key, the selected-channel LED (-1 accepts both
// states, 0 wants it dark, 1 lit) and the held key (-1 wants none, otherwise that key's last
// velocity must be 127).
bool JumpMatches(const CRemoteCtrlMng& mng, const KEY_ON_JUMP_INFO& jump, int position)
{
    if (jump.nKeyNo != position)
        return false;
    const int selected = mng.LedStatus(RemoteSurface::kSelectedChKey) == kLedOn ? 1 : 0;
    if (jump.nSelLedCond != kNoJumpCondition && jump.nSelLedCond != selected)
        return false;
    return jump.nHoldKeyNo == -1 || mng.KeyStatus(jump.nHoldKeyNo) == kPressed;
}

} // namespace

CRemoteKeys::CRemoteKeys(CRemoteCtrlMng& mng) : m_mng(mng)
{
}

unsigned char CRemoteKeys::KeyStatus(int position) const
{
    return IsKey(m_vKeyInfo, position) ? m_vKeyInfo[size_t(position)].cKeyStatus : 0;
}

unsigned char CRemoteKeys::LedStatus(int position) const
{
    return IsKey(m_vKeyInfo, position) ? m_vKeyInfo[size_t(position)].cLedStatus : 0;
}

// Only a note-on with velocity 127 counts, so releases never switch the mode. The editor key takes
// the surface over, and a surface mode key gives it up only while the hub reports plug-in mode and
// the surface is active.
void CRemoteKeys::GMEModeManagement(unsigned char status, unsigned char data1, unsigned char data2)
{
    if (status != kNoteOn || data2 != kPressed)
        return;
    if (HasRoleKey(m_vKeyInfo, KeyRole::EditorMode, data1)) {
        // The reset runs only on the change to active; pressing the key again just sends its LED
        // once more.
        if (m_mng.m_bActive == 0) {
            m_mng.m_bActive = 1;
            m_mng.ResetAllStatus();
        }
        SendLedMsg(kEditorModeKey, kLedOn);
        return;
    }
    // Inside a host the other mode keys hand the surface back to it.
    if (!HasRoleKey(m_vKeyInfo, KeyRole::SurfaceMode, data1) || !m_mng.m_pPrmCtrl || !m_mng.m_pPrmCtrl->GetPlugInMode()
        || m_mng.m_bActive != 1)
        return;
    SendLedMsg(kEditorModeKey, kLedOff);
    RCTRACE("GMEModeManagement REFRESH. [MIDI]-OFF\n");
    m_mng.m_bActive = 0;
}

void CRemoteKeys::KeyCmdCtrl(unsigned char keyId, unsigned char velocity)
{
    // The velocity is stored before any action runs, because the handlers read held keys such as
    // shift from the stored status.
    const int position = SetKeyStatus(keyId, velocity);
    if (position == -1) {
        RCTRACE("UNKNOWN! KEY-ID : %2X-%2X\n", keyId, velocity);
        return;
    }
    // Only the full velocity of 127 is a press. Any other value on the shift key ends the shift
    // gesture, so the next shifted status key copies again instead of toggling.
    if (velocity == kPressed)
        KeyOnCtrl(position);
    else if (position == kShiftKey)
        m_mng.m_bShift = 0;
}

int CRemoteKeys::SetKeyStatus(unsigned char keyId, unsigned char velocity)
{
    const int position = PositionOf(m_vKeyInfo, keyId);
    if (position != -1)
        m_vKeyInfo[size_t(position)].cKeyStatus = velocity;
    return position;
}

// Sends nothing; it is for an LED message that has gone out without SendLedMsg, so that the record
// still follows the surface.
int CRemoteKeys::SetLedStatus(unsigned char keyId, unsigned char value)
{
    const int position = PositionOf(m_vKeyInfo, keyId);
    if (position != -1)
        m_vKeyInfo[size_t(position)].cLedStatus = value;
    return position;
}

void CRemoteKeys::KeyOnCtrl(int position)
{
    switch (RoleOf(position)) {
    case KeyRole::ChannelSelect:
        SelLedOff();
        SendLedMsg(position, kLedOn);
        // Turns the key into a part number across banks: if kPartsPerBank is 8, position 3 in bank
        // 2 gives 3 - 0 + 16 = 19.
        m_mng.m_nSelectedCh = position - kFirstSelectKey + kPartsPerBank * m_mng.m_nCurrentBank;
        m_mng.ChangeLcdPage();
        break;
    case KeyRole::MasterSelect:
        SelLedOff();
        SendLedMsg(kMasterSelectKey, kLedOn);
        // The master takes the number just after the last bank's parts; RenewalSelLed recognises
        // it by the same product.
        m_mng.m_nSelectedCh = kPartsPerBank * m_mng.m_nBankGroupNum;
        m_mng.ChangeLcdPage();
        break;
    case KeyRole::ChannelStatus:
        StatusKeyOnCtrl(position - kFirstStatusKey);
        break;
    case KeyRole::MasterStatus:
        StatusMasterKeyOnCtrl();
        break;
    case KeyRole::KnobKey: {
        // The update pass that follows runs the knob's action.
        unsigned char& presses = m_mng.m_cKnobKeyOn[size_t(position - kFirstKnobKey)];
        if (presses < kMaxKnobPresses)
            ++presses;
        break;
    }
    case KeyRole::SelectedChannel:
        // The LED record itself holds this key's on/off state, so sending the LED is what changes
        // the state.
        SendLedMsg(kSelectedChKey, SelectedChKeyOnCtrl() ? kLedOn : kLedOff);
        m_mng.ChangeLcdPage();
        break;
    case KeyRole::DispMode:
        DispModeKeyOnCtrl();
        break;
    case KeyRole::Solo:
        SoloKeyOnCtrl();
        break;
    case KeyRole::BankDown:
        if (m_mng.m_nCurrentBank > 0)
            ChangeBank(m_mng.m_nCurrentBank - 1);
        break;
    case KeyRole::BankUp:
        if (m_mng.m_nCurrentBank < m_mng.m_nBankGroupNum - 1)
            ChangeBank(m_mng.m_nCurrentBank + 1);
        break;
    case KeyRole::PageBack:
        m_mng.ChangeLcdPage(-1);
        break;
    case KeyRole::PageForward:
        m_mng.ChangeLcdPage(1);
        break;
    case KeyRole::None:
    case KeyRole::SurfaceMode:
    case KeyRole::EditorMode:
    case KeyRole::Shift:
    case KeyRole::PageShift:
        break;
    }
    // Runs after the role's own action and also for positions without a role, so one key can have
    // both an action and a jump.
    KeyOnAndDisplay(position);
}

void CRemoteKeys::ChangeBank(int bank)
{
    // The bank must be set first, since the LED updates below work out their part numbers from it.
    m_mng.m_nCurrentBank = bank;
    RenewalStatusLed();
    RenewalSelLed();
    m_mng.RedrawLcdPage();
    // The motor faders follow in the next update pass.
    m_mng.m_bBankChanged = 1;
}

// Sends the value as the velocity of a note-on and records it, so LedStatus gives the last value
// sent. A position outside the key list is ignored, which lets callers pass fixed positions even
// when the list is short.
void CRemoteKeys::SendLedMsg(int position, unsigned char value)
{
    if (!IsKey(m_vKeyInfo, position))
        return;
    KEY_INFO& key = m_vKeyInfo[size_t(position)];
    m_mng.SendChMessage(kNoteOn, key.cKeyId, value);
    key.cLedStatus = value;
}

void CRemoteKeys::SelLedOff()
{
    // Relies on the master select key directly following the channel select keys, at positions 0
    // to 7 and 8.
    for (int position = kFirstSelectKey; position <= kMasterSelectKey; ++position)
        SendLedMsg(position, kLedOff);
}

// Without shift, toggles one part of the current bank. With shift held, sets every part in all
// banks to one state: if the pressed part is lit, the first press lights all parts, the second
// turns them all dark, and so on until shift is released.
void CRemoteKeys::StatusKeyOnCtrl(int channel)
{
    if (channel < 0 || channel >= kPartsPerBank)
        return;
    const int part = channel + kPartsPerBank * m_mng.m_nCurrentBank;
    if (!IsPart(m_mng.m_vPartInfo, part))
        return;
    unsigned char state = PartState(part);
    if (KeyStatus(kShiftKey) == 0) {
        state = Toggled(state);
        SendLedMsg(kFirstStatusKey + channel, state);
        SetPartState(part, state);
        return;
    }
    // The first press with shift held copies the part's state as it is.
    if (m_mng.m_bShift == 0)
        m_mng.m_bShift = 1;
    else
        state = Toggled(state);
    // Covers the parts of hidden banks too, whereas the LEDs sent below are only those of the
    // visible bank.
    for (int i = 0; i < int(m_mng.m_vPartInfo.size()); ++i)
        SetPartState(i, state);
    for (int i = 0; i < kPartsPerBank; ++i)
        SendLedMsg(kFirstStatusKey + i, state);
    MasterState() = kLedOn;
    SendLedMsg(kMasterStatusKey, kLedOn);
}

// A press only ever lights the master state, and does nothing while shift is held.
void CRemoteKeys::StatusMasterKeyOnCtrl()
{
    if (KeyStatus(kShiftKey) != 0)
        return;
    MasterState() = kLedOn;
    SendLedMsg(kMasterStatusKey, kLedOn);
}

void CRemoteKeys::SoloKeyOnCtrl()
{
    m_mng.m_bSoloDisp = m_mng.m_bSoloDisp ? 0 : 1;
    SendLedMsg(kSoloKey, m_mng.m_bSoloDisp ? kLedOn : kLedOff);
    // The status LEDs serve both solo and sounding states, so they must all be sent again once the
    // display flag has changed.
    RenewalStatusLed();
}

void CRemoteKeys::RenewalStatusLed()
{
    const int first = kPartsPerBank * m_mng.m_nCurrentBank;
    // The whole bank must exist, otherwise no LED is sent, not even the master's. With 16 parts
    // and 8 per bank, bank 2 would need parts 16 to 23 and is refused.
    if (first < 0 || first + kPartsPerBank > int(m_mng.m_vPartInfo.size())) {
        RCTRACE("RenewalStatusLed : ERROR : Min-Max Range\n");
        return;
    }
    for (int i = 0; i < kPartsPerBank; ++i)
        SendLedMsg(kFirstStatusKey + i, PartState(first + i));
    SendLedMsg(kMasterStatusKey, MasterState());
}

void CRemoteKeys::RenewalSelLed()
{
    const int channel = m_mng.m_nSelectedCh - kPartsPerBank * m_mng.m_nCurrentBank;
    // The master must be tested first, as its number lies beyond every bank. With two banks of 8
    // it is 16, which in bank 1 gives channel 8 and would otherwise end in turning the LEDs off.
    if (m_mng.m_nSelectedCh == kPartsPerBank * m_mng.m_nBankGroupNum)
        SendLedMsg(kMasterSelectKey, kLedOn);
    else if (channel >= 0 && channel < kPartsPerBank)
        SendLedMsg(kFirstSelectKey + channel, kLedOn);
    else
        SelLedOff();
}

void CRemoteKeys::DispModeKeyOnCtrl()
{
    // The mode also decides which list the part mixer ToggleCtrl searches: values at 0, names
    // otherwise.
    m_mng.m_nDispMode = m_mng.m_nDispMode ? 0 : 1;
    m_mng.RedrawLcdPage();
}

// Only works out the next state, 1 for lit; the caller sends the LED.
int CRemoteKeys::SelectedChKeyOnCtrl()
{
    return LedStatus(kSelectedChKey) == kLedOn ? 0 : 1;
}

void CRemoteKeys::KeyOnAndDisplay(int position)
{
    if (!IsKey(m_vKeyInfo, position))
        return;
    for (const KEY_ON_JUMP_INFO& jump : m_vKeyOnJump) {
        if (!JumpMatches(m_mng, jump, position))
            continue;
        // Read again for each matching entry, because an earlier jump in this loop may have
        // changed the current route.
        const int length = m_mng.GetCurrentTreeSize();
        if (length < 1)
            return;
        Jump(jump.pRoute, length);
    }
}

void CRemoteKeys::Jump(const QByteArray& jumpRoute, int length)
{
    // Must be taken before the current route is overwritten, since it identifies the display being
    // left.
    const int previous = m_mng.DisplayNumber(m_mng.m_pages.m_cCurrentTreeRoute);
    m_mng.SaveCurrentRoute();
    TreeRoute target;
    // Filled with end marks first, so a jump route shorter than the array still ends properly.
    target.fill(kRouteEnd);
    CRemoteCtrlMng::CopyRoute(target, jumpRoute);
    const int window = m_mng.GetWindowNumber(target);
    // The current route is still the old one here, so the old window's exit messages go out before
    // the new window's entry messages.
    m_mng.SendMsgAfterChange(m_mng.CurrentWindow());
    m_mng.SendMsgBeforeChange(window);
    m_mng.MakeLcdString(window);
    // A longer jump route is cut to the current length, whose end mark
    // stays; a shorter one brings its own.
    CRemoteCtrlMng::CopyRoute(m_mng.m_pages.m_cCurrentTreeRoute, jumpRoute, length);
    m_mng.ShowCurrentDisplay(previous);
    m_mng.ClearDispFaderFlg();
    // The new top window decides the selected-channel LED, and with it the state that the next
    // press of that key flips. The index is checked because the route's first byte may lie outside
    // the tree.
    const unsigned char top = m_mng.m_pages.m_cCurrentTreeRoute[0];
    if (top < m_mng.m_windows.m_vTopWindowTree.size())
        SendLedMsg(kSelectedChKey, m_mng.m_windows.m_vTopWindowTree[top].nSelLedCond == 1 ? kLedOn : kLedOff);
}

// Handles a knob press as opposed to a turn: looks up the knob's combination and applies it to the
// form of the current window. Gives -1 when no combination is found and 0 when the window has no
// matching form.
int CRemoteKeys::KnobKeyOnCtrl(int position)
{
    const int comb = m_mng.SearchKnobCombNumber(position, 1);
    if (comb == -1)
        return -1;
    const int window = m_mng.CurrentWindow();
    if (window < 0 || window >= int(m_mng.m_windows.m_vWindowInfo.size()))
        return window;
    if (m_mng.m_bDispFader == 1)
        m_mng.RedrawLcdPage();
    // With shift held, the press goes to the initial value handling instead of the toggle.
    const bool initial = KeyStatus(kShiftKey) == kPressed;
    WINDOW_INFO& info = m_mng.m_windows.m_vWindowInfo[size_t(window)];
    if (info.nFormType == 0 && info.pPartMixerForm) {
        FORM_PART_MIXER* form = info.pPartMixerForm.get();
        return initial ? m_mng.DispEncoderInitValue(comb, form) : ToggleCtrl(comb, form);
    }
    if (info.nFormType == 1 && info.pMultiEditForm) {
        FORM_MULTI_EDIT* form = info.pMultiEditForm.get();
        return initial ? m_mng.DispEncoderInitValue(comb, form) : ToggleCtrl(comb, form);
    }
    return 0;
}

// Reverses the first toggle line bound to this knob combination and returns 1, or 0 if there is
// none.
int CRemoteKeys::ToggleCtrl(int comb, FORM_PART_MIXER* form)
{
    if (!form) {
        RCTRACE("ToggleCtrl : ERROR : Argument\n");
        return 0;
    }
    const auto& lines = m_mng.m_nDispMode == 0 ? form->vValueVaria : form->vNameVaria;
    for (const VARIA_STR_INFO& line : lines) {
        // A line with bank -1 applies in every bank.
        if ((line.nBank == -1 || line.nBank == m_mng.m_nCurrentBank) && line.nKnobNo == comb && line.bToggle == 1) {
            Reverse(m_mng, line);
            return 1;
        }
    }
    return 0;
}

int CRemoteKeys::ToggleCtrl(int comb, FORM_MULTI_EDIT* form)
{
    if (!form) {
        RCTRACE("DispEncoderValue : ERROR : Argument\n");
        return 0;
    }
    // These lines are matched by knob alone, with no bank condition.
    for (const PARAM_STR_INFO& line : form->vParam) {
        if (line.nKnobNo == comb && line.bToggle == 1) {
            Reverse(m_mng, line);
            return 1;
        }
    }
    return 0;
}

// Returns to the first bank with solo display off and reads each part's solo and mute state from
// the hub. Without a hub, every part counts as not soloed and sounding.
void CRemoteKeys::ResetPartLedStatus()
{
    m_mng.m_bSoloDisp = 0;
    m_mng.m_nCurrentBank = 0;
    SendLedMsg(kSoloKey, kLedOff);
    for (int i = 0; i < int(m_mng.m_vPartInfo.size()); ++i) {
        PART_INFO& part = m_mng.m_vPartInfo[size_t(i)];
        part.cSoloLed = m_mng.m_pPrmCtrl && m_mng.m_pPrmCtrl->IsSoloStatus(i) ? kLedOn : kLedOff;
        part.cStatusLed = m_mng.m_pPrmCtrl && m_mng.m_pPrmCtrl->IsMuteStatus(i) ? kLedOff : kLedOn;
        part.nFaderValue = 0;
        part.bFaderMoved = 0;
        // Bank 0 is current now, so only its parts have LEDs to update; the others are just
        // recorded.
        if (i < kPartsPerBank)
            SendLedMsg(kFirstStatusKey + i, part.cStatusLed);
    }
    m_mng.m_nSelectedCh = 0;
    SelLedOff();
    SendLedMsg(kFirstSelectKey, kLedOn);
}

// Takes over a state without passing it back to the hub, unlike SetPartState. The record is
// updated even when the LEDs show sounding states, ready for the next switch to solo.
void CRemoteKeys::SetSoloStatus(int part, bool on)
{
    if (!IsPart(m_mng.m_vPartInfo, part))
        return;
    m_mng.m_vPartInfo[size_t(part)].cSoloLed = on ? kLedOn : kLedOff;
    if (m_mng.m_bSoloDisp)
        EchoPartLed(part);
}

void CRemoteKeys::SetMuteStatus(int part, bool on)
{
    if (!IsPart(m_mng.m_vPartInfo, part))
        return;
    // The status LED is lit while the part sounds.
    m_mng.m_vPartInfo[size_t(part)].cStatusLed = on ? kLedOff : kLedOn;
    // In solo display the LED shows something else, so only the record changes.
    if (!m_mng.m_bSoloDisp)
        EchoPartLed(part);
}

void CRemoteKeys::EchoPartLed(int part)
{
    // A part of another bank falls outside the channel range and sends nothing; its record is
    // shown when RenewalStatusLed runs for that bank.
    const int channel = part - kPartsPerBank * m_mng.m_nCurrentBank;
    if (channel >= 0 && channel < kPartsPerBank)
        SendLedMsg(kFirstStatusKey + channel, PartState(part));
}

void CRemoteKeys::AllLedOff()
{
    // Positions without a role are darkened too; only the mode keys are left alone.
    for (int position = 0; position < int(m_vKeyInfo.size()); ++position) {
        if (RoleOf(position) != KeyRole::SurfaceMode && RoleOf(position) != KeyRole::EditorMode)
            SendLedMsg(position, kLedOff);
    }
}

void CRemoteKeys::AllLedRestore()
{
    // The mode keys' LEDs belong to the hand-over.
    for (int position = 0; position < int(m_vKeyInfo.size()); ++position) {
        if (RoleOf(position) != KeyRole::SurfaceMode && RoleOf(position) != KeyRole::EditorMode)
            SendLedMsg(position, m_vKeyInfo[size_t(position)].cLedStatus);
    }
}

// Does not check the part number; callers must pass one that is in the part list.
unsigned char CRemoteKeys::PartState(int part) const
{
    const PART_INFO& info = m_mng.m_vPartInfo[size_t(part)];
    return m_mng.m_bSoloDisp ? info.cSoloLed : info.cStatusLed;
}

// Changes the record that the LEDs currently show, solo or sounding, and tells the hub if there is
// one. It sends no LED, so callers do that themselves, and the part number must be valid.
void CRemoteKeys::SetPartState(int part, unsigned char state)
{
    PART_INFO& info = m_mng.m_vPartInfo[size_t(part)];
    if (m_mng.m_bSoloDisp) {
        info.cSoloLed = state;
        if (m_mng.m_pPrmCtrl)
            m_mng.m_pPrmCtrl->SetSoloStatus(part, state == kLedOn, true);
    } else {
        // A dark status LED is a muted part.
        info.cStatusLed = state;
        if (m_mng.m_pPrmCtrl)
            m_mng.m_pPrmCtrl->SetMuteStatus(part, state == kLedOff, true);
    }
}

// Returns a reference to whichever master record is on display, so an assignment made in solo
// display leaves the sounding state untouched.
unsigned char& CRemoteKeys::MasterState()
{
    return m_mng.m_bSoloDisp ? m_mng.m_cMasterSoloLed : m_mng.m_cMasterStatusLed;
}
