/*
 * Turns encoder control changes into changes of document parameters and shows the result on the
 * surface's LCD. EncoderCmdCtrl only sums steps per encoder; CRemoteFaders::UpdateRemoteParam
 * later hands each non-zero sum to EncoderKnobCtrl and then has the sums cleared. From there the
 * encoder id becomes a knob combination index, the index selects a line of the current window's
 * form, and the line's parameter is changed. Changing, resetting, reversing and plain showing end
 * in SendValueField, which builds the LCD text. EncoderRemoteCtrl works the other way round,
 * refreshing the lines that show a parameter changed elsewhere.
 */
#include "core/remote/CRemoteEncoders.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/MessageBox.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace {

// Encoders turn as control changes 0x10-0x17; the low four bits are the
// encoder id.
constexpr unsigned char kFirstEncoderCtrl = 0x10;
constexpr unsigned char kLastEncoderCtrl = 0x17;
// Serves both bytes of a turn: the encoder id in the control number and the step count in the
// value.
constexpr unsigned char kLowBits = 0x0F;
// The high four bits of a turn's value give its direction.
constexpr unsigned char kDirectionBits = 0xF0;
constexpr unsigned char kClockwise = 0x00;
constexpr unsigned char kCounterClockwise = 0x40;
// The only step counts the surface sends; anything else is noise.
constexpr int kAcceptedSteps[] = {1, 4, 8, 12, 15};

// The one KeyStatus value that counts as held; with any other value the shift factor is not
// applied.
constexpr unsigned char kKeyHeld = 127;
constexpr int kShiftedStepFactor = 10;

// Values of a window's nFormType, which decides which of its two form pointers is used.
enum FormType { kPartMixer = 0, kMultiEdit = 1 };
// Values of the byKey argument of SearchKnobCombNumber; anything but kByKey searches by encoder.
enum KnobSearch { kByEncoder = 0, kByKey = 1 };
enum TextLength { kShortText = 0, kFullText = 1 };

// A part's bank MSB, bank LSB and program number (37 pp 00-02) are written
// together, and one line shows them.
constexpr unsigned char kPartBlock = 0x37;
constexpr unsigned char kLastVoiceSelect = 0x02;

// The line of the variable lines of a display mode bound to a combination.
PARAM_STR_INFO* KnobLine(std::vector<VARIA_STR_INFO>& lines, int bank, int comb)
{
    // A line with bank -1 matches in every bank. The first match in list order wins, so a later
    // line for the same combination and bank is not reached.
    const auto line = std::find_if(lines.begin(), lines.end(), [bank, comb](const VARIA_STR_INFO& l) {
        return (l.nBank == -1 || l.nBank == bank) && l.nKnobNo == comb;
    });
    return line == lines.end() ? nullptr : &*line;
}

// Multi edit lines carry no bank, so the combination alone decides.
PARAM_STR_INFO* KnobLine(FORM_MULTI_EDIT& form, int comb)
{
    const auto line = std::find_if(
        form.vParam.begin(), form.vParam.end(), [comb](const PARAM_STR_INFO& l) { return l.nKnobNo == comb; });
    return line == form.vParam.end() ? nullptr : &*line;
}

// The one line that shows a part's bank and program is found by the first
// of the three addresses.
bool ShowsVoiceSelect(const QByteArray& line, const unsigned char* changed)
{
    // A change at 37 05 02 matches the line stored as 37 05 00, while one at 37 05 03 does not.
    return changed[0] == kPartBlock && changed[2] <= kLastVoiceSelect && SameAddress(line, changed, 2)
           && line.at(2) == 0;
}

// A field's value: the text (1 or 0 for a masked line, the display style's
// text where it has one) when the value is valid, else the invalid mark over
// the field, kept inside the row. Answers 1 when a message was sent.
int SendValueField(CRemoteCtrlMng& mng, const _RCPARAM_INFO& info, const QString& text, int field, int width,
                   int dispStyleNo, int bitMaskNo)
{
    QByteArray message;
    int built = -1;
    if (info.valid == 1) {
        built = mng.MakeLcdMsg(message, field, false, mng.ShownText(info.value, text, dispStyleNo, bitMaskNo), width);
    } else {
        // The mark is one character shorter than the field's cells and is cut at the end of the
        // row. The product is taken in 64 bits so that a large width cannot overflow before the
        // minimum trims it; a width of zero or less gives no characters.
        const int room = RemoteSurface::kLcdRowLength - mng.GetLcdAddrOffset(field, false, 0);
        const int characters = width > 0 ? int(std::min<int64_t>(int64_t(width) * kCellChars - 1, room)) : 0;
        built = mng.MakeLcdMsg(message, field, false, mng.InvalidMark(characters));
    }
    if (built <= 0)
        return 0;
    mng.SendLongMessage(message);
    // With the fader flag down, the next fader value draws the whole fader display again instead
    // of one field.
    mng.StartRefreshTimer(RemoteSurface::kRefreshLcdPage, -1);
    mng.ClearDispFaderFlg();
    return 1;
}

int SendLineValue(CRemoteCtrlMng& mng, PARAM_STR_INFO& line)
{
    // The 0 is only a placeholder, since SendValueMsg reads the current value into the record
    // before showing it.
    _RCPARAM_INFO info = CRemoteCtrlMng::LineParam(line, 0);
    return mng.SendValueMsg(&info, line.nField, line.nWidth, line.nDispStyleNo, line.nBitMaskNo);
}

// The combination an encoder is bound to, or -1.
int EncoderComb(CRemoteCtrlMng& mng, const ENCODER_INFO* encoder, const void* form)
{
    // The form is only tested for null here, which is why an untyped pointer can stand for both
    // form types.
    if (!encoder || !form) {
        RCTRACE("DispEncoderValue : ERROR : Argument\n");
        return -1;
    }
    const int comb = mng.SearchKnobCombNumber(encoder->cCtrlNo, kByEncoder);
    if (comb < 0)
        RCTRACE("DispEncoderValue : ERROR : Return value error.\n");
    return comb;
}

// Checks a combination index that the caller already has, where EncoderComb has to look it up from
// an encoder.
bool KnobOfForm(int comb, int combCount, const void* form)
{
    if (!form) {
        RCTRACE("DispEncoderValue : ERROR : Argument\n");
        return false;
    }
    return comb >= 0 && comb < combCount;
}

// 1 when a line is bound, whatever became of its parameter.
int ChangeLine(CRemoteCtrlMng& mng, PARAM_STR_INFO* line, int32_t change)
{
    if (!line)
        return 0;
    // The signed step travels in the record's value, where ChangeValueAndSendMsg takes it as an
    // amount to add and not as a target.
    _RCPARAM_INFO info = CRemoteCtrlMng::LineParam(*line, change);
    mng.ChangeValueAndSendMsg(&info, line->nField, line->nWidth, line->nDispStyleNo, line->nBitMaskNo);
    return 1;
}

int InitLine(CRemoteCtrlMng& mng, PARAM_STR_INFO* line)
{
    if (!line)
        return 0;
    _RCPARAM_INFO info = CRemoteCtrlMng::LineParam(*line, 0);
    mng.GetInitValueAndSendMsg(&info, line->nField, line->nWidth, line->nDispStyleNo, line->nBitMaskNo);
    return 1;
}

} // namespace

CRemoteEncoders::CRemoteEncoders(CRemoteCtrlMng& mng) : m_mng(mng)
{
}

// Control 0x12 with value 0x44 adds -4 to encoder 2: the low bits give the id and the count, and
// 0x40 is counterclockwise. Value 0x02 is dropped because 2 is no accepted count, and 0x51 because
// 0x50 is no direction.
void CRemoteEncoders::EncoderCmdCtrl(unsigned char ctrlNo, unsigned char value)
{
    if (ctrlNo < kFirstEncoderCtrl || ctrlNo > kLastEncoderCtrl)
        return;
    const unsigned char direction = value & kDirectionBits;
    if (direction != kClockwise && direction != kCounterClockwise)
        return;
    const int steps = value & kLowBits;
    if (std::find(std::begin(kAcceptedSteps), std::end(kAcceptedSteps), steps) == std::end(kAcceptedSteps))
        return;
    AddEncValue(ctrlNo & kLowBits, direction == kClockwise, steps);
}

// Turns that arrive between two update passes add up and opposite ones cancel: 4 clockwise and 1
// back leave 3. An id without an entry is ignored.
void CRemoteEncoders::AddEncValue(int encoderId, bool clockwise, int steps)
{
    const auto encoder = std::find_if(
        m_vEncoderInfo.begin(), m_vEncoderInfo.end(), [encoderId](const auto& e) { return e.cCtrlNo == encoderId; });
    if (encoder == m_vEncoderInfo.end())
        return;
    encoder->nStep += clockwise ? steps : -steps;
}

// Has to follow the pass that applied the sums; without it the same steps would be applied again
// in the next pass.
void CRemoteEncoders::ClearEncValue()
{
    for (ENCODER_INFO& encoder : m_vEncoderInfo)
        encoder.nStep = 0;
}

// Answers -1 without a current window and the index itself when it lies outside the window list.
// Otherwise the answer is 1 when a line is bound to the encoder and 0 when none is or the window
// has no matching form.
int CRemoteEncoders::EncoderKnobCtrl(int encoderId, bool clockwise, unsigned char steps)
{
    const int window = m_mng.CurrentWindow();
    if (window == -1)
        return -1;
    if (window < 0 || window >= int(m_mng.m_windows.m_vWindowInfo.size()))
        return window;
    // The fader display is replaced before the change, so that the new value is not written among
    // fader values.
    if (m_mng.m_bDispFader == 1)
        m_mng.RedrawLcdPage();
    // With shift held, 15 steps become 150, or -150 counterclockwise. The count is widened to int
    // first because the product may not fit an unsigned char.
    const bool shift = m_mng.KeyStatus(kShiftKey) == kKeyHeld;
    const int change = int(steps) * (shift ? kShiftedStepFactor : 1);
    // A separate record carries the change, so the sums in m_vEncoderInfo stay untouched while the
    // caller walks over them.
    ENCODER_INFO encoder;
    encoder.nEncoderNo = encoderId;
    encoder.cCtrlNo = static_cast<unsigned char>(encoderId);
    encoder.nStep = clockwise ? change : -change;
    WINDOW_INFO& info = m_mng.m_windows.m_vWindowInfo[size_t(window)];
    if (info.nFormType == kPartMixer && info.pPartMixerForm)
        return DispEncoderValue(&encoder, info.pPartMixerForm.get());
    if (info.nFormType == kMultiEdit && info.pMultiEditForm)
        return DispEncoderValue(&encoder, info.pMultiEditForm.get());
    return 0;
}

// The answer is an index into m_vKnobComb, the number that lines hold in nKnobNo, and not an
// encoder or key number. The first of several equal entries wins; -1 means none.
int CRemoteEncoders::SearchKnobCombNumber(int value, int byKey)
{
    for (int i = 0; i < int(m_vKnobComb.size()); ++i) {
        const KNOB_COMB_INFO& comb = m_vKnobComb[size_t(i)];
        if ((byKey == kByKey ? comb.nKeyNo : comb.nEncoderId) == value)
            return i;
    }
    return -1;
}

int CRemoteEncoders::DispEncoderValue(const ENCODER_INFO* encoder, FORM_PART_MIXER* form)
{
    const int comb = EncoderComb(m_mng, encoder, form);
    if (comb < 0)
        return 0;
    // Display mode 0 uses the value lines and any other mode the name lines, so one encoder may
    // change different parameters in the two.
    return ChangeLine(
        m_mng,
        KnobLine(m_mng.m_nDispMode == 0 ? form->vValueVaria : form->vNameVaria, m_mng.m_nCurrentBank, comb),
        encoder->nStep);
}

int CRemoteEncoders::DispEncoderValue(const ENCODER_INFO* encoder, FORM_MULTI_EDIT* form)
{
    const int comb = EncoderComb(m_mng, encoder, form);
    if (comb < 0)
        return 0;
    return ChangeLine(m_mng, KnobLine(*form, comb), encoder->nStep);
}

// Puts the bound parameter back to its initial value. The index comes from the caller and is
// checked against m_vKnobComb.
int CRemoteEncoders::DispEncoderInitValue(int comb, FORM_PART_MIXER* form)
{
    if (!KnobOfForm(comb, int(m_vKnobComb.size()), form))
        return 0;
    return InitLine(
        m_mng, KnobLine(m_mng.m_nDispMode == 0 ? form->vValueVaria : form->vNameVaria, m_mng.m_nCurrentBank, comb));
}

int CRemoteEncoders::DispEncoderInitValue(int comb, FORM_MULTI_EDIT* form)
{
    if (!KnobOfForm(comb, int(m_vKnobComb.size()), form))
        return 0;
    return InitLine(m_mng, KnobLine(*form, comb));
}

// On entry the record's value is the signed change; after a successful change it is shown as the
// parameter's value. A failed read or change sends nothing and answers 0.
int CRemoteEncoders::ChangeValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
{
    if (!info)
        return 0;
    QString text;
    int mask = 0;
    int changed = 0;
    if (!m_mng.BitMaskOf(bitMaskNo, mask)) {
        changed = m_mng.ChangeDocumentParam(info, text, kFullText, kChangeRelative);
    } else {
        // A turn left clears the line's bits, any other turn sets them.
        const int32_t change = info->value;
        // The read overwrites the record's value, so the change had to be saved before it. With
        // mask 0x04 and value 0x05, a left turn writes 0x01 and a right turn writes 0x05 back
        // unchanged. A mask with only some bits set counts as set.
        if (m_mng.GetParam(info, text, kFullText, kSourceCurrent)) {
            if (change < 0 && (info->value & mask) != 0)
                info->value &= ~mask;
            else if (change >= 0 && (info->value & mask) == 0)
                info->value |= mask;
            changed = m_mng.ChangeDocumentParam(info, text, kFullText, kChangeAbsolute);
        }
    }
    return changed ? SendValueField(m_mng, *info, text, field, width, dispStyleNo, bitMaskNo) : 0;
}

// Unlike the other senders, this one goes on to SendValueField after a failure, so the field shows
// the invalid mark instead of its old text.
int CRemoteEncoders::GetInitValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
{
    if (!info)
        return 0;
    QString text;
    int mask = 0;
    // A change that fails before reading the parameter leaves it not valid.
    info->valid = 0;
    if (!m_mng.BitMaskOf(bitMaskNo, mask)) {
        m_mng.ChangeDocumentParam(info, text, kFullText, kChangeInitial);
    } else {
        // The line's bits take the initial value's state; the other bits stay.
        _RCPARAM_INFO initial = *info;
        // The initial value is read into a copy, keeping the record free for the current one. With
        // mask 0x02, initial 0x03 and current 0x08, the result is 0x0A; an initial 0x01 would
        // leave 0x08.
        if (m_mng.GetParam(&initial, text, kFullText, kSourceInitial)
            && m_mng.GetParam(info, text, kFullText, kSourceCurrent)) {
            info->value = (initial.value & mask) != 0 ? info->value | mask : info->value & ~mask;
            m_mng.ChangeDocumentParam(info, text, kFullText, kChangeAbsolute);
        }
    }
    return SendValueField(m_mng, *info, text, field, width, dispStyleNo, bitMaskNo);
}

// Without a mask, any non-zero value becomes 0 and 0 becomes 1, so reversing 5 twice gives 1. With
// mask 0x06, value 0x02 loses the whole mask and the next reversal sets both bits.
int CRemoteEncoders::ReverseValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
{
    if (!info)
        return 0;
    QString text;
    if (!m_mng.GetParam(info, text, kShortText, kSourceCurrent))
        return 0;
    int mask = 0;
    if (!m_mng.BitMaskOf(bitMaskNo, mask))
        info->value = info->value == 0 ? 1 : 0;
    else
        info->value = (info->value & mask) != 0 ? info->value & ~mask : info->value | mask;
    if (!m_mng.ChangeDocumentParam(info, text, kShortText, kChangeAbsolute))
        return 0;
    return SendValueField(m_mng, *info, text, field, width, dispStyleNo, bitMaskNo);
}

// Shows the current value without changing it. When the parameter cannot be read, the field keeps
// its old text.
int CRemoteEncoders::SendValueMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
{
    if (!info)
        return 0;
    QString text;
    if (!m_mng.GetParam(info, text, kFullText, kSourceCurrent))
        return 0;
    return SendValueField(m_mng, *info, text, field, width, dispStyleNo, bitMaskNo);
}

// Answers 1 whenever the current window has a form, even if none of its lines shows the parameter.
// On 0, CRemoteFaders::ChangeParam redraws or refreshes the LCD itself.
int CRemoteEncoders::EncoderRemoteCtrl(_RCPARAM_INFO* info)
{
    if (!info || !info->address) {
        RCTRACE("FaderRemoteCtrl : ERROR : Argument\n");
        return 0;
    }
    const int window = m_mng.CurrentWindow();
    if (window < 0 || window >= int(m_mng.m_windows.m_vWindowInfo.size()))
        return 0;
    WINDOW_INFO& shown = m_mng.m_windows.m_vWindowInfo[size_t(window)];
    FORM_PART_MIXER* mixer = shown.nFormType == kPartMixer ? shown.pPartMixerForm.get() : nullptr;
    FORM_MULTI_EDIT* multi = shown.nFormType == kMultiEdit ? shown.pMultiEditForm.get() : nullptr;
    if (!mixer && !multi)
        return 0;
    if (m_mng.m_bDispFader == 1)
        m_mng.RedrawLcdPage();
    const unsigned char* changed = info->address;
    if (multi) {
        for (PARAM_STR_INFO& line : multi->vParam) {
            if (!SameAddress(line.pAddress, changed, kAddressLength) && !ShowsVoiceSelect(line.pAddress, changed))
                continue;
            // A masked line may share its parameter with others: the whole row.
            if (line.nBitMaskNo >= 0) {
                m_mng.RefreshLcdValue();
                break;
            }
            SendLineValue(m_mng, line);
        }
        return 1;
    }
    // The second address byte is compared as a part number. A change to a part outside the current
    // bank needs no redraw and still counts as handled.
    const int firstPart = kPartsPerBank * m_mng.m_nCurrentBank;
    if (changed[1] < firstPart || changed[1] >= firstPart + kPartsPerBank)
        return 1;
    for (VARIA_STR_INFO& line : m_mng.m_nDispMode == 0 ? mixer->vValueVaria : mixer->vNameVaria) {
        // Only two address bytes are compared, so a change at 37 05 02 also resends a line at 37
        // 05 00. Each matching line reads its own parameter again instead of using the value
        // passed in.
        if ((line.nBank == -1 || line.nBank == m_mng.m_nCurrentBank) && SameAddress(line.pAddress, changed, 2))
            SendLineValue(m_mng, line);
    }
    return 1;
}
