/*
 * Links the live lockers of a thread into a chain through m_outer, which the constructor searches
 * before it locks.
 */
#include "memapi/TMemApiLocker.h"

namespace {

// The innermost live locker of this thread.
thread_local TMemApiLocker* t_innermost = nullptr;

} // namespace

TMemApiLocker::TMemApiLocker(const IMemAPI* api) : m_api(api), m_outer(t_innermost)
{
    t_innermost = this;
    if (!m_api)
        return;
    for (const TMemApiLocker* outer = m_outer; outer; outer = outer->m_outer)
        if (outer->m_api == m_api)
            return;
    m_api->MAPI_lock(true);
    m_locked = true;
}

bool TMemApiLocker::heldInThisThread(const IMemAPI* api)
{
    // Lockers made with a null interface are in the chain too, so the second test keeps a null api
    // from matching them.
    for (const TMemApiLocker* locker = t_innermost; locker; locker = locker->m_outer)
        if (locker->m_api == api && api)
            return true;
    return false;
}

TMemApiLocker::~TMemApiLocker()
{
    t_innermost = m_outer;
    if (m_locked)
        m_api->MAPI_lock(false);
}
