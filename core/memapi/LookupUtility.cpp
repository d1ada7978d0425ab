// The block map of the symbolic tables and the references held on it.
#include "core/memapi/NS_LookupUtility.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstring>
#include <map>

namespace NS_LookupUtility {

namespace {

// Orders keys by their text; the default order of const char* would compare addresses and miss an
// equal name held elsewhere.
struct ltstr {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using BlockMap = std::map<const char*, const valentry*, ltstr>;

const BlockMap& blockMap()
{
    static const BlockMap map = [] {
        BlockMap built;
        // emplace keeps the first table if a name occurs twice. The keys point into blockTables
        // and are not copied.
        for (const BlockTable& table : blockTables)
            built.emplace(table.name, table.table);
        return built;
    }();
    return map;
}

// Built at load, so lookups never race its construction.
const BlockMap& g_loaded = blockMap();

QMutex g_mutex;
int g_refCount = 0;
// Atomic because lookup reads it without taking g_mutex; the mutex guards the count and the switch
// between null and the map.
std::atomic<const BlockMap*> g_active{nullptr};

} // namespace

int AddRef()
{
    QMutexLocker locker(&g_mutex);
    ++g_refCount;
    if (!g_active)
        g_active = &g_loaded;
    return g_refCount;
}

int Release()
{
    QMutexLocker locker(&g_mutex);
    // A release without a matching AddRef stays at 0 instead of going negative, which would
    // unbalance the next AddRef.
    if (g_refCount <= 1) {
        g_refCount = 0;
        g_active = nullptr;
        return 0;
    }
    return --g_refCount;
}

// On a 0 answer out is left untouched, so a caller must test the result before using it.
int lookup(element_s& out, const char* block, const char* param)
{
    const BlockMap* map = g_active.load();
    if (!map || !block)
        return 0;
    const auto found = map->find(block);
    if (found == map->end())
        return 0;
    for (const valentry* row = found->second; row->name; ++row) {
        if (param && std::strcmp(row->name, param) != 0)
            continue;
        out.block = row->block;
        // Keeps the low byte only: a param of 0x0105 would come out as 0x05.
        out.param = static_cast<uint8_t>(row->param);
        out.constant = row->constant;
        return 1;
    }
    return 0;
}

} // namespace NS_LookupUtility
