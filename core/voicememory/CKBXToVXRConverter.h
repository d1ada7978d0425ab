#pragma once

#include "core/voicememory/CTalvoFileConverter.h"

#include <memory>

// Converts the older editor's voice file (".kbx") into this editor's library
// image: the normal voices into normal bank 1, the drum voices into the first
// 16 drum slots and both plug-in boards' voices. Every other byte of the image
// is left as the caller composed it.
class CKBXToVXRConverter : public CTalvoFileConverter {
public:
    class CVoice_Conv;

    CKBXToVXRConverter();
    ~CKBXToVXRConverter() override;

    int DataConv(unsigned char* src, int srcLen, unsigned char* dst, int dstLen) override;
    int GetBankSize(int bank) override;
    int SourceSize() const override;
    bool StartsAsSource(const unsigned char* src, int srcLen) const override;

private:
    // Kept from file to file, so a conversion sets up no fresh memory:
    // ReadData sizes and clears it anew, and the registry's lock lets one
    // conversion run at a time.
    std::unique_ptr<CVoice_Conv> m_work;

    static bool IsOlderDocument(const unsigned char* src);
    static void HeaderSet(unsigned char* dst);
    static void LibraryDirSet(const CVoice_Conv& work, unsigned char* dst);
    static void LibraryVoiceData(const CVoice_Conv& work, unsigned char* dst);
};
