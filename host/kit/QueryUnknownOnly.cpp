/*
 * Answers an interface query, counting the caller's reference before self is handed out.
 */
#include "host/kit/QueryUnknownOnly.h"

HRESULT QueryUnknownOnly(IUnknown* self, REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    if (!(iid == IUnknownUUIDBytes))
        return E_NOINTERFACE;
    self->AddRef();
    *ppv = self;
    return S_OK;
}
