/*
 * Turns parameter addresses and data into MIDI messages by filling in templates, and writes them
 * to one output port. ParamChange looks up the template for a type, and the template's kind sends
 * it down the system exclusive path through PrmChng, Form and MidiForm, or down the short
 * channel-message path. Both paths end in Deliver, which may capture or suppress the message
 * instead of writing it. PreProcessBulkOut stops earlier and hands the formed message back to its
 * caller.
 */
#include "core/control/CMidiCtrl.h"

#include "core/control/CParamOutput.h"
#include "core/control/CPrmCtrl.h"

#include <QLoggingCategory>

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned char kSysExStart = 0xF0;
constexpr unsigned char kSysExEnd = 0xF7;
constexpr int kNoPosition = -1;
// Enough of a refused message to recognise it.
constexpr int kLoggedBytes = 32;

bool IsSystemExclusiveKind(int kind)
{
    return kind == CMidiCtrl::kParamChange || kind == CMidiCtrl::kAssignRule;
}

// Bytes of the message before its checksum and F7 when it carries no data.
int HeadLength(const MIDI_FRMT& f)
{
    return f.adrs_pos + f.adrsLen;
}

// The status byte of a channel-message template.
unsigned char StatusOf(const MIDI_FRMT& f)
{
    return f.format.isEmpty() ? 0 : static_cast<unsigned char>(f.format.at(0));
}

} // namespace

// The hub is dereferenced here, so it cannot be null, and its output and templates are held by
// address, so they have to outlive this object.
CMidiCtrl::CMidiCtrl(CPrmCtrl* hub, int port)
    : m_hub(hub),
      m_output(&hub->GetParamOutput()),
      m_formats(&hub->GetMidiFormat()),
      m_settings(hub->GetMidiSettings()),
      m_port(port)
{
}

CMidiCtrl::~CMidiCtrl() = default;

void CMidiCtrl::SetSettings(const MidiSettings& settings)
{
    m_settings = settings;
}

void CMidiCtrl::ParamChange(short type, const unsigned char* address, const unsigned char* data, short length,
                            short rule)
{
    if (type < 0 || type >= m_formats->GetMidiTypeSize())
        return;
    const short index = m_formats->GetMidiTypeInfo(type).paramChange;
    const MIDI_FRMT format = m_formats->GetMidiFrmtInfo(index);
    // Only an assign-rule template gets the caller's rule; the -1 for a plain parameter change
    // tells PrmChng to leave the data as formed. Kinds not listed send nothing.
    switch (format.kind) {
    case kParamChange:
        PrmChng(index, address, data, length, -1, ERoute::kParameter);
        break;
    case kAssignRule:
        PrmChng(index, address, data, length, rule, ERoute::kParameter);
        break;
    case kControlChange:
    case kControlChange2:
        CtrlChng(format, address, data, length);
        break;
    case kProgramChange:
        ProgChng(format, address, data);
        break;
    default:
        break;
    }
}

bool CMidiCtrl::BulkRequest(short type, const unsigned char* address, const unsigned char* data, short length)
{
    if (type < 0 || type >= m_formats->GetMidiTypeSize())
        return false;
    // Goes out as a transfer, so the thread suppression that holds back parameter changes does not
    // stop a request.
    return PrmChng(m_formats->GetMidiTypeInfo(type).bulkRequest, address, data, length, -1, ERoute::kTransfer);
}

QByteArray CMidiCtrl::PreProcessBulkOut(short type, const unsigned char* address, const unsigned char* data,
                                        short length, int& size)
{
    // On failure the result is empty and size keeps the caller's value, so the caller has to test
    // the message, not size.
    if (type < 0 || type >= m_formats->GetMidiTypeSize())
        return {};
    QByteArray message = Form(m_formats->GetMidiTypeInfo(type).bulkDump, address, data, length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.constData());
    if (message.isEmpty() || !IsSevenBitClean(bytes, static_cast<int>(message.size())))
        return {};
    size = static_cast<int>(message.size());
    return message;
}

unsigned char CMidiCtrl::GetCheckSum(const unsigned char* bytes, short count)
{
    unsigned char sum = 0;
    for (short i = 0; i < count; ++i)
        sum = static_cast<unsigned char>(sum + bytes[i]);
    // The result brings the low seven bits of the total to zero: 10, 20 and 30 hex sum to 60,
    // which gives 20, and 60 plus 20 is 80. Letting the sum wrap at eight bits does no harm, as
    // 256 is a multiple of 128.
    return static_cast<unsigned char>((0 - sum) & 0x7F);
}

int CMidiCtrl::SendExclMsg(const unsigned char* bytes, int length)
{
    return SendSysEx(bytes, length, ERoute::kTransfer);
}

int CMidiCtrl::SendSysEx(const unsigned char* bytes, int length, ERoute route)
{
    // The top-bit check applies only to messages that start with F0; others go straight to
    // Deliver.
    if (length > 0 && bytes[0] == kSysExStart && !IsSevenBitClean(bytes, length))
        return 0;
    return Deliver(bytes, length, route) ? 1 : 0;
}

void CMidiCtrl::PreProcessNextMessage()
{
    // Arms a capture for one message: the next one to reach Deliver is stored and not written. A
    // message refused before Deliver does not use it up.
    m_capture = true;
}

QByteArray CMidiCtrl::GetPreProcessedMessage(int& length)
{
    // Disarms a capture that no message used, or a later message would be swallowed. The buffer is
    // emptied too, so a second call returns length 0.
    m_capture = false;
    QByteArray message = std::exchange(m_captured, QByteArray());
    length = static_cast<int>(message.size());
    return message;
}

bool CMidiCtrl::IsTemplateFormable(const MIDI_FRMT& f)
{
    if (!IsSystemExclusiveKind(f.kind))
        return true;
    if (f.formatLen < 0 || f.adrs_pos < 0 || f.adrsLen < 0)
        return false;
    const int head = HeadLength(f);
    const bool hasChecksum = f.checksumStart != kNoPosition;
    // A message without data is the shortest one, so positions that fit it fit longer ones too.
    // With adrs_pos 6, adrsLen 3 and a checksum the bound is 6 + 3 + 1 + 1 = 11: the device
    // position may be at most 10, the two-byte count may start at 9 at most.
    const int shortest = head + 1 + (hasChecksum ? 1 : 0);
    const bool deviceInside = f.device_num_pos >= 0 && f.device_num_pos < shortest;
    const bool countInside =
        f.byte_count_pos == kNoPosition || (f.byte_count_pos >= 0 && f.byte_count_pos + 1 < shortest);
    // The sum may not start after the head, or a message without data would give GetCheckSum a
    // negative count.
    const bool checksumInside = !hasChecksum || (f.checksumStart >= 0 && f.checksumStart <= head);
    return deviceInside && countInside && checksumInside;
}

bool CMidiCtrl::PrmChng(short templateIndex, const unsigned char* address, const unsigned char* data, short length,
                        short rule, ERoute route)
{
    QByteArray message = Form(templateIndex, address, data, length);
    if (message.isEmpty())
        return false;
    auto* bytes = reinterpret_cast<unsigned char*>(message.data());
    const MIDI_FRMT format = m_formats->GetMidiFrmtInfo(templateIndex);
    if (format.kind == kAssignRule && rule >= 0)
        ChangeDataAssignRule(bytes, static_cast<int>(message.size()), format.formatLen, rule);
    return SendSysEx(bytes, static_cast<int>(message.size()), route) != 0;
}

QByteArray CMidiCtrl::Form(short templateIndex, const unsigned char* address, const unsigned char* data, short length)
{
    const int size = GetMidiBuffSize(templateIndex, length);
    if (size <= 0)
        return {};
    // The zero fill matters: template bytes may not reach up to the address, and the device number
    // is merged in with an OR.
    QByteArray message(size, '\0');
    if (!MidiForm(reinterpret_cast<unsigned char*>(message.data()), size, templateIndex, address, data, length))
        return {};
    return message;
}

void CMidiCtrl::ChangeDataAssignRule(unsigned char* message, int size, int base, short rule) const
{
    // An unknown rule leaves the message as it was formed.
    const ASSIGN_RULE_DATA* rules = m_hub->GetEditorBlk().GetAssignRuleData(rule);
    if (!rules)
        return;
    for (const ASSIGN_RULE_INFO& row : rules->rows) {
        // Rule positions count from the end of the template bytes: with base 6, position 2 means
        // message byte 8.
        const int p = base + row.position;
        // The F0 and the F7 frame the message; a rule never replaces them.
        if (p <= 0 || p >= size - 1)
            continue;
        switch (row.selector) {
        case 0:
            message[p] = SelectorE();
            break;
        case 1:
            message[p] = m_settings.selectorC;
            break;
        case 2:
            message[p] = m_settings.selectorD;
            break;
        case 3:
            message[p] = m_settings.midiChannel & 0x0F;
            break;
        default:
            break;
        }
    }
}

// The lengths decide where the status comes from. Two data bytes, or one with a two-byte address,
// take it from address[0]; one data byte with a one-byte address takes it from the template.
// Template status B0, address 07 and data 64 on channel value 2 go out as B2 07 64. Other
// combinations send nothing.
void CMidiCtrl::CtrlChng(const MIDI_FRMT& format, const unsigned char* address, const unsigned char* data, short length)
{
    if (length == 2)
        SendChMsg(address[0], data[0], data[1]);
    else if (length == 1 && format.adrsLen == 1)
        SendChMsg(StatusOf(format), address[0], data[0]);
    else if (length == 1 && format.adrsLen == 2)
        SendChMsg(address[0], address[1], data[0]);
}

void CMidiCtrl::ProgChng(const MIDI_FRMT& format, const unsigned char* address, const unsigned char* data)
{
    unsigned char program = data[0];
    // A program change stands in for a value the data byte cannot carry.
    if (format.adrsLen != 0 && data[0] >= 0x80)
        program = address[0];
    SendChMsg(StatusOf(format), program);
}

void CMidiCtrl::SendChMsg(unsigned char status, unsigned char first, unsigned char second)
{
    // The channel is merged in with an OR, so the status has to arrive with its low four bits
    // clear.
    const unsigned char bytes[3] = {
        static_cast<unsigned char>(status | (m_settings.midiChannel & 0x0F)), first, second};
    Deliver(bytes, 3, ERoute::kParameter);
}

void CMidiCtrl::SendChMsg(unsigned char status, unsigned char first)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(status | (m_settings.midiChannel & 0x0F)), first};
    Deliver(bytes, 2, ERoute::kParameter);
}

int CMidiCtrl::GetMidiBuffSize(short templateIndex, short length) const
{
    const MIDI_FRMT f = m_formats->GetMidiFrmtInfo(templateIndex);
    // Head, data, F7 and, if the template has one, a checksum: a head of 9 with 4 data bytes and a
    // checksum takes 15 bytes.
    return HeadLength(f) + length + 1 + (f.checksumStart != kNoPosition ? 1 : 0);
}

bool CMidiCtrl::MidiForm(unsigned char* destination, int size, short templateIndex, const unsigned char* address,
                         const unsigned char* data, short length)
{
    const MIDI_FRMT f = m_formats->GetMidiFrmtInfo(templateIndex);
    // These checks keep the writes below inside the buffer; the size has to equal the computed one
    // exactly, since F7 goes into its last byte.
    if (!IsTemplateFormable(f) || length < 0 || size != GetMidiBuffSize(templateIndex, length)) {
        qCWarning(controlLog) << "template" << templateIndex << "cannot form a message of" << length << "data bytes";
        return false;
    }
    // The smallest of the declared length, the stored bytes and the buffer limits the copy, so a
    // declared length that is too large reads and writes nothing out of bounds.
    std::copy_n(reinterpret_cast<const unsigned char*>(f.format.constData()),
                std::min<int>({f.formatLen, static_cast<int>(f.format.size()), size}),
                destination);
    // Fills the low half of the template's byte: 10 hex with device number 3 becomes 13.
    destination[f.device_num_pos] |= m_settings.deviceNumber & 0x0F;
    if (f.byte_count_pos != kNoPosition) {
        // High byte first: 300 data bytes are written as 01 2C.
        destination[f.byte_count_pos] = static_cast<unsigned char>(length / 256);
        destination[f.byte_count_pos + 1] = static_cast<unsigned char>(length % 256);
    }
    std::copy_n(address, f.adrsLen, destination + f.adrs_pos);
    std::copy_n(data, length, destination + HeadLength(f));
    int p = HeadLength(f) + length;
    // Has to come before the checksum, which may cover the patched byte.
    PatchData(f, destination, p);
    if (f.checksumStart != kNoPosition) {
        destination[p] = GetCheckSum(destination + f.checksumStart, static_cast<short>(p - f.checksumStart));
        ++p;
    }
    destination[p] = kSysExEnd;
    return true;
}

void CMidiCtrl::PatchData(const MIDI_FRMT& f, unsigned char* destination, int checksumPos) const
{
    // Position 0 stands for no patch, as the message's first byte is not a data byte.
    if (f.data_pos == 0)
        return;
    if (f.data_pos < 0 || f.data_pos >= checksumPos) {
        qCWarning(controlLog) << "data patch at" << f.data_pos << "skipped: the message's checksum is at"
                              << checksumPos;
        return;
    }
    const unsigned char selected = f.data_status == 0 ? m_settings.selectorC : SelectorE();
    const auto v = static_cast<unsigned char>(selected + (f.data_offset & 0xFF));
    unsigned char& byte = destination[f.data_pos];
    // Chooses between the whole byte, its high half and its low half. With v 13 hex and a byte of
    // 25, case 0 gives 13, case 1 gives 35 and case 2 gives 23.
    switch (f.data_len_status) {
    case 0:
        byte = v;
        break;
    case 1:
        byte = static_cast<unsigned char>(((v & 0x0F) << 4) | (byte & 0x0F));
        break;
    case 2:
        byte = static_cast<unsigned char>((byte & 0xF0) | (v & 0x0F));
        break;
    default:
        break;
    }
}

bool CMidiCtrl::IsSevenBitClean(const unsigned char* bytes, int length) const
{
    if (length < 2)
        return true;
    // The first and last bytes are left out because F0 and F7 have the top bit set themselves.
    const bool clean = std::all_of(bytes + 1, bytes + length - 1, [](unsigned char b) { return b < 0x80; });
    if (!clean) {
        m_output->CountRefusedMessage();
        qCWarning(controlLog)
            << "message refused: a byte between F0 and F7 has its top bit set:"
            << QByteArray(reinterpret_cast<const char*>(bytes), std::min(length, kLoggedBytes)).toHex(' ');
    }
    return clean;
}

bool CMidiCtrl::Deliver(const unsigned char* bytes, int length, ERoute route)
{
    // Tested before the suppression, so a capture also works on a suppressed thread. It reports
    // success although nothing is written, and it disarms itself after one message.
    if (m_capture) {
        m_captured = QByteArray(reinterpret_cast<const char*>(bytes), length);
        m_capture = false;
        return true;
    }
    // Only parameter traffic is held back; transfers are written from a suppressed thread as well.
    if (route == ERoute::kParameter && m_output->SuppressesThisThread())
        return false;
    return m_output->Write(m_port, bytes, length);
}

// Only the low byte of selector E reaches a message.
unsigned char CMidiCtrl::SelectorE() const
{
    return static_cast<unsigned char>(m_settings.selectorE & 0xFF);
}
