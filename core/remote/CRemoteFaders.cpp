/*
 * Keeps the fader values of the parts and the master in step between the surface's motors, the
 * document's parameters and the LCD. FaderCmdCtrl only stores an incoming position and marks it as
 * moved; UpdateRemoteParam later applies encoder steps, fader moves, a bank change and knob keys,
 * in that order. ChangeParam goes the other way, taking a changed parameter to its motor and
 * display, or to the encoder lines when no fader is bound to it. Stored values are in fader units,
 * and FaderScale converts them to parameter and motor values.
 */
#include "core/remote/CRemoteFaders.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/FaderScale.h"
#include "core/remote/MessageBox.h"

namespace {

// Pitch-bend channel of the master fader; channels above it are no fader.
constexpr int kMasterFader = 8;
constexpr unsigned char kPitchBend = 0xE0;
// Special argument of a fader's parameter record.
constexpr unsigned short kFaderArgument = 16;
// A field of the one-part fader display: one cell of text.
constexpr int kFaderFieldChars = 6;
constexpr char kFaderTitle[] = "FADER";

// Gives null for an address that is too short, which FaderParam reports as failure. The pointer
// leads into the array's own buffer and holds only while the array is neither changed nor
// destroyed.
unsigned char* addressBytes(QByteArray& address)
{
    if (address.size() < kAddressLength)
        return nullptr;
    return reinterpret_cast<unsigned char*>(address.data());
}

bool isPart(const std::vector<PART_INFO>& parts, int part)
{
    return part >= 0 && part < int(parts.size());
}

bool inBank(const std::vector<PART_INFO>& parts, int bank, int part)
{
    return isPart(parts, part) && part / kPartsPerBank == bank;
}

// Numbers the master just past the parts of all bank groups, so that one int can name a channel or
// the master.
int masterPart(int bankGroupNum)
{
    return kPartsPerBank * bankGroupNum;
}

// The part whose channel fader moves the parameter at address, or -1.
int boundPart(const std::vector<FADER_ADDR_INFO>& addresses, const std::vector<PART_INFO>& parts,
              const unsigned char* address)
{
    // Each entry serves two parts: the first address belongs to part i, the second to the part one
    // bank higher. The first match ends the search, even when that part does not exist.
    for (size_t i = 0; i < addresses.size(); ++i) {
        int part = -1;
        if (SameAddress(addresses[i].pAddress1, address))
            part = int(i);
        else if (SameAddress(addresses[i].pAddress2, address))
            part = int(i) + kPartsPerBank;
        if (part != -1)
            return isPart(parts, part) ? part : -1;
    }
    return -1;
}

// The parameter value shown for a fader, as decimal digits.
QByteArray faderText(const PART_INFO& part)
{
    return QByteArray::number(FaderScale::ParamFromFader(unsigned(part.nFaderValue)));
}

// The channel goes into the low bits of the status byte: fader 3 is sent as 0xE3, the master as
// 0xE8.
void sendMotorFader(CRemoteCtrlMng& manager, int fader, int faderValue)
{
    const unsigned motor = FaderScale::MotorValue(unsigned(faderValue));
    manager.SendChMessage(
        static_cast<unsigned char>(kPitchBend | fader), FaderScale::MotorLsb(motor), FaderScale::MotorMsb(motor));
}

// The fader value of the parameter in info; a parameter that cannot be read
// leaves its fader where it was.
int readFaderValue(CRemoteCtrlMng& manager, _RCPARAM_INFO& info, int current)
{
    QString text;
    if (!manager.GetParam(&info, text, 0, RemoteSurface::kSourceCurrent))
        return current;
    return int(FaderScale::FaderFromParam(info.value));
}

} // namespace

CRemoteFaders::CRemoteFaders(CRemoteCtrlMng& mng) : m_mng(mng)
{
}

void CRemoteFaders::FaderCmdCtrl(int fader, unsigned char data1, unsigned char data2)
{
    if (data1 > 0x7F)
        RCTRACE("VALUE ERRAR : m2 = %d\n", data1);
    if (data2 & 0x80)
        RCTRACE("VALUE ERRAR : m3 = %d\n", data2);
    const int value = int(FaderScale::FromPitchBend(data1, data2));

    if (fader == kMasterFader) {
        m_nMasterFaderValue = value;
        m_bMasterFaderMoved = 1;
        return;
    }
    // Pitch bends on the channels above the master move no fader of the
    // surface; taken as channel strips they would reach another bank's part.
    if (fader < 0 || fader >= kMasterFader)
        return;
    // The strip number is relative to the current bank: strip 3 in bank 1 is part kPartsPerBank +
    // 3.
    const int part = fader + kPartsPerBank * m_mng.m_nCurrentBank;
    if (!isPart(m_mng.m_vPartInfo, part))
        return;
    // Only the latest position is kept, so several bends between two passes lead to one parameter
    // change.
    m_mng.m_vPartInfo[size_t(part)].nFaderValue = value;
    m_mng.m_vPartInfo[size_t(part)].bFaderMoved = 1;
}

// While the surface is inactive, nothing is applied and pending steps and moves stay stored. The
// answer is that of the last step that ran, as each one overwrites the result.
int CRemoteFaders::UpdateRemoteParam()
{
    if (m_mng.m_bActive != 1)
        return 0;
    int result = 0;
    ApplyEncoderSteps(result);
    m_mng.ClearEncValue();
    ApplyFaderMoves(result);
    if (m_mng.m_bBankChanged) {
        // The faders are driven in this pass and the next one.
        RenewalAllFader();
        // After a switch from bank 0 to 1, the first pass finds them different and keeps the flag;
        // the second finds them equal and clears it.
        if (m_mng.m_nPrevBank == m_mng.m_nCurrentBank)
            m_mng.m_bBankChanged = 0;
        m_mng.m_nPrevBank = m_mng.m_nCurrentBank;
    }
    for (int knob = 0; knob < kKnobCount; ++knob) {
        if (m_mng.m_cKnobKeyOn[size_t(knob)] == 0)
            continue;
        result = m_mng.KnobKeyOnCtrl(kFirstKnobKey + knob);
        m_mng.m_cKnobKeyOn[size_t(knob)] = 0;
    }
    return result;
}

void CRemoteFaders::ApplyEncoderSteps(int& result)
{
    RCTRACE("Encoder: \n");
    for (const ENCODER_INFO& encoder : m_mng.m_encoders.m_vEncoderInfo) {
        if (encoder.nStep == 0)
            continue;
        RCTRACE(" No.%d : %d\n", encoder.cCtrlNo, encoder.nStep);
        // EncoderKnobCtrl wants direction and amount apart, so a sum of -12 is passed as
        // counterclockwise and 12.
        const bool clockwise = encoder.nStep > 0;
        const auto steps = static_cast<unsigned char>(clockwise ? encoder.nStep : -encoder.nStep);
        result = m_mng.EncoderKnobCtrl(encoder.cCtrlNo, clockwise, steps);
    }
}

void CRemoteFaders::ApplyFaderMoves(int& result)
{
    for (int part = 0; part < int(m_mng.m_vPartInfo.size()); ++part) {
        if (!m_mng.m_vPartInfo[size_t(part)].bFaderMoved)
            continue;
        result = ChangeFaderParam(part, m_mng.m_vPartInfo[size_t(part)].nFaderValue);
        // A part that was moved before a bank switch still gets its parameter changed, but has no
        // field on the display.
        if (inBank(m_mng.m_vPartInfo, m_mng.m_nCurrentBank, part))
            ShowFaderValue(part);
        m_mng.m_vPartInfo[size_t(part)].bFaderMoved = 0;
    }
    if (m_bMasterFaderMoved) {
        RCTRACE("MASTER\n");
        result = ChangeFaderParam(masterPart(m_mng.m_nBankGroupNum), m_nMasterFaderValue);
        m_bMasterFaderMoved = 0;
    }
}

// Writes a fader position to the document as an absolute value. Answers 0 when the part has no
// usable address.
int CRemoteFaders::ChangeFaderParam(int part, int faderValue)
{
    _RCPARAM_INFO info;
    if (!FaderParam(part, info))
        return 0;
    info.value = int32_t(FaderScale::ParamFromFader(unsigned(faderValue)));
    QString text;
    return m_mng.ChangeDocumentParam(&info, text, 0, kChangeAbsolute);
}

void CRemoteFaders::RenewalAllFader()
{
    for (int i = 0; i < kPartsPerBank; ++i) {
        const int part = kPartsPerBank * m_mng.m_nCurrentBank + i;
        // A fader still moving under the hand keeps its place.
        if (isPart(m_mng.m_vPartInfo, part) && !m_mng.m_vPartInfo[size_t(part)].bFaderMoved)
            sendMotorFader(m_mng, i, m_mng.m_vPartInfo[size_t(part)].nFaderValue);
    }
    sendMotorFader(m_mng, kMasterFader, m_nMasterFaderValue);
}

// A part outside the current bank moves no motor; its stored value is sent when its bank is next
// driven.
void CRemoteFaders::RenewalFader(int part)
{
    if (part == masterPart(m_mng.m_nBankGroupNum))
        sendMotorFader(m_mng, kMasterFader, m_nMasterFaderValue);
    else if (inBank(m_mng.m_vPartInfo, m_mng.m_nCurrentBank, part))
        sendMotorFader(m_mng, part - kPartsPerBank * m_mng.m_nCurrentBank, m_mng.m_vPartInfo[size_t(part)].nFaderValue);
}

void CRemoteFaders::ResetFaderValue()
{
    for (int part = 0; part < int(m_mng.m_vPartInfo.size()); ++part) {
        _RCPARAM_INFO info;
        if (!FaderParam(part, info))
            return;
        // A parameter that cannot be read keeps the stored value. The moved mark is dropped with
        // it, so an older move cannot overwrite the value just read.
        m_mng.m_vPartInfo[size_t(part)].nFaderValue =
            readFaderValue(m_mng, info, m_mng.m_vPartInfo[size_t(part)].nFaderValue);
        m_mng.m_vPartInfo[size_t(part)].bFaderMoved = 0;
        RCTRACE("FaderValue%d : %d\n", part, m_mng.m_vPartInfo[size_t(part)].nFaderValue);
    }
    _RCPARAM_INFO info;
    if (!FaderParam(masterPart(m_mng.m_nBankGroupNum), info))
        return;
    m_nMasterFaderValue = readFaderValue(m_mng, info, m_nMasterFaderValue);
    m_bMasterFaderMoved = 0;
    RCTRACE("MasterFaderValue : %d\n", m_nMasterFaderValue);
}

void CRemoteFaders::DisplayFaderValue()
{
    const int first = kPartsPerBank * m_mng.m_nCurrentBank;
    // Testing the bank's last part is enough for the loop below, whose indexes all lie at or below
    // it.
    if (!isPart(m_mng.m_vPartInfo, first + kPartsPerBank - 1))
        return;
    QByteArray lower;
    for (int i = 0; i < kPartsPerBank; ++i) {
        if (m_mng.MakeLcdMsg(lower, i, false, i == 0, faderText(m_mng.m_vPartInfo[size_t(first + i)])) < 0)
            return;
    }
    // Both rows are built before either is sent, so a failure leaves the LCD as it was.
    QByteArray upper;
    if (m_mng.MakeLcdMsg(upper, 0, true, true, kFaderTitle) < 0)
        return;
    m_mng.SendLongMessage(upper);
    m_mng.SendLongMessage(lower);
    m_mng.StartRefreshTimer(kRefreshLcdPage, -1);
    m_mng.m_bDispFader = 1;
}

void CRemoteFaders::DisplayFaderValue(int part)
{
    if (!isPart(m_mng.m_vPartInfo, part))
        return;
    if (inBank(m_mng.m_vPartInfo, m_mng.m_nCurrentBank, part)) {
        // Padding to the full field wipes leftover digits: going from 100 to 97 would otherwise
        // leave the last 0 standing.
        const QByteArray text = faderText(m_mng.m_vPartInfo[size_t(part)]).leftJustified(kFaderFieldChars, ' ', true);
        QByteArray message;
        if (m_mng.MakeLcdMsg(message, part - kPartsPerBank * m_mng.m_nCurrentBank, false, text) >= 0)
            m_mng.SendLongMessage(message);
    }
    m_mng.StartRefreshTimer(kRefreshLcdPage, -1);
}

// Only lowers the flag and draws nothing, so callers that need the page back redraw it first.
void CRemoteFaders::ClearDispFaderFlg()
{
    m_mng.m_bDispFader = 0;
}

int CRemoteFaders::ChangeParam(_RCPARAM_INFO* info)
{
    if (m_mng.m_bActive != 1)
        return 0;
    // The encoder lines are tried only when no fader is bound to the parameter; the refresh below
    // is the last resort.
    if (!FaderRemoteCtrl(info) && !m_mng.EncoderRemoteCtrl(info)) {
        // The flag has to be read before it is cleared below, since it decides between a full
        // redraw and a refresh of the values.
        if (m_mng.m_bDispFader == 1)
            m_mng.RedrawLcdPage();
        else
            m_mng.RefreshLcdValue();
        ClearDispFaderFlg();
    }
    return 1;
}

bool CRemoteFaders::FaderRemoteCtrl(_RCPARAM_INFO* info)
{
    if (!info || !info->address) {
        RCTRACE("FaderRemoteCtrl : ERROR : Argument\n");
        return false;
    }
    const int fader = int(FaderScale::FaderFromParam(info->value));
    int part = boundPart(m_vFaderAddrInfo, m_mng.m_vPartInfo, info->address);
    if (part != -1)
        m_mng.m_vPartInfo[size_t(part)].nFaderValue = fader;
    // Tested after the channels, so an address shared with a channel is treated as the master's
    // from here on.
    if (SameAddress(m_pMasterFaderAddr, info->address)) {
        m_nMasterFaderValue = fader;
        part = masterPart(m_mng.m_nBankGroupNum);
    }
    if (part == -1)
        return false;
    // The value is stored in any case; only the motor and the display depend on the surface being
    // active.
    if (m_mng.m_bActive == 1) {
        RenewalFader(part);
        if (part != masterPart(m_mng.m_nBankGroupNum))
            ShowFaderValue(part);
    }
    return true;
}

// Fills the record that names a fader's parameter. Its address points into this object's own
// lists, so it must not be used after they change.
bool CRemoteFaders::FaderParam(int part, _RCPARAM_INFO& info)
{
    info = _RCPARAM_INFO();
    info.specialArgument = kFaderArgument;
    // The master has to be tested first: with one bank group its number equals kPartsPerBank,
    // which would otherwise select the second address of entry 0.
    if (part == masterPart(m_mng.m_nBankGroupNum)) {
        info.midiFormat = m_sMasterFaderMidiFormat;
        info.address = addressBytes(m_pMasterFaderAddr);
        return info.address != nullptr;
    }
    // Parts of the second bank reuse the entries of the first: part kPartsPerBank + 3 takes entry
    // 3 and its second address.
    const int entry = part < kPartsPerBank ? part : part - kPartsPerBank;
    if (part < 0 || entry >= int(m_vFaderAddrInfo.size()))
        return false;
    FADER_ADDR_INFO& addresses = m_vFaderAddrInfo[size_t(entry)];
    info.midiFormat = m_sFaderMidiFormat;
    info.address = addressBytes(part < kPartsPerBank ? addresses.pAddress1 : addresses.pAddress2);
    return info.address != nullptr;
}

// One field is enough while the fader display is up; otherwise the whole display is drawn, which
// also raises the flag.
void CRemoteFaders::ShowFaderValue(int part)
{
    if (m_mng.m_bDispFader == 1)
        DisplayFaderValue(part);
    else
        DisplayFaderValue();
}
