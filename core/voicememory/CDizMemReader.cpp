/*
 * Turns the sections of a device description into the contents of a voice memory. ReadModel drives
 * the work: a category is read, given its images and followed by its memory check before the next
 * one starts, and the duplicates and templates come last. The job carries state between calls,
 * since a section stays selected for the GetItem calls after it and a row's later fields come from
 * successive Get2nd calls, so the call order must follow the field order. Reading stops at the
 * first failure and leaves in the memory what was stored until then.
 */
#include "core/voicememory/CDizMemReader.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"

#include <cstring>

namespace {

// The numbered variant of a taken voice name needs three characters.
constexpr int kMinVoiceNameLength = 3;
// A device voice takes a few kilobytes; a description asking for more than
// this per voice is malformed, not a reason to exhaust memory.
constexpr int kMaxVoiceSize = 1 << 20;

bool nameFits(const QByteArray& name, const char* what)
{
    if (name.size() <= CDizMem::kMaxNameLength)
        return true;
    qCWarning(voicememoryLog) << what << name << "is longer than" << CDizMem::kMaxNameLength << "characters";
    return false;
}

bool listNamesFit(const QList<QByteArray>& names)
{
    for (const QByteArray& name : names) {
        if (!nameFits(name, "section name"))
            return false;
    }
    return true;
}

// Reads row r of the current section and answers its first field, a
// message type; the row's other fields follow through the Get2nd calls.
bool readRowType(CIniFileJob& job, int r, short& type)
{
    char buffer[kIniValueSize];
    if (!job.GetItem(RowKey(r), buffer))
        return false;
    type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    return true;
}

} // namespace

CDizMemReader::CDizMemReader(CDizMem& memory, CIniFileJob& job) : m_memory(memory), m_job(job)
{
}

int CDizMemReader::ReadModel()
{
    QList<QByteArray> sections;
    // The section names are checked together, so an overlong one stops the read before a category
    // has been appended.
    if (!m_job.GetListNames("voice_memory_category", nullptr, sections) || !listNamesFit(sections))
        return 0;
    for (const QByteArray& section : std::as_const(sections)) {
        // The entry is appended first and filled in place. The reference stays valid because the
        // reader's methods called below append nothing to this list.
        m_memory.m_categories.append(VCEMEM_INFO());
        VCEMEM_INFO& info = m_memory.m_categories.last();
        // The order matters: MakeVoices needs the voice size summed up by ReadLayout, and
        // ReadMemoryCheck reads from the section that ReadCategory selected, with the address
        // length it left behind.
        if (!ReadCategory(section, info) || !MakeVoices(info) || !ReadMemoryCheck())
            return 0;
    }
    m_memory.InitBlk();
    return ReadDuplicates() && ReadTemplates() ? 1 : 0;
}

int CDizMemReader::ReadCategory(const QByteArray& section, VCEMEM_INFO& info)
{
    char buffer[kIniValueSize];
    int value = 0;
    if (!m_job.GetSection(section.constData()) || !m_job.GetItem("current", value))
        return 0;
    info.current = value != 0 ? 1 : 0;
    if (!m_job.GetItem("name", buffer) || !nameFits(QByteArray(buffer), "category name"))
        return 0;
    info.name = QString::fromLatin1(buffer);
    if (!ReadAddresses(info))
        return 0;

    int voiceNum = 0;
    int templateNo = 0;
    int edit = 0;
    if (!m_job.GetItem("voice_num", voiceNum) || !m_job.GetItem("template", templateNo) || !m_job.GetItem("edit", edit))
        return 0;
    // One byte is kept, so a category has at most 255 voices, and a description asking for 256
    // would give 0.
    info.voiceNum = static_cast<unsigned char>(voiceNum);
    info.templateNo = static_cast<unsigned char>(templateNo);
    info.edit = (edit & 0xFF) != 0 ? 1 : 0;
    // The keys from here on are optional. When one is missing, the field keeps the value it had in
    // the fresh VCEMEM_INFO.
    if (m_job.GetItem("name_duplicate", value))
        info.nameDuplicate = value != 0 ? 1 : 0;
    if (m_job.GetItem("voice_def_no", value))
        info.defVoiceNo = static_cast<short>(value);
    if (m_job.GetItem("preset_voice", value))
        info.preset = value != 0 ? 1 : 0;
    if (m_job.GetItem("bulk_out_list", value))
        info.bulkOutList = static_cast<short>(value);
    if (m_job.GetItem("voice_name_def_len", value))
        info.nameDefLen = static_cast<short>(value);
    // A preset category is filled from the store and a current one has no
    // images to fill.
    if (info.preset && info.current) {
        qCWarning(voicememoryLog) << "category" << section << "is both a preset and the current category";
        return 0;
    }
    return ReadLayout(info);
}

int CDizMemReader::ReadAddresses(VCEMEM_INFO& info)
{
    char buffer[kIniValueSize];
    if (!m_job.GetItem("voice_name_adrs", buffer))
        return 0;
    // The type must be parsed before the address, because it decides how many bytes the address
    // field has. The name length and the last number follow in the same row.
    info.nameAdrsType = static_cast<unsigned char>(m_job.Get1stNumToken(buffer, kIniFieldDelimiters));
    info.nameAdrs = ReadAddress(m_memory.AdrLen(info.nameAdrsType));
    info.nameLen = static_cast<unsigned char>(m_job.Get2ndNumToken());
    info.nameAdrsNum = static_cast<short>(m_job.Get2ndNumToken());
    if (info.nameLen < kMinVoiceNameLength) {
        qCWarning(voicememoryLog) << "category" << info.name << "has a voice-name length below" << kMinVoiceNameLength;
        return 0;
    }

    if (!m_job.GetItem("voice_cate_adrs", buffer))
        return 0;
    info.cateAdrsType = static_cast<unsigned char>(m_job.Get1stNumToken(buffer, kIniFieldDelimiters));
    // ReadLayout and ReadMemoryCheck use this length, not that of the name address above.
    // ReadDuplicates and ReadTemplates later find the value of the last category here.
    m_currentLength = m_memory.AdrLen(info.cateAdrsType);
    info.cateAdrs = ReadAddress(m_currentLength);
    info.cateAdrsNum = static_cast<unsigned char>(m_job.Get2ndNumToken());
    info.cateAdrsNum2 = static_cast<short>(m_job.Get2ndNumToken());
    return 1;
}

// Builds the voice image's layout by placing the blocks one after another, with voiceSize as the
// running end. Starting from 0, blocks of 10, 20 and 30 bytes get the offsets 0, 10 and 30 and
// leave a voice size of 60.
int CDizMemReader::ReadLayout(VCEMEM_INFO& info)
{
    int rows = 0;
    if (!m_job.GetItem("size", rows))
        return 0;
    for (int r = 0; r < rows; ++r) {
        VCEMEM_LAYOUT row;
        if (!readRowType(m_job, r, row.type))
            return 0;
        row.address = ReadAddress(m_currentLength, row.type);
        BLK blk;
        if (!m_memory.m_blocks->GetBlk(row.type, ByteData(row.address), blk)) {
            qCWarning(voicememoryLog) << "layout row" << r << "of" << info.name << "names no block";
            return 0;
        }
        // The sum is taken in 64 bits, so a huge block size cannot overflow before the comparison.
        // A voice of exactly kMaxVoiceSize bytes still passes.
        if (qint64(info.voiceSize) + blk.memSize > kMaxVoiceSize) {
            qCWarning(voicememoryLog) << "a voice of" << info.name << "would exceed" << kMaxVoiceSize << "bytes";
            return 0;
        }
        row.offset = info.voiceSize;
        row.size = blk.memSize;
        info.voiceSize += blk.memSize;
        info.layout.append(row);
    }
    return 1;
}

// Appends one entry per voice, so an index in the list is the voice number. A current category
// gets null entries of the same count, while the others get zeroed images. If an allocation fails,
// the images made before it stay in the list.
int CDizMemReader::MakeVoices(VCEMEM_INFO& info)
{
    CMem mem;
    for (int n = 0; n < info.voiceNum; ++n) {
        unsigned char* image = nullptr;
        if (!info.current) {
            if (!mem.NewByte(image, info.voiceSize))
                return 0;
            memset(image, 0, size_t(info.voiceSize));
        }
        info.voices.append(image);
    }
    return 1;
}

// On success exactly one entry is appended, even when the section describes no check, which keeps
// the list of checks in step with the list of categories.
int CDizMemReader::ReadMemoryCheck()
{
    MEMORY_CHECK check;
    char buffer[kIniValueSize];
    if (m_job.GetItem("MemoryMaxSize", check.maxSize)) {
        if (m_job.GetItem("MemoryAddress", buffer)) {
            char field[kIniValueSize];
            check.type = static_cast<short>(m_job.Get1stNumToken(buffer, kIniFieldDelimiters));
            m_job.Get2ndStrToken(field);
            // An address row without its second field fails the read, whereas a missing row merely
            // sets the size to 0 below.
            if (!*field)
                return 0;
            check.address = HexBytes(field, m_currentLength);
        } else {
            check.maxSize = 0;
        }
    }
    m_memory.m_memoryChecks.append(check);
    return 1;
}

// A negative lookupType asks for no padding. If three bytes were read and the type's addresses
// have four, one zero is appended; an address that is already longer is not cut.
QByteArray CDizMemReader::ReadAddress(int length, int lookupType)
{
    QByteArray address = Get2ndHexBytes(m_job, length);
    const int lookup = lookupType >= 0 ? m_memory.AdrLen(lookupType) : 0;
    if (address.size() < lookup)
        address.append(QByteArray(lookup - address.size(), '\0'));
    return address;
}

int CDizMemReader::ReadDuplicates()
{
    // The section is optional and its absence counts as success, but a section that exists must
    // give its size.
    if (!m_job.GetSection("duplicate_blk"))
        return 1;
    int size = 0;
    if (!m_job.GetItem("size", size))
        return 0;
    // The low byte of the size counts, so 255 rows are the most that are read.
    for (int r = 0; r < (size & 0xFF); ++r) {
        DUPLICATE_BLK row;
        if (!readRowType(m_job, r, row.type))
            return 0;
        row.first = ReadAddress(m_currentLength, row.type);
        row.second = ReadAddress(m_currentLength, row.type);
        m_memory.m_duplicates.append(row);
    }
    return 1;
}

int CDizMemReader::ReadTemplates()
{
    int size = 0;
    if (!m_job.GetSection("voice_memory_template") || !m_job.GetItem("size", size))
        return 0;
    char buffer[kIniValueSize];
    QList<QByteArray> names;
    // The names are collected before a template's own section is opened, because GetSection below
    // moves the job away from the list these rows are read from.
    for (int t = 0; t < (size & 0xFF); ++t) {
        if (!m_job.GetItem(RowKey(t), buffer))
            return 0;
        names.append(QByteArray(buffer));
    }
    if (!listNamesFit(names))
        return 0;
    for (const QByteArray& name : std::as_const(names)) {
        m_memory.m_templateNames.append(QString::fromLatin1(name));
        // A listed name without a section of its own still gets an empty template, so that a name
        // and its template share one index.
        if (!m_job.GetSection(name.constData(), "voice_memory_template")) {
            m_memory.m_templates.emplace_back();
            continue;
        }
        PARAM_INFO items;
        if (!ReadTemplateItems(items))
            return 0;
        m_memory.m_templates.emplace_back(items);
    }
    return 1;
}

int CDizMemReader::ReadTemplateItems(PARAM_INFO& items)
{
    int rows = 0;
    if (!m_job.GetItem("size", rows))
        return 0;
    for (int r = 0; r < rows; ++r) {
        PARAM_BLKADRINFO item;
        if (!readRowType(m_job, r, item.type))
            return 0;
        // Each pass takes the next field of the row, so the number read after the loop is the
        // field behind the last address. No type is given, so these addresses are not padded.
        for (QByteArray& address : item.address)
            address = ReadAddress(m_currentLength);
        item.number = m_job.Get2ndNumToken();
        items.append(item);
    }
    return 1;
}
