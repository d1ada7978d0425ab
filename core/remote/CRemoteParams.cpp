/*
 * Reads and changes single parameters for the remote surface, moving between the hub's MIDI bytes,
 * their data form, a 32-bit number and display text. Reading a current value and changing one both
 * fetch the parameter's description first and then offer the request to a handler chosen by its
 * special type; an answer of 0 hands it to the generic path. A generic change works out a number,
 * stores it through the hub and reads it back for the text. The category lists and voice banks
 * held by the object serve the category, bank and voice handlers, which answer 0 without them.
 */
#include "core/remote/CRemoteParams.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/remote/IRemoteHub.h"
#include "core/remote/MessageBox.h"
#include "core/voicememory/CVoiceBanks.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

// Special types of a request: which handler the value needs.
enum SpecialType : unsigned short {
    // The request's argument is a category list number for this type, a part number for the two
    // insertion types and the middle address byte for sustain. The bank and voice types do not use
    // it.
    kSpecialCategory = 17,
    kSpecialInsertion = 32,
    kSpecialVoiceNumber = 33,
    kSpecialBank = 34,
    kSpecialSustain = 35,
    kSpecialGvInsertion = 37,
};

// A parameter with this display style is not shown on the surface.
constexpr unsigned short kNotShown = 0xFFFF;
constexpr int kShortTextLength = 6;
constexpr int kValueTextSize = 256;
constexpr int kInsertionSlots = 4;
// A part's bank select MSB, then its LSB and program number.
constexpr int kBankLsbOffset = 1;
constexpr int kProgramOffset = 2;
// The part's sustain switch: 37 pp 27 of the first MIDI format.
constexpr unsigned char kSustainHigh = 0x37;
constexpr unsigned char kSustainLow = 0x27;
constexpr int kParamSelectFirst = 1;

using ValueBytes = std::array<unsigned char, kMaxValueBytes>;

// A value of more bytes than a number holds is not handled by the surface.
bool Fits(const PRMINFO& prm)
{
    // The fixed value buffers hold kMaxValueBytes bytes, so this test has to pass before prm.size
    // counts bytes in one of them. A size of 0 is refused as well.
    return prm.size > 0 && prm.size <= kMaxValueBytes;
}

int32_t IsShown(const PRMINFO& prm)
{
    // The cast makes a style stored as -1 match too; a signed -1 would otherwise compare unequal
    // to 65535.
    return static_cast<unsigned short>(prm.dispStyle) == kNotShown ? 0 : 1;
}

int32_t Clamp(int64_t value, int32_t min, int32_t max)
{
    // The upper bound is raised to min when max lies below it, because std::clamp is undefined for
    // a reversed range: min 0 with max -1 gives 0. The 64-bit input lets a sum such as 2147483647
    // + 1 arrive unwrapped before it is cut to the range.
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, std::max(min, max)));
}

void ShortenIfAsked(QString& text, int full)
{
    if (!full)
        text.truncate(kShortTextLength);
}

struct AddressDeleter {
    // The address was handed out by the hub's GetAddress and is released through CMem, so
    // unique_ptr's default delete must not take its place.
    void operator()(unsigned char* p) const { CMem().DeleteByte(p); }
};

// The number in the MIDI bytes of the parameter offset values after the
// request's own.
bool ReadNumber(IRemoteHub* hub, _RCPARAM_INFO* info, const PRMINFO& prm, int offset, int32_t& value)
{
    ValueBytes midi{};
    // The offset counts parameters and the product turns it into the distance given to the hub:
    // offset 2 is 2 for one-byte values and 4 for two-byte ones. On failure the caller's value
    // stays as it was.
    if (!hub->GetData(info->midiFormat, info->address, midi.data(), offset * prm.size))
        return false;
    value = static_cast<int32_t>(CRemoteParams::GetCnvData(prm.size, midi.data()));
    return true;
}

// The number of the request's MIDI bytes converted to data.
int32_t DataNumber(IRemoteHub* hub, _RCPARAM_INFO* info, const PRMINFO& prm, unsigned char* midi)
{
    ValueBytes data{};
    // ReadNumber takes MIDI bytes as a number directly; here they are converted first, because the
    // category limits are compared with the data form.
    hub->MidiToData(info->midiFormat, info->address, midi, data.data());
    return static_cast<int32_t>(CRemoteParams::GetCnvData(prm.size, data.data()));
}

// The surface made this change, so the store does not report it back.
int WriteParam(IRemoteHub* hub, short midiFormat, unsigned char* address, unsigned char* midi)
{
    bool linked = false;
    return hub->SetData(midiFormat, address, midi, linked, 1, 1, true, 0);
}

// An on/off value shown as "1" or "0".
void SetSwitchValue(_RCPARAM_INFO* info, QString& text, int32_t value)
{
    info->value = value;
    info->valid = 1;
    text = QString::number(value);
}

QString CategoryText(IRemoteHub* hub, const PARAM_SELECT_CATEGORY_DATA& entry, int full, int32_t value)
{
    const QByteArray& name = full ? entry.strName : entry.strShortName;
    // The string table is keyed by the value itself, not by its distance from nStart: 12 in a
    // category of 10 to 19 looks up key 12.
    return QString::fromLatin1(name) + hub->GetStrTblKeyData(entry.sStrTblNum, static_cast<unsigned int>(value));
}

PARAM_SELECT_LIST::const_iterator FindCategory(const PARAM_SELECT_LIST& list, int32_t value)
{
    // Both limits belong to the category, and where two ranges overlap the earlier row wins.
    return std::find_if(
        list.begin(), list.end(), [value](const auto& e) { return e.nStart <= value && value <= e.nEnd; });
}

// false when a row is missing, which ends the whole reading.
bool ReadParamSelectList(CIniFileJob& job, int count, PARAM_SELECT_LIST& list)
{
    char value[kIniValueSize];
    char token[kIniValueSize];
    // Rows are numbered from 1, so a count of 3 needs rows 1, 2 and 3. Rows read before a missing
    // one stay in the list.
    for (int i = 1; i <= count; ++i) {
        if (!job.GetItem(RowKey(i), value))
            return false;
        PARAM_SELECT_CATEGORY_DATA entry;
        // The first call starts on the line and the later ones each take the next field, so these
        // calls must stay in the order of the fields.
        job.Get1stStrToken(value, kIniFieldDelimiters, token);
        entry.strName = QByteArray(token).left(PARAM_SELECT_CATEGORY_DATA::kNameSize);
        job.Get2ndStrToken(token);
        entry.strShortName = QByteArray(token).left(PARAM_SELECT_CATEGORY_DATA::kShortNameSize);
        entry.nStart = job.Get2ndNumToken();
        entry.nEnd = job.Get2ndNumToken();
        entry.sStrTblNum = static_cast<uint16_t>(job.Get2ndNumToken());
        list.push_back(entry);
    }
    return true;
}

struct Voice {
    int32_t msb = 0;
    int32_t lsb = 0;
    int32_t program = 0;
    // Set once a voice has been chosen for writing, so that the caller looks up its name; while it
    // is false the text stays as it is.
    bool moved = false;
};

// Program p of the voice's bank, or the last voice of the bank before it,
// or the first voice of the bank after it; where there is no such bank the
// voice stays, and a step past the last voice shows no name.
void StepVoice(const CVoiceBanks& banks, Voice& voice, int64_t program, QString& text)
{
    QString name;
    int index = 0;
    // Neighbouring banks are reached by their index in the list, so the index has to be found from
    // MSB and LSB first.
    banks.GetBankNameID(voice.msb, voice.lsb, name, index);
    int kind = 0;
    QString firstName;
    if (program < 0) {
        // GetBankByID replaces msb and lsb, so the voice count below is that of the bank being
        // entered. From program 0, a step of -1 or of -5 lands on that bank's last voice, which is
        // 127 in a bank of 128.
        if (index > 0 && banks.GetBankByID(index - 1, kind, voice.msb, voice.lsb, name, firstName, nullptr)) {
            // A bank without voices is entered at its first program, never
            // at a program below 0.
            voice.program = std::max(0, banks.GetNumVoices(voice.msb, voice.lsb) - 1);
            voice.moved = true;
        }
    } else if (program < banks.GetNumVoices(voice.msb, voice.lsb)) {
        voice.program = static_cast<int32_t>(program);
        voice.moved = true;
    } else if (banks.GetBankByID(index + 1, kind, voice.msb, voice.lsb, name, firstName, nullptr)) {
        // The surplus of the step is dropped: program 126 of 128 plus 10 gives program 0 of the
        // next bank, not 8.
        voice.program = 0;
        voice.moved = true;
    } else {
        text.clear();
    }
}

} // namespace

CRemoteParams::CRemoteParams(CRemoteCtrlMng& mng) : m_mng(mng)
{
}

int CRemoteParams::ReadParamInfo(_RCPARAM_INFO* info, PRMINFO& prm)
{
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    // The order matters: hub and address are tested before GetPrmInfo uses them, and Fits looks at
    // the size that GetPrmInfo has just filled in. The callers rely on this for their fixed
    // buffers.
    return hub && info && info->address && hub->GetPrmInfo(info->midiFormat, info->address, prm) && Fits(prm);
}

// For the initial source only the number is set; the text is left alone and no special handler is
// asked. For a current value the handler goes first, and the generic conversion runs only when it
// answers 0.
int CRemoteParams::GetParam(_RCPARAM_INFO* info, QString& text, int full, int source)
{
    PRMINFO prm;
    if (!ReadParamInfo(info, prm))
        return 0;
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    ValueBytes midi{};
    ValueBytes data{};
    if (source == kSourceInitial) {
        unsigned char* initial = nullptr;
        unsigned char length = 0;
        if (!hub->GetDef(info->midiFormat, info->address, initial, length)
            || !hub->MidiToData(info->midiFormat, info->address, initial, data.data()))
            return 0;
        info->value = static_cast<int32_t>(GetCnvData(prm.size, data.data()));
        info->valid = 1;
        return 1;
    }
    if (!hub->GetData(info->midiFormat, info->address, midi.data()))
        return 0;
    if (!CheckGetParam(info, text, full, midi.data(), &prm)) {
        // ResetLink gets the MIDI bytes before the conversion, so number and text are both made
        // from the bytes as it leaves them.
        hub->ResetLink(info->midiFormat, info->address, midi.data(), prm.size, prm.link);
        hub->MidiToData(info->midiFormat, info->address, midi.data(), data.data());
        info->value = static_cast<int32_t>(GetCnvData(prm.size, data.data()));
        char shown[kValueTextSize] = {};
        // When the hub gives no display string, the plain number is shown instead.
        text = hub->GetValToStr(info->midiFormat, info->address, data.data(), shown, kValueTextSize)
                   ? QString::fromLatin1(shown)
                   : QString::number(info->value);
        info->valid = IsShown(prm);
    }
    // This also covers texts set by the special handlers: a short request turns "Reverb Hall" into
    // "Reverb".
    ShortenIfAsked(text, full);
    return 1;
}

int CRemoteParams::GetParamName(_RCPARAM_INFO* info, QString& text, int)
{
    PRMINFO prm;
    if (!ReadParamInfo(info, prm))
        return 0;
    // The name is given whole; the unnamed last argument does not shorten it.
    text = prm.name;
    info->valid = IsShown(prm);
    return 1;
}

int CRemoteParams::GetParamRange(_RCPARAM_INFO* info, int& min, int& max)
{
    PRMINFO prm;
    if (!ReadParamInfo(info, prm) || !prm.min || !prm.max)
        return 0;
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    ValueBytes data{};
    hub->MidiToDataMin(info->midiFormat, info->address, prm.min, data.data());
    min = static_cast<int32_t>(GetCnvData(prm.size, data.data()));
    // Cleared so that no byte of the minimum can remain in the maximum.
    data.fill(0);
    hub->MidiToDataMax(info->midiFormat, info->address, prm.max, data.data());
    max = static_cast<int32_t>(GetCnvData(prm.size, data.data()));
    info->valid = IsShown(prm);
    return 1;
}

// In the generic path info->value is the target for an absolute change and a step for a relative
// one, and it is not used for a return to the initial value. On success the record holds the value
// read back afterwards.
int CRemoteParams::ChangeDocumentParam(_RCPARAM_INFO* info, QString& text, int full, int mode)
{
    PRMINFO prm;
    if (!ReadParamInfo(info, prm) || mode < kChangeRelative || mode > kChangeInitial)
        return 0;
    ValueBytes data{};
    // A handler that answers 1 has dealt with the whole request, so the generic write below must
    // not run as well.
    if (CheckChangeParam(info, text, full, data.data(), &prm, mode)) {
        ShortenIfAsked(text, full);
        m_pChangedAddr = info->address;
        emit m_mng.openGuiWindow(-1, -1, -1);
        return 1;
    }
    int32_t value = 0;
    if (!NewValue(info, text, mode, value))
        return 0;
    info->value = value;
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    ConvDwordToData(prm.size, static_cast<unsigned int>(value), data.data());
    ValueBytes midi{};
    hub->DataToMidi(info->midiFormat, info->address, data.data(), midi.data());
    unsigned char* stored = nullptr;
    unsigned char length = 0;
    // Only the answer matters here; the pointer is not used. A parameter without data in the hub
    // ends the change before the write.
    if (!hub->GetData(info->midiFormat, info->address, stored, length))
        return 0;
    if (WriteParam(hub, info->midiFormat, info->address, midi.data()))
        m_pChangedAddr = info->address;
    emit m_mng.openGuiWindow(-1, -1, -1);
    // Value and text are read back instead of being formatted from the number written, so the
    // surface shows what the hub now holds.
    return GetParam(info, text, full, kSourceCurrent);
}

// The value a generic change writes: the record's value, the initial value,
// or the current value moved by the record's value inside the range.
bool CRemoteParams::NewValue(_RCPARAM_INFO* info, QString& text, int mode, int32_t& value)
{
    if (mode == kChangeAbsolute) {
        value = info->value;
        return true;
    }
    if (mode == kChangeInitial) {
        // GetParam writes value and valid into the record it is given, so a copy keeps the request
        // unchanged if this fails.
        _RCPARAM_INFO initial = *info;
        if (!GetParam(&initial, text, 0, kSourceInitial))
            return false;
        value = initial.value;
        return true;
    }
    // The step is saved first because GetParam replaces info->value with the current value. A step
    // of 10 from 120 in a range of 0 to 127 makes 130, which is cut to 127.
    const int32_t change = info->value;
    int min = 0;
    int max = 0;
    if (!GetParam(info, text, 0, kSourceCurrent) || !GetParamRange(info, min, max))
        return false;
    value = Clamp(int64_t(info->value) + change, min, max);
    return true;
}

// The bytes passed in are the request's current MIDI bytes, so the handlers need the hub only for
// the parameters after it. An answer of 0 makes GetParam use its generic conversion.
int CRemoteParams::CheckGetParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm)
{
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    const int argument = info->specialArgument;
    switch (info->specialType) {
    case kSpecialCategory:
        return GetSelectParam(hub, info, full, text, argument, data, prm);
    case kSpecialInsertion:
        return GetTalvoVornInsertion(hub, info, text, argument, data, prm);
    case kSpecialVoiceNumber:
        return GetTalvoVornVoiceNum(hub, info, text, data, prm);
    case kSpecialBank:
        return GetTalvoVornBank(hub, info, text, full, data, prm);
    case kSpecialSustain:
        return CheckTalvoVornSustain(hub, info, argument, data, prm);
    case kSpecialGvInsertion:
        return GetTalvoGvInsertion(hub, info, text, argument, data, prm);
    default:
        return 0;
    }
}

// Unlike in CheckGetParam, the buffer holds no current value. The category handler fills it with
// the new value, and the other handlers ignore it.
int CRemoteParams::CheckChangeParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm,
                                    int mode)
{
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    const int argument = info->specialArgument;
    switch (info->specialType) {
    case kSpecialCategory:
        return CheckSelectParam(hub, info, full, text, argument, data, prm, mode);
    case kSpecialInsertion:
        return CheckTalvoVornInsertion(hub, info, text, argument, data, prm, mode);
    case kSpecialVoiceNumber:
        return CheckTalvoVornVoiceNum(hub, info, text, data, prm, mode);
    case kSpecialBank:
        return CheckTalvoVornBank(hub, info, text, full, data, prm, mode);
    case kSpecialSustain:
        return CheckTalvoVornSustain(hub, info, argument, data, prm);
    case kSpecialGvInsertion:
        return CheckTalvoGvInsertion(hub, info, text, argument, data, prm, mode);
    default:
        return 0;
    }
}

// Big-endian; a number holds at most four bytes, so longer values read as 0.
unsigned int CRemoteParams::GetCnvData(int length, const unsigned char* bytes)
{
    if (length <= 0 || length > kMaxValueBytes)
        return 0;
    unsigned int value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The inverse of GetCnvData, filled from the last byte backwards: 258 in two bytes gives 01 02.
// Higher bits that do not fit are dropped, so 258 in one byte leaves 2. A length out of range
// leaves the bytes untouched.
void CRemoteParams::ConvDwordToData(int length, unsigned int value, unsigned char* bytes)
{
    if (length <= 0 || length > kMaxValueBytes)
        return;
    for (int i = length - 1; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<unsigned char>(value & 0xFF);
}

// The category lists of the parts file: "ParamSelectType1" to "9", each a
// count and rows of long name, short name, first value, last value and
// string table.
int CRemoteParams::ReadParamSelectInfo(const QString& path)
{
    CIniFileJob job(path);
    if (!job.Opened()) {
        qCDebug(remoteLog) << "no parameter-select lists in" << path;
        return 0;
    }
    for (int n = kParamSelectFirst; n < kParamSelectFirst + kParamSelectTypes; ++n) {
        const QByteArray section = "ParamSelectType" + QByteArray::number(n);
        // The first absent section ends the reading as a success, so the lists must be numbered
        // without a gap. A section that only lacks its count is passed over.
        if (!job.GetSection(section.constData()))
            return 1;
        int count = 0;
        if (!job.GetItem("CategoryNum", count))
            continue;
        // A damaged count never sizes anything.
        if (count < 0 || count > job.LineCount()) {
            MessageBox(
                nullptr,
                QStringLiteral("ERROR"),
                QString::asprintf(
                    "Number of \"%s\" is not right...(%d)\nSECTION [%s]", "CategoryNum", count, section.constData()));
            return 0;
        }
        if (!ReadParamSelectList(job, count, m_vParamSelect[n - kParamSelectFirst]))
            return 1;
    }
    return 1;
}

// The list a category argument names; argument k is list k + 1.
const PARAM_SELECT_LIST* CRemoteParams::SelectList(int list) const
{
    // An empty list is treated like a number out of range, so callers may use the first entry
    // without a test.
    if (list < 0 || list >= kParamSelectTypes || m_vParamSelect[list].empty())
        return nullptr;
    return &m_vParamSelect[list];
}

int CRemoteParams::GetSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list,
                                  unsigned char* data, PRMINFO* prm)
{
    const PARAM_SELECT_LIST* entries = SelectList(list);
    if (!entries)
        return 0;
    const int32_t value = DataNumber(hub, info, *prm, data);
    const auto entry = FindCategory(*entries, value);
    // Nothing has been set yet, so a value outside the categories goes to the generic conversion
    // with the record unchanged.
    if (entry == entries->end())
        return 0;
    info->value = value;
    info->valid = 1;
    text = CategoryText(hub, *entry, full, value);
    return 1;
}

// A relative change moves at most into the neighbouring category; an
// absolute one is the generic write's.
int CRemoteParams::CheckSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list,
                                    unsigned char* data, PRMINFO* prm, int mode)
{
    const PARAM_SELECT_LIST* entries = SelectList(list);
    if (!entries || (mode != kChangeRelative && mode != kChangeInitial))
        return 0;
    size_t at = 0;
    // A return to the initial value means the start of the first category here, not the
    // parameter's own initial value.
    int32_t value = entries->front().nStart;
    if (mode == kChangeRelative) {
        ValueBytes midi{};
        if (!hub->GetData(info->midiFormat, info->address, midi.data()))
            return 0;
        const int32_t current = DataNumber(hub, info, *prm, midi.data());
        const auto found = FindCategory(*entries, current);
        if (found == entries->end())
            return 0;
        at = size_t(found - entries->begin());
        // With categories 0 to 9 and 10 to 19, a step of 5 from 8 makes 13, which is past 9 and
        // becomes 10; a step of -5 from 12 makes 7 and becomes 9. Below the first category or
        // above the last, the value stops at that category's limit.
        const int64_t next = int64_t(current) + info->value;
        value = static_cast<int32_t>(next);
        if (next < found->nStart) {
            value = at > 0 ? (*entries)[--at].nEnd : found->nStart;
        } else if (next > found->nEnd) {
            value = at + 1 < entries->size() ? (*entries)[++at].nStart : found->nEnd;
        }
    }
    info->value = value;
    info->valid = 1;
    text = CategoryText(hub, (*entries)[at], full, value);
    ConvDwordToData(prm->size, static_cast<unsigned int>(value), data);
    return SetMultiParamData(hub, info, data, prm);
}

// The request's parameter and the three after it are the insertion slots,
// each holding the part that uses it.
int CRemoteParams::GetTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part,
                                         unsigned char* data, PRMINFO* prm)
{
    int holds = 0;
    for (int slot = 0; slot < kInsertionSlots && !holds; ++slot) {
        // Slot 0 is the request's own parameter, whose bytes were passed in; the later slots are
        // read from the hub. With slots 3, 5, 0, 0 and part 5 the search ends at the second slot
        // and shows 1.
        int32_t value = static_cast<int32_t>(GetCnvData(prm->size, data));
        if (slot > 0 && !ReadNumber(hub, info, *prm, slot, value))
            return 1;
        holds = value == part;
    }
    SetSwitchValue(info, text, holds);
    return 1;
}

int CRemoteParams::CheckTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part,
                                           unsigned char*, PRMINFO*, int mode)
{
    // An absolute change toggles the state without looking at the record's value. A relative one
    // uses only the sign of the step, with 0 counting as on.
    if (mode == kChangeAbsolute)
        hub->SetInsertStatus(part, !hub->IsInsertStatus(part));
    else if (mode == kChangeInitial)
        hub->SetInsertStatus(part, false);
    else
        hub->SetInsertStatus(part, info->value >= 0);
    SetSwitchValue(info, text, hub->IsInsertStatus(part) ? 1 : 0);
    return 1;
}

// The state comes straight from the hub, where the other insertion type searches the four slots.
// Changes work the same way for both.
int CRemoteParams::GetTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char*,
                                       PRMINFO*)
{
    SetSwitchValue(info, text, hub->IsInsertStatus(part) ? 1 : 0);
    return 1;
}

int CRemoteParams::CheckTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part,
                                         unsigned char* data, PRMINFO* prm, int mode)
{
    return CheckTalvoVornInsertion(hub, info, text, part, data, prm, mode);
}

// Serves reading and changing alike. While the switch is shown it answers 0 and the generic path
// does the work; when it is not shown the request is marked invalid and nothing is written.
int CRemoteParams::CheckTalvoVornSustain(IRemoteHub* hub, _RCPARAM_INFO* info, int argument, unsigned char*, PRMINFO*)
{
    unsigned char address[] = {kSustainHigh, static_cast<unsigned char>(argument), kSustainLow};
    PRMINFO sustain;
    if (!hub->GetPrmInfo(0, address, sustain) || IsShown(sustain))
        return 0;
    info->valid = 0;
    return 1;
}

int CRemoteParams::GetTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int, unsigned char* data,
                                    PRMINFO* prm)
{
    if (!m_pVoiceBanks)
        return 0;
    int32_t lsb = 0;
    if (!ReadNumber(hub, info, *prm, kBankLsbOffset, lsb))
        return 1;
    int index = 0;
    m_pVoiceBanks->GetBankNameID(static_cast<int>(GetCnvData(prm->size, data)), lsb, text, index);
    // The value is the bank's index in the list, not its MSB, which is why a relative change can
    // step from one bank to the next.
    info->value = index;
    info->valid = 1;
    return 1;
}

int CRemoteParams::CheckTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int, unsigned char*,
                                      PRMINFO* prm, int mode)
{
    if (!m_pVoiceBanks)
        return 0;
    int32_t msb = 0;
    int32_t lsb = 0;
    QString name;
    int index = 0;
    // Answering 1 when the current bank cannot be read or found keeps the generic path from
    // writing the request's parameter alone, without its LSB and program.
    if (!ReadNumber(hub, info, *prm, 0, msb) || !ReadNumber(hub, info, *prm, kBankLsbOffset, lsb)
        || !m_pVoiceBanks->GetBankNameID(msb, lsb, name, index))
        return 1;
    if (mode == kChangeRelative) {
        const int last = static_cast<int>(m_pVoiceBanks->GetBanks().size()) - 1;
        const int32_t next = Clamp(int64_t(index) + info->value, 0, last);
        // A step that leads nowhere, as at either end of the list, returns before WriteVoice,
        // which would set the program back to 0.
        if (next == index) {
            info->value = index;
            info->valid = 1;
            return 1;
        }
        index = next;
    } else if (mode == kChangeInitial) {
        index = 0;
    }
    int kind = 0;
    QString firstName;
    if (!m_pVoiceBanks->GetBankByID(index, kind, msb, lsb, text, firstName, nullptr))
        return 1;
    WriteVoice(info, prm, msb, lsb, 0);
    info->value = index;
    info->valid = 1;
    return 1;
}

int CRemoteParams::GetTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data,
                                        PRMINFO* prm)
{
    if (!m_pVoiceBanks)
        return 0;
    int32_t lsb = 0;
    int32_t program = 0;
    // Only LSB and program are read here; the MSB is the request's own parameter and its bytes
    // were passed in.
    if (!ReadNumber(hub, info, *prm, kBankLsbOffset, lsb) || !ReadNumber(hub, info, *prm, kProgramOffset, program))
        return 1;
    const auto msb = static_cast<int>(GetCnvData(prm->size, data));
    if (m_pVoiceBanks->GetVoiceNameShort(msb, lsb, program, text)) {
        info->value = program;
        info->valid = 1;
        return 1;
    }
    text.clear();
    info->value = 0;
    info->valid = 0;
    return 0;
}

// A change crosses into the neighbouring bank by one voice, never further.
int CRemoteParams::CheckTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char*,
                                          PRMINFO* prm, int mode)
{
    if (!m_pVoiceBanks)
        return 0;
    Voice voice;
    if (!ReadNumber(hub, info, *prm, 0, voice.msb) || !ReadNumber(hub, info, *prm, kBankLsbOffset, voice.lsb)
        || !ReadNumber(hub, info, *prm, kProgramOffset, voice.program)
        || !m_pVoiceBanks->GetVoiceNameShort(voice.msb, voice.lsb, voice.program, text))
        return 1;
    if (mode == kChangeRelative) {
        // The sum is made in 64 bits so that a large step cannot wrap to the other side of the
        // bank.
        StepVoice(*m_pVoiceBanks, voice, int64_t(voice.program) + info->value, text);
    } else if (mode == kChangeInitial) {
        voice.program = 0;
        voice.moved = true;
    }
    if (voice.moved)
        m_pVoiceBanks->GetVoiceNameShort(voice.msb, voice.lsb, voice.program, text);
    WriteVoice(info, prm, voice.msb, voice.lsb, voice.program);
    info->value = voice.program;
    info->valid = 1;
    return 1;
}

// Bank MSB and LSB without, the program with the trigger check, and all
// three reported as changed.
void CRemoteParams::WriteVoice(_RCPARAM_INFO* info, PRMINFO* prm, int32_t msb, int32_t lsb, int32_t program)
{
    const int32_t values[] = {msb, lsb, program};
    for (int offset = 0; offset <= kProgramOffset; ++offset) {
        // The numbers are packed without DataToMidi because ReadNumber took them from MIDI bytes
        // unconverted. The program goes last, so its trigger check runs when both bank bytes have
        // been written.
        ValueBytes bytes{};
        ConvDwordToData(prm->size, static_cast<unsigned int>(values[offset]), bytes.data());
        SetParamData(info, offset, bytes.data(), prm, offset == kProgramOffset);
    }
    // Reported in a second pass, after the three writes, so a listener that reads them back does
    // not meet a half-written selection.
    for (int offset = 0; offset <= kProgramOffset; ++offset)
        m_mng.GetPrmCtrl()->EditorAddressChanged({info->address[0], info->address[1], info->address[2] + offset});
}

// Takes MIDI bytes as they are, for the parameter offset places after the request's. It answers 0
// when that address does not exist.
int CRemoteParams::SetParamData(_RCPARAM_INFO* info, int offset, unsigned char* bytes, PRMINFO* prm, bool checkTrigger)
{
    IRemoteHub* hub = m_mng.GetPrmCtrl();
    unsigned char* found = nullptr;
    if (!hub || !hub->GetAddress(info->midiFormat, info->address, offset, found))
        return 0;
    const std::unique_ptr<unsigned char, AddressDeleter> address(found);
    const int stored = WriteParam(hub, info->midiFormat, address.get(), bytes);
    // A bank selection copies the parameter sets that depend on it.
    if (stored && checkTrigger)
        hub->CheckTriggerAddres(
            info->midiFormat, address.get(), hub->GetMidiFrmtInfo(info->midiFormat).adrsLen, prm->size, bytes, true);
    return stored;
}

// Takes bytes in data form, unlike SetParamData, and converts them before writing to the request's
// own address.
int CRemoteParams::SetMultiParamData(IRemoteHub* hub, _RCPARAM_INFO* info, unsigned char* bytes, PRMINFO* prm)
{
    if (!hub || !Fits(*prm))
        return 0;
    ValueBytes midi{};
    hub->DataToMidi(info->midiFormat, info->address, bytes, midi.data());
    unsigned char* stored = nullptr;
    unsigned char length = 0;
    if (!hub->GetData(info->midiFormat, info->address, stored, length))
        return 0;
    WriteParam(hub, info->midiFormat, info->address, midi.data());
    return 1;
}
