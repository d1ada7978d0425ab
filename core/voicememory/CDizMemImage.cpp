/*
 * Turns device addresses into byte offsets within voice images, and copies voice data between
 * those images and the edit buffer. Both jobs walk the category's layout rows and resolve each row
 * to a block through the CEditorBlk held by CDizMem, so that object must have been given its
 * blocks first. PlaceInRow does the address arithmetic behind the look-ups and SetBulk, while
 * EditBufferSpan supplies the byte range for FromEditBuffer and ToEditBuffer. Mirrored blocks are
 * handled apart, through the duplicate list. The static helpers at the end deal with bytes bound
 * for the device and use none of this state.
 */
#include "core/voicememory/CDizMemImage.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/IVoiceMemoryHub.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// A layout block in the edit buffer: the block and its bytes from the
// layout address on, as far as the image holds them.
struct CDizMemImage::EditSpan {
    BLK blk;
    // Offset into the block's data: a row whose address points into the middle of a block starts
    // there, not at the block's first byte.
    int from = 0;
    int length = 0;
};

CDizMemImage::CDizMemImage(CDizMem& memory) : m_memory(memory)
{
}

// Tries the layout rows in order and lets the first one that claims the address decide. A row that
// claims it but refuses it ends the search too, so later rows are not tried. out is written only
// on success.
bool CDizMemImage::Place(const VCEMEM_INFO& info, const unsigned char* address, Placement& out)
{
    if (!m_memory.m_blocks || !m_memory.m_formats || !address)
        return false;
    for (const VCEMEM_LAYOUT& row : info.layout) {
        BLK blk;
        BLKPRM rowPrm;
        if (!m_memory.m_blocks->GetBlkPrm(row.type, ByteData(row.address), blk, rowPrm))
            continue;
        const RowPlace place = PlaceInRow(info, row, blk, address, out);
        if (place != RowPlace::NotHere)
            return place == RowPlace::Placed;
    }
    return false;
}

// The offset is row start + repeat * repetition size + parameter offset. With a row at 100,
// repetitions of 16 bytes, repeat 2 and a parameter at 5, that gives 100 + 32 + 5 = 137. NotHere
// sends the caller on to the next row; Refused means the row owns the address but can give it no
// place.
CDizMemImage::RowPlace CDizMemImage::PlaceInRow(const VCEMEM_INFO& info, const VCEMEM_LAYOUT& row, const BLK& rowBlk,
                                                const unsigned char* address, Placement& out)
{
    const int adrLen = m_memory.AdrLen(row.type);
    // GetBassAdrs needs somewhere to write, but the bytes are not read afterwards: the call serves
    // as the test that the address belongs to this block. At least one byte is kept even for an
    // address length of 0, which is refused below.
    QByteArray base(std::max(adrLen, 1), '\0');
    BLK addressBlk;
    BLKPRM prm;
    if (!m_memory.m_blocks->GetBassAdrs(address, rowBlk, reinterpret_cast<unsigned char*>(base.data()))
        || !m_memory.m_blocks->GetBlkPrm(row.type, address, addressBlk, prm))
        return RowPlace::NotHere;
    if (adrLen == 0 || prm.range >= rowBlk.rangeCount || prm.range >= rowBlk.ranges.size())
        return RowPlace::Refused;
    const int repeat = m_memory.m_blocks->GetRepeatCount(address, rowBlk.ranges.at(prm.range), adrLen);
    // Computed in 64 bits so that a large repeat count cannot wrap round and pass the bounds check
    // as a small offset.
    const qint64 offset = qint64(row.offset) + qint64(repeat) * rowBlk.rowCount + prm.offset;
    // Device addresses reach here: nothing is placed outside the image.
    if (offset < 0 || offset + prm.size > info.voiceSize) {
        qCWarning(voicememoryLog) << "an address of" << info.name << "lies past its voice image";
        return RowPlace::Refused;
    }
    out.offset = int(offset);
    // Only the parameter's own bytes were checked against the image. A caller that touches the
    // whole repetition has to check repeatSize itself, as SetBulk does.
    out.repeatSize = rowBlk.rowCount;
    out.paramSize = prm.size;
    return RowPlace::Placed;
}

std::vector<std::optional<CDizMemImage::Placement>>
CDizMemImage::PlaceAll(short category, const std::vector<const unsigned char*>& addresses)
{
    // One slot per address in the same order, so results are matched by index.
    std::vector<std::optional<Placement>> places(addresses.size());
    // Voice 0 is enough to test: a placement is an offset, and the images of a category share one
    // layout.
    if (!m_memory.HasImage(category, 0) || !m_memory.m_blocks || !m_memory.m_formats)
        return places;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    std::vector<std::pair<const VCEMEM_LAYOUT*, BLK>> rows;
    for (const VCEMEM_LAYOUT& row : info.layout) {
        BLK blk;
        BLKPRM rowPrm;
        if (m_memory.m_blocks->GetBlkPrm(row.type, ByteData(row.address), blk, rowPrm))
            rows.emplace_back(&row, blk);
    }
    for (size_t i = 0; i < addresses.size(); ++i) {
        for (const auto& [row, blk] : rows) {
            Placement at;
            // A null address counts as Refused, which ends its search at the first row and leaves
            // its slot empty.
            const RowPlace place = addresses[i] ? PlaceInRow(info, *row, blk, addresses[i], at) : RowPlace::Refused;
            if (place == RowPlace::Placed)
                places[i] = at;
            if (place != RowPlace::NotHere)
                break;
        }
    }
    return places;
}

// Hands out a pointer into the stored image, not a copy, so writing through it changes the voice.
// When the answer is 0 the three outputs keep their old values.
int CDizMemImage::GetAdrsPos(short category, short voice, const unsigned char* address, unsigned char*& position,
                             short& repeatSize, unsigned char& paramSize)
{
    Placement at;
    if (!m_memory.HasImage(category, voice) || !Place(m_memory.m_categories.at(category), address, at))
        return 0;
    position = m_memory.m_categories.at(category).voices.at(voice) + at.offset;
    repeatSize = at.repeatSize;
    paramSize = at.paramSize;
    return 1;
}

// When the address has no place of its own, the duplicate list can translate it: an address equal
// to a row's first is looked up again as that row's second. The first match decides, even if its
// second look-up fails. adrLen is the number of bytes compared.
int CDizMemImage::GetData(short category, short voice, const unsigned char* address, unsigned char*& position,
                          unsigned char& paramSize, short& repeatSize, bool useDuplicates, int adrLen)
{
    if (GetAdrsPos(category, voice, address, position, repeatSize, paramSize))
        return 1;
    if (!useDuplicates || !address)
        return 0;
    for (const DUPLICATE_BLK& row : std::as_const(m_memory.m_duplicates)) {
        if (SameBytes(row.first, address, adrLen))
            return GetAdrsPos(category, voice, ByteData(row.second), position, repeatSize, paramSize);
    }
    return 0;
}

int CDizMemImage::SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source)
{
    bool changed = false;
    return SetBulk(category, voice, address, source, changed);
}

// Writes one full repetition from the placed offset on, so source must hold repeatSize bytes.
// changed keeps the caller's value when the answer is 0.
int CDizMemImage::SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source,
                          bool& changed)
{
    Placement at;
    if (!source || !m_memory.HasImage(category, voice) || !Place(m_memory.m_categories.at(category), address, at))
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    // Place checked only the parameter's size. In an image of 200 bytes a one-byte parameter at
    // 190 fits, but a repetition of 16 bytes from there would end at 206 and is refused.
    if (at.repeatSize < 0 || qint64(at.offset) + at.repeatSize > info.voiceSize) {
        qCWarning(voicememoryLog) << "bulk data for" << info.name << "would end past its voice image";
        return 0;
    }
    unsigned char* target = info.voices.at(voice) + at.offset;
    // Has to come before the copy, after which both sides are equal.
    changed = memcmp(target, source, size_t(at.repeatSize)) != 0;
    memcpy(target, source, size_t(at.repeatSize));
    return 1;
}

bool CDizMemImage::EditBufferSpan(const VCEMEM_LAYOUT& row, EditSpan& out)
{
    BLKPRM prm;
    if (!m_memory.m_blocks || !m_memory.m_blocks->GetBlkPrm(row.type, ByteData(row.address), out.blk, prm))
        return false;
    if (prm.offset < 0 || prm.offset > out.blk.memSize)
        return false;
    // A board block standing in for the main one may be larger than the
    // place the layout gave the block in the image.
    out.from = prm.offset;
    // The smaller size wins: a row of 40 bytes copies 40 when the block has 64 left, and 24 when
    // it has 24 left. An offset equal to memSize gives an empty span.
    out.length = std::min(row.size, out.blk.memSize - prm.offset);
    return true;
}

// Each row is found in the edit buffer once for all images: filling a bank
// of voices costs one look-up per row, not one per row and voice.
void CDizMemImage::FromEditBuffer(const VCEMEM_INFO& info, const QList<unsigned char*>& images)
{
    for (const VCEMEM_LAYOUT& row : info.layout) {
        EditSpan span;
        // The row's bytes in the images stay as they were, which is why callers with a fresh
        // buffer fill it with zeros first.
        if (!EditBufferSpan(row, span))
            continue;
        for (unsigned char* image : images) {
            if (image)
                memcpy(image + row.offset, span.blk.curData + span.from, size_t(span.length));
        }
    }
}

// Writes the blocks named by the layout and leaves their mirrors alone; CopyToEditBuff refreshes
// those afterwards.
void CDizMemImage::ToEditBuffer(const VCEMEM_INFO& info, const unsigned char* image, bool alsoDefaults)
{
    for (const VCEMEM_LAYOUT& row : info.layout) {
        EditSpan span;
        if (!EditBufferSpan(row, span))
            continue;
        memcpy(span.blk.curData + span.from, image + row.offset, size_t(span.length));
        if (alsoDefaults) {
            memcpy(span.blk.defData + span.from, image + row.offset, size_t(span.length));
            memcpy(span.blk.refData + span.from, image + row.offset, size_t(span.length));
        }
    }
}

int CDizMemImage::CopyToEditBuff(short category, short voice, bool alsoDefaults)
{
    if (!m_memory.HasImage(category, voice))
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    ToEditBuffer(info, info.voices.at(voice), alsoDefaults);
    // Must follow the copy: mirror blocks take their bytes from the blocks just written and would
    // otherwise still show the previous voice. Their reference data is refreshed too, whatever
    // alsoDefaults says.
    CheckDuplicateBlk(true);
    return 1;
}

int CDizMemImage::CopyFromEditBuff(short category, short voice)
{
    if (!m_memory.HasImage(category, voice))
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    FromEditBuffer(info, {info.voices.at(voice)});
    return 1;
}

// Copies from each row's second to its first, from the two addresses up to the end of the shorter
// remainder: with 48 bytes left in the target and 32 in the source, 32 are copied.
void CDizMemImage::CheckDuplicateBlk(bool alsoReference)
{
    if (!m_memory.m_blocks)
        return;
    const unsigned char* lastSource = nullptr;
    const unsigned char* lastTarget = nullptr;
    for (const DUPLICATE_BLK& row : std::as_const(m_memory.m_duplicates)) {
        BLK target;
        BLK source;
        BLKPRM targetPrm;
        BLKPRM sourcePrm;
        if (!m_memory.m_blocks->GetBlkPrm(row.type, ByteData(row.first), target, targetPrm)
            || !m_memory.m_blocks->GetBlkPrm(row.type, ByteData(row.second), source, sourcePrm))
            continue;
        // Neighbouring rows can resolve to the same two places, and one copy serves them all. Only
        // the last copied pair is remembered, so a repeat further down the list is copied again.
        if (source.curData + sourcePrm.offset == lastSource && target.curData + targetPrm.offset == lastTarget)
            continue;
        const int length = std::min(target.memSize - targetPrm.offset, source.memSize - sourcePrm.offset);
        if (length < 0 || targetPrm.offset < 0 || sourcePrm.offset < 0)
            continue;
        memmove(target.curData + targetPrm.offset, source.curData + sourcePrm.offset, size_t(length));
        if (alsoReference)
            memmove(target.refData + targetPrm.offset, source.refData + sourcePrm.offset, size_t(length));
        lastSource = source.curData + sourcePrm.offset;
        lastTarget = target.curData + targetPrm.offset;
    }
}

// Replaces the address in place with its partner: toFirst turns a second into its first, otherwise
// a first into its second. The buffer must hold length bytes and stays unchanged when no row of
// this type matches. A partner shorter than length is passed over and the search goes on.
void CDizMemImage::CheckDuplicateAdrs(int type, unsigned char* address, int length, bool toFirst)
{
    if (!address)
        return;
    for (const DUPLICATE_BLK& row : std::as_const(m_memory.m_duplicates)) {
        if (row.type != type)
            continue;
        const QByteArray& compared = toFirst ? row.second : row.first;
        const QByteArray& copied = toFirst ? row.first : row.second;
        if (SameBytes(compared, address, length) && copied.size() >= length) {
            memcpy(address, copied.constData(), size_t(length));
            return;
        }
    }
}

// category starts at -1, so a hub that leaves it alone gives the same answer as having no hub.
int CDizMemImage::EditBufferCategory() const
{
    short type = 0;
    short category = -1;
    short voice = 0;
    if (!m_memory.m_hub)
        return -1;
    m_memory.m_hub->GetEditBufferInfo(type, category, voice);
    return category >= 0 && category < m_memory.m_categories.size() ? category : -1;
}

// Lays the save out as the voice image followed by the boards' bytes; restoreEditBuffer splits it
// again at voiceSize. A null buffer selects m_editBuffer in both.
int CDizMemImage::cacheEditBuffer(QByteArray* buffer, bool withBoards)
{
    const int category = EditBufferCategory();
    if (category < 0)
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    QByteArray& out = buffer ? *buffer : m_editBuffer;
    out = QByteArray(info.voiceSize, '\0');
    CPlugInBoardBlk* boards = m_memory.m_blocks ? m_memory.m_blocks->GetPlugInBoardBlk() : nullptr;
    QByteArray boardBytes;
    if (withBoards && boards && boards->cacheEditBuffer(&boardBytes))
        out.append(boardBytes);
    // The pointer is taken only after the append, which may move the array's storage.
    FromEditBuffer(info, {reinterpret_cast<unsigned char*>(out.data())});
    return 1;
}

int CDizMemImage::restoreEditBuffer(const QByteArray* buffer, bool withBoards)
{
    const int category = EditBufferCategory();
    if (category < 0)
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    const QByteArray& in = buffer ? *buffer : m_editBuffer;
    CPlugInBoardBlk* boards = withBoards && m_memory.m_blocks ? m_memory.m_blocks->GetPlugInBoardBlk() : nullptr;
    const int boardTotal = boards ? boards->GetTotalBlkSize() : 0;
    // Checked before anything is written: with an image of 300 bytes and boards of 120, only a
    // save of exactly 420 is accepted.
    if (in.size() != qsizetype(info.voiceSize) + boardTotal)
        return 0;
    // Comes before ToEditBuffer because that looks each block up as it writes, and a board block
    // may stand in for the main one. m_hub is not null here, since EditBufferCategory found a
    // category through it.
    if (withBoards)
        m_memory.m_hub->SelectPlugInBoard(-1, false);
    ToEditBuffer(info, ByteData(in), false);
    if (boardTotal > 0) {
        const QByteArray boardBytes = in.mid(info.voiceSize);
        boards->restoreEditBuffer(&boardBytes);
    }
    return 1;
}

// Needs no stored voice: the category's layout alone says what to collect, and rows without a
// block stay zero.
int CDizMemImage::CopyTempBuff(short category, QByteArray& out)
{
    if (category < 0 || category >= m_memory.m_categories.size())
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    out = QByteArray(info.voiceSize, '\0');
    FromEditBuffer(info, {reinterpret_cast<unsigned char*>(out.data())});
    return 1;
}

int CDizMemImage::CopyToTempBuff(short category, const QByteArray& data)
{
    if (category < 0 || category >= m_memory.m_categories.size())
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    // ToEditBuffer reads at the layout's offsets without knowing how long the data is, so any
    // other size is turned away here.
    if (info.current || data.size() != info.voiceSize)
        return 0;
    ToEditBuffer(info, ByteData(data), false);
    return 1;
}

namespace {

constexpr unsigned char kTopDataByte = 0x7F;
// The top bit of each byte of an eight-byte word.
constexpr uint64_t kTopBits = 0x8080808080808080u;

// Lowers bytes above the limit in place and counts them: 0x90 becomes 0x7F and adds one, 0x7F
// stays and adds nothing.
int HoldDataBytes(unsigned char* bytes, size_t length)
{
    int held = 0;
    for (size_t i = 0; i < length; ++i) {
        held += bytes[i] > kTopDataByte ? 1 : 0;
        bytes[i] = std::min(bytes[i], kTopDataByte);
    }
    return held;
}

} // namespace

// Whole voice banks pass here and a byte past the range is rare: the bytes
// are copied whole, and only an eight-byte word with a top bit set is held
// byte by byte.
int CDizMemImage::CopyDataBytes(unsigned char* target, const unsigned char* source, size_t length)
{
    if (length == 0)
        return 0;
    // memmove allows the two ranges to overlap. The limit is then applied to the target, so a
    // separate source keeps its bytes.
    std::memmove(target, source, length);
    int held = 0;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= length; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        // Copying into a word works at any alignment, and byte order does not matter because the
        // mask is the same for each byte.
        std::memcpy(&word, target + at, sizeof word);
        if (word & kTopBits)
            held += HoldDataBytes(target + at, sizeof word);
    }
    // Fewer than eight bytes are left: of 19, the loop covers 16 and this call the last 3.
    return held + HoldDataBytes(target + at, length - at);
}

// A library's check passes every byte of it here: the top bits are gathered
// a word at a time, with no test per byte.
bool CDizMemImage::AllDataBytes(const unsigned char* bytes, size_t length)
{
    uint64_t gathered = 0;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= length; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        gathered |= word;
    }
    // Leftover bytes go into the word's lowest byte, whose top bit is in the mask as well. An
    // empty range gathers nothing and answers true.
    for (; at < length; ++at)
        gathered |= bytes[at];
    return (gathered & kTopBits) == 0;
}
