#pragma once

#include <array>
#include <cstdint>
#include <span>

// The fixed data of turning the older editor's voice file into this editor's
// library image: where each file keeps its voices, how every record is laid
// out anew, and how effect parameters and controller destinations are
// renumbered. Nothing else holds any of these numbers.
namespace KbxConversion {

constexpr int kSourceSize = 284544;
constexpr int kImageSize = 409088;
constexpr int kSourceHeaderSize = 127;
constexpr int kNameSize = 10;
constexpr int kDirectoryEntrySize = 13;

// The bytes every older file begins with.
extern const std::array<unsigned char, kSourceHeaderSize> kSourceHeader;
// The header text of this editor's image, written at each position listed.
extern const std::array<char, 15> kImageHeaderText;
extern const std::array<int, 2> kImageHeaderAt;

// Bytes carried over unchanged: new [to, to + length) from old [from, ...).
struct CopySpan {
    int to;
    int from;
    int length;
};

struct FixedByte {
    int at;
    unsigned char value;
};

// The common head, alike in every voice kind.
extern const std::span<const CopySpan> kHeadCopies;
extern const std::span<const FixedByte> kHeadFixed;

// The repeated part of a record: the elements of a normal voice or the keys
// of a drum voice. Item i sits at start + i * size in either record.
struct SubRecords {
    int count;
    int oldStart;
    int oldSize;
    int newStart;
    int newSize;
    std::span<const CopySpan> copies;
    std::span<const FixedByte> fixed;
};

enum EffectBlock { kReverb, kChorus, kInsertionA, kInsertionB, kEffectBlockCount };
// An effect block: two type bytes, then 16 parameters of two 7-bit bytes.
constexpr int kEffectParams = 16;
constexpr int kEffectBlockSize = 2 + 2 * kEffectParams;

struct RecordLayout {
    int oldSize;
    int newSize;
    std::span<const CopySpan> copies; // after the common head
    std::span<const FixedByte> fixed;
    // The middle of the three head bytes rewritten when old head byte 19 is 2.
    unsigned char headRewrite;
    std::array<int, kEffectBlockCount> blockAt;
    std::span<const int> destinations;
    SubRecords sub;
};

enum VoiceKind { kNormalVoice, kDrumVoice, kPluginVoice };
const RecordLayout& Layout(VoiceKind kind);

// Where a run of voices lies in the old file and in the new image; bank is
// the image's bank number (0 and 1 normal, 2 drum, 3 and 4 plug-in boards).
struct VoiceGroup {
    VoiceKind kind;
    int bank;
    int count;
    int sourceAt;
    int directoryAt;
    int recordsAt;
};
constexpr int kVoiceGroupCount = 4;
extern const std::array<VoiceGroup, kVoiceGroupCount> kVoiceGroups;

// Markers in a conversion row's defaults: the position is filled from an old
// parameter, and then possibly translated through value table A or B.
constexpr uint16_t kFilled = 0xFFFF;
constexpr uint16_t kFromTableA = 0xFF00;
constexpr uint16_t kFromTableB = 0xFF01;
// A new position above 15 drops the old parameter.
constexpr uint8_t kDropped = 0xFF;

struct ConvRow {
    std::array<uint16_t, kEffectParams> defaults;
    // New position of old parameter k; kDropped past the block's old count.
    std::array<uint8_t, kEffectParams> positions;
};

bool IsValidType(int type);
// The row of the block kind's type table for type; -1 when absent.
int FindRow(EffectBlock block, int type);
const ConvRow& Row(EffectBlock block, int row);
int OldParamCount(EffectBlock block);
// The type a block of this kind is stored as.
int CorrectedType(EffectBlock block, int type);

// Insertion B of this type keeps its type, but the low byte of its first
// parameter is renumbered.
constexpr int kRenumberedFirstParamType = 0xE50;
int RenumberedFirstParamLow(int low);

// New drum key bytes 8 and 9 of a key whose old byte 1 is 1.
std::array<unsigned char, 2> KeyBytes8And9(int old8, int old9);

// Chorus delay values, indexed by the old value; above the tables' end the
// last entry answers.
int TableA(int value);
int TableB(int value);

// Destination codes naming insertion parameters 0 ... 15.
constexpr int kInsertionACodes = 4;
constexpr int kInsertionBCodes = 20;
// The new code of an old destination code; an unknown one becomes 0 (off).
int DestinationCode(int oldCode);

} // namespace KbxConversion
