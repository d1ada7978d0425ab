/*
 * Builds a voice file's bytes in memory: a 128-byte header, then four groups of fixed-size voices
 * at fixed offsets. The constructor fills each voice with either a pattern or the few non-zero
 * bytes of a plain voice. Tests then change single voices in place, and save writes the result.
 * Layout questions are answered from the kKinds table, which is indexed by Kind, so its rows must
 * keep the order of that enum.
 */
#include "tests/support/KbxMaker.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <span>

namespace {

struct Byte {
    // Counted from the pointer given to put: the voice's start, or the element's or key's start
    // for the item tables.
    int at;
    unsigned char value;
};
using Bytes = std::span<const Byte>;

// The non-zero bytes of a plain voice: those alike in every kind, those of
// the kind, and those of each element of a normal voice or key of a drum
// voice.
constexpr Byte kPlainCommon[] = {{26, 1}, {27, 1}, {34, 1}, {37, 1}, {49, 56}, {50, 56}, {51, 56}, {52, 56}};
constexpr Byte kPlainNormal[] = {{71, 16}, {72, 16}, {108, 1}, {132, 1}};
constexpr Byte kPlainElement[] = {
    {8, 1}, {14, 1}, {15, 1}, {50, 1}, {52, 1}, {54, 1}, {56, 1}, {60, 16}, {127, 1}, {129, 1}, {131, 1}, {133, 1}};
constexpr Byte kPlainDrum[] = {{68, 16}, {69, 16}, {101, 1}, {125, 1}};
constexpr Byte kPlainKey[] = {{11, 1}, {32, 16}};
constexpr Byte kPlainBoard[] = {{102, 1}, {126, 1}, {197, 16}, {224, 56}, {225, 56}, {226, 4}, {227, 32}};

struct KindInfo {
    int count;
    int size;
    int at;
    int blocks[4];
    int destinations[6];
    int destinationCount;
    const char* name;
    // The elements or keys: where the first starts, their size and count.
    int itemsAt;
    int itemSize;
    // Zero for the board kinds, which makes the item loop of fillPlainVoice do nothing.
    int items;
    Bytes plain;
    Bytes plainItem;
};

// The groups must not overlap: Board1 starts at 226144 and its 64 voices of 304 bytes end at
// 245600, where Board2 starts. Items must fit as well: 257 + 4 * 152 = 865 stays below the normal
// size of 880.
constexpr KindInfo kKinds[] = {
    {128,
     880,
     26400,
     {85, 109, 134, 156},
     {192, 197, 202, 207, 212, 217},
     6,
     "Normal %03d",
     257,
     152,
     4,
     kPlainNormal,
     kPlainElement},
    {16,
     5024,
     139584,
     {78, 102, 127, 149},
     {185, 190, 195, 200, 205, 210},
     6,
     "Drum %02d   ",
     213,
     50,
     73,
     kPlainDrum,
     kPlainKey},
    {64, 304, 226144, {79, 103, 128, 150}, {186, 191}, 2, "Board1 %02d ", 0, 0, 0, kPlainBoard, {}},
    {64, 304, 245600, {79, 103, 128, 150}, {186, 191}, 2, "Board2 %02d ", 0, 0, 0, kPlainBoard, {}},
};

void put(unsigned char* at, Bytes bytes)
{
    for (const Byte& b : bytes)
        at[b.at] = b.value;
}

QByteArray header()
{
    QByteArray h(128, char(0xFF));
    // Copies exactly 32 characters without the terminator; bytes not written here or below stay
    // 0xFF.
    std::memcpy(h.data(), "D2749 DIZ EDITORVer 01.00       ", 32);
    std::memcpy(h.data() + 48, "VSFC", 4);
    return h;
}

} // namespace

// The image starts as zeros, which the gaps between groups and the unlisted bytes of plain voices
// keep.
KbxMaker::KbxMaker(Voices voices) : m_bytes(kSize, 0)
{
    m_bytes.replace(0, 128, header());
    for (int kind = kNormal; kind <= kBoard2; ++kind) {
        for (int i = 0; i < count(Kind(kind)); ++i) {
            if (voices == kPlain)
                fillPlainVoice(Kind(kind), i);
            else
                fillVoice(Kind(kind), i);
        }
    }
}

int KbxMaker::count(Kind kind)
{
    return kKinds[kind].count;
}

int KbxMaker::voiceSize(Kind kind)
{
    return kKinds[kind].size;
}

// Drum voice 2 starts at 139584 + 2 * 5024 = 149632. The index is not checked against count.
int KbxMaker::voiceOffset(Kind kind, int index)
{
    return kKinds[kind].at + index * kKinds[kind].size;
}

unsigned char* KbxMaker::voice(Kind kind, int index)
{
    return reinterpret_cast<unsigned char*>(m_bytes.data()) + voiceOffset(kind, index);
}

const unsigned char* KbxMaker::voice(Kind kind, int index) const
{
    return reinterpret_cast<const unsigned char*>(m_bytes.constData()) + voiceOffset(kind, index);
}

// Each format gives ten characters for the indexes in use, such as "Normal 007" or "Drum 07   ";
// the fill methods copy exactly ten bytes.
QByteArray KbxMaker::name(Kind kind, int index)
{
    return QString::asprintf(kKinds[kind].name, index).toLatin1();
}

int KbxMaker::blockOffset(Kind kind, Block block)
{
    return kKinds[kind].blocks[block];
}

// Valid slots are those below destinationCount: the board rows fill two of the six entries.
int KbxMaker::destinationOffset(Kind kind, int slot)
{
    return kKinds[kind].destinations[slot];
}

int KbxMaker::destinationCount(Kind kind)
{
    return kKinds[kind].destinationCount;
}

void KbxMaker::setEffect(Kind kind, int index, Block block, int type, const std::vector<int>& params)
{
    unsigned char* at = voice(kind, index) + blockOffset(kind, block);
    at[0] = static_cast<unsigned char>(type >> 8);
    at[1] = static_cast<unsigned char>(type & 0xFF);
    // Surplus parameters are dropped, and a shorter list leaves the remaining bytes as they were.
    const size_t count = std::min(params.size(), size_t(block == kInsertionB ? 16 : 10));
    for (size_t k = 0; k < count; ++k) {
        // Each parameter takes two 7-bit halves, high first: 300 is stored as 2 and 44. The type
        // above uses full 8-bit bytes instead.
        at[2 + 2 * k] = static_cast<unsigned char>((params[k] >> 7) & 0x7F);
        at[3 + 2 * k] = static_cast<unsigned char>(params[k] & 0x7F);
    }
}

bool KbxMaker::save(const QString& path) const
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    return file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size() && file.commit();
}

// Voices of one kind differ at every position; the kinds' patterns are
// offset from one another.
void KbxMaker::fillVoice(Kind kind, int index)
{
    unsigned char* v = voice(kind, index);
    // The factor 13 is odd, so seeds less than 128 apart never give the same byte at one offset
    // after the mask.
    const int seed = index + (kind == kBoard2 ? 64 : 0);
    for (int n = 0; n < voiceSize(kind); ++n)
        v[n] = static_cast<unsigned char>((n * 7 + seed * 13 + kind * 29) & 0x7F);
    const QByteArray label = name(kind, index);
    // Must follow the pattern loop, which would otherwise overwrite the name.
    std::memcpy(v, label.constData(), 10);
}

void KbxMaker::fillPlainVoice(Kind kind, int index)
{
    const KindInfo& info = kKinds[kind];
    unsigned char* v = voice(kind, index);
    std::memcpy(v, name(kind, index).constData(), 10);
    put(v, kPlainCommon);
    put(v, info.plain);
    for (int i = 0; i < info.items; ++i)
        put(v + info.itemsAt + i * info.itemSize, info.plainItem);
}
