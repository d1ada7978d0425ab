#include "core/remote/CRemoteLcd.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/IRemoteHub.h"
#include "core/remote/MessageBox.h"
#include "transport/TMIDIProxyInOut.h"

#include <algorithm>
#include <cctype>

namespace {

// The surface's LCD write: F0, the maker's byte, model and command bytes;
// then the LCD address, the characters and F7.
constexpr unsigned char kLcdMsgHead[] = {0xF0, 0x7D, 0x10, 0x3E, 0x0E, 0x60};
constexpr char kSysexEnd = char(0xF7);
constexpr int kRemotePort = 1;
// A text spills over at most this many fields.
constexpr int kMaxSpillFields = 7;
// A text this long starts at the row's start whatever the field layout, so
// longer ones need not be measured.
constexpr int kLongestMeasured = 1024;
constexpr int kMaxMsgBytes = 255;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kSysexStart = 0xF0;
// The surface shows the printable ASCII characters; any other character of a
// text (a Latin-1 letter of a name, a control character) shows as this.
constexpr char kUnshownChar = '?';

int fieldWidth(int cells)
{
    return cells * kCellChars - 1;
}

unsigned char fieldAddress(const LCD_ADDR_LIST& field, bool upper)
{
    return upper ? field.cUpperAddr : field.cLowerAddr;
}

bool isField(const std::vector<LCD_ADDR_LIST>& fields, int field)
{
    return field >= 0 && field < int(fields.size());
}

// Whether an LCD message can be built: some bytes, and a field of the list
// (the field count itself names none).
bool lcdArguments(const std::vector<LCD_ADDR_LIST>& fields, int field, QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        RCTRACE("MakeLcdMsg : ERROR : Argument\n");
        return false;
    }
    if (!isField(fields, field)) {
        RCTRACE("MakeLcdMsg : ERROR : Argument and Range\n");
        return false;
    }
    return true;
}

// The fewest fields a text of length characters fits in; 0 when even the
// widest spill is too short.
int neededFields(int length)
{
    for (int n = 1; n <= kMaxSpillFields; ++n) {
        if (fieldWidth(n) >= length)
            return n;
    }
    return 0;
}

// Copies bytes into a row copy from offset on, never past its end.
template <typename Row>
void writeRow(Row& row, int offset, QByteArrayView bytes)
{
    const qsizetype copied = std::min<qsizetype>(bytes.size(), qsizetype(row.size()) - offset);
    std::copy_n(bytes.data(), copied, row.begin() + offset);
}

QByteArray shownCharacters(QByteArrayView bytes)
{
    QByteArray shown = bytes.toByteArray();
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return uchar(c) < 0x20 || uchar(c) > 0x7E; }, kUnshownChar);
    return shown;
}

QByteArray lcdMessage(unsigned char address, QByteArrayView characters)
{
    QByteArray message(reinterpret_cast<const char*>(kLcdMsgHead), sizeof kLcdMsgHead);
    message += char(address);
    message += characters;
    message += kSysexEnd;
    return message;
}

// Whether every system-exclusive message among bytes holds only data bytes
// up to its end mark.
bool wholeSysex(QByteArrayView bytes)
{
    bool inside = false;
    for (const char c : bytes) {
        if (!inside)
            inside = uchar(c) == kSysexStart;
        else if (c == kSysexEnd)
            inside = false;
        else if (uchar(c) > kLastDataByte)
            return false;
    }
    return !inside;
}

// The bytes of a description message "count,hexpairs"; empty unless count is
// 3 to 255, the hex part holds that many pairs and a system-exclusive message
// among them is whole.
QByteArray messageBytes(const QByteArray& text)
{
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return {};
    bool ok = false;
    const int count = text.left(comma).toInt(&ok);
    if (!ok || count < 3 || count > kMaxMsgBytes)
        return {};
    const QByteArray hex = text.mid(comma + 1, qsizetype(count) * 2);
    const bool whole =
        hex.size() == count * 2 && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); });
    const QByteArray bytes = whole ? QByteArray::fromHex(hex) : QByteArray();
    return wholeSysex(bytes) ? bytes : QByteArray();
}

// The messages a window's form sends on entry or on exit; null without one.
const CStrArray* windowMessages(const WINDOW_INFO& window, bool entering)
{
    if (window.nFormType == 0 && window.pPartMixerForm)
        return entering ? &window.pPartMixerForm->aSendMsg1 : &window.pPartMixerForm->aSendMsg2;
    if (window.nFormType == 1 && window.pMultiEditForm)
        return entering ? &window.pMultiEditForm->aSendMsg1 : &window.pMultiEditForm->aSendMsg2;
    return nullptr;
}

int sendWindowMessages(CRemoteLcd& lcd, const std::vector<WINDOW_INFO>& windows, int window, bool entering)
{
    if (window < 0 || window >= int(windows.size()))
        return 0;
    const CStrArray* messages = windowMessages(windows[size_t(window)], entering);
    if (!messages)
        return 0;
    for (const QString& line : *messages)
        lcd.SendMsg(line);
    return 1;
}

} // namespace

CRemoteLcd::CRemoteLcd(CRemoteCtrlMng& mng) : m_mng(mng)
{
    for (auto& row : m_cLcdShadow)
        row.fill(' ');
}

int CRemoteLcd::MakeLcdMsg(QByteArray& out, int field, bool upper, bool clear, QByteArrayView bytes)
{
    if (!lcdArguments(m_vLcdAddrList, field, bytes))
        return -1;
    auto& row = m_cLcdShadow[upper ? 0 : 1];
    if (clear)
        row.fill(' ');
    writeRow(row, GetLcdAddrOffset(field, upper, 0), shownCharacters(bytes));
    out = lcdMessage(fieldAddress(m_vLcdAddrList.front(), upper), QByteArrayView(row.data(), kLcdRowLength));
    return int(out.size());
}

int CRemoteLcd::MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView bytes)
{
    if (!lcdArguments(m_vLcdAddrList, field, bytes))
        return -1;
    const QByteArray shown = shownCharacters(bytes);
    auto& row = m_cLcdShadow[upper ? 0 : 1];
    writeRow(row, GetLcdAddrOffset(field, upper, 0), shown);
    const unsigned char address = fieldAddress(m_vLcdAddrList[size_t(field)], upper);
    // Other fields start at their separating space, unless the field's
    // address is the row's start or before it: no position lies before it.
    const bool separated = field != 0 && address > fieldAddress(m_vLcdAddrList.front(), upper);
    out = separated ? lcdMessage(address - 1, ' ' + shown) : lcdMessage(address, shown);
    return int(out.size());
}

int CRemoteLcd::MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView text, int cells)
{
    if (!lcdArguments(m_vLcdAddrList, field, text))
        return -1;
    const int length = int(std::min<qsizetype>(text.size(), kLongestMeasured));
    int needed = neededFields(length);
    if (needed > cells)
        SetLcdOverField(field, upper, needed);
    int base = GetLcdAddrOffset(field, upper, 0);
    const int start = GetLcdAddrOffset(field, upper, length);
    // A text that had to move left to end inside the row is drawn at the
    // row's end, over as many fields as it needs.
    bool toRowEnd = start < base;
    if (toRowEnd)
        SetLcdOverField(field, upper, needed);
    const int fields = int(m_vLcdAddrList.size());
    const int over = GetLcdOverField(field, upper);
    if (over != 0 && field + over >= fields)
        toRowEnd = true;
    int width = fieldWidth(std::clamp(cells, 0, kLcdRowLength));
    if (over != 0) {
        needed = over;
        width = fieldWidth(over);
    }
    if (toRowEnd) {
        field = fields - needed;
        base = GetLcdAddrOffset(field, upper, 0);
    }
    std::array<char, kLcdRowLength> scratch;
    scratch.fill(' ');
    writeRow(scratch, start, text);
    const int sent = std::clamp(width, 0, kLcdRowLength - base);
    return MakeLcdMsg(out, field, upper, QByteArrayView(scratch.data() + base, sent));
}

int CRemoteLcd::GetLcdAddrOffset(int field, bool upper, int length) const
{
    if (!isField(m_vLcdAddrList, field))
        return 0;
    const int first = fieldAddress(m_vLcdAddrList.front(), upper);
    const int last = fieldAddress(m_vLcdAddrList.back(), upper);
    const int span = last - first + kCellChars - 1;
    int offset = fieldAddress(m_vLcdAddrList[size_t(field)], upper) - first;
    if (length > span - offset)
        offset = span - length;
    // Addresses out of order or spread wider than a row still land in it.
    return std::clamp(offset, 0, kLcdRowLength);
}

int CRemoteLcd::GetLcdOverField(int field, bool upper) const
{
    if (!isField(m_vLcdAddrList, field))
        return 0;
    const LCD_ADDR_LIST& entry = m_vLcdAddrList[size_t(field)];
    return upper ? entry.nUpperOver : entry.nLowerOver;
}

void CRemoteLcd::SetLcdOverField(int field, bool upper, int count)
{
    if (!isField(m_vLcdAddrList, field))
        return;
    LCD_ADDR_LIST& entry = m_vLcdAddrList[size_t(field)];
    int& over = upper ? entry.nUpperOver : entry.nLowerOver;
    over = std::max(over, count);
}

void CRemoteLcd::ClearLcdOverField()
{
    for (LCD_ADDR_LIST& entry : m_vLcdAddrList) {
        entry.nUpperOver = 0;
        entry.nLowerOver = 0;
    }
}

void CRemoteLcd::SendChMessage(unsigned char status, unsigned char data1, unsigned char data2)
{
    const unsigned char message[] = {status, data1, data2};
    SendLongMessage(QByteArrayView(message, sizeof message));
}

void CRemoteLcd::SendLongMessage(QByteArrayView message)
{
    if (!m_mng.m_pPrmCtrl)
        return;
    // Without a surface port (none attached, or output held) the message
    // goes nowhere.
    if (TMIDIProxyInOut* proxy = m_mng.m_pPrmCtrl->MIDI(kRemotePort))
        proxy->write(int(message.size()), message.data());
}

int CRemoteLcd::SendMsg(const QString& message)
{
    if (message.isEmpty())
        return 0;
    const QByteArray text = message.toLatin1();
    const QByteArray bytes = messageBytes(text);
    if (bytes.isEmpty()) {
        qCWarning(remoteLog) << "Surface message not sent: it needs a count of 3 to 255, as many hex pairs and only"
                                " data bytes inside a system-exclusive message:"
                             << text;
        return 0;
    }
    if (bytes.size() > 3) {
        SendLongMessage(bytes);
        return 1;
    }
    const auto status = uchar(bytes[0]);
    SendChMessage(status, uchar(bytes[1]), uchar(bytes[2]));
    if (status == kNoteOn)
        m_mng.SetLedStatus(uchar(bytes[1]), uchar(bytes[2]));
    return 1;
}

int CRemoteLcd::SendMsgBeforeChange(int window)
{
    return sendWindowMessages(*this, m_mng.m_windows.m_vWindowInfo, window, true);
}

int CRemoteLcd::SendMsgAfterChange(int window)
{
    return sendWindowMessages(*this, m_mng.m_windows.m_vWindowInfo, window, false);
}
