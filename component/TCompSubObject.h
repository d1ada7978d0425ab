/*
 * Gives an interface implementation its IUnknown methods by passing them to a TComHead, which
 * sends them on to the outer object or handles them itself. A query handled here comes back
 * through the static query function, with this object as the self pointer.
 */
#pragma once

#include "component/TComHead.h"

class CompIMPInitialise;

// A member of the component's aggregate: queries and references go to the
// component while it lives; the member answers IUnknown and its own
// interface when asked directly.
template <class Interface>
class TCompSubObject : public Interface {
public:
    TCompSubObject(IUnknown* outer, const TComHead* outerHead, const CFUUIDBytes& iid)
        : m_head(this, &TCompSubObject::query, outer, outerHead), m_iid(iid)
    {
    }
    virtual ~TCompSubObject() = default;

    HRESULT QueryInterface(REFIID iid, LPVOID* out) override { return m_head.queryInterface(iid, out); }
    ULONG AddRef() override { return m_head.addRef(); }
    ULONG Release() override
    {
        bool destroy = false;
        // The count goes into a local because m_head is gone once the object has deleted itself.
        const ULONG now = m_head.release(destroy);
        if (destroy)
            delete this;
        return now;
    }
    HRESULT NonDelegatingQueryInterface(REFIID iid, LPVOID* out) { return m_head.nonDelegatingQuery(iid, out); }
    int32_t refCount() const { return m_head.count(); }

private:
    static HRESULT query(void* self, REFIID iid, LPVOID* out)
    {
        auto* me = static_cast<TCompSubObject*>(self);
        if (!out)
            return E_INVALIDARG;
        if (sameIid(iid, IUnknownUUIDBytes) || sameIid(iid, me->m_iid)) {
            // Goes through the head, so the reference an aggregated member hands out is counted on
            // the outer object.
            me->AddRef();
            *out = static_cast<Interface*>(me);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    TComHead m_head;
    const CFUUIDBytes m_iid;
};
