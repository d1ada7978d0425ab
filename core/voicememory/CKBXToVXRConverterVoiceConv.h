#pragma once

#include "core/voicememory/CKBXToVXRConverter.h"
#include "core/voicememory/KbxConversionTables.h"

#include <array>
#include <vector>

// The work record of one conversion: every voice of the older file in the new
// record layout, with its directory entry. It is sized to the voices the file
// holds and lives on the heap; the whole file's voices are about 220 KB.
class CKBXToVXRConverter::CVoice_Conv {
public:
    CVoice_Conv();
    virtual ~CVoice_Conv();
    CVoice_Conv(const CVoice_Conv&) = delete;
    CVoice_Conv& operator=(const CVoice_Conv&) = delete;

    // Takes the voices of a whole older file (its size already checked).
    void ReadData(const unsigned char* src);
    // Normal and drum voices: the record layout, then effects and destinations.
    void ConvData();
    // Plug-in voices: the record layout.
    void PlugConvData();
    // Plug-in voices: effects and destinations.
    void PlugOptionData();

    // Group g of KbxConversion::kVoiceGroups, voice v.
    const unsigned char* DirectoryEntry(int group, int voice) const;
    const unsigned char* Record(int group, int voice) const;

private:
    struct Group {
        const KbxConversion::RecordLayout* layout = nullptr;
        const unsigned char* source = nullptr; // the old records, read in place
        std::vector<unsigned char> names;
        std::vector<unsigned char> records;
    };

    void LayoutPass(int group);
    void EffectPass(int group);
    static void LayoutVoice(const KbxConversion::RecordLayout& layout, const unsigned char* old, unsigned char* rec);
    static void LayoutElement(int element, const unsigned char* old, unsigned char* rec);
    static void LayoutKey(const unsigned char* old, unsigned char* rec);
    static void ConvertEffects(const KbxConversion::RecordLayout& layout, unsigned char* rec);

    static void conv_rev_param(unsigned char* block);
    static void conv_cho_param(unsigned char* block);
    static void conv_inss_param(unsigned char* block);
    static void conv_insl_param(unsigned char* block);
    static void ConvertBlock(KbxConversion::EffectBlock kind, unsigned char* block);
    static unsigned char ConvertDestination(unsigned char code, int insertionAType, int insertionBType);

    std::array<Group, 4> m_groups;
};
