#include "core/voicememory/CVoiceValueRanges.h"

#include "core/description/CAsgnStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/CDizMem.h"

#include <algorithm>

namespace {

int addressLength(CEditorBlk& blocks, short type)
{
    return blocks.GetMidiFormat() ? blocks.GetMidiFormat()->GetAdrLen(type) : 0;
}

} // namespace

void CVoiceValueRanges::Clear()
{
    m_styles = nullptr;
    m_params.clear();
    m_categories.clear();
}

void CVoiceValueRanges::Build(CEditorBlk& blocks, const CAsgnStyle& styles, const CDizMem& memory)
{
    Clear();
    m_styles = &styles;
    Positions positions(size_t(blocks.Blocks().size()));
    AddOwnDefinitions(blocks, positions);
    AddLinkDefinitions(blocks, positions);
    PlaceCategories(blocks, memory, positions);
}

void CVoiceValueRanges::AddOwnDefinitions(CEditorBlk& blocks, Positions& positions)
{
    for (qsizetype b = 0; b < blocks.Blocks().size(); ++b) {
        const BLK& blk = blocks.Blocks().at(b);
        const int adrLen = addressLength(blocks, blk.type);
        for (const BLKPRM& prm : blk.params) {
            if (prm.size == 0 || prm.range >= blk.ranges.size() || !prm.min || !prm.max)
                continue;
            const BLKADRINFO& range = blk.ranges.at(prm.range);
            const int repeats = blocks.GetRepeatCount(range.repeatFrom, range.repeatTo, adrLen);
            // Repeats past the names read have no limits of their own.
            for (int r = 0; r < repeats && r < prm.names.size(); ++r) {
                const qint64 position = prm.offset + qint64(r) * range.step;
                if (position < 0 || position + prm.size > blk.memSize)
                    continue;
                const auto [at, added] = positions[size_t(b)].emplace(int(position), int(m_params.size()));
                if (!added)
                    continue;
                Param param;
                param.size = prm.size;
                const int set = prm.oneMinMax ? 0 : r;
                const short style = r < prm.asgnStyles.size() ? prm.asgnStyles.at(r) : 0;
                AddDefinition(param, style, prm.min + set * prm.size, prm.max + set * prm.size);
                m_params.push_back(std::move(param));
            }
        }
    }
}

void CVoiceValueRanges::AddLinkDefinitions(CEditorBlk& blocks, const Positions& positions)
{
    for (const BLK& blk : blocks.Blocks()) {
        for (const BLKPRM& prm : blk.params) {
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
        for (qsizetype i = 0; i < std::min(targets.size(), data.items.size()); ++i) {
            const QByteArray address = CEditorBlk::TargetAddress(targets.at(i), ByteData(source), adrLen);
            int block = 0;
            int position = 0;
            if (!blocks.GetParamPosition(targets.at(i).type, ByteData(address), block, position))
                continue;
            const auto found = positions[size_t(block)].find(position);
            const INITDATAITEM& item = data.items.at(i);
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
    if (m_styles->ListsBoards(style))
        param.unchecked = true;
    unsigned char lo[256] = {};
    unsigned char hi[256] = {};
    if (!m_styles->MidiToDataMin(style, min, lo, param.size) || !m_styles->MidiToDataMax(style, max, hi, param.size))
        return;
    const Definition added{style, CAsgnStyle::ByteToUInt(lo, param.size), CAsgnStyle::ByteToUInt(hi, param.size)};
    const auto same = std::find_if(
        param.definitions.begin(), param.definitions.end(), [style](const Definition& d) { return d.style == style; });
    if (same == param.definitions.end()) {
        param.definitions.push_back(added);
        return;
    }
    same->lo = std::min(same->lo, added.lo);
    same->hi = std::max(same->hi, added.hi);
}

void CVoiceValueRanges::PlaceCategories(CEditorBlk& blocks, const CDizMem& memory, const Positions& positions)
{
    m_categories.resize(size_t(std::max(0, memory.GetCategoryCount())));
    for (int c = 0; c < memory.GetCategoryCount(); ++c) {
        const VCEMEM_INFO* info = memory.GetCategory(c);
        if (!info)
            continue;
        std::vector<Placed>& placed = m_categories[size_t(c)];
        for (const VCEMEM_LAYOUT& row : info->layout) {
            int block = 0;
            int from = 0;
            if (!blocks.GetParamPosition(row.type, ByteData(row.address), block, from))
                continue;
            const int end = from + std::min(row.size, blocks.Blocks().at(block).memSize - from);
            for (const auto& [position, param] : positions[size_t(block)]) {
                if (position >= from && position + m_params[size_t(param)].size <= end)
                    placed.push_back({row.offset + qint64(position - from), param});
            }
        }
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    }
}

bool CVoiceValueRanges::Accepts(short category, qint64 offset, const unsigned char* bytes, size_t size) const
{
    if (category < 0 || size_t(category) >= m_categories.size() || !bytes)
        return true;
    const std::vector<Placed>& placed = m_categories[size_t(category)];
    auto it = std::lower_bound(
        placed.begin(), placed.end(), offset, [](const Placed& p, qint64 at) { return p.offset < at; });
    for (; it != placed.end() && it->offset < offset + qint64(size); ++it) {
        const Param& param = m_params[size_t(it->param)];
        if (it->offset + param.size <= offset + qint64(size) && !Takes(param, bytes + (it->offset - offset)))
            return false;
    }
    return true;
}

bool CVoiceValueRanges::Takes(const Param& param, const unsigned char* value) const
{
    if (param.unchecked || param.definitions.empty())
        return true;
    return std::any_of(param.definitions.cbegin(), param.definitions.cend(), [&](const Definition& d) {
        unsigned char data[256] = {};
        if (!m_styles->MidiToData(d.style, value, data, param.size))
            return false;
        const unsigned int v = CAsgnStyle::ByteToUInt(data, param.size);
        return v >= d.lo && v <= d.hi;
    });
}
