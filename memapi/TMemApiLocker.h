#pragma once

#include "memapi/IMemAPI.h"

// Holds the memory interface's recursive lock for a scope. A null interface
// locks nothing, so callers that may run without one need no branch.
class TMemApiLocker {
public:
    explicit TMemApiLocker(const IMemAPI* api) : m_api(api)
    {
        if (m_api)
            m_api->MAPI_lock(true);
    }
    ~TMemApiLocker()
    {
        if (m_api)
            m_api->MAPI_lock(false);
    }
    TMemApiLocker(const TMemApiLocker&) = delete;
    TMemApiLocker& operator=(const TMemApiLocker&) = delete;

private:
    const IMemAPI* const m_api;
};
