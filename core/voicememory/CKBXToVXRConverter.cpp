/*
 * Converts a complete older voice file into a library image supplied by the caller. DataConv
 * checks pointers, sizes and header before anything else, so a refused file leaves the image
 * untouched. The work object then converts the voices in its own buffers, and the results are
 * copied to the places named by kVoiceGroups.
 */
#include "core/voicememory/CKBXToVXRConverter.h"

#include "core/voicememory/CKBXToVXRConverterVoiceConv.h"
#include "core/voicememory/KbxConversionTables.h"

#include <algorithm>
#include <cstring>

using namespace KbxConversion;

CKBXToVXRConverter::CKBXToVXRConverter() : m_work(std::make_unique<CVoice_Conv>())
{
}

CKBXToVXRConverter::~CKBXToVXRConverter() = default;

int CKBXToVXRConverter::DataConv(unsigned char* src, int srcLen, unsigned char* dst, int dstLen)
{
    if (!src || !dst || srcLen != kSourceSize || dstLen != kImageSize || !IsOlderDocument(src))
        return 0;
    CVoice_Conv& work = *m_work;
    // ReadData must come first because it sizes the buffers, and PlugConvData must build the
    // plug-in records before PlugOptionData converts their effects in place.
    work.ReadData(src);
    work.ConvData();
    work.PlugConvData();
    work.PlugOptionData();
    HeaderSet(dst);
    LibraryDirSet(work, dst);
    LibraryVoiceData(work, dst);
    return 1;
}

int CKBXToVXRConverter::GetBankSize(int bank)
{
    const auto group = std::ranges::find(kVoiceGroups, bank, &VoiceGroup::bank);
    return group == kVoiceGroups.end() ? 0 : group->count;
}

int CKBXToVXRConverter::SourceSize() const
{
    return kSourceSize;
}

bool CKBXToVXRConverter::StartsAsSource(const unsigned char* src, int srcLen) const
{
    // The header is enough here, so a file can be recognised from its first bytes; DataConv still
    // demands the full size.
    return src && srcLen >= kSourceHeaderSize && IsOlderDocument(src);
}

// Byte 127 closes the header but was never fixed by the older editor.
bool CKBXToVXRConverter::IsOlderDocument(const unsigned char* src)
{
    // No length is known here, so both callers check theirs before the call.
    return std::equal(kSourceHeader.begin(), kSourceHeader.end(), src);
}

void CKBXToVXRConverter::HeaderSet(unsigned char* dst)
{
    for (int at : kImageHeaderAt)
        std::memcpy(dst + at, kImageHeaderText.data(), kImageHeaderText.size());
}

void CKBXToVXRConverter::LibraryDirSet(const CVoice_Conv& work, unsigned char* dst)
{
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        const VoiceGroup& group = kVoiceGroups[g];
        for (int v = 0; v < group.count; ++v)
            std::memcpy(
                dst + group.directoryAt + v * kDirectoryEntrySize, work.DirectoryEntry(g, v), kDirectoryEntrySize);
    }
}

void CKBXToVXRConverter::LibraryVoiceData(const CVoice_Conv& work, unsigned char* dst)
{
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        const VoiceGroup& group = kVoiceGroups[g];
        const int size = Layout(group.kind).newSize;
        for (int v = 0; v < group.count; ++v)
            std::memcpy(dst + group.recordsAt + v * size, work.Record(g, v), size);
    }
}
