/*
 * Holds the tables and lookups for rewriting an older voice file as the new library image, and has
 * the compiler check them against one another. A group says where a run of voices lies in both
 * files, and its kind picks the record layout, whose spans and fixed bytes move the plain data.
 * For an effect block, FindRow turns a type into a row number, and Row gives the defaults and new
 * positions of its parameters. All data is constant, so calls share no changing state; the one
 * order to keep is FindRow before Row.
 */
#include "core/voicememory/KbxConversionTables.h"

#include <algorithm>

namespace KbxConversion {

namespace {

// Everything is set to 0xFF first and the text is laid over it, so bytes 32 to 47 and 52 to 126
// keep 0xFF.
constexpr std::array<unsigned char, kSourceHeaderSize> MakeSourceHeader()
{
    constexpr char text[] = "D2749 DIZ EDITORVer 01.00";
    std::array<unsigned char, kSourceHeaderSize> header{};
    header.fill(0xFF);
    // The literal has exactly 25 characters. Its closing null is not copied, and byte 25 becomes a
    // space instead.
    for (int i = 0; i < 25; ++i)
        header[i] = static_cast<unsigned char>(text[i]);
    for (int i = 25; i < 32; ++i)
        header[i] = ' ';
    for (int i = 0; i < 4; ++i)
        header[48 + i] = static_cast<unsigned char>("VSFC"[i]);
    return header;
}

// --- record layouts

constexpr CopySpan kHeadCopyRows[] = {{0, 0, 38}, {39, 39, 27}};
// Fills the hole between the two head spans: old byte 38 is not carried over, and the new one is
// 64 for every voice.
constexpr FixedByte kHeadFixedRows[] = {{38, 64}};

// The spans move further apart at each of the first three effect blocks, because an old block
// holds ten parameters (20 bytes) and a new one sixteen (32 bytes). The reverb block starts at 85
// in both records and its parameters fill 87 to 106; new bytes 107 to 118 are the six added
// parameters, which no span writes. The next span therefore goes from old 107 to new 119.
// Insertion B already had sixteen, so its 32 bytes move whole to 194.
constexpr CopySpan kNormalCopies[] = {
    {66, 66, 21},
    {87, 87, 20},
    {119, 107, 4},
    {123, 111, 20},
    {155, 131, 5},
    {160, 136, 20},
    {192, 156, 2},
    {194, 158, 32},
    {226, 190, 2},
    {228, 192, 5},
    {233, 197, 5},
    {238, 202, 5},
    {243, 207, 5},
    {248, 212, 5},
    {253, 217, 1},
    {254, 218, 39},
};
// These bytes have no old source. They close the gap between the last copied byte, 292, and the
// first element at 298.
constexpr FixedByte kNormalFixed[] = {{293, 0}, {294, 2}, {295, 16}, {296, 64}, {297, 0}};
// The first five positions each open a five-byte span of the copies above, and 253 is a span of
// its own. The copies leave old codes there, which still need DestinationCode.
constexpr int kNormalDestinations[] = {228, 233, 238, 243, 248, 253};

// An element grows from 152 to 155 bytes through new bytes 28 and 88 and the last one, 154. Old
// byte 147 is used twice: it lands at 149 within the long span and again at 154. New bytes 2 and
// 94 are written neither here nor by the fixed bytes.
constexpr CopySpan kElementCopies[] = {
    {0, 0, 2},
    {3, 3, 15},
    {19, 19, 9},
    {29, 28, 9},
    {39, 38, 49},
    {89, 87, 5},
    {95, 93, 59},
    {154, 147, 1},
};
constexpr FixedByte kElementFixed[] = {{18, 0}, {28, 11}, {38, 127}, {88, 64}};

// The same pattern as the normal voice, with every effect block seven bytes earlier: the first
// three blocks each gain 12 bytes, so the shift between old and new grows from 0 to 12, 24 and
// then 36.
constexpr CopySpan kDrumCopies[] = {
    {66, 66, 14},
    {80, 80, 20},
    {112, 100, 4},
    {116, 104, 20},
    {148, 124, 5},
    {153, 129, 20},
    {185, 149, 2},
    {187, 151, 32},
    {219, 183, 2},
    {221, 185, 5},
    {226, 190, 5},
    {231, 195, 5},
    {236, 200, 5},
    {241, 205, 5},
    {246, 210, 1},
    {247, 211, 2},
};
// With these four bytes the part before the keys ends at 252, and 73 keys of 50 bytes from 253 on
// end the record at 3903.
constexpr FixedByte kDrumFixed[] = {{249, 0}, {250, 84}, {251, 64}, {252, 0}};
constexpr int kDrumDestinations[] = {221, 226, 231, 236, 241, 246};

// Keys have the same size in both records, so nothing shifts; only byte 38 is left out. Bytes 8
// and 9 are copied as they are, so a result of KeyBytes8And9 has to be written after this copy, or
// the copy would overwrite it.
constexpr CopySpan kKeyCopies[] = {{0, 0, 38}, {39, 39, 11}};

// Old key byte 9 when old byte 8 is 63, and the new bytes 8 and 9 it gives.
struct KeyByteNine {
    uint8_t old9;
    uint8_t new8;
    uint8_t new9;
};
constexpr KeyByteNine kKeyByteNine[] = {{0, 0, 0}, {1, 63, 0}, {2, 63, 1}, {3, 63, 2}, {8, 63, 8}};
constexpr int kKeyByteEightMarker = 63;

// Effect blocks lie six bytes earlier than in a normal voice. After the four fixed bytes at 230,
// the last span carries 103 bytes to the record's end, 234 + 103 = 337.
constexpr CopySpan kPluginCopies[] = {
    {66, 66, 15},
    {81, 81, 20},
    {113, 101, 4},
    {117, 105, 20},
    {149, 125, 5},
    {154, 130, 20},
    {186, 150, 2},
    {188, 152, 32},
    {220, 184, 2},
    {222, 186, 5},
    {227, 191, 1},
    {228, 192, 2},
    {234, 194, 103},
};
constexpr FixedByte kPluginFixed[] = {{230, 2}, {231, 16}, {232, 64}, {233, 0}};
constexpr int kPluginDestinations[] = {222, 227};

// Indexed by VoiceKind, so the order must follow that enumeration. The plug-in layout has a
// sub-record count of 0, which makes loops over its items do nothing.
constexpr RecordLayout kLayouts[] = {
    {880,
     918,
     kNormalCopies,
     kNormalFixed,
     29,
     {85, 121, 158, 192},
     kNormalDestinations,
     {4, 257, 152, 298, 155, kElementCopies, kElementFixed}},
    {5024,
     3903,
     kDrumCopies,
     kDrumFixed,
     91,
     {78, 114, 151, 185},
     kDrumDestinations,
     {73, 213, 50, 253, 50, kKeyCopies, {}}},
    {304, 337, kPluginCopies, kPluginFixed, 29, {79, 115, 152, 186}, kPluginDestinations, {0, 0, 0, 0, 0, {}, {}}},
};

// The columns are kind, bank, count, then the offsets of the old records, the new directory and
// the new records. No group fills bank 1, yet the offsets leave room for it: two banks of 128
// normal records end at 5632 + 256 * 918 = 240640, where the drum records begin, and their
// directory entries end at 128 + 256 * 13 = 3456. The drum area likewise has room for 32 voices,
// of which 16 are filled.
constexpr std::array<VoiceGroup, kVoiceGroupCount> kGroupRows = {{
    {kNormalVoice, 0, 128, 26400, 128, 5632},
    {kDrumVoice, 2, 16, 139584, 3456, 240640},
    {kPluginVoice, 3, 64, 226144, 3872, 365536},
    {kPluginVoice, 4, 64, 245600, 4704, 387104},
}};

// --- effect types and conversion rows

constexpr uint16_t kValidTypes[] = {
    0x000, 0x100, 0x101, 0x110, 0x111, 0x112, 0x120, 0x121, 0x130, 0x140, 0x141, 0x142, 0x143, 0x102, 0x113,
    0x131, 0x108, 0x109, 0x118, 0x119, 0x138, 0x200, 0x210, 0x218, 0x220, 0x230, 0x240, 0x248, 0x250, 0x258,
    0x260, 0x300, 0x301, 0x310, 0x320, 0x400, 0x401, 0x402, 0x500, 0x501, 0x502, 0x508, 0x509, 0x510, 0x511,
    0x512, 0x518, 0x520, 0x530, 0x600, 0x601, 0x608, 0x610, 0x620, 0x621, 0x622, 0x650, 0x660, 0x700, 0x708,
    0x720, 0x721, 0x722, 0x750, 0x760, 0x800, 0x810, 0x811, 0x850, 0x851, 0x852, 0x853, 0x860, 0x861, 0x862,
    0x863, 0x870, 0x871, 0x872, 0x900, 0x901, 0x910, 0x920, 0x930, 0x931, 0x940, 0x941, 0xA00, 0xA08, 0xA20,
    0xA40, 0xA41, 0xA50, 0xA51, 0xB00, 0xB01, 0xC00, 0xC01, 0xC02, 0xC20, 0xC10, 0xC11, 0xC12, 0xC18, 0xC30,
    0xC40, 0xC41, 0xD00, 0xD10, 0xD20, 0xD30, 0xD50, 0xE00, 0xE10, 0xE20, 0xE30, 0xE40, 0xE50, 0xF00, 0xF01,
    0xF10, 0xF18, 0xF20, 0xF30, 0xF40, 0xF50, 0xF70, 0xF71, 0xF78,
};
// The array takes its size from its entries, so a lost or extra one would go unnoticed without
// this count.
static_assert(std::size(kValidTypes) == 129);

// Several types can share one conversion row; row is an index into the ConvRow table of the same
// block kind.
struct TypeRow {
    uint16_t type;
    uint8_t row;
};

// The last three types have rows of their own only because the default at position 13 differs: 7,
// 8 and 4.
constexpr TypeRow kReverbTypes[] = {
    {0x100, 0},
    {0x101, 0},
    {0x110, 0},
    {0x111, 0},
    {0x112, 0},
    {0x120, 0},
    {0x121, 0},
    {0x130, 0},
    {0x140, 1},
    {0x141, 1},
    {0x142, 2},
    {0x143, 3},
};
// The entries are grouped by row, not sorted by type. A type may also appear for another block
// with another row: 0x250 is row 9 here and row 0 for insertion B.
constexpr TypeRow kChorusTypes[] = {
    {0x500, 0}, {0x501, 0}, {0x502, 0}, {0x509, 0},  {0x510, 0},  {0x511, 0},  {0x512, 0},  {0x508, 1},  {0x518, 1},
    {0x600, 2}, {0x601, 2}, {0x608, 2}, {0x520, 3},  {0x700, 4},  {0x530, 5},  {0x210, 6},  {0x218, 6},  {0x240, 7},
    {0x248, 8}, {0x250, 9}, {0x258, 9}, {0x260, 10}, {0x650, 11}, {0x750, 12}, {0x230, 13}, {0x220, 14},
};
constexpr TypeRow kInsertionATypes[] = {
    {0x500, 0}, {0x501, 0}, {0x502, 0},  {0x508, 0},  {0x509, 0},  {0x510, 0},  {0x511, 0},
    {0x512, 0}, {0x518, 0}, {0x600, 1},  {0x601, 1},  {0x608, 1},  {0x800, 2},  {0x810, 3},
    {0x900, 4}, {0x920, 4}, {0x930, 5},  {0xF10, 6},  {0xF18, 6},  {0xA00, 7},  {0xA08, 7},
    {0xA20, 8}, {0xC00, 9}, {0xC10, 10}, {0x700, 11}, {0xF01, 12}, {0xF00, 13}, {0x931, 14},
};
constexpr TypeRow kInsertionBTypes[] = {
    {0x250, 0},
    {0x258, 1},
    {0x260, 2},
    {0x520, 3},
    {0x610, 4},
    {0x811, 5},
    {0x860, 6},
    {0xD50, 7},
    {0xE00, 8},
    {0xD20, 9},
    {0xD30, 10},
    {0xE10, 11},
    {0xE20, 12},
    {0xE30, 13},
    {0xD10, 14},
};
static_assert(std::size(kReverbTypes) == 12 && std::size(kChorusTypes) == 26);
static_assert(std::size(kInsertionATypes) == 28 && std::size(kInsertionBTypes) == 15);

// Short forms that keep the rows below in columns. A plain default must never equal one of the
// three marker values, or it would be taken for a position to be filled.
constexpr uint16_t F = kFilled;
constexpr uint16_t A = kFromTableA;
constexpr uint16_t B = kFromTableB;
constexpr uint8_t X = kDropped;

// The first list is indexed by new position, the second by old parameter. In the first row old
// parameter 5 goes to position 10, while positions 5 to 9 and 15 take their default 0.
constexpr ConvRow kReverbRows[] = {
    {{F, F, F, F, F, 0, 0, 0, 0, 0, F, F, F, F, F, 0}, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, F, 4, 64, 7, 64, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, F, 4, 64, 8, 64, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, F, 4, 64, 4, 64, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, X, X, X, X, X, X}},
};

// Rows 7 and 8 differ only in the value table for position 0. An old value of 14 there becomes 120
// for type 0x240 through table B, but 110 for type 0x248 through table A.
constexpr ConvRow kChorusRows[] = {
    {{F, F, F, F, 0, F, F, F, F, 0, 46, 64, 10, 0, 0, 0}, {0, 1, 2, 3, 5, 6, 7, 8, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, 0, 46, 64, 10, 0, 1, 0}, {0, 1, 2, 3, 5, 6, 7, 8, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, 0, 40, 64, 10, F, 0, 0}, {0, 1, 2, 3, 13, 5, 6, 7, 8, X, X, X, X, X, X, X}},
    {{F, F, F, 0, 0, F, F, F, F, 0, 40, 64, 10, 0, 0, 0}, {0, 1, 2, 5, 6, 7, 8, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, 0, F, F, 0, 0, 0, 0}, {0, 1, 2, 3, 10, 11, 5, 6, 7, 8, X, X, X, X, X, X}},
    {{F, F, F, 0, 0, 0, 0, 0, 0, 0, 28, 64, 46, 64, 0, 0}, {0, 1, 2, X, X, X, X, X, X, X, X, X, X, X, X, X}},
    {{A, A, A, A, F, F, 0, 0, 0, 0, 0, 0, F, F, F, F}, {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, X, X, X, X, X, X}},
    {{B, F, F, F, F, F, F, F, F, 0, F, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, X, X, X, X, X, X}},
    {{A, F, F, F, F, F, F, F, F, 0, F, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, X, X, X, X, X, X}},
    {{F, F, F, F, F, 0, 0, 0, 0, 0, 0, 0, F, F, F, F}, {0, 1, 2, 3, 4, 12, 13, 14, 15, X, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, 0, 0, 0, 0, 0, 0, F, F, F, F}, {0, 1, 2, 4, 3, 5, 12, 13, 14, 15, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, 40, 64, 10, F, 0, 0}, {0, 1, 2, 3, 4, 13, 5, 6, 7, 8, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, F, 0, 64, 0, 0, 0}, {0, 1, 2, 3, 10, 4, 5, 6, 7, 8, X, X, X, X, X, X}},
    {{A, A, F, F, F, 0, 0, 0, 0, 0, 0, 0, F, F, F, F}, {0, 1, 2, 3, 4, 12, 13, 14, 15, X, X, X, X, X, X, X}},
    {{A, F, A, F, F, 1700, 1780, 0, 0, 0, 0, 0, F, F, F, F}, {0, 1, 2, 3, 4, 12, 13, 14, 15, X, X, X, X, X, X, X}},
};

// Old parameters may change order as well as move up: in row 13, for type 0xF00, old parameter 0
// goes to position 5 and old parameter 1 to position 0.
constexpr ConvRow kInsertionARows[] = {
    {{F, F, F, F, 0, F, F, F, F, F, 46, 64, 10, 0, F, 0}, {0, 1, 2, 3, 5, 6, 7, 8, 14, 9, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, F, 40, 64, 10, F, 0, 0}, {0, 1, 2, 3, 5, 6, 7, 8, 13, 9, X, X, X, X, X, X}},
    {{F, F, F, 0, 0, F, F, F, F, 0, 40, 64, 10, F, F, 0}, {0, 1, 2, 13, 5, 6, 7, 8, 14, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, 0, 40, 64, 10, 0, 0, 0}, {0, 1, 2, 3, 5, 6, 7, 8, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, F, 0, F, F, F, F, F, 0, 0, 0, 0, 0}, {0, 1, 2, 6, 7, 8, 3, 10, 4, 9, X, X, X, X, X, X}},
    {{F, F, F, F, 0, 0, 0, 0, 0, F, F, 0, 0, 0, 0, 0}, {0, 1, 2, 10, 3, 9, X, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, X, X, X, X, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, X, X, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, X, X, X, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, F, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 5, 6, 7, 8, 9, X, X, X, X, X, X, X}},
    {{F, F, F, 0, 0, F, F, F, F, F, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 5, 6, 7, 8, 9, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, F, F, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 10, 5, 6, 7, 8, 9, X, X, X, X, X, X}},
    {{F, F, F, F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, X, X, X, X, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, 0, 0, 0, 0, 0, 0, 0, F, 0}, {5, 0, 1, 2, 3, 6, 4, 14, X, X, X, X, X, X, X, X}},
    {{F, F, F, F, 0, 0, 0, 0, 0, F, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 9, X, X, X, X, X, X, X, X, X, X, X}},
};

// Here all sixteen old parameters count, so a dropped one can stand in the middle of a row. In row
// 0 old parameter 1 is dropped and parameter 2 takes position 1.
constexpr ConvRow kInsertionBRows[] = {
    {{F, F, F, F, F, 0, 0, 0, 0, F, 0, 0, F, F, F, F}, {0, X, 1, 2, 3, 4, X, X, X, 9, X, X, 12, 13, 14, 15}},
    {{F, F, F, F, F, 0, 0, 0, 0, F, 0, 0, F, F, F, F}, {0, X, 1, 2, 3, 4, X, X, X, 9, X, X, 12, 13, 14, 15}},
    {{F, F, F, F, F, F, 0, 0, 0, F, 0, 0, F, F, F, F}, {0, 1, X, 2, 4, 3, X, 5, X, 9, X, X, 12, 13, 14, 15}},
    {{F, F, F, 0, 0, F, F, F, F, F, F, F, F, 0, 0, 0}, {0, 1, X, 2, X, 5, 6, 7, 8, 9, 10, 11, 12, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F}, {0, 1, 2, 3, 13, 5, 6, 7, 8, 9, 10, 11, 12, 4, 14, 15}},
    {{F, F, F, F, F, F, F, F, F, 0, F, F, F, 0, 1, 0}, {0, 4, 1, 2, 3, 5, 6, 7, 8, X, 10, 11, 12, X, X, X}},
    {{F, F, F, F, 0, F, F, F, F, 0, F, F, 0, 0, 0, 0}, {0, 1, 2, 3, 11, 5, 6, 7, 8, X, 10, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, 0, F, F, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 10, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, F, F, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, X, X, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, F, F, F, F, 0, 0, 0}, {4, 0, 1, 2, 5, 6, 3, 7, 8, 10, 11, 12, 9, X, X, X}},
    {{F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F}, {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 8, 9}},
    {{F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F}, {0, 1, 2, 3, 5, 4, 9, 6, 7, 10, 11, 8, 12, 13, 14, 15}},
    {{F, F, F, F, F, F, F, F, F, F, F, F, F, F, 0, 0}, {0, 1, 4, 2, 5, 6, 3, 7, 8, 10, 11, 12, 13, 9, X, X}},
    {{F, F, F, F, F, F, F, F, 0, F, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 7, 6, 9, X, X, X, X, X, X, X}},
    {{F, F, F, F, F, F, 0, 0, 0, F, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 9, X, X, X, X, X, X, X, X, X}},
};

struct BlockTables {
    std::span<const TypeRow> types;
    std::span<const ConvRow> rows;
    int oldParams;
};

// Indexed by EffectBlock. The counts 10 and 16 match the 20 and 32 parameter bytes that the record
// layouts copy for these blocks.
constexpr BlockTables kBlocks[kEffectBlockCount] = {
    {kReverbTypes, kReverbRows, 10},
    {kChorusTypes, kChorusRows, 10},
    {kInsertionATypes, kInsertionARows, 10},
    {kInsertionBTypes, kInsertionBRows, 16},
};

struct TypeCorrection {
    EffectBlock block;
    uint16_t from;
    uint16_t to;
};
// Each pair shares a conversion row, such as row 7 for 0xA00 and 0xA08, so FindRow gives the same
// answer before and after the correction.
constexpr TypeCorrection kTypeCorrections[] = {
    {kChorus, 0x210, 0x218},
    {kInsertionA, 0xA00, 0xA08},
    {kInsertionA, 0xF10, 0xF18},
};

// Both tables start alike and part at index 14, where this one has 110 and table B has 120. Their
// largest entries, 7400 and 14800, still fit a parameter of two 7-bit bytes, whose limit is 16383.
constexpr uint16_t kTableA[128] = {
    1,    2,    5,    10,   15,   20,   30,   40,   50,   60,   70,   80,   90,   100,  110,  120,  130,  140,  150,
    160,  170,  180,  190,  200,  220,  240,  260,  280,  300,  320,  340,  360,  380,  400,  450,  500,  550,  600,
    650,  700,  750,  800,  850,  900,  950,  1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550,
    1600, 1650, 1700, 1750, 1800, 1850, 1900, 1950, 2000, 2050, 2100, 2150, 2200, 2250, 2300, 2350, 2400, 2450, 2500,
    2550, 2600, 2650, 2700, 2750, 2800, 2850, 2900, 2950, 3000, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800, 3900,
    4000, 4100, 4200, 4300, 4400, 4500, 4600, 4700, 4800, 4900, 5000, 5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800,
    5900, 6000, 6100, 6200, 6300, 6400, 6500, 6600, 6700, 6800, 6900, 7000, 7200, 7400,
};

constexpr uint16_t kTableB[128] = {
    1,     2,     5,     10,    15,    20,    30,    40,    50,    60,    70,    80,    90,    100,   120,   140,
    160,   180,   200,   220,   240,   260,   280,   300,   350,   400,   450,   500,   550,   600,   700,   800,
    900,   1000,  1100,  1200,  1300,  1400,  1500,  1600,  1700,  1800,  1900,  2000,  2100,  2200,  2300,  2400,
    2500,  2600,  2700,  2800,  2900,  3000,  3100,  3200,  3300,  3400,  3500,  3600,  3700,  3800,  3900,  4000,
    4100,  4200,  4300,  4400,  4500,  4600,  4700,  4800,  4900,  5000,  5100,  5200,  5300,  5400,  5500,  5600,
    5700,  5800,  5900,  6000,  6200,  6400,  6600,  6800,  7000,  7200,  7400,  7600,  7800,  8000,  8200,  8400,
    8600,  8800,  9000,  9200,  9400,  9600,  9800,  10000, 10200, 10400, 10600, 10800, 11000, 11200, 11400, 11600,
    11800, 12000, 12200, 12400, 12600, 12800, 13000, 13200, 13400, 13600, 13800, 14000, 14200, 14400, 14600, 14800,
};

// Codes 0 to 13 stay. New insertion A codes run from 4 to 19, for sixteen parameters instead of
// ten, so old 14 becomes 20, the first code of insertion B. From old 33 on the shift is seven,
// because new code 39 is left for the last entry, old 62.
constexpr uint8_t kDestinationCodes[63] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 26,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 39,
};

// --- checks of the transcription, at compile time

constexpr bool IsMarker(uint16_t value)
{
    return value == kFilled || value == kFromTableA || value == kFromTableB;
}

// Every marked position is filled by exactly one old parameter and no other
// position is; an old parameter past the block's count is dropped.
constexpr bool RowConsistent(const ConvRow& row, int oldParams)
{
    std::array<int, kEffectParams> fills{};
    for (int k = 0; k < kEffectParams; ++k) {
        const uint8_t p = row.positions[k];
        // This must come before the range test, since 0xFF is above 15 and would fail there.
        if (p == kDropped)
            continue;
        if (k >= oldParams || p >= kEffectParams)
            return false;
        ++fills[p];
    }
    for (int p = 0; p < kEffectParams; ++p) {
        // A marker with no source, two old parameters on one position, and an old parameter
        // landing on a plain default all fail here.
        if (fills[p] != (IsMarker(row.defaults[p]) ? 1 : 0))
            return false;
    }
    return true;
}

constexpr bool IsListedType(int type)
{
    return std::ranges::find(kValidTypes, type) != std::end(kValidTypes);
}

constexpr bool BlockConsistent(const BlockTables& block)
{
    for (const ConvRow& row : block.rows) {
        if (!RowConsistent(row, block.oldParams))
            return false;
    }
    for (const TypeRow& entry : block.types) {
        // Row does not check its index, so this test is what keeps every row number given by
        // FindRow within its table.
        if (!IsListedType(entry.type) || entry.row >= block.rows.size())
            return false;
    }
    return true;
}

static_assert(BlockConsistent(kBlocks[kReverb]) && BlockConsistent(kBlocks[kChorus]));
static_assert(BlockConsistent(kBlocks[kInsertionA]) && BlockConsistent(kBlocks[kInsertionB]));
static_assert(std::size(kReverbRows) == 4 && std::size(kChorusRows) == 15);
static_assert(std::size(kInsertionARows) == 15 && std::size(kInsertionBRows) == 15);

// Types by value: every effect block of every voice asks for its type, and a
// walk of the lists for each made the conversion crawl. Every listed type
// has twelve bits.
constexpr int kTypeSpace = 0x1000;
// Types index arrays of 0x1000 entries directly, so a listed type of 0x1000 or more would lie
// outside them.
static_assert(std::ranges::all_of(kValidTypes, [](uint16_t type) { return type < kTypeSpace; }));

// Gives both type questions an answer by one array access. A signed byte is enough for the row
// numbers, which go up to 14, and for -1.
struct TypeIndex {
    std::array<bool, kTypeSpace> listed{};
    std::array<std::array<int8_t, kTypeSpace>, kEffectBlockCount> rows{};
};

constexpr TypeIndex MakeTypeIndex()
{
    TypeIndex index;
    for (const uint16_t type : kValidTypes)
        index.listed[type] = true;
    for (int block = 0; block < kEffectBlockCount; ++block) {
        // The arrays start as zeros, and 0 is a real row, so absent types need -1 before the
        // entries go in.
        index.rows[block].fill(-1);
        // The first entry for a type wins, as a walk of the list finds it.
        for (auto entry = kBlocks[block].types.rbegin(); entry != kBlocks[block].types.rend(); ++entry)
            index.rows[block][entry->type] = static_cast<int8_t>(entry->row);
    }
    return index;
}

constexpr TypeIndex kTypeIndex = MakeTypeIndex();

constexpr bool SpansFit(std::span<const CopySpan> copies, int oldSize, int newSize)
{
    for (const CopySpan& copy : copies) {
        // The ends are exclusive, so a span may finish exactly at the record's size, as the last
        // plug-in span does at 337.
        if (copy.to < 0 || copy.from < 0 || copy.to + copy.length > newSize || copy.from + copy.length > oldSize)
            return false;
    }
    return true;
}

constexpr bool FixedFit(std::span<const FixedByte> fixed, int newSize)
{
    return std::ranges::all_of(fixed, [newSize](const FixedByte& b) { return b.at >= 0 && b.at < newSize; });
}

constexpr bool LayoutFits(const RecordLayout& layout)
{
    const SubRecords& sub = layout.sub;
    const bool blocksFit =
        std::ranges::all_of(layout.blockAt, [&](int at) { return at >= 0 && at + kEffectBlockSize <= layout.newSize; });
    const bool destinationsFit =
        std::ranges::all_of(layout.destinations, [&](int at) { return at >= 0 && at < layout.newSize; });
    // Sub-records must end exactly at the new record's end, as 298 + 4 * 155 = 918 does for a
    // normal voice, but may stop short of the old one: 257 + 4 * 152 = 865 of 880 bytes. With a
    // count of 0 the last comparison holds by itself.
    return SpansFit(kHeadCopyRows, layout.oldSize, layout.newSize)
           && SpansFit(layout.copies, layout.oldSize, layout.newSize) && FixedFit(layout.fixed, layout.newSize)
           && blocksFit && destinationsFit && SpansFit(sub.copies, sub.oldSize, sub.newSize)
           && FixedFit(sub.fixed, sub.newSize) && sub.oldStart + sub.count * sub.oldSize <= layout.oldSize
           && sub.newStart + sub.count * sub.newSize == (sub.count ? layout.newSize : sub.newStart);
}

// No new byte is written by two rows.
constexpr bool WrittenOnce(const RecordLayout& layout)
{
    // The size has to cover the largest new record, 3903 bytes; a larger layout needs this number
    // raised.
    std::array<int, 4000> writes{};
    auto copy = [&](std::span<const CopySpan> copies, int base) {
        for (const CopySpan& c : copies) {
            for (int i = 0; i < c.length; ++i)
                ++writes[base + c.to + i];
        }
    };
    auto fix = [&](std::span<const FixedByte> fixed, int base) {
        for (const FixedByte& b : fixed)
            ++writes[base + b.at];
    };
    copy(kHeadCopyRows, 0);
    fix(kHeadFixedRows, 0);
    copy(layout.copies, 0);
    fix(layout.fixed, 0);
    for (int i = 0; i < layout.sub.count; ++i) {
        copy(layout.sub.copies, layout.sub.newStart + i * layout.sub.newSize);
        fix(layout.sub.fixed, layout.sub.newStart + i * layout.sub.newSize);
    }
    // Zero writes are allowed, since the added effect parameters and a few single bytes have no
    // span or fixed value.
    return layout.newSize <= int(writes.size()) && std::ranges::all_of(writes, [](int n) { return n <= 1; });
}

static_assert(WrittenOnce(kLayouts[kNormalVoice]) && WrittenOnce(kLayouts[kDrumVoice])
              && WrittenOnce(kLayouts[kPluginVoice]));
constexpr bool GroupsFit()
{
    return std::ranges::all_of(kGroupRows, [](const VoiceGroup& g) {
        const RecordLayout& layout = kLayouts[g.kind];
        // Old records must start after the 127 header bytes. Each group is measured against the
        // file sizes alone, not against the other groups.
        return g.sourceAt >= kSourceHeaderSize && g.sourceAt + g.count * layout.oldSize <= kSourceSize
               && g.directoryAt >= 0 && g.directoryAt + g.count * kDirectoryEntrySize <= kImageSize && g.recordsAt >= 0
               && g.recordsAt + g.count * layout.newSize <= kImageSize;
    });
}
static_assert(GroupsFit());

static_assert(LayoutFits(kLayouts[kNormalVoice]) && LayoutFits(kLayouts[kDrumVoice])
              && LayoutFits(kLayouts[kPluginVoice]));

} // namespace

// The initializers from here to the voice groups are constant expressions, so the values are in
// place before any code runs. The header's extern declarations give these constants external
// linkage; without them a const at namespace scope would be private to this file.
const std::array<unsigned char, kSourceHeaderSize> kSourceHeader = MakeSourceHeader();
// Exactly 15 characters with no closing null, so it must be written by size and not as a C string.
const std::array<char, 15> kImageHeaderText = {
    'B', '3', '9', '1', '5', ' ', 'D', 'I', 'Z', ' ', 'V', '1', '.', '0', '0'};
// The second copy ends at byte 78, before the first directory entry at 128.
const std::array<int, 2> kImageHeaderAt = {0, 64};

// Only views: the rows they point to have static storage, so the spans stay valid for the whole
// run.
const std::span<const CopySpan> kHeadCopies = kHeadCopyRows;
const std::span<const FixedByte> kHeadFixed = kHeadFixedRows;

const std::array<VoiceGroup, kVoiceGroupCount> kVoiceGroups = kGroupRows;

const RecordLayout& Layout(VoiceKind kind)
{
    // The index is not checked; kind must be one of the three enumerators.
    return kLayouts[kind];
}

bool IsValidType(int type)
{
    // The range test comes first because type may be any int and is then used as an index.
    return type >= 0 && type < kTypeSpace && kTypeIndex.listed[size_t(type)];
}

int FindRow(EffectBlock block, int type)
{
    // A listed type can still give -1: 0x400 is valid but has no row in any of the four blocks.
    return type >= 0 && type < kTypeSpace ? kTypeIndex.rows[block][size_t(type)] : -1;
}

const ConvRow& Row(EffectBlock block, int row)
{
    // Pass only a row that FindRow returned for the same block, after ruling out -1, because
    // nothing is checked here.
    return kBlocks[block].rows[row];
}

int OldParamCount(EffectBlock block)
{
    return kBlocks[block].oldParams;
}

int CorrectedType(EffectBlock block, int type)
{
    // The block has to match too: 0x210 becomes 0x218 for chorus, while the same number passes
    // unchanged for the other blocks.
    for (const TypeCorrection& correction : kTypeCorrections) {
        if (correction.block == block && correction.from == type)
            return correction.to;
    }
    return type;
}

std::array<unsigned char, 2> KeyBytes8And9(int old8, int old9)
{
    // Old bytes 63 and 3 give 63 and 2, and 63 and 8 stay as they are. With 63 in byte 8, a byte 9
    // that is not listed falls through to the zeros below, as does any other value of byte 8.
    if (old8 == kKeyByteEightMarker) {
        for (const KeyByteNine& entry : kKeyByteNine) {
            if (entry.old9 == old9)
                return {entry.new8, entry.new9};
        }
    }
    return {0, 0};
}

int RenumberedFirstParamLow(int low)
{
    // The results 11, 8 and 5 map to themselves, so applying this twice changes nothing more.
    switch (low) {
    case 0:
        return 11;
    case 1:
        return 8;
    case 2:
        return 5;
    default:
        return low;
    }
}

int TableA(int value)
{
    // The clamp keeps the index inside the table: a negative value gives 1 and anything above 127
    // gives 7400.
    return kTableA[std::clamp(value, 0, 127)];
}

int TableB(int value)
{
    return kTableB[std::clamp(value, 0, 127)];
}

int DestinationCode(int oldCode)
{
    // The table has 63 entries, so 62 is the last known code and gives 39, while 63 gives 0.
    if (oldCode < 0 || oldCode >= int(std::size(kDestinationCodes)))
        return 0;
    // Only the code's number changes. When a conversion row moves an insertion parameter, that
    // move is not applied here.
    return kDestinationCodes[oldCode];
}

} // namespace KbxConversion
