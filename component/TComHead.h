#pragma once

#include "component/genericeditor_global.h"
#include "platform/zix/IUnknown.h"

#include <cstdint>

// The head every COM object of the component shares: its count, its outer
// object (null unless aggregated) and its own non-delegating query. It keeps
// no plug-in factory identifier: the component and its sub-objects are all
// made unregistered, so no instance is counted with a plug-in factory and
// the last release has none to remove.
class GENERICEDITOR_EXPORT TComHead {
public:
    using Query = HRESULT (*)(void* self, REFIID iid, LPVOID* out);

    TComHead(void* self, Query query, IUnknown* outerUnknown, const TComHead* outerHead);
    ~TComHead();
    TComHead(const TComHead&) = delete;
    TComHead& operator=(const TComHead&) = delete;

    HRESULT queryInterface(REFIID iid, LPVOID* out);
    ULONG addRef();
    // Counts down and answers the new count; destroy is set when this
    // object's own count reached 0 and the owner must destroy it.
    ULONG release(bool& destroy);
    HRESULT nonDelegatingQuery(REFIID iid, LPVOID* out) const { return m_query(m_self, iid, out); }
    int32_t count() const;
    IUnknown* outer() const { return m_outer; }

    // Live COM objects of the component in the process, for tests of the
    // teardown.
    static int32_t liveObjects();

private:
    mutable int32_t m_count = 1;
    IUnknown* const m_outer;
    const TComHead* const m_outerHead;
    void* const m_self;
    const Query m_query;
};

bool sameIid(REFIID a, REFIID b);
