#include "memapi/TMemApiLocker.h"

#include <algorithm>
#include <vector>

namespace {

// The interfaces this thread's lockers hold, innermost last.
thread_local std::vector<const IMemAPI*> t_held;

const IMemAPI* lockUnlessHeld(const IMemAPI* api)
{
    if (!api || std::find(t_held.begin(), t_held.end(), api) != t_held.end())
        return nullptr;
    api->MAPI_lock(true);
    t_held.push_back(api);
    return api;
}

} // namespace

TMemApiLocker::TMemApiLocker(const IMemAPI* api) : m_api(lockUnlessHeld(api)) {}

TMemApiLocker::~TMemApiLocker()
{
    if (!m_api)
        return;
    t_held.erase(std::find(t_held.begin(), t_held.end(), m_api));
    m_api->MAPI_lock(false);
}
