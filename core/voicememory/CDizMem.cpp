#include "core/voicememory/CDizMem.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

#include <cstring>

namespace {

// Names live in slots of 64 characters with their terminator.
constexpr int kMaxNameLength = 63;
// The numbered variant of a taken voice name needs three characters.
constexpr int kMinVoiceNameLength = 3;
// A device voice takes a few kilobytes; a description asking for more than
// this per voice is malformed, not a reason to exhaust memory.
constexpr int kMaxVoiceSize = 1 << 20;

bool nameFits(const QByteArray& name, const char* what)
{
    if (name.size() <= kMaxNameLength)
        return true;
    qCWarning(voicememoryLog) << what << name << "is longer than" << kMaxNameLength << "characters";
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

CDizMem::CDizMem() = default;

CDizMem::~CDizMem()
{
    DeleteList();
}

void CDizMem::InitSet(CEditorBlk* blocks, CMidiFormat* formats, IVoiceMemoryHub* hub)
{
    m_blocks = blocks;
    m_formats = formats;
    m_hub = hub;
}

int CDizMem::MakeList(const QString& path)
{
    // A new document rebuilds on the same object: start from nothing.
    DeleteList();
    m_path = path;
    CIniFileJob job(path);
    if (!job.Opened() || !m_blocks || !m_formats || !ReadModel(job)) {
        // The hub stops building the memory model and only says so.
        qCWarning(voicememoryLog) << "the voice memory of" << path << "could not be read";
        return job.FileJobErr();
    }
    SetInitVoiceData(false);
    return 1;
}

int CDizMem::ReadModel(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("voice_memory_category", nullptr, sections) || !listNamesFit(sections))
        return 0;
    m_currentLength = 0;
    for (const QByteArray& section : std::as_const(sections)) {
        m_categories.append(VCEMEM_INFO());
        VCEMEM_INFO& info = m_categories.last();
        if (!ReadCategory(job, section, info) || !MakeVoices(info) || !ReadMemoryCheck(job))
            return 0;
    }
    InitBlk();
    return ReadDuplicates(job) && ReadTemplates(job) ? 1 : 0;
}

int CDizMem::ReadCategory(CIniFileJob& job, const QByteArray& section, VCEMEM_INFO& info)
{
    char buffer[kIniValueSize];
    int value = 0;
    if (!job.GetSection(section.constData()) || !job.GetItem("current", value))
        return 0;
    info.current = value != 0 ? 1 : 0;
    if (!job.GetItem("name", buffer) || !nameFits(QByteArray(buffer), "category name"))
        return 0;
    info.name = QString::fromLatin1(buffer);
    if (!ReadAddresses(job, info))
        return 0;

    int voiceNum = 0;
    int templateNo = 0;
    int edit = 0;
    if (!job.GetItem("voice_num", voiceNum) || !job.GetItem("template", templateNo) || !job.GetItem("edit", edit))
        return 0;
    info.voiceNum = static_cast<unsigned char>(voiceNum);
    info.templateNo = static_cast<unsigned char>(templateNo);
    info.edit = (edit & 0xFF) != 0 ? 1 : 0;
    if (job.GetItem("name_duplicate", value))
        info.nameDuplicate = value != 0 ? 1 : 0;
    if (job.GetItem("voice_def_no", value))
        info.defVoiceNo = static_cast<short>(value);
    if (job.GetItem("preset_voice", value))
        info.preset = value != 0 ? 1 : 0;
    if (job.GetItem("bulk_out_list", value))
        info.bulkOutList = static_cast<short>(value);
    if (job.GetItem("voice_name_def_len", value))
        info.nameDefLen = static_cast<short>(value);
    // A preset category is filled from the store and a current one has no
    // images to fill.
    if (info.preset && info.current) {
        qCWarning(voicememoryLog) << "category" << section << "is both a preset and the current category";
        return 0;
    }
    return ReadLayout(job, info);
}

int CDizMem::ReadAddresses(CIniFileJob& job, VCEMEM_INFO& info)
{
    char buffer[kIniValueSize];
    if (!job.GetItem("voice_name_adrs", buffer))
        return 0;
    info.nameAdrsType = static_cast<unsigned char>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    info.nameAdrs = ReadAddress(job, AdrLen(info.nameAdrsType));
    info.nameLen = static_cast<unsigned char>(job.Get2ndNumToken());
    info.nameAdrsNum = static_cast<short>(job.Get2ndNumToken());
    if (info.nameLen < kMinVoiceNameLength) {
        qCWarning(voicememoryLog) << "category" << info.name << "has a voice-name length below" << kMinVoiceNameLength;
        return 0;
    }

    if (!job.GetItem("voice_cate_adrs", buffer))
        return 0;
    info.cateAdrsType = static_cast<unsigned char>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    m_currentLength = AdrLen(info.cateAdrsType);
    info.cateAdrs = ReadAddress(job, m_currentLength);
    info.cateAdrsNum = static_cast<unsigned char>(job.Get2ndNumToken());
    info.cateAdrsNum2 = static_cast<short>(job.Get2ndNumToken());
    return 1;
}

int CDizMem::AdrLen(int type) const
{
    // Message types count by their low 8 bits.
    return m_formats ? m_formats->GetAdrLen(type & 0xFF) : 0;
}

QByteArray CDizMem::ReadAddress(CIniFileJob& job, int length, int lookupType)
{
    QByteArray address = Get2ndHexBytes(job, length);
    const int lookup = lookupType >= 0 ? AdrLen(lookupType) : 0;
    if (address.size() < lookup)
        address.append(QByteArray(lookup - address.size(), '\0'));
    return address;
}

int CDizMem::ReadLayout(CIniFileJob& job, VCEMEM_INFO& info)
{
    int rows = 0;
    if (!job.GetItem("size", rows))
        return 0;
    for (int r = 0; r < rows; ++r) {
        VCEMEM_LAYOUT row;
        if (!readRowType(job, r, row.type))
            return 0;
        row.address = ReadAddress(job, m_currentLength, row.type);
        BLK blk;
        if (!m_blocks->GetBlk(row.type, ByteData(row.address), blk)) {
            qCWarning(voicememoryLog) << "layout row" << r << "of" << info.name << "names no block";
            return 0;
        }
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

int CDizMem::MakeVoices(VCEMEM_INFO& info)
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

int CDizMem::ReadMemoryCheck(CIniFileJob& job)
{
    MEMORY_CHECK check;
    char buffer[kIniValueSize];
    if (job.GetItem("MemoryMaxSize", check.maxSize)) {
        if (job.GetItem("MemoryAddress", buffer)) {
            char field[kIniValueSize];
            check.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
            job.Get2ndStrToken(field);
            if (!*field)
                return 0;
            check.address = HexBytes(field, m_currentLength);
        } else {
            check.maxSize = 0;
        }
    }
    m_memoryChecks.append(check);
    return 1;
}

int CDizMem::ReadDuplicates(CIniFileJob& job)
{
    if (!job.GetSection("duplicate_blk"))
        return 1;
    int size = 0;
    if (!job.GetItem("size", size))
        return 0;
    for (int r = 0; r < (size & 0xFF); ++r) {
        DUPLICATE_BLK row;
        if (!readRowType(job, r, row.type))
            return 0;
        row.first = ReadAddress(job, m_currentLength, row.type);
        row.second = ReadAddress(job, m_currentLength, row.type);
        m_duplicates.append(row);
    }
    return 1;
}

int CDizMem::ReadTemplates(CIniFileJob& job)
{
    int size = 0;
    if (!job.GetSection("voice_memory_template") || !job.GetItem("size", size))
        return 0;
    char buffer[kIniValueSize];
    QList<QByteArray> names;
    for (int t = 0; t < (size & 0xFF); ++t) {
        if (!job.GetItem(RowKey(t), buffer))
            return 0;
        names.append(QByteArray(buffer));
    }
    if (!listNamesFit(names))
        return 0;
    for (const QByteArray& name : std::as_const(names)) {
        m_templateNames.append(QString::fromLatin1(name));
        if (!job.GetSection(name.constData(), "voice_memory_template")) {
            m_templates.emplace_back();
            continue;
        }
        PARAM_INFO items;
        if (!ReadTemplateItems(job, items))
            return 0;
        m_templates.emplace_back(items);
    }
    return 1;
}

int CDizMem::ReadTemplateItems(CIniFileJob& job, PARAM_INFO& items)
{
    int rows = 0;
    if (!job.GetItem("size", rows))
        return 0;
    for (int r = 0; r < rows; ++r) {
        PARAM_BLKADRINFO item;
        if (!readRowType(job, r, item.type))
            return 0;
        for (QByteArray& address : item.address)
            address = ReadAddress(job, m_currentLength);
        item.number = job.Get2ndNumToken();
        items.append(item);
    }
    return 1;
}

void CDizMem::DeleteList()
{
    CMem mem;
    for (VCEMEM_INFO& info : m_categories) {
        for (unsigned char* image : std::as_const(info.voices))
            mem.DeleteByte(image);
    }
    m_categories.clear();
    m_initVoices.clear();
    m_duplicates.clear();
    m_templateNames.clear();
    m_templates.clear();
    // The saved edit buffer is not read from the description: only the next
    // save replaces it.
    m_memoryChecks.clear();
}

int CDizMem::InitBlk()
{
    for (qsizetype c = 0; c < m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_categories.at(c);
        if (!info.current)
            FromEditBuffer(info, info.voices.mid(0, info.voiceNum));
    }
    return 1;
}

void CDizMem::SetInitVoiceData(bool fromEditBuffer)
{
    m_initVoices.clear();
    for (qsizetype c = 0; c < m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_categories.at(c);
        if (!info.edit || info.current)
            continue;
        InitVoice init;
        init.category = int(c);
        if (fromEditBuffer)
            CopyTempBuff(short(c), init.data);
        else if (!info.voices.isEmpty())
            init.data = QByteArray(reinterpret_cast<const char*>(info.voices.first()), info.voiceSize);
        else
            init.data = QByteArray(info.voiceSize, '\0');
        m_initVoices.append(init);
    }
}

int CDizMem::GetCategoryCount() const
{
    return int(m_categories.size());
}

const VCEMEM_INFO* CDizMem::GetCategory(int category) const
{
    return category >= 0 && category < m_categories.size() ? &m_categories.at(category) : nullptr;
}

unsigned char* CDizMem::GetInitVoiceData(short category)
{
    for (InitVoice& init : m_initVoices) {
        if (init.category == category)
            return reinterpret_cast<unsigned char*>(init.data.data());
    }
    return nullptr;
}

unsigned char* CDizMem::GetVoiceMem(short category, short voice, int* size)
{
    if (category < 0 || category >= m_categories.size())
        return nullptr;
    const VCEMEM_INFO& info = m_categories.at(category);
    if (size)
        *size = info.voiceSize;
    return voice >= 0 && voice < info.voices.size() ? info.voices.at(voice) : nullptr;
}

VCEMEM_CATEGORYINFO CDizMem::GetVoiceMemCategoryInfo(int category) const
{
    VCEMEM_CATEGORYINFO summary;
    const VCEMEM_INFO* info = GetCategory(category);
    if (!info)
        return summary;
    const QByteArray name = info->name.toLatin1().left(kMaxNameLength);
    memcpy(summary.name, name.constData(), size_t(name.size()));
    summary.templateNo = info->templateNo;
    summary.voiceNum = info->voiceNum;
    summary.edit = info->edit;
    summary.nameLen = info->nameLen;
    return summary;
}

const MEMORY_CHECK* CDizMem::GetMemoryCheck(int category) const
{
    return category >= 0 && category < m_memoryChecks.size() ? &m_memoryChecks.at(category) : nullptr;
}

int CDizMem::IsMemoryCheck(short category) const
{
    const MEMORY_CHECK* check = GetMemoryCheck(category);
    return check && check->maxSize != 0 && !check->address.isEmpty() ? 1 : 0;
}

int CDizMem::IsMemoryAddress(int category, const LIBHDRDATA* column) const
{
    if (!column || !IsMemoryCheck(short(category)))
        return 0;
    if (column->adrLen <= 0)
        return 1;
    const MEMORY_CHECK& check = m_memoryChecks.at(category);
    const int length = AdrLen(check.type);
    if (column->adrLen != length || column->address.size() < length)
        return 0;
    return SameBytes(check.address, ByteData(column->address), length) ? 1 : 0;
}

const PARAM_INFO* CDizMem::GetTemplateItems(int t) const
{
    if (t < 0 || size_t(t) >= m_templates.size() || !m_templates[size_t(t)])
        return nullptr;
    return &*m_templates[size_t(t)];
}
