#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/memapi_global.h"

// Holds the memory interface's recursive lock for a scope. A null interface
// locks nothing, so callers that may run without one need no branch. A
// locker nested in another of the same thread for the same interface takes
// nothing: a value on its way from a window to the device port passes
// several of them and takes the lock once. Lockers live on the stack only,
// so a thread's lockers end in the reverse order of their making.
class MEMAPI_EXPORT TMemApiLocker {
public:
    explicit TMemApiLocker(const IMemAPI* api);
    ~TMemApiLocker();
    TMemApiLocker(const TMemApiLocker&) = delete;
    TMemApiLocker& operator=(const TMemApiLocker&) = delete;

    // Whether a live locker of this thread holds api's lock.
    static bool heldInThisThread(const IMemAPI* api);

private:
    const IMemAPI* const m_api;
    // The locker of this thread made before this one, still alive.
    TMemApiLocker* const m_outer;
    bool m_locked = false;
};
