/*
 * Keeps the voice memory model read from a description file: categories with their voice images,
 * initial voices, templates and memory checks. InitSet must supply the blocks and formats before
 * MakeList, which drops the old model, lets CDizMemReader fill this object and then takes the
 * initial voices from the result. The lookups check their index and answer null, 0 or false when
 * nothing matches. Pointers they return lead into the model, so a further MakeList makes them
 * invalid.
 */
#include "core/voicememory/CDizMem.h"

#include "core/description/CHdr.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/CDizMemReader.h"

#include <cstring>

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
    // The order matters: the reader runs only once the file is open and both tables are set.
    if (!job.Opened() || !m_blocks || !m_formats || !CDizMemReader(*this, job).ReadModel()) {
        // The hub stops building the memory model and only says so.
        qCWarning(voicememoryLog) << "the voice memory of" << path << "could not be read";
        return job.FileJobErr();
    }
    // The initial voices are copies of the images just read, so this has to follow ReadModel.
    SetInitVoiceData(false);
    return 1;
}

int CDizMem::AdrLen(int type) const
{
    // Message types count by their low 8 bits.
    return m_formats ? m_formats->GetAdrLen(type & 0xFF) : 0;
}

void CDizMem::DeleteList()
{
    // The lists hold raw pointers, so each image is freed before its category is cleared; clearing
    // first would leak them.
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
    m_memoryChecks.clear();
}

int CDizMem::InitBlk()
{
    for (qsizetype c = 0; c < m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_categories.at(c);
        // Current categories are skipped, and the others pass on at most their first voiceNum
        // images, even if the list is longer.
        if (!info.current)
            m_image.FromEditBuffer(info, info.voices.mid(0, info.voiceNum));
    }
    return 1;
}

void CDizMem::SetInitVoiceData(bool fromEditBuffer)
{
    m_initVoices.clear();
    for (qsizetype c = 0; c < m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_categories.at(c);
        // Only editable categories that are not current get an initial voice, so positions in
        // m_initVoices differ from category numbers and the number is stored with each entry.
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

bool CDizMem::HasImage(short category, short voice) const
{
    if (category < 0 || category >= m_categories.size())
        return false;
    const VCEMEM_INFO& info = m_categories.at(category);
    // A slot inside the list can still hold a null pointer, which counts as no image.
    return voice >= 0 && voice < info.voices.size() && info.voices.at(voice);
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
        // Searches by the stored number; the pointer returned holds only until the initial voices
        // are set again.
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
    // The size is set even if the voice number turns out to be out of range, but stays untouched
    // for an unknown category.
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
    // The cut comes after the Latin-1 conversion, so the limit counts the bytes that memcpy
    // writes.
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
    // A column without an address matches every category that has a memory check.
    if (column->adrLen <= 0)
        return 1;
    const MEMORY_CHECK& check = m_memoryChecks.at(category);
    const int length = AdrLen(check.type);
    // Both lengths must agree before bytes are compared: with a type length of 4, a column of
    // length 3 is refused, as is one whose address holds fewer than 4 bytes.
    if (column->adrLen != length || column->address.size() < length)
        return 0;
    return SameBytes(check.address, ByteData(column->address), length) ? 1 : 0;
}

const PARAM_INFO* CDizMem::GetTemplateItems(int t) const
{
    // An entry without a template gives null, just like an index out of range.
    if (t < 0 || size_t(t) >= m_templates.size() || !m_templates[size_t(t)])
        return nullptr;
    return &*m_templates[size_t(t)];
}
