/*
 * Keeps the parameter memory of a device description and finds values in it by type and address.
 * MakeList empties the object and lets the reader fill it, and IndexBlk enters the blocks' ranges
 * into an index by type and first two address bytes. Access to a single value goes through
 * ResolveRepeat, which turns an address into block, parameter, repeat and byte position,
 * preferring the selected board's block of the same name. Stored values may be sent, reported and
 * followed by links, which rewrite other parameters. InitSet must supply the formats first, since
 * address lengths come from them.
 */
#include "core/description/CEditorBlk.h"

#include "core/description/CEditorBlkReader.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <cstring>
#include <limits>

namespace {

// Reads a missing byte as 0, so a range field shorter than the address length counts as zeros at
// its end.
int byteAt(const QByteArray& bytes, int k)
{
    return k >= 0 && k < bytes.size() ? static_cast<unsigned char>(bytes.at(k)) : 0;
}

// Each byte is compared on its own, so a range is a box and not a span of numbers: with 10 00 to
// 11 0F, the address 10 20 lies outside, although as a number it falls between the two ends.
bool rangeContains(const BLKADRINFO& range, const unsigned char* address, int length)
{
    if (range.start.size() < length || range.end.size() < length)
        return false;
    for (int k = 0; k < length; ++k) {
        if (address[k] < byteAt(range.start, k) || address[k] > byteAt(range.end, k))
            return false;
    }
    return true;
}

// Maps an address in any repeat to the one under which paramAt lists the parameter: bytes that
// repeat go back to the range's start, the others stay. With start 40 10 00 and the second byte
// repeating from 10 to 1F, 40 13 05 becomes 40 10 05.
void baseAddress(const BLKADRINFO& range, const unsigned char* address, int length, unsigned char* base)
{
    memcpy(base, address, size_t(length));
    for (int k = 0; k < length; ++k) {
        if (byteAt(range.repeatFrom, k) != byteAt(range.repeatTo, k))
            base[k] = static_cast<unsigned char>(byteAt(range.start, k));
    }
}

} // namespace

CEditorBlk::CEditorBlk() = default;

CEditorBlk::~CEditorBlk()
{
    DeleteList();
}

// Both pointers are kept and not owned, so they must outlive their use here. Without formats
// MakeList returns 0 and FindBlk finds nothing, having no address length.
void CEditorBlk::InitSet(IEditorBlkHub* hub, CMidiFormat* formats)
{
    m_hub = hub;
    m_formats = formats;
}

void CEditorBlk::SetParamChangeSender(ParamChangeSender sender)
{
    m_sender = std::move(sender);
}

void CEditorBlk::SetPlugInBoardBlk(CPlugInBoardBlk* boards)
{
    m_boards = boards;
}

int CEditorBlk::MakeList(const QString& path)
{
    // A rebuild for a new document reads into the state of a fresh object.
    DeleteList();
    // DeleteList empties the lists but leaves these single values alone; without the resets they
    // would still hold the last document's settings when reading starts.
    m_comInfo = ComInfo();
    m_voiceMode = VoiceModeInfo();
    m_terminator = 0x20;
    m_invalidChars.clear();
    m_invalidHeadChars.clear();
    m_partMode = PartModeInfo();
    m_path = path;
    CIniFileJob job(path);
    CEditorBlkReader reader(*this, job);
    // The link tables come last and decide the result; a failed run returns 0 before they are
    // touched.
    if (!job.Run("CEditorBlk::MakeList", [&] { return job.Opened() && m_formats && reader.ReadAll(); }))
        return 0;
    return reader.ReadLinkTables();
}

int CEditorBlk::ReadBlock(CIniFileJob& job, const char* section, BLK& blk, CStrArray* names, bool oneMinMax)
{
    return CEditorBlkReader(*this, job).ReadBlock(section, blk, names, oneMinMax);
}

void CEditorBlk::FreeBlk(BLK& blk)
{
    CMem mem;
    for (unsigned char* area : {blk.defData, blk.curData, blk.refData, blk.paramDirty, blk.blkDirty})
        mem.DeleteByte(area);
    // The reset drops the pointers to the freed areas together with the sizes, so nothing reads
    // through them later.
    blk = BLK();
}

void CEditorBlk::DeleteList()
{
    for (BLK& blk : m_blocks)
        FreeBlk(blk);
    m_blocks.clear();
    // The index holds positions of blocks and ranges, which mean nothing once the blocks are gone.
    m_rangeIndex.clear();
    m_nameLists.clear();
    m_assignRules.clear();
    m_partMode.assigns.clear();
    m_disabledCmds.clear();
    m_soloMute = SoloMuteInfo();
    m_links.DeleteLinkList();
    m_links.DeleteInitAdrsList();
    m_links.DeleteInitDataList();
    m_links.DeleteInitDataMapList();
}

int CEditorBlk::GetBlkCount() const
{
    return int(m_blocks.size());
}

unsigned char CEditorBlk::GetVoiceNameTerminator() const
{
    return m_terminator;
}

// The pointer leads into the list itself and holds only until the list is rebuilt or emptied. A
// number out of range gives null.
const ASSIGN_RULE_DATA* CEditorBlk::GetAssignRuleData(int n) const
{
    return n >= 0 && n < m_assignRules.size() ? &m_assignRules.at(n) : nullptr;
}

bool CEditorBlk::IsDisableCmd(unsigned int key) const
{
    return m_disabledCmds.contains(key);
}

const CStrArray* CEditorBlk::GetNameList(int block) const
{
    return block >= 0 && block < m_nameLists.size() ? &m_nameLists.at(block) : nullptr;
}

// Parses the hex text into the first n bytes and copies these to the later repeats, step bytes
// apart. The area needs (count - 1) * step + n bytes, and step must be at least n, because memcpy
// allows no overlap. With n 2, step 16 and count 3 the bytes land at 0, 16 and 32.
void CEditorBlk::SetGmemRepeat(const char* hex, unsigned char* p, int n, int step, int count)
{
    CMem().SetByte(hex, p, n);
    for (int j = 1; j < count; ++j)
        memcpy(p + qsizetype(j) * step, p, size_t(n));
}

// Answers 0 both for a reversed span, where RepeatCount gives -1, and for a product too large for
// an int, so a caller needs to test for 0 only.
int CEditorBlk::GetRepeatCount(const QByteArray& from, const QByteArray& to, int length) const
{
    const qint64 count = RepeatCount(from, to, length);
    return count >= 0 && count <= std::numeric_limits<int>::max() ? int(count) : 0;
}

// Multiplies the number of values each byte runs through; a byte that does not repeat gives a
// factor of 1. From 00 10 00 to 00 11 0F this is 1 * 2 * 16 = 32. One byte that ends below its
// start makes the whole answer -1.
qint64 CEditorBlk::RepeatCount(const QByteArray& from, const QByteArray& to, int length)
{
    qint64 count = 1;
    for (int k = 0; k < length; ++k) {
        if (byteAt(from, k) > byteAt(to, k))
            return -1;
        count *= static_cast<unsigned char>(byteAt(to, k) - byteAt(from, k) + 1);
        // Past this no block could hold the repeats; stop before the product overflows.
        if (count > std::numeric_limits<int>::max())
            return count;
    }
    return count;
}

// Turns an address into its repeat index. Each byte but the last adds its distance from the start
// times the number of values of the byte after it; the last byte adds nothing itself. With start
// 40 10 00 and the second byte repeating from 10 to 1F, 40 13 05 gives 0 * 16 + 3 * 1 = 3.
int CEditorBlk::GetRepeatCount(const unsigned char* address, const BLKADRINFO& range, int length) const
{
    int index = 0;
    for (int k = 0; k + 1 < length; ++k) {
        const int count =
            static_cast<unsigned char>(byteAt(range.repeatTo, k + 1) - byteAt(range.repeatFrom, k + 1) + 1);
        index += (address[k] - byteAt(range.start, k)) * count;
    }
    return index;
}

// The same sum on bare arrays. No missing byte is read as 0 here, so each array must hold length
// bytes.
int CEditorBlk::GetRepeatCount(const unsigned char* address, const unsigned char* start, const unsigned char* repeatTo,
                               const unsigned char* repeatFrom, int length) const
{
    int index = 0;
    for (int k = 0; k + 1 < length; ++k)
        index += (address[k] - start[k]) * static_cast<unsigned char>(repeatTo[k + 1] - repeatFrom[k + 1] + 1);
    return index;
}

// Packs the type and two address bytes into one number: type 2 with bytes 40 and 10 gives hex
// 00024010.
quint32 CEditorBlk::RangeKey(short type, unsigned char first, unsigned char second)
{
    return quint32(quint16(type)) << 16 | quint32(first) << 8 | second;
}

// Enters the block under each pair of first and second address bytes its ranges cover, which
// leaves FindBlk only the ranges under one key to test. A range from 40 10 00 to 41 1F 7F gets 2 *
// 16 = 32 entries. They hold positions, so the block list may grow afterwards, but removing or
// reordering blocks or ranges would make them point to the wrong ones.
void CEditorBlk::IndexBlk(int index)
{
    const BLK& blk = m_blocks.at(index);
    const int adrLen = m_formats ? m_formats->GetAdrLen(blk.type) : 0;
    for (qsizetype r = 0; r < blk.ranges.size(); ++r) {
        const BLKADRINFO& range = blk.ranges.at(r);
        // A range without a first byte holds no address.
        if (range.start.isEmpty() || range.end.isEmpty())
            continue;
        // Addresses of one byte are indexed with a second byte of 0.
        const int secondLow = adrLen > 1 ? byteAt(range.start, 1) : 0;
        const int secondHigh = adrLen > 1 ? byteAt(range.end, 1) : 0;
        // The counters are ints, since a byte would wrap after FF and the loop would never pass a
        // range that ends there.
        for (int first = byteAt(range.start, 0); first <= byteAt(range.end, 0); ++first)
            for (int second = secondLow; second <= secondHigh; ++second)
                m_rangeIndex[RangeKey(blk.type, static_cast<unsigned char>(first), static_cast<unsigned char>(second))]
                    .push_back({index, int(r)});
    }
}

// index and base are optional and written only on a hit; base needs room for the type's whole
// address. The block returned is the main description's, so a caller that wants the board's must
// apply Overlay.
BLK* CEditorBlk::FindBlk(short type, const unsigned char* address, int* index, unsigned char* base)
{
    const int adrLen = m_formats ? m_formats->GetAdrLen(type) : 0;
    if (adrLen == 0 || !address)
        return nullptr;
    const auto candidates = m_rangeIndex.constFind(RangeKey(type, address[0], adrLen > 1 ? address[1] : 0));
    if (candidates == m_rangeIndex.cend())
        return nullptr;
    // The key covers two bytes only, so the full address is still compared here. Entries stand in
    // the order they were indexed, and where ranges overlap the first one wins.
    for (const RangeRef& ref : *candidates) {
        BLK& blk = m_blocks[ref.blk];
        const BLKADRINFO& range = blk.ranges.at(ref.range);
        if (!rangeContains(range, address, adrLen))
            continue;
        if (index)
            *index = ref.blk;
        if (base)
            baseAddress(range, address, adrLen, base);
        return &blk;
    }
    return nullptr;
}

// Gives the selected board's block of the same name, or the main block when there is none.
// Parameter and range positions do not carry over between the two, so they must be looked up after
// the swap.
BLK* CEditorBlk::Overlay(BLK* blk) const
{
    if (!m_boards)
        return blk;
    BLK* native = m_boards->SelectedNativeBlk(blk->name);
    return native ? native : blk;
}

// Tests neither the formats nor prm.range; a successful Resolve has checked both.
int CEditorBlk::RepeatCountOf(const BLK& blk, const BLKPRM& prm) const
{
    const BLKADRINFO& range = blk.ranges.at(prm.range);
    return GetRepeatCount(range.repeatFrom, range.repeatTo, m_formats->GetAdrLen(blk.type));
}

// Finds the main block and the first-repeat address, swaps in the board's block unless overlay is
// false, looks the parameter up there and adds repeat times step to its offset. With offset 5,
// step 16 and repeat 3 the value starts at byte 53. A given repeat replaces the one computed from
// the address. out.blkIndex names the main block even when out.blk is the board's, and may be set
// although the call fails later.
bool CEditorBlk::ResolveRepeat(short type, const unsigned char* address, const int* repeat, Resolved& out, bool overlay)
{
    unsigned char base[256];
    const int adrLen = m_formats ? m_formats->GetAdrLen(type) : 0;
    // This must come before FindBlk, which writes adrLen bytes into base.
    if (adrLen == 0 || adrLen > int(sizeof base))
        return false;
    BLK* blk = FindBlk(type, address, &out.blkIndex, base);
    if (!blk)
        return false;
    if (overlay)
        blk = Overlay(blk);
    // fromRawData wraps base without copying it, which is enough for a key that lives only during
    // this look-up.
    const int p = blk->paramAt.value(QByteArray::fromRawData(reinterpret_cast<const char*>(base), adrLen), -1);
    if (p < 0)
        return false;
    // Read as const, because plain indexing of a shared Qt list would copy the list first.
    const BLKPRM& prm = std::as_const(blk->params).at(p);
    if (prm.range >= blk->ranges.size())
        return false;
    const int r = repeat ? *repeat : GetRepeatCount(address, blk->ranges.at(prm.range), adrLen);
    // The position decides: a repeat index past the range's count still
    // names a value when it lies inside the block. A value outside the
    // block's data is not a parameter: the description is at fault.
    const qint64 position = prm.offset + qint64(r) * blk->ranges.at(prm.range).step;
    if (r < 0 || position < 0 || position + prm.size > blk->memSize)
        return false;
    out.blk = blk;
    out.prm = &prm;
    out.prmIndex = p;
    out.repeat = r;
    out.position = int(position);
    return true;
}

bool CEditorBlk::Resolve(short type, const unsigned char* address, Resolved& out)
{
    return ResolveRepeat(type, address, nullptr, out);
}

// Goes through the index because res.prm is const. This access may give the block its own copy of
// a shared list, after which res.prm can still point into the old one.
BLKPRM& CEditorBlk::WritablePrm(const Resolved& res)
{
    return res.blk->params[res.prmIndex];
}

// Looks only at the ranges of the given block, without index or board. The first range that holds
// the address decides, and base is written only then.
int CEditorBlk::GetBassAdrs(const unsigned char* address, BLK blk, unsigned char* base)
{
    const int adrLen = m_formats ? m_formats->GetAdrLen(blk.type) : 0;
    for (const BLKADRINFO& range : std::as_const(blk.ranges)) {
        if (adrLen > 0 && rangeContains(range, address, adrLen)) {
            baseAddress(range, address, adrLen, base);
            return 1;
        }
    }
    return 0;
}

// This overload gives the main description's block even when a board replaces it; the two address
// overloads after it apply the overlay.
int CEditorBlk::GetBlk(short type, const unsigned char* address, BLK& blk)
{
    const BLK* found = FindBlk(type, address, nullptr, nullptr);
    if (!found)
        return 0;
    blk = *found;
    return 1;
}

// index is 0 for the first block and for a failed look-up alike, so only the return value tells
// them apart. It names the main block, although blk may be the board's.
int CEditorBlk::GetBlk(short type, const unsigned char* address, BLK& blk, int& index)
{
    index = 0;
    BLK* found = FindBlk(type, address, &index, nullptr);
    if (!found)
        return 0;
    blk = *Overlay(found);
    return 1;
}

int CEditorBlk::GetBlk(short type, const unsigned char* address, unsigned char* base, BLK& blk)
{
    BLK* found = FindBlk(type, address, nullptr, base);
    if (!found)
        return 0;
    blk = *Overlay(found);
    return 1;
}

// Needs no address: the first main block that agrees in data size, type, row count and name is the
// match.
int CEditorBlk::GetBlk(BLK blk, BLK& out)
{
    for (const BLK& main : std::as_const(m_blocks)) {
        if (main.memSize == blk.memSize && main.type == blk.type && main.rowCount == blk.rowCount
            && main.name == blk.name) {
            out = main;
            return 1;
        }
    }
    return 0;
}

int CEditorBlk::GetBlkPrm(short type, const unsigned char* address, BLK& blk, BLKPRM& prm)
{
    int index = 0;
    return GetBlkPrmAndOffset(type, address, blk, prm, index);
}

// index receives the parameter's place in the block's list, not a byte offset. A failed look-up
// leaves all outputs as they were.
int CEditorBlk::GetBlkPrmAndOffset(short type, const unsigned char* address, BLK& blk, BLKPRM& prm, int& index)
{
    Resolved res;
    if (!Resolve(type, address, res))
        return 0;
    blk = *res.blk;
    prm = *res.prm;
    index = res.prmIndex;
    return 1;
}

// The overlay is switched off, so both numbers refer to the main blocks whichever board is
// selected.
bool CEditorBlk::GetParamPosition(short type, const unsigned char* address, int& block, int& position)
{
    Resolved res;
    if (!ResolveRepeat(type, address, nullptr, res, false))
        return false;
    block = res.blkIndex;
    position = res.position;
    return true;
}

bool CEditorBlk::IsParam(short type, const unsigned char* address)
{
    Resolved res;
    return Resolve(type, address, res);
}

// Replaces the whole parameter but not its entry in paramAt, so prm must keep the address it is
// listed under.
int CEditorBlk::SetBlkPrm(short type, const unsigned char* address, BLKPRM prm)
{
    Resolved res;
    if (!Resolve(type, address, res))
        return 0;
    WritablePrm(res) = prm;
    return 1;
}

// area picks which of the block's byte areas is meant; one position serves them all because they
// share a layout. The pointer leads into the block's own memory, so a write through it changes the
// block, and it ends when the block is freed.
int CEditorBlk::PointTo(unsigned char* BLK::*area, short type, const unsigned char* address, const int* repeat,
                        unsigned char*& pointer, unsigned char& size)
{
    Resolved res;
    if (!ResolveRepeat(type, address, repeat, res))
        return 0;
    pointer = res.blk->*area + res.position;
    size = res.prm->size;
    return 1;
}

// Answers the number of bytes copied, or 0 when the address names no parameter. out must have room
// for the value, which is at most 255 bytes.
int CEditorBlk::CopyOut(unsigned char* BLK::*area, short type, const unsigned char* address, const int* repeat,
                        unsigned char* out)
{
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!PointTo(area, type, address, repeat, value, size))
        return 0;
    memcpy(out, value, size);
    return size;
}

int CEditorBlk::GetData(short type, const unsigned char* address, unsigned char*& pointer, unsigned char& size)
{
    return PointTo(&BLK::curData, type, address, nullptr, pointer, size);
}

int CEditorBlk::GetData(short type, const unsigned char* address, unsigned char* out)
{
    return CopyOut(&BLK::curData, type, address, nullptr, out);
}

// r replaces the repeat the address would give, so a caller can walk all repeats with one address.
int CEditorBlk::GetData(short type, const unsigned char* address, int r, unsigned char*& pointer, unsigned char& size)
{
    return PointTo(&BLK::curData, type, address, &r, pointer, size);
}

// The repeat stands before the address here; the overload that ends in an int takes a shift in
// bytes instead.
int CEditorBlk::GetData(short type, int r, const unsigned char* address, unsigned char* out)
{
    return CopyOut(&BLK::curData, type, address, &r, out);
}

// Reads as many bytes as the addressed value has, but shift bytes away from it: with a step of 16,
// a shift of -16 reads the repeat before. Success is 1 here, not the size.
int CEditorBlk::GetData(short type, const unsigned char* address, unsigned char* out, int shift)
{
    Resolved res;
    if (!Resolve(type, address, res))
        return 0;
    // Widened first, so that a large shift cannot overflow ahead of the bounds test.
    const qint64 at = qint64(res.position) + shift;
    if (at < 0 || at + res.prm->size > res.blk->memSize)
        return 0;
    memcpy(out, res.blk->curData + at, res.prm->size);
    return 1;
}

int CEditorBlk::GetDataRef(short type, const unsigned char* address, unsigned char* out)
{
    return CopyOut(&BLK::refData, type, address, nullptr, out);
}

int CEditorBlk::GetDef(short type, const unsigned char* address, unsigned char*& pointer, unsigned char& size)
{
    return PointTo(&BLK::defData, type, address, nullptr, pointer, size);
}

// What the parameter does not describe for this repeat stays as the caller passed it: the two
// styles, and the limits when the repeat has no name. Only the name is cleared then, so the caller
// should fill info beforehand.
int CEditorBlk::GetPrmInfo(short type, const unsigned char* address, PRMINFO& info)
{
    Resolved res;
    if (!Resolve(type, address, res))
        return 0;
    const BLKPRM& prm = *res.prm;
    const int r = res.repeat;
    info.size = prm.size;
    info.link = prm.link;
    if (r < prm.asgnStyles.size())
        info.asgnStyle = prm.asgnStyles.at(r);
    if (r < prm.dispStyles.size())
        info.dispStyle = prm.dispStyles.at(r);
    if (r < prm.names.size()) {
        info.name = prm.names.at(r);
        // A shared pair of limits is set 0 for each repeat. Otherwise the sets follow one another,
        // so repeat 3 of a two-byte value has its limits 6 bytes in.
        const int set = prm.oneMinMax ? 0 : r;
        info.min = prm.min + set * prm.size;
        info.max = prm.max + set * prm.size;
    } else {
        info.name.clear();
    }
    return 1;
}

// The address only picks the block; the copy starts at the block's first byte. data must hold
// memSize bytes of the block in use, which may be the board's. Nothing is sent and no link is
// followed.
int CEditorBlk::SetBlkData(short type, const unsigned char* address, const unsigned char* data)
{
    BLK* blk = FindBlk(type, address, nullptr, nullptr);
    if (!blk)
        return 0;
    blk = Overlay(blk);
    memcpy(blk->curData, data, size_t(blk->memSize));
    return 1;
}

// Steps n places through the block's parameter list, back when n is negative. The answer is the
// address as listed, even when the given one lay in a later repeat. out receives new memory that
// passes to the caller.
int CEditorBlk::GetAddress(short type, const unsigned char* address, int n, unsigned char*& out)
{
    Resolved res;
    if (!Resolve(type, address, res))
        return 0;
    const qint64 target = qint64(res.prmIndex) + n;
    if (target < 0 || target >= res.blk->params.size())
        return 0;
    const QByteArray& adr = res.blk->params.at(target).address;
    CMem mem;
    if (!mem.NewByte(out, int(adr.size())))
        return 0;
    memcpy(out, adr.constData(), size_t(adr.size()));
    return 1;
}

// Numbers the parameters of repeat 0 first, then those of repeat 1 and so on: with 20 parameters,
// n 45 is parameter 5 of repeat 2. out needs three bytes.
int CEditorBlk::GetParamAddress(unsigned int i, int n, unsigned char* out)
{
    if (i >= unsigned(m_blocks.size()))
        return 0;
    const BLK& blk = m_blocks.at(i);
    const int count = int(blk.params.size());
    if (n < 0 || n >= blk.memSize || count == 0)
        return 0;
    const int p = n % count;
    const int r = n / count;
    const QByteArray& adr = blk.params.at(p).address;
    memcpy(out, adr.constData(), size_t(std::min<qsizetype>(3, adr.size())));
    if (r > 0 && !blk.ranges.isEmpty()) {
        const BLKADRINFO& range = blk.ranges.first();
        // The repeat goes into the first byte whose repeat end is not 0: from 10, repeat 2 writes
        // 12. The block's first range is used, whichever range the parameter belongs to.
        for (int k = 0; k < 3; ++k) {
            if (byteAt(range.repeatTo, k) != 0) {
                out[k] = static_cast<unsigned char>(byteAt(range.repeatFrom, k) + r);
                break;
            }
        }
    }
    return 1;
}

// Carries the source's repeat over to the target by merging the masked bits of the source address
// into the base. Base 40 20 08, mask 00 0F 00 and source 40 13 05 give 40 23 08. The base needs
// zeros where the mask lets bits through, or the two would mix.
QByteArray CEditorBlk::TargetAddress(const INITADRS_DATA& target, const unsigned char* source, int sourceLength)
{
    QByteArray address = target.base;
    for (int k = 0; k < address.size() && k < sourceLength; ++k)
        address[k] = static_cast<char>(address.at(k) | (source[k] & byteAt(target.mask, k)));
    return address;
}

// Pairs each target address with the item that redefines it and appends the pairs to targets. send
// is set only when the link has tables for this value.
bool CEditorBlk::LinkTargetsOf(short type, const unsigned char* address, const unsigned char* value, unsigned char size,
                               short link, QList<LinkTarget>& targets, bool& send)
{
    INITADRS table;
    INITDATA data;
    if (!m_links.GetLink(this, type, address, value, size, link, table, data))
        return false;
    const int adrLen = m_formats ? m_formats->GetAdrLen(type) : 0;
    // A data table shorter than its target table redefines only the first targets.
    const qsizetype count = std::min(table.size(), data.items.size());
    targets.reserve(targets.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        targets.append({table.at(i).type, TargetAddress(table.at(i), address, adrLen), data.items.at(i)});
    send = data.send != 0;
    return true;
}

// Only a link of -1 answers 0; one without data for this value still answers 1. All targets are
// gathered before the first is rewritten, since value may point into the memory being changed. The
// targets' own links are not followed from here.
int CEditorBlk::Setlink(short type, const unsigned char* address, const unsigned char* value, unsigned char size,
                        short link, unsigned char dirty)
{
    if (link == -1)
        return 0;
    QList<LinkTarget> targets;
    bool send = false;
    if (!LinkTargetsOf(type, address, value, size, link, targets, send))
        return 1;
    for (const LinkTarget& target : std::as_const(targets)) {
        const auto* at = reinterpret_cast<const unsigned char*>(target.address.constData());
        // A refused item leaves its target as it was, and the loop goes on.
        SetInitData(target.type, at, target.item, send);
        SetParamDirtyFlag(target.type, at, dirty);
        // The windows showing a rewritten parameter learn of it through the memory task.
        if (m_hub && target.address.size() >= 3)
            m_hub->EditorAddressChanged({at[0], at[1], at[2]});
    }
    return 1;
}

// Replaces limits, styles and name, and leaves the value itself to the caller, which finds it
// through res. All checks come before the first write, so a refused item changes nothing.
bool CEditorBlk::Redefine(short type, const unsigned char* address, const INITDATAITEM& item, Resolved& res)
{
    if (!Resolve(type, address, res))
        return false;
    BLKPRM& prm = WritablePrm(res);
    // A differing size would move the value's bytes and overrun the
    // parameter's areas; the reader refuses such items for main blocks.
    const bool fits = item.min.size() >= item.size && item.max.size() >= item.size
                      && (item.KeepsValue() || item.init.size() >= item.size);
    if (item.size != prm.size || !fits) {
        qCWarning(descriptionLog,
                  "Link item \"%s\" of %d bytes skipped: its target has %d",
                  qPrintable(item.name),
                  item.size,
                  prm.size);
        return false;
    }
    const int r = res.repeat;
    // Limits are kept per described repeat; one past them has none to replace.
    if (!prm.oneMinMax && r >= RepeatCountOf(*res.blk, prm)) {
        qCWarning(
            descriptionLog, "Link item \"%s\" skipped: repeat %d has no limits of its own", qPrintable(item.name), r);
        return false;
    }
    const qsizetype set = prm.oneMinMax ? 0 : r;
    // A parameter of no bytes may have no limit areas, and memcpy must not be given null even for
    // a length of 0.
    if (prm.size > 0) {
        memcpy(prm.min + set * prm.size, item.min.constData(), prm.size);
        memcpy(prm.max + set * prm.size, item.max.constData(), prm.size);
    }
    if (r < prm.asgnStyles.size())
        prm.asgnStyles[r] = item.asgnStyle;
    if (r < prm.dispStyles.size())
        prm.dispStyles[r] = item.dispStyle;
    prm.names.SetAt(r, item.name);
    return true;
}

// An item with a value of its own writes it to both the current and the default data. One that
// keeps the value only pulls a single byte into the new limits: with limits 20 to 60, 10 becomes
// 20 and 70 becomes 60. Longer values are kept unchanged.
int CEditorBlk::SetInitData(short type, const unsigned char* address, const INITDATAITEM& item, bool send)
{
    Resolved res;
    if (!Redefine(type, address, item, res))
        return 0;
    const unsigned char size = item.size;
    unsigned char* current = res.blk->curData + res.position;
    if (!item.KeepsValue()) {
        memcpy(current, item.init.constData(), size);
        memcpy(res.blk->defData + res.position, item.init.constData(), size);
        // Solo and mute do not hold back a value the link wrote.
        if (send)
            SendParamChange(res.blk->sendType, address, current, size);
        return 1;
    }
    // Redefine has made sure that min and max hold item.size bytes, so both have a first byte.
    if (size == 1) {
        const auto lowest = static_cast<unsigned char>(item.min.at(0));
        const auto highest = static_cast<unsigned char>(item.max.at(0));
        if (*current < lowest)
            *current = lowest;
        else if (*current > highest)
            *current = highest;
    }
    // Of the kept values only the one target at 47 .. 06 goes out again.
    const int adrLen = m_formats->GetAdrLen(type);
    if (send && address[0] == 0x47 && address[adrLen - 1] == 0x06)
        SendParamChange(res.blk->sendType, address, current, size);
    return 1;
}

// Takes the same targets as Setlink but redefines only limits, styles and names: values stay,
// nothing is sent and the hub is not told.
int CEditorBlk::ResetLink(short type, const unsigned char* address, const unsigned char* value, unsigned char size,
                          short link)
{
    if (link == -1)
        return 0;
    QList<LinkTarget> targets;
    bool send = false;
    if (!LinkTargetsOf(type, address, value, size, link, targets, send))
        return 1;
    for (const LinkTarget& target : std::as_const(targets)) {
        Resolved res;
        Redefine(target.type, reinterpret_cast<const unsigned char*>(target.address.constData()), target.item, res);
    }
    return 1;
}

// Brings the link targets into line with the values their sources hold now. Where two sources
// share a target, the one walked later has the last word.
void CEditorBlk::ResetLink()
{
    // By index and on copies: redefining a target writes into the lists walked here.
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        for (qsizetype p = 0; p < m_blocks.at(b).params.size(); ++p) {
            const BLK& blk = m_blocks.at(b);
            const BLKPRM& prm = blk.params.at(p);
            if (prm.link != -1 && prm.range < blk.ranges.size())
                ResetLinksOf(blk.type, prm.address, BLKADRINFO(blk.ranges.at(prm.range)));
        }
    }
}

void CEditorBlk::ResetLinksOf(short type, const QByteArray& address, const BLKADRINFO& range)
{
    for (const QByteArray& source : LinkSourceAddresses(address, range))
        ResetLinkAt(type, source);
}

// One repeating byte at a time, from the last; a byte keeps its last value
// while the walk moves on to the next, so the walk visits the repeats of one
// byte at a time, not every combination.
std::vector<QByteArray> CEditorBlk::LinkSourceAddresses(QByteArray address, const BLKADRINFO& range)
{
    std::vector<QByteArray> out;
    bool repeats = false;
    // Two bytes that each run from 0 to 1 give 00 00, 00 01, 00 01 and 01 01: one address comes
    // twice and 01 00 is not visited.
    for (qsizetype k = address.size() - 1; k >= 0; --k) {
        const int from = byteAt(range.repeatFrom, int(k));
        const int to = byteAt(range.repeatTo, int(k));
        if (from == to)
            continue;
        repeats = true;
        for (int v = from; v <= to; ++v) {
            address[k] = static_cast<char>(v);
            out.push_back(address);
        }
    }
    if (!repeats)
        out.push_back(address);
    return out;
}

void CEditorBlk::ResetLinkAt(short type, const QByteArray& address)
{
    const auto* at = reinterpret_cast<const unsigned char*>(address.constData());
    Resolved res;
    // Link and value come from the resolved parameter, so with a board selected they are the
    // board's, not those of the main block being walked.
    if (!Resolve(type, at, res))
        return;
    const QByteArray value(reinterpret_cast<const char*>(res.blk->curData + res.position), res.prm->size);
    ResetLink(type, at, reinterpret_cast<const unsigned char*>(value.constData()), res.prm->size, res.prm->link);
}

int CEditorBlk::SetParamDirtyFlag(short type, const unsigned char* address, unsigned char /*flag*/)
{
    // The flag is recorded nowhere: nothing in the system reads it back.
    return IsParam(type, address) ? 1 : 0;
}

// Without a sender the message is dropped, and the caller is not told.
void CEditorBlk::SendParamChange(short type, const unsigned char* address, const unsigned char* data, short length,
                                 short rule) const
{
    if (m_sender)
        m_sender(type, address, data, length, rule);
}

// The last callback uses m_hub untested, which works because Store asks for a report only when
// there is a hub.
int CEditorBlk::SetData(short type, const unsigned char* address, const unsigned char* value, bool& linked,
                        LINKFLAG link, MIDIFLAG midi, bool remote, unsigned char dirty)
{
    return StoreAndSend(
        type,
        address,
        value,
        linked,
        link,
        midi,
        remote,
        dirty,
        [this](short sendType, const unsigned char* at, const unsigned char* data, short length) {
            SendParamChange(sendType, at, data, length);
        },
        [this](_RCPARAM_INFO* change) { m_hub->ChangeParam(change); });
}

// The value is not checked against the parameter's limits: the caller
// converted it from the editor's value, which the limits already bound.
int CEditorBlk::Store(short type, const unsigned char* address, const unsigned char* value, MIDIFLAG midi, bool remote,
                      ParamSend& answer)
{
    const int adrLen = m_formats ? m_formats->GetAdrLen(type) : 0;
    Resolved res;
    if (adrLen == 0 || !Resolve(type, address, res))
        return 0;
    const unsigned char size = res.prm->size;
    // The value may be the stored bytes themselves.
    memmove(res.blk->curData + res.position, value, size);
    // answer collects what is left to do after storing: what to send, which link to follow and
    // whether to report. The send type is the block's own and may differ from the type used for
    // the look-up.
    answer.type = res.blk->sendType;
    answer.length = size;
    answer.link = res.prm->link;
    // A value held back by solo or mute has been stored all the same; only the sending is stopped.
    answer.send = midi && CheckSoloMuteStatus(type, address, adrLen);
    // A change that came in by remote control is not reported, as that would echo it back.
    answer.report = midi && m_hub && m_hub->IsRemoteCtrlOn() && !remote;
    if (answer.report)
        answer.change = RemoteChange(type, address, value, size);
    return 1;
}

// True means a link was followed, even if it had no data for this value. stored must come from
// Store for the same address; its length began as an unsigned char, so the cast loses nothing.
bool CEditorBlk::ApplyLink(short type, const unsigned char* address, const unsigned char* value,
                           const ParamSend& stored, LINKFLAG link, unsigned char dirty)
{
    if (!link || stored.link == -1)
        return false;
    Setlink(type, address, value, static_cast<unsigned char>(stored.length), stored.link, dirty);
    return true;
}

// The result points to the caller's address bytes instead of copying them, so it must be used
// while they live.
_RCPARAM_INFO CEditorBlk::RemoteChange(short type, const unsigned char* address, const unsigned char* value, int size)
{
    _RCPARAM_INFO change;
    change.midiFormat = type;
    change.address = const_cast<unsigned char*>(address);
    change.specialArgument = 1;
    change.value = static_cast<int32_t>(ValueOfBytes(value, size));
    return change;
}

// Only the address decides: a part's volume held back by solo or mute keeps
// the value the device was last given.
bool CEditorBlk::CheckSoloMuteStatus(int /*type*/, const unsigned char* address, int length)
{
    const QList<QByteArray>& volumes = m_soloMute.volumeAddresses;
    for (qsizetype part = 0; part < volumes.size(); ++part) {
        const QByteArray& volume = volumes.at(part);
        if (volume.size() != length || memcmp(volume.constData(), address, size_t(length)) != 0)
            continue;
        // A soloed part sounds even when muted. Any other part needs both: no part soloed and no
        // mute of its own. With part 2 soloed, part 0 is held back although it is not muted.
        return IsSoloStatus(int(part)) || (!IsSoloMode() && !IsMuteStatus(int(part)));
    }
    return true;
}

// Nothing changes while the mode is off or the part is unknown. The byte stored is exactly 1, the
// value IsSoloMode and IsMuteMode count.
int CEditorBlk::SetStatus(QByteArray& status, bool mode, int part, bool on)
{
    if (!mode || part < 0 || part >= status.size())
        return 0;
    status[part] = on ? 1 : 0;
    return 1;
}

bool CEditorBlk::IsStatus(const QByteArray& status, bool mode, int part)
{
    return mode && part >= 0 && part < status.size() && status.at(part) != 0;
}

int CEditorBlk::SetSoloStatus(int part, bool on)
{
    return SetStatus(m_soloMute.soloStatus, m_soloMute.soloMode, part, on);
}

int CEditorBlk::SetMuteStatus(int part, bool on)
{
    return SetStatus(m_soloMute.muteStatus, m_soloMute.muteMode, part, on);
}

bool CEditorBlk::IsSoloStatus(int part) const
{
    return IsStatus(m_soloMute.soloStatus, m_soloMute.soloMode, part);
}

bool CEditorBlk::IsMuteStatus(int part) const
{
    return IsStatus(m_soloMute.muteStatus, m_soloMute.muteMode, part);
}

// Solo is in force only while at least one part is soloed; with none, mute alone decides.
bool CEditorBlk::IsSoloMode() const
{
    return m_soloMute.soloMode && m_soloMute.soloStatus.count('\1') > 0;
}

bool CEditorBlk::IsMuteMode() const
{
    return m_soloMute.muteMode && m_soloMute.muteStatus.count('\1') > 0;
}

int CEditorBlk::GetVolumeNum() const
{
    return int(m_soloMute.volumeAddresses.size());
}

// type is written only on success. The pointer leads into the stored list and ends when DeleteList
// resets it.
const unsigned char* CEditorBlk::GetVolumeAddress(int part, int& type) const
{
    if (part < 0 || part >= GetVolumeNum())
        return nullptr;
    type = m_soloMute.volumeType;
    return reinterpret_cast<const unsigned char*>(m_soloMute.volumeAddresses.at(part).constData());
}

// Silence sends zero bytes in place of the stored volume; the stored value
// itself is not touched.
void CEditorBlk::SendVolumeParam(int part, bool silence)
{
    int type = 0;
    const unsigned char* address = GetVolumeAddress(part, type);
    Resolved res;
    if (!address || !Resolve(short(type), address, res))
        return;
    const unsigned char size = res.prm->size;
    const QByteArray zeros(size, '\0');
    const unsigned char* value =
        silence ? reinterpret_cast<const unsigned char*>(zeros.constData()) : res.blk->curData + res.position;
    // Does not ask CheckSoloMuteStatus, so the caller alone decides whether the part sounds.
    SendParamChange(short(type), address, value, size);
}

// Sends the assignments kept in the list, each with its own rule and in list order, and nothing
// when part mode is off. The bytes come from the list, not from the blocks' current data.
void CEditorBlk::SendPartAssignPrmChng()
{
    if (!m_comInfo.partMode)
        return;
    for (const PARTASSIGN_DATA& assign : std::as_const(m_partMode.assigns))
        SendParamChange(assign.type,
                        reinterpret_cast<const unsigned char*>(assign.address.constData()),
                        reinterpret_cast<const unsigned char*>(assign.data.constData()),
                        assign.length,
                        assign.rule);
}
