/*
 * Keeps the count of a COM object and decides whether a query or reference goes to its outer
 * object or stays here. Queries and addRef follow the outer pointer alone, while release also
 * looks at the outer head's count. The caller deletes the object when release sets destroy; the
 * head itself never does.
 */
#include "component/TComHead.h"

#include "utilities/SystemUtilities.h"

#include <cstring>

namespace {
int32_t s_live = 0;
}

bool sameIid(REFIID a, REFIID b)
{
    return std::memcmp(&a, &b, sizeof(CFUUIDBytes)) == 0;
}

TComHead::TComHead(void* self, Query query, IUnknown* outerUnknown, const TComHead* outerHead)
    : m_outer(outerUnknown), m_outerHead(outerHead), m_self(self), m_query(query)
{
    InterlockedExchangeAdd(&s_live, 1);
}

TComHead::~TComHead()
{
    InterlockedExchangeAdd(&s_live, -1);
}

int32_t TComHead::liveObjects()
{
    return InterlockedExchangeAdd(&s_live, 0);
}

int32_t TComHead::count() const
{
    return InterlockedExchangeAdd(&m_count, 0);
}

HRESULT TComHead::queryInterface(REFIID iid, LPVOID* out)
{
    if (m_outer)
        return m_outer->QueryInterface(iid, out);
    return nonDelegatingQuery(iid, out);
}

ULONG TComHead::addRef()
{
    if (m_outer)
        return m_outer->AddRef();
    return static_cast<ULONG>(InterlockedExchangeAdd(&m_count, 1) + 1);
}

ULONG TComHead::release(bool& destroy)
{
    destroy = false;
    // While the outer object tears down its count is 0: its references to
    // the members then count the members themselves down.
    if (m_outer && m_outerHead && m_outerHead->count() != 0)
        return m_outer->Release();
    // The call answers the value before the change, hence the - 1: a count of 1 gives now = 0 and
    // sets destroy.
    const int32_t now = InterlockedExchangeAdd(&m_count, -1) - 1;
    destroy = now == 0;
    return static_cast<ULONG>(now);
}
