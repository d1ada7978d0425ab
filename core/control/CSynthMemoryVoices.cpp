// Whole voices of the voice memory: edit-buffer copies, moves, initial
// voices and the clipboard record.
#include "core/control/CSynthMemoryVoices.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/voicememory/CDizMem.h"
#include "memapi/TMemApiLocker.h"

#include <cstring>

namespace {

constexpr char kClipboardMark = 'u';
constexpr int kClipboardHeader = 4;

} // namespace

CSynthMemoryVoices::CSynthMemoryVoices(CSynthMemory& memory) : m_memory(memory)
{
}

// A plug-in voice's board bytes are its own: they land in the edit buffer's
// block, not in that of a board selected before, which would keep them from
// the voice's board; selecting the voice's board then takes them into its
// copy, as the end of a board check does.
bool CSynthMemoryVoices::CopyVoiceToEditBuffer(short category, short voice)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    if (!library || category < 0 || category >= library->GetLibCateNum() || voice < 0
        || voice >= library->GetLibCateInfo(category).voiceNum)
        return false;
    const bool plugIn = library->GetLibCateInfo(category).templateNo == CSynthMemory::kPluginTemplate;
    if (plugIn)
        library->SelectPlugInBoard(-1, true);
    if (!library->CopyToEditBuff(category, voice, false))
        return false;
    if (plugIn)
        library->SelectPlugInBoard(m_memory.BoardEntry() - 1, false);
    library->GetBulk().SetEditBuffVoice(category, voice);
    return true;
}

bool CSynthMemoryVoices::CopyEditBufferToVoice(short category, short voice)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    return library && library->CopyFromEditBuff(category, voice);
}

// The run first..last moves before position to; a run must lie inside the
// category, its last voice included.
bool CSynthMemoryVoices::MoveVoicesInBank(short category, short first, short last, short to)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    const int count = m_memory.VoiceCount(category);
    if (first < 0 || last < first || last >= count || count < to + last - first)
        return false;
    return library->MoveLibItem(category, first, to, last - first + 1) != 0;
}

bool CSynthMemoryVoices::InitVoice(short category, short voice)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    return library && library->InitVoice(category, voice) != 0;
}

const void* CSynthMemoryVoices::GetInitVoiceData(short category, unsigned long& size)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    size = 0;
    if (!library)
        return nullptr;
    int imageSize = 0;
    library->GetVoiceMem(category, 0, &imageSize);
    size = static_cast<unsigned long>(imageSize);
    return library->GetInitVoiceData(category);
}

bool CSynthMemoryVoices::GetDataForClipboard(short category, short first, short last, QByteArray& data)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    const int count = m_memory.VoiceCount(category);
    if (last < first || first < 0 || first >= count || last >= count)
        return false;
    int size = 0;
    library->GetVoiceMem(category, first, &size);
    data.resize(qsizetype(last - first + 1) * size + kClipboardHeader);
    data[0] = kClipboardMark;
    data[1] = char(category & 0xFF);
    data[2] = char(first);
    data[3] = char(last);
    qsizetype at = kClipboardHeader;
    for (short voice = first; voice <= last; ++voice, at += size) {
        int imageSize = 0;
        const unsigned char* image = library->GetVoiceMem(category, voice, &imageSize);
        if (!image || imageSize != size)
            return false;
        std::memcpy(data.data() + at, image, size_t(size));
    }
    return true;
}

// Images that do not fit behind the category's last voice are dropped.
bool CSynthMemoryVoices::SetDataFromClipboard(short category, short voice, const QByteArray& data)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    if (data.size() < kClipboardHeader || data.at(0) != kClipboardMark)
        return false;
    const int count = m_memory.VoiceCount(category);
    int size = 0;
    if (voice < 0 || voice >= count || !library->GetVoiceMem(category, voice, &size) || size <= 0)
        return false;
    const int first = static_cast<signed char>(data.at(2));
    const int last = static_cast<signed char>(data.at(3));
    if (last < first || data.size() != qsizetype(size) * (last - first + 1) + kClipboardHeader)
        return false;
    // Another program's bytes above 0x7F would end the dump that carries them.
    QByteArray held = data.mid(kClipboardHeader);
    auto* images = reinterpret_cast<unsigned char*>(held.data());
    CDizMem::CopyDataBytes(images, images, size_t(held.size()));
    for (int image = 0, target = voice; image <= last - first && target < count; ++image, ++target)
        library->GetDizMem().CopyVoiceMem(category, images + qsizetype(image) * size, category, short(target));
    return true;
}
