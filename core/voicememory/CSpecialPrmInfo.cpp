/*
 * Keeps parts that are switched on at the same time in agreement on a value. MakeList reads
 * functions from the description, each a list of switch addresses and a parallel list of value
 * addresses, one index per part. When CheckSpParam is told of a written address, it finds the
 * entry and lets CheckArpSw compare the parts and clear switches in voice memory. InitSet has to
 * come before such a check: without formats and hub no value can be read, so nothing changes.
 */
#include "core/voicememory/CSpecialPrmInfo.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/IVoiceMemoryHub.h"

#include <QLoggingCategory>

#include <cstring>

namespace {

// A repeat is a part, stepped through one address byte, so a byte's worth
// of repeats is the most a device has. Missing function keys are skipped,
// so an absurd function count would only spin; it is held to the same.
constexpr int kMaxRepeats = 256;
constexpr int kMaxFunctions = 256;
// Bit 1 of a switch's first byte; the mask clears it.
constexpr unsigned char kSwitchBit = 0x02;
// The mask drops bit 7 along with bit 1, so 0x43 becomes 0x41 and the result stays below 0x80.
constexpr unsigned char kSwitchOffMask = 0x7D;

// The two address steps of "repeat_address"; the second one's length is the
// address length of the whole section, which is answered.
int readSteps(CIniFileJob& job, const char* value, QByteArray& firstStep, QByteArray& secondStep)
{
    char field[kIniValueSize];
    job.Get1stStrToken(value, kIniFieldDelimiters, field);
    // Copied out because the next token is read into the same buffer.
    const QByteArray firstHex(field);
    job.Get2ndStrToken(field);
    // Two hex digits make a byte: a second step written with six digits gives a length of 3.
    const int length = int(strlen(field) / 2);
    firstStep = HexBytes(firstHex.constData(), length);
    secondStep = HexBytes(field, length);
    return length;
}

// One row of a function: both lists start afresh with its two entries.
void readRow(CIniFileJob& job, const char* value, int length, SPECIAL_PRM_DATA& function)
{
    SPECIAL_PRM_ENTRY first;
    SPECIAL_PRM_ENTRY second;
    // The tokens are taken strictly in turn (type, address, type, address), so these four reads
    // must keep their order.
    first.type = job.Get1stNumToken(value, kIniFieldDelimiters);
    first.address = Get2ndHexBytes(job, length);
    second.type = job.Get2ndNumToken();
    second.address = Get2ndHexBytes(job, length);
    function.first = {first};
    function.second = {second};
}

} // namespace

CSpecialPrmInfo::CSpecialPrmInfo() = default;

CSpecialPrmInfo::~CSpecialPrmInfo()
{
    DeleteList();
}

void CSpecialPrmInfo::InitSet(CMidiFormat* formats, IVoiceMemoryHub* hub)
{
    m_formats = formats;
    m_hub = hub;
}

int CSpecialPrmInfo::MakeList(const QString& path)
{
    // Emptied before the file is opened, so a failed open leaves no functions of an earlier
    // description behind.
    DeleteList();
    m_path = path;
    CIniFileJob job(path);
    if (!job.Opened())
        return job.FileJobErr();
    int size = 0;
    // A description without the section or its size also answers 1; the list is then just empty.
    if (!job.GetSection("param_special_func") || !job.GetItem("size", size))
        return 1;
    if (size > kMaxFunctions) {
        qCWarning(voicememoryLog) << "special functions past the first" << kMaxFunctions << "are ignored";
        size = kMaxFunctions;
    }
    QList<QByteArray> names;
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (job.GetItem(RowKey(i), buffer))
            names.append(QByteArray(buffer));
    }
    for (const QByteArray& name : std::as_const(names))
        ReadParamList(path, QString::fromLatin1(name));
    return 1;
}

void CSpecialPrmInfo::ReadParamList(const QString& path, const QString& section)
{
    CIniFileJob job(path);
    char buffer[kIniValueSize];
    int funcType = 0;
    int repeats = 0;
    int rows = 0;
    // The order matters for buffer: it must still hold repeat_address when readSteps parses it
    // below, and only then is it reused for the rows.
    if (!job.GetSection(section.toLatin1().constData()) || !job.GetItem("func_type", funcType)
        || !job.GetItem("repeat_cnt", repeats) || !job.GetItem("repeat_address", buffer)
        || !job.GetItem("param_size", rows)) {
        qCWarning(voicememoryLog) << "special function" << section << "is incomplete and dropped";
        return;
    }
    if (repeats > kMaxRepeats) {
        qCWarning(voicememoryLog) << "special function" << section << "repeats" << repeats << "times; dropped";
        return;
    }
    QByteArray firstStep;
    QByteArray secondStep;
    const int length = readSteps(job, buffer, firstStep, secondStep);

    SPECIAL_PRM_DATA function;
    function.funcType = funcType;
    for (int r = 0; r < rows; ++r) {
        if (!job.GetItem(RowKey(r), buffer)) {
            qCWarning(voicememoryLog) << "special function" << section << "lacks row" << r << "; dropped";
            return;
        }
        readRow(job, buffer, length, function);
        // The count includes the row itself: 4 repeats add three entries, while 1 adds none.
        if (repeats != 0)
            SetRepeatAddress(repeats, length, ByteData(firstStep), ByteData(secondStep), function);
    }
    // Reached only when each row was found, so a function is never kept in part.
    m_functions.append(function);
}

// Appends one entry per further part to both lists in step, which keeps the index pairing
// CheckArpSw relies on. With 3 repeats, address 30 00 40 and step 00 01 00, the list holds 30 00
// 40, 30 01 40 and 30 02 40.
void CSpecialPrmInfo::SetRepeatAddress(int repeats, int length, const unsigned char* firstStep,
                                       const unsigned char* secondStep, SPECIAL_PRM_DATA& function)
{
    if (function.first.isEmpty() || function.second.isEmpty())
        return;
    SPECIAL_PRM_ENTRY first = function.first.first();
    SPECIAL_PRM_ENTRY second = function.second.first();
    if (first.address.size() < length || second.address.size() < length)
        return;
    for (int k = 1; k < repeats; ++k) {
        // The appended entries share their bytes with these running copies; data() detaches first,
        // so addresses already in the list stay as they were.
        AddAddress(length, reinterpret_cast<unsigned char*>(first.address.data()), firstStep);
        AddAddress(length, reinterpret_cast<unsigned char*>(second.address.data()), secondStep);
        function.first.append(first);
        function.second.append(second);
    }
}

void CSpecialPrmInfo::AddAddress(int length, unsigned char* address, const unsigned char* step)
{
    // Big-endian with an 8-bit carry; no 7-bit wrap, and a carry out of the
    // first byte is dropped.
    unsigned int carry = 0;
    // 00 FF plus 00 01 gives 01 00. A sum is at most 511, so the carry is 0 or 1.
    for (int i = length - 1; i >= 0; --i) {
        const unsigned int sum = address[i] + step[i] + carry;
        address[i] = static_cast<unsigned char>(sum & 0xFF);
        carry = sum >> 8;
    }
}

void CSpecialPrmInfo::DeleteList()
{
    m_functions.clear();
}

int CSpecialPrmInfo::CheckSpParam(int type, const unsigned char* address, int length)
{
    if (!address)
        return 0;
    // The first matching entry decides, and later functions with the same address are not looked
    // at. List 0 means a switch was written, list 1 a value.
    for (const SPECIAL_PRM_DATA& function : std::as_const(m_functions)) {
        const QList<SPECIAL_PRM_ENTRY>* lists[] = {&function.first, &function.second};
        for (int which = 0; which < 2; ++which) {
            for (qsizetype k = 0; k < lists[which]->size(); ++k) {
                const SPECIAL_PRM_ENTRY& entry = lists[which]->at(k);
                if (entry.type == type && SameBytes(entry.address, address, length))
                    return CheckSpParam(function, which, int(k));
            }
        }
    }
    return 0;
}

int CSpecialPrmInfo::CheckSpParam(const SPECIAL_PRM_DATA& function, int which, int index)
{
    // Function types other than this one are kept in the list but answer 0.
    return function.funcType == kArpeggioSwitch ? CheckArpSw(function, which, index) : 0;
}

unsigned char* CSpecialPrmInfo::ReadValue(const SPECIAL_PRM_ENTRY& entry)
{
    const int adrLen = m_formats ? m_formats->GetAdrLen(entry.type) : 0;
    if (!m_hub || adrLen == 0 || entry.address.size() < adrLen)
        return nullptr;
    // GetData takes a writable pointer, so it gets a copy and the stored entry cannot be altered.
    QByteArray address = entry.address;
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!m_hub->GetData(static_cast<short>(entry.type), reinterpret_cast<unsigned char*>(address.data()), value, size)
        || size == 0)
        return nullptr;
    return value;
}

bool CSpecialPrmInfo::SwitchOn(const SPECIAL_PRM_ENTRY& entry)
{
    const unsigned char* value = ReadValue(entry);
    // A switch that cannot be read counts as off.
    return value && (*value & kSwitchBit) != 0;
}

void CSpecialPrmInfo::SwitchOff(const SPECIAL_PRM_ENTRY& entry)
{
    unsigned char* value = ReadValue(entry);
    if (!value)
        return;
    *value &= kSwitchOffMask;
    // Observers learn of it through the hub's queue; nothing is sent here.
    const QByteArray address = entry.address + QByteArray(3, '\0');
    IVoiceMemoryHub::EditorAddressChange change;
    // The three zero bytes added above keep these indexes in range for a shorter address.
    change.block = static_cast<unsigned char>(address.at(0));
    change.element = static_cast<unsigned char>(address.at(1));
    change.param = static_cast<unsigned char>(address.at(2));
    m_hub->EditorAddressChanged(change);
}

// The part whose value was written gives way; a part just switched on makes the others give way.
// Say three parts are on with values 5, 5 and 9: if the last part's value was written, its own
// switch is cleared; if its switch was written, the first two are cleared. Answers 0 when the part
// itself is off.
int CSpecialPrmInfo::CheckArpSw(const SPECIAL_PRM_DATA& function, int which, int index)
{
    const QList<SPECIAL_PRM_ENTRY>& switches = function.first;
    const QList<SPECIAL_PRM_ENTRY>& values = function.second;
    if (index < 0 || index >= switches.size() || index >= values.size() || !SwitchOn(switches.at(index)))
        return 0;
    QList<int> others;
    for (int i = 0; i < switches.size(); ++i) {
        if (i != index && SwitchOn(switches.at(i)))
            others.append(i);
    }
    // With no other part on there is nothing to agree with, so the value is not even read.
    const unsigned char* own = others.isEmpty() ? nullptr : ReadValue(values.at(index));
    if (!own)
        return 0;
    // Held by value, so the comparison no longer depends on the hub's pointer during the reads and
    // writes below.
    const unsigned char reference = *own;
    int changed = 0;
    for (int i : std::as_const(others)) {
        const unsigned char* value = i < values.size() ? ReadValue(values.at(i)) : nullptr;
        if (!value)
            return 0;
        if (*value == reference)
            continue;
        if (which == 1) {
            // The written part's value disagrees with a part already on.
            SwitchOff(switches.at(index));
            // One disagreement is enough: the written part is now off, so the remaining parts need
            // no comparison.
            return 1;
        }
        SwitchOff(switches.at(i));
        changed = 1;
    }
    return changed;
}
