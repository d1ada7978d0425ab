/*
 * Rebuilds old voice records in the new layout and then converts their effect settings. For a
 * group of voices, the layout pass copies from the source into zeroed records, and the effect pass
 * afterwards rewrites those records in place. The effect pass must therefore come second and run
 * once, since a repeat would take converted values for old ones. ReadData keeps pointers into the
 * source instead of copying it, so the source must stay valid until the layout passes are done.
 */
#include "core/voicememory/CKBXToVXRConverterVoiceConv.h"

#include <algorithm>
#include <cstring>

using namespace KbxConversion;

namespace {

constexpr int kHeadRewriteAt = 19;
constexpr int kHeadRewriteWhen = 2;

void Copy(std::span<const CopySpan> copies, const unsigned char* old, unsigned char* rec)
{
    for (const CopySpan& c : copies)
        std::memcpy(rec + c.to, old + c.from, c.length);
}

void Fix(std::span<const FixedByte> fixed, unsigned char* rec)
{
    for (const FixedByte& b : fixed)
        rec[b.at] = b.value;
}

// The old value doubled and raised by 8; kept a 7-bit parameter value even
// for an old value the device never held.
unsigned char Doubled(unsigned char old)
{
    // An old 30 becomes 68 and 59 becomes 126, while 60 would give 128 and is held at 127.
    return static_cast<unsigned char>(std::min(old * 2 + 8, 127));
}

int TypeAt(const unsigned char* block)
{
    // A type uses the full 8 bits of both bytes, unlike the parameters below: the bytes 1 and 2
    // make type 258 but parameter value 130.
    return block[0] * 256 + block[1];
}

// The parameters follow the two type bytes as pairs, high part first, so parameter 3 lies in bytes
// 8 and 9.
int ParamAt(const unsigned char* block, int k)
{
    return block[2 + 2 * k] * 128 + block[3 + 2 * k];
}

void WriteParams(unsigned char* block, const std::array<int, kEffectParams>& values)
{
    // The inverse of ParamAt: 300 is stored as 2 and 44. The type bytes are left alone.
    for (int k = 0; k < kEffectParams; ++k) {
        block[2 + 2 * k] = static_cast<unsigned char>((values[k] >> 7) & 0x7F);
        block[3 + 2 * k] = static_cast<unsigned char>(values[k] & 0x7F);
    }
}

std::array<int, kEffectParams> ConvertWithRow(const ConvRow& row, const std::array<int, kEffectParams>& work,
                                              int oldParams)
{
    // The result starts as the row's defaults, and old values then replace the positions the row
    // assigns to them. The default found at a target also selects the conversion: the two table
    // markers send the old value through a table, and another default is simply overwritten. With
    // positions[0] at 1 and a plain default of 64 there, an old value of 10 ends up as values[1] =
    // 10.
    std::array<int, kEffectParams> values{};
    std::copy(row.defaults.begin(), row.defaults.end(), values.begin());
    for (int k = 0; k < oldParams; ++k) {
        const int p = row.positions[k];
        // A position outside the block marks an old parameter that the new effect does not take
        // over.
        if (p >= kEffectParams)
            continue;
        switch (row.defaults[p]) {
        case kFromTableA:
            values[p] = TableA(work[k]);
            break;
        case kFromTableB:
            values[p] = TableB(work[k]);
            break;
        default:
            values[p] = work[k];
            break;
        }
    }
    return values;
}

// The new code of a destination naming old parameter k of an insertion
// effect converted with row; 0 when the row drops the parameter.
int InsertionCode(const ConvRow& row, int k, int firstCode)
{
    const int p = row.positions[k];
    return p >= kEffectParams ? 0 : p + firstCode;
}

} // namespace

CKBXToVXRConverter::CVoice_Conv::CVoice_Conv() = default;

CKBXToVXRConverter::CVoice_Conv::~CVoice_Conv() = default;

void CKBXToVXRConverter::CVoice_Conv::ReadData(const unsigned char* src)
{
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        const VoiceGroup& group = kVoiceGroups[g];
        Group& work = m_groups[g];
        work.layout = &Layout(group.kind);
        work.source = src + group.sourceAt;
        work.names.assign(size_t(group.count) * kDirectoryEntrySize, 0);
        work.records.assign(size_t(group.count) * work.layout->newSize, 0);
        // The name is the start of the old record. When a directory entry is longer than
        // kNameSize, its remaining bytes stay zero.
        for (int v = 0; v < group.count; ++v)
            std::memcpy(&work.names[v * kDirectoryEntrySize], work.source + v * work.layout->oldSize, kNameSize);
    }
}

void CKBXToVXRConverter::CVoice_Conv::ConvData()
{
    // Groups share no records, so what counts is that a group's layout pass precedes its effect
    // pass. Plug-in groups are left to the two methods that follow.
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        if (kVoiceGroups[g].kind != kPluginVoice)
            LayoutPass(g);
    }
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        if (kVoiceGroups[g].kind != kPluginVoice)
            EffectPass(g);
    }
}

void CKBXToVXRConverter::CVoice_Conv::PlugConvData()
{
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        if (kVoiceGroups[g].kind == kPluginVoice)
            LayoutPass(g);
    }
}

void CKBXToVXRConverter::CVoice_Conv::PlugOptionData()
{
    for (int g = 0; g < kVoiceGroupCount; ++g) {
        if (kVoiceGroups[g].kind == kPluginVoice)
            EffectPass(g);
    }
}

const unsigned char* CKBXToVXRConverter::CVoice_Conv::DirectoryEntry(int group, int voice) const
{
    return &m_groups[group].names[voice * kDirectoryEntrySize];
}

const unsigned char* CKBXToVXRConverter::CVoice_Conv::Record(int group, int voice) const
{
    return &m_groups[group].records[voice * m_groups[group].layout->newSize];
}

void CKBXToVXRConverter::CVoice_Conv::LayoutPass(int group)
{
    Group& work = m_groups[group];
    const VoiceKind kind = kVoiceGroups[group].kind;
    for (int v = 0; v < kVoiceGroups[group].count; ++v) {
        const unsigned char* old = work.source + v * work.layout->oldSize;
        unsigned char* rec = &work.records[v * work.layout->newSize];
        LayoutVoice(*work.layout, old, rec);
        const SubRecords& sub = work.layout->sub;
        // Old and new items differ in start and stride: with sizes of 10 and 12, item 2 moves from
        // oldStart + 20 to newStart + 24. The copies come first because the fixed bytes, and then
        // the element or key rules, overwrite some of what they brought.
        for (int i = 0; i < sub.count; ++i) {
            const unsigned char* oldItem = old + sub.oldStart + i * sub.oldSize;
            unsigned char* item = rec + sub.newStart + i * sub.newSize;
            Copy(sub.copies, oldItem, item);
            Fix(sub.fixed, item);
            if (kind == kNormalVoice)
                LayoutElement(i, oldItem, item);
            else
                LayoutKey(oldItem, item);
        }
    }
}

void CKBXToVXRConverter::CVoice_Conv::EffectPass(int group)
{
    Group& work = m_groups[group];
    for (int v = 0; v < kVoiceGroups[group].count; ++v)
        ConvertEffects(*work.layout, &work.records[v * work.layout->newSize]);
}

void CKBXToVXRConverter::CVoice_Conv::LayoutVoice(const RecordLayout& layout, const unsigned char* old,
                                                  unsigned char* rec)
{
    Copy(kHeadCopies, old, rec);
    Fix(kHeadFixed, rec);
    // Bytes 19 to 21 are replaced after the head was copied, which would otherwise undo the
    // change. The test reads the old record, and the layout's own copies and fixed bytes still run
    // later and win where they overlap.
    if (old[kHeadRewriteAt] == kHeadRewriteWhen) {
        rec[kHeadRewriteAt] = 0;
        rec[kHeadRewriteAt + 1] = layout.headRewrite;
        rec[kHeadRewriteAt + 2] = 0;
    }
    Copy(layout.copies, old, rec);
    Fix(layout.fixed, rec);
}

void CKBXToVXRConverter::CVoice_Conv::LayoutElement(int element, const unsigned char* old, unsigned char* rec)
{
    rec[2] = static_cast<unsigned char>(element);
    rec[94] = Doubled(old[92]);
    // The rewrite leaves out byte 2, which holds the element's number set above.
    if (old[1] == 1) {
        rec[0] = 0;
        rec[1] = 0;
        rec[3] = 0;
        rec[4] = 1;
    }
}

void CKBXToVXRConverter::CVoice_Conv::LayoutKey(const unsigned char* old, unsigned char* rec)
{
    rec[38] = Doubled(old[38]);
    // The choice depends on the old byte 1. For 1, bytes 8 and 9 are translated together as a
    // pair; for 2, four bytes get set values; otherwise the item stays as the copies and fixed
    // bytes left it.
    if (old[1] == 1) {
        const auto bytes = KeyBytes8And9(old[8], old[9]);
        rec[8] = bytes[0];
        rec[9] = bytes[1];
    } else if (old[1] == 2) {
        rec[0] = 0;
        rec[1] = 0;
        rec[6] = 5;
        rec[7] = 124;
    }
}

// The destinations follow the insertion types as the effect pass left them.
void CKBXToVXRConverter::CVoice_Conv::ConvertEffects(const RecordLayout& layout, unsigned char* rec)
{
    conv_rev_param(rec + layout.blockAt[kReverb]);
    conv_cho_param(rec + layout.blockAt[kChorus]);
    conv_inss_param(rec + layout.blockAt[kInsertionA]);
    conv_insl_param(rec + layout.blockAt[kInsertionB]);
    const int insertionA = TypeAt(rec + layout.blockAt[kInsertionA]);
    const int insertionB = TypeAt(rec + layout.blockAt[kInsertionB]);
    for (int at : layout.destinations)
        rec[at] = ConvertDestination(rec[at], insertionA, insertionB);
}

void CKBXToVXRConverter::CVoice_Conv::conv_rev_param(unsigned char* block)
{
    ConvertBlock(kReverb, block);
}

void CKBXToVXRConverter::CVoice_Conv::conv_cho_param(unsigned char* block)
{
    ConvertBlock(kChorus, block);
}

void CKBXToVXRConverter::CVoice_Conv::conv_inss_param(unsigned char* block)
{
    ConvertBlock(kInsertionA, block);
}

void CKBXToVXRConverter::CVoice_Conv::conv_insl_param(unsigned char* block)
{
    ConvertBlock(kInsertionB, block);
}

void CKBXToVXRConverter::CVoice_Conv::ConvertBlock(EffectBlock kind, unsigned char* block)
{
    const int type = CorrectedType(kind, TypeAt(block));
    block[0] = static_cast<unsigned char>(type >> 8);
    block[1] = static_cast<unsigned char>(type & 0xFF);
    // Byte 3 is the low part of parameter 0, so it must be renumbered before ParamAt reads the
    // parameters below.
    if (kind == kInsertionB && type == kRenumberedFirstParamType)
        block[3] = static_cast<unsigned char>(RenumberedFirstParamLow(block[3]));

    std::array<int, kEffectParams> work{};
    // For a type that is not valid, the old parameters are ignored: work stays zero and the stored
    // type becomes 0.
    if (IsValidType(type)) {
        for (int k = 0; k < kEffectParams; ++k)
            work[k] = ParamAt(block, k);
    } else {
        block[0] = 0;
        block[1] = 0;
    }
    int row = FindRow(kind, type);
    if (row < 0) {
        // Insertion B keeps a type it has no row for as it is.
        if (kind == kInsertionB) {
            // The parameters return to the positions they were read from, or become zeros if the
            // type was not valid.
            WriteParams(block, work);
            return;
        }
        // The other effect blocks fall back to the first row, and ConvertDestination makes the
        // same choice for insertion A.
        row = 0;
    }
    WriteParams(block, ConvertWithRow(Row(kind, row), work, OldParamCount(kind)));
}

unsigned char CKBXToVXRConverter::CVoice_Conv::ConvertDestination(unsigned char code, int insertionAType,
                                                                  int insertionBType)
{
    // The code is translated first, and the ranges are tested on the result. A code that names
    // neither insertion effect is returned as translated.
    int v = DestinationCode(code);
    if (v >= kInsertionACodes && v < kInsertionACodes + kEffectParams) {
        const int row = std::max(FindRow(kInsertionA, insertionAType), 0);
        // The destination moves with its parameter: if the row puts old parameter 3 at position 5,
        // kInsertionACodes + 3 becomes kInsertionACodes + 5. A dropped parameter gives 0.
        v = InsertionCode(Row(kInsertionA, row), v - kInsertionACodes, kInsertionACodes);
    } else if (v >= kInsertionBCodes && v < kInsertionBCodes + kEffectParams) {
        const int row = FindRow(kInsertionB, insertionBType);
        // Without a row the code stays, matching ConvertBlock, which then leaves insertion B's
        // parameters in their old positions.
        if (row >= 0)
            v = InsertionCode(Row(kInsertionB, row), v - kInsertionBCodes, kInsertionBCodes);
    }
    return static_cast<unsigned char>(v);
}
