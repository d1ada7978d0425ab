/*
 * Works out from the block description which values each parameter may hold, then checks spans of
 * voice bytes against that. Build makes one Param for each parameter position, widens it with what
 * links can give it, prepares look-up tables for the styles and lists the parameters by image
 * offset for each category. Each of these steps relies on the ones before it. Accepts and Judge
 * then walk a category's sorted list and test the parameters inside the span. Where nothing is
 * known, as for an unknown category or a parameter without definitions, a value is not refused.
 */
#include "core/voicememory/CVoiceValueRanges.h"

#include "core/description/CAsgnStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/CDizMem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// A data byte holds 0x00 to 0x7F; the conversion of a two-byte parameter
// has an entry for each pair of them, the first byte high.
constexpr int kDataValues = 0x80;
constexpr int kByteValues = 0x100;

// One byte gets 256 entries, so bytes above 0x7F can be looked up as well; two bytes get 128 * 128
// = 16384, for pairs of data bytes only.
size_t entryCount(unsigned char size)
{
    return size == 1 ? kByteValues : kDataValues * kDataValues;
}

// The bytes of a conversion's entry.
void entryBytes(size_t entry, unsigned char size, unsigned char* bytes)
{
    if (size == 1) {
        bytes[0] = static_cast<unsigned char>(entry);
        return;
    }
    // Inverse of entryOf: entry 300 gives 300 / 128 = 2 and 300 % 128 = 44, and 2 * 128 + 44 is
    // 300 again.
    bytes[0] = static_cast<unsigned char>(entry / kDataValues);
    bytes[1] = static_cast<unsigned char>(entry % kDataValues);
}

// The entry of the bytes, which are data bytes for a two-byte parameter.
size_t entryOf(const unsigned char* bytes, unsigned char size)
{
    return size == 1 ? bytes[0] : size_t(bytes[0]) * kDataValues + bytes[1];
}

int addressLength(CEditorBlk& blocks, short type)
{
    return blocks.GetMidiFormat() ? blocks.GetMidiFormat()->GetAdrLen(type) : 0;
}

} // namespace

// With no categories left, Accepts takes everything until the next Build.
void CVoiceValueRanges::Clear()
{
    m_styles = nullptr;
    m_params.clear();
    m_conversions.clear();
    m_categories.clear();
}

// The styles are kept by pointer and used by later checks, so they must outlive this object's use.
// The blocks and the memory are read only during the call.
void CVoiceValueRanges::Build(CEditorBlk& blocks, const CAsgnStyle& styles, const CDizMem& memory)
{
    Clear();
    m_styles = &styles;
    Positions positions(size_t(blocks.Blocks().size()));
    AddOwnDefinitions(blocks, positions);
    AddLinkDefinitions(blocks, positions);
    ConvertStyles();
    PlaceCategories(blocks, memory, positions);
}

void CVoiceValueRanges::AddOwnDefinitions(CEditorBlk& blocks, Positions& positions)
{
    for (qsizetype b = 0; b < blocks.Blocks().size(); ++b) {
        const BLK& blk = blocks.Blocks().at(b);
        const int adrLen = addressLength(blocks, blk.type);
        for (const BLKPRM& prm : blk.params) {
            // Without a size, limits or a valid range there is nothing to check against, so the
            // parameter gets no entry and its bytes are not looked at.
            if (prm.size == 0 || prm.range >= blk.ranges.size() || !prm.min || !prm.max)
                continue;
            const BLKADRINFO& range = blk.ranges.at(prm.range);
            const int repeats = blocks.GetRepeatCount(range.repeatFrom, range.repeatTo, adrLen);
            // Repeats past the names read have no limits of their own.
            for (int r = 0; r < repeats && r < prm.names.size(); ++r) {
                // Repeat r lies r steps after the first: offset 10 and step 4 put repeat 3 at 22.
                // A repeat that does not fit wholly in the block's data is passed over.
                const qint64 position = prm.offset + qint64(r) * range.step;
                if (position < 0 || position + prm.size > blk.memSize)
                    continue;
                // The map stores the index the new Param is about to get in m_params. If the
                // position is taken, the first parameter there stays and nothing is pushed, which
                // keeps index and vector in step.
                const auto [at, added] = positions[size_t(b)].emplace(int(position), int(m_params.size()));
                if (!added)
                    continue;
                Param param;
                param.size = prm.size;
                // With oneMinMax all repeats share the first set of limits; otherwise the sets
                // follow each other, so for size 2 repeat 3 reads its limits at byte 6.
                const int set = prm.oneMinMax ? 0 : r;
                const short style = r < prm.asgnStyles.size() ? prm.asgnStyles.at(r) : 0;
                AddDefinition(param, style, prm.min + set * prm.size, prm.max + set * prm.size);
                // Pushed even when AddDefinition added nothing, since the map already refers to
                // this index.
                m_params.push_back(std::move(param));
            }
        }
    }
}

void CVoiceValueRanges::AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions)
{
    for (const BLK& blk : blocks.Blocks()) {
        for (const BLKPRM& prm : blk.params) {
            // A link of -1 means the parameter is no link source.
            if (prm.link == -1 || prm.range >= blk.ranges.size())
                continue;
            for (const QByteArray& source : CEditorBlk::LinkSourceAddresses(prm.address, blk.ranges.at(prm.range)))
                AddLinkDefinitions(blocks, positions, blk.type, source, prm.link);
        }
    }
}

// Every value the source may take: each data table its map can select.
void CVoiceValueRanges::AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions, short type,
                                           const QByteArray& source, short link)
{
    const CinitLink& links = blocks.GetInitLink();
    INITADRS targets;
    if (!links.GetLinkTargets(link, targets))
        return;
    const int adrLen = addressLength(blocks, type);
    for (const short table : links.GetLinkDataTables(link)) {
        INITDATA data;
        if (!links.GetInitData(table, data))
            continue;
        // Item i of a data table belongs to target i, so the shorter of the two lists sets the
        // end.
        for (qsizetype i = 0; i < std::min(targets.size(), data.items.size()); ++i) {
            const QByteArray address = CEditorBlk::TargetAddress(targets.at(i), ByteData(source), adrLen);
            int block = 0;
            int position = 0;
            if (!blocks.GetParamPosition(targets.at(i).type, ByteData(address), block, position))
                continue;
            const auto found = positions[size_t(block)].find(position);
            const INITDATAITEM& item = data.items.at(i);
            // A link only widens a parameter that AddOwnDefinitions placed at exactly this
            // position; it never creates one.
            if (found == positions[size_t(block)].end())
                continue;
            Param& param = m_params[size_t(found->second)];
            // The editor never applies an item that does not fit its target.
            if (item.size == param.size && item.min.size() >= item.size && item.max.size() >= item.size)
                AddDefinition(param, item.asgnStyle, ByteData(item.min), ByteData(item.max));
        }
    }
}

// Definitions of one style merge into one range, as the device takes any
// value between the lowest and the highest.
void CVoiceValueRanges::AddDefinition(Param& param, short style, const unsigned char* min, const unsigned char* max)
{
    // The mark stays once set, whatever other definitions follow, and makes the parameter take any
    // value.
    if (m_styles->ListsBoards(style))
        param.unchecked = true;
    // The size is an unsigned char, at most 255, so 256 bytes always suffice.
    unsigned char lo[256] = {};
    unsigned char hi[256] = {};
    // The limits come in MIDI form and are compared in data form. If either one does not convert,
    // this definition is dropped as a whole.
    if (!m_styles->MidiToDataMin(style, min, lo, param.size) || !m_styles->MidiToDataMax(style, max, hi, param.size))
        return;
    const Definition added{style, CAsgnStyle::ByteToUInt(lo, param.size), CAsgnStyle::ByteToUInt(hi, param.size)};
    const auto same = std::find_if(
        param.definitions.begin(), param.definitions.end(), [style](const Definition& d) { return d.style == style; });
    if (same == param.definitions.end()) {
        param.definitions.push_back(added);
        return;
    }
    // Ranges 0 to 10 and 20 to 30 of one style become 0 to 30, so 15 is taken too. Definitions of
    // different styles stay apart, as their converted values cannot be compared.
    same->lo = std::min(same->lo, added.lo);
    same->hi = std::max(same->hi, added.hi);
}

void CVoiceValueRanges::PlaceCategories(CEditorBlk& blocks, const CDizMem& memory, const Positions& positions)
{
    m_categories.resize(size_t(std::max(0, memory.GetCategoryCount())));
    for (int c = 0; c < memory.GetCategoryCount(); ++c) {
        const VCEMEM_INFO* info = memory.GetCategory(c);
        // The category keeps its empty lists, so nothing in it is refused.
        if (!info)
            continue;
        std::vector<Placed>& placed = m_categories[size_t(c)].all;
        for (const VCEMEM_LAYOUT& row : info->layout) {
            int block = 0;
            int from = 0;
            if (!blocks.GetParamPosition(row.type, ByteData(row.address), block, from))
                continue;
            // The row may be longer than what is left of the block: from 16, size 32 and memSize
            // 40 give 16 + min(32, 24) = 40.
            const int end = from + std::min(row.size, blocks.Blocks().at(block).memSize - from);
            for (const auto& [position, index] : positions[size_t(block)]) {
                const Param& param = m_params[size_t(index)];
                // Only parameters wholly inside the row are placed, moved from block to image
                // positions: with the row at image offset 100 and from 16, position 20 lands at
                // 104. The definition is copied along so that a look-up need not visit m_params; a
                // conversion of 0 or more means there is exactly one.
                if (position >= from && position + param.size <= end)
                    placed.push_back({row.offset + qint64(position - from),
                                      index,
                                      param.size,
                                      param.conversion,
                                      param.conversion < 0 ? Definition() : param.definitions.front()});
            }
        }
        // EveryParamHolds searches by offset and needs this order. The copy into narrow keeps it,
        // so that list is sorted as well.
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        std::copy_if(placed.begin(),
                     placed.end(),
                     std::back_inserter(m_categories[size_t(c)].narrow),
                     [this](const Placed& p) { return !m_params[size_t(p.param)].everyDataValue; });
    }
}

// A parameter of one or two bytes with one definition, as nearly all are,
// has its values converted once for each style: a document's check looks
// them up, and skips a parameter that takes every value of data bytes.
void CVoiceValueRanges::ConvertStyles()
{
    std::map<std::pair<short, unsigned char>, int> made;
    for (Param& param : m_params) {
        // Such a parameter takes any value, so it can be left out of the narrow list.
        param.everyDataValue = param.unchecked || param.definitions.empty();
        // Parameters with several definitions or more than two bytes keep conversion -1 and are
        // converted at each check.
        if (param.everyDataValue || param.definitions.size() != 1 || (param.size != 1 && param.size != 2))
            continue;
        const Definition& d = param.definitions.front();
        // Parameters of the same style and size share one table; the index is the place the new
        // table takes if one has to be made.
        const auto [at, added] = made.try_emplace({d.style, param.size}, int(m_conversions.size()));
        if (added)
            m_conversions.push_back(MakeConversion(d.style, param.size));
        param.conversion = at->second;
        const Conversion& c = m_conversions[size_t(param.conversion)];
        // True when no data byte can fail. If a style turns the data bytes into 0 to 127, limits
        // of 0 to 127 make the check needless, while 0 to 100 keep the parameter in narrow.
        param.everyDataValue = c.everyConverts && d.lo <= c.lowest && c.highest <= d.hi;
    }
}

CVoiceValueRanges::Conversion CVoiceValueRanges::MakeConversion(short style, unsigned char size) const
{
    Conversion c;
    // Entries that are never filled stay -1, which a check reads as a refused value.
    c.values.assign(entryCount(size), -1);
    unsigned char bytes[2] = {};
    const auto convert = [&] {
        const std::optional<unsigned int> v = Convert(style, bytes, size);
        c.values[entryOf(bytes, size)] = v ? qint32(*v) : -1;
    };
    if (size == 1 || !CAsgnStyle::IsFileStyle(style)) {
        for (size_t entry = 0; entry < c.values.size(); ++entry) {
            entryBytes(entry, size, bytes);
            convert();
        }
    } else {
        // Only a row's bytes convert under a file style: the rows are
        // converted, not every pair.
        unsigned char row[2] = {};
        // Goes from row number to bytes, the reverse of the other branch, and stops at the first
        // row the style does not convert. The size here is 2, as single bytes took the branch
        // above.
        for (unsigned int r = 0; r <= 0xFFFF; ++r) {
            CAsgnStyle::IntToByte(r, row, size);
            if (!m_styles->DataToMidi(style, row, bytes, size))
                break;
            // Other bytes have no entry: a first byte of 0x80 would give 0x80 * 128 = 16384, just
            // past the end of the table.
            if (CDizMem::AllDataBytes(bytes, size))
                convert();
        }
    }
    // A one-byte table also covers 0x80 to 0xFF, but only its first 128 entries are data bytes and
    // count for the summary. A two-byte table counts in full.
    const auto data = c.values.cbegin() + std::ptrdiff_t(size == 1 ? kDataValues : c.values.size());
    c.everyConverts = std::none_of(c.values.cbegin(), data, [](qint32 v) { return v < 0; });
    // Otherwise lowest and highest stay 0 and mean nothing; ConvertStyles looks at everyConverts
    // before it uses them.
    if (c.everyConverts) {
        const auto [lowest, highest] = std::minmax_element(c.values.cbegin(), data);
        c.lowest = unsigned(*lowest);
        c.highest = unsigned(*highest);
    }
    return c;
}

std::optional<unsigned int> CVoiceValueRanges::Convert(short style, const unsigned char* value,
                                                       unsigned char size) const
{
    unsigned char data[256];
    // Cleared so that a byte the style does not write counts as 0 in the number made below.
    memset(data, 0, size);
    if (!m_styles->MidiToData(style, value, data, size))
        return std::nullopt;
    return CAsgnStyle::ByteToUInt(data, size);
}

bool CVoiceValueRanges::Accepts(short category, qint64 offset, const unsigned char* bytes, size_t size) const
{
    // There is nothing to compare with, so the span passes.
    if (category < 0 || size_t(category) >= m_categories.size() || !bytes)
        return true;
    return Holds(m_categories[size_t(category)], CDizMem::AllDataBytes(bytes, size), offset, bytes, size);
}

CVoiceValueRanges::EVerdict CVoiceValueRanges::Judge(EVerdict sofar, short category, qint64 offset,
                                                     const unsigned char* bytes, size_t size) const
{
    // Tested ahead of the refusal below, so a later span can still turn kRefused into kNoData;
    // kNoData itself is final.
    if (sofar == EVerdict::kNoData || !CDizMem::AllDataBytes(bytes, size))
        return EVerdict::kNoData;
    // A refused voice needs no further range checks, and an unknown category leaves the verdict as
    // it was.
    if (sofar == EVerdict::kRefused || category < 0 || size_t(category) >= m_categories.size())
        return sofar;
    return Holds(m_categories[size_t(category)], true, offset, bytes, size) ? EVerdict::kTaken : EVerdict::kRefused;
}

// Data bytes need no look at the parameters that take every value of them.
bool CVoiceValueRanges::Holds(const Category& placed, bool dataBytes, qint64 offset, const unsigned char* bytes,
                              size_t size) const
{
    // The conversions of two bytes are made for pairs of data bytes only.
    return EveryParamHolds(
        dataBytes ? placed.narrow : placed.all, offset, bytes, size, [&](const Placed& p, const unsigned char* v) {
            // The table cannot answer for a parameter without one, nor for two bytes that may not
            // both be data bytes, so these are converted on the spot. A single byte always has an
            // entry.
            if (p.conversion < 0 || (p.size == 2 && !dataBytes))
                return Converts(m_params[size_t(p.param)], v);
            // An entry of -1 means the bytes convert to nothing, and the value is refused before
            // the limits are compared.
            const qint32 value = m_conversions[size_t(p.conversion)].values[entryOf(v, p.size)];
            return value >= 0 && p.definition.Holds(unsigned(value));
        });
}

bool CVoiceValueRanges::AcceptsByConversion(short category, qint64 offset, const unsigned char* bytes,
                                            size_t size) const
{
    if (category < 0 || size_t(category) >= m_categories.size() || !bytes)
        return true;
    // Walks the full list even for data bytes, so neither the tables nor the narrow list take
    // part. The answer has to match that of Accepts, which makes this the reference when either
    // shortcut is changed.
    return EveryParamHolds(
        m_categories[size_t(category)].all, offset, bytes, size, [this](const Placed& p, const unsigned char* v) {
            return Converts(m_params[size_t(p.param)], v);
        });
}

// Finds the first parameter at or after offset by binary search and walks on to the end of the
// span. A parameter split between two spans is tested in neither, so callers should cut spans at
// parameter borders.
template <typename Test>
bool CVoiceValueRanges::EveryParamHolds(const std::vector<Placed>& placed, qint64 offset, const unsigned char* bytes,
                                        size_t size, Test test) const
{
    auto it = std::lower_bound(
        placed.begin(), placed.end(), offset, [](const Placed& p, qint64 at) { return p.offset < at; });
    for (; it != placed.end() && it->offset < offset + qint64(size); ++it) {
        // With offset 100 and size 16, a two-byte parameter at 114 ends at 116 and is tested at
        // bytes + 14; one at 115 runs over and is passed by. The walk goes on after it, as a
        // shorter parameter may still fit.
        if (it->offset + it->size <= offset + qint64(size) && !test(*it, bytes + (it->offset - offset)))
            return false;
    }
    return true;
}

bool CVoiceValueRanges::Converts(const Param& param, const unsigned char* value) const
{
    if (param.unchecked || param.definitions.empty())
        return true;
    // One matching definition is enough, whether the parameter's own or one from a link. Each
    // converts the bytes by its own style before comparing with its limits.
    return std::any_of(param.definitions.cbegin(), param.definitions.cend(), [&](const Definition& d) {
        const std::optional<unsigned int> v = Convert(d.style, value, param.size);
        return v && d.Holds(*v);
    });
}
