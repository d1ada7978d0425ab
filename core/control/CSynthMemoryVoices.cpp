// Whole voices of the voice memory: edit-buffer copies, moves, initial
// voices and the clipboard record.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "memapi/TMemApiLocker.h"

#include <cstring>

namespace {

constexpr char kClipboardMark = 'u';
constexpr int kClipboardHeader = 4;

} // namespace

// A plug-in voice's board bytes are its own: they land in the edit buffer's
// block, not in that of a board selected before, which would keep them from
// the voice's board; selecting the voice's board then takes them into its
// copy, as the end of a board check does.
bool CSynthMemory::CopyVoiceToEditBuffer(short category, short voice)
{
    TMemApiLocker locker(m_memApi);
    if (!m_libraryHub || category < 0 || category >= m_libraryHub->GetLibCateNum() || voice < 0
        || voice >= m_libraryHub->GetLibCateInfo(category).voiceNum)
        return false;
    const bool plugIn = m_libraryHub->GetLibCateInfo(category).templateNo == kPluginTemplate;
    if (plugIn)
        m_libraryHub->SelectPlugInBoard(-1, true);
    if (!m_libraryHub->CopyToEditBuff(category, voice, false))
        return false;
    if (plugIn)
        m_libraryHub->SelectPlugInBoard(BoardEntry() - 1, false);
    m_libraryHub->GetBulk().SetEditBuffVoice(category, voice);
    return true;
}

bool CSynthMemory::CopyEditBufferToVoice(short category, short voice)
{
    TMemApiLocker locker(m_memApi);
    return m_libraryHub && m_libraryHub->CopyFromEditBuff(category, voice);
}

// The run first..last moves before position to; a run must lie inside the
// category, its last voice included.
bool CSynthMemory::MoveVoicesInBank(short category, short first, short last, short to)
{
    TMemApiLocker locker(m_memApi);
    const int count = VoiceCount(category);
    if (first < 0 || last < first || last >= count || count < to + last - first)
        return false;
    return m_libraryHub->MoveLibItem(category, first, to, last - first + 1) != 0;
}

bool CSynthMemory::InitVoice(short category, short voice)
{
    TMemApiLocker locker(m_memApi);
    return m_libraryHub && m_libraryHub->InitVoice(category, voice) != 0;
}

const void* CSynthMemory::GetInitVoiceData(short category, unsigned long& size)
{
    TMemApiLocker locker(m_memApi);
    size = 0;
    if (!m_libraryHub)
        return nullptr;
    int imageSize = 0;
    m_libraryHub->GetVoiceMem(category, 0, &imageSize);
    size = static_cast<unsigned long>(imageSize);
    return m_libraryHub->GetInitVoiceData(category);
}

bool CSynthMemory::GetDataForClipboard(short category, short first, short last, QByteArray& data)
{
    TMemApiLocker locker(m_memApi);
    const int count = VoiceCount(category);
    if (last < first || first < 0 || first >= count || last >= count)
        return false;
    int size = 0;
    m_libraryHub->GetVoiceMem(category, first, &size);
    data.resize(qsizetype(last - first + 1) * size + kClipboardHeader);
    data[0] = kClipboardMark;
    data[1] = char(category & 0xFF);
    data[2] = char(first);
    data[3] = char(last);
    qsizetype at = kClipboardHeader;
    for (short voice = first; voice <= last; ++voice, at += size) {
        int imageSize = 0;
        const unsigned char* image = m_libraryHub->GetVoiceMem(category, voice, &imageSize);
        if (!image || imageSize != size)
            return false;
        std::memcpy(data.data() + at, image, size_t(size));
    }
    return true;
}

// Images that do not fit behind the category's last voice are dropped.
bool CSynthMemory::SetDataFromClipboard(short category, short voice, const QByteArray& data)
{
    TMemApiLocker locker(m_memApi);
    if (data.size() < kClipboardHeader || data.at(0) != kClipboardMark)
        return false;
    const int count = VoiceCount(category);
    int size = 0;
    if (voice < 0 || voice >= count || !m_libraryHub->GetVoiceMem(category, voice, &size) || size <= 0)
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
        m_libraryHub->GetDizMem().CopyVoiceMem(category, images + qsizetype(image) * size, category, short(target));
    return true;
}
