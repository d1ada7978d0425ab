// Stand-ins for the component library, to load as the kit loads it: one
// whose factory makes a minimal component, one whose factory answers null
// and one without the factory.
#include "platform/corefoundation/CFPlugIn.h"
#include "platform/zix/IMPInitialise.h"

#include <QtGlobal>

#include <atomic>

#if defined(VORN_FAKE_WITHOUT_FACTORY)

extern "C" Q_DECL_EXPORT int notTheFactory()
{
    return 0;
}

#else

namespace {

class Component final : public IMPInitialise {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override
    {
        *ppv = nullptr;
        if (!(iid == IUnknownUUIDBytes || iid == IMPInitialiseUUIDBytes))
            return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IMPInitialise*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    HRESULT MPConnect(IUnknown* host, IMPAsyncOutput*, _MPINITIALISE_MODE, ULONG, ULONG* flags) override
    {
        if (!host || !flags)
            return E_INVALIDARG;
        *flags &= 0x40;
        return S_OK;
    }
    HRESULT MPDisconnect() override { return S_OK; }

private:
    std::atomic<ULONG> m_count{1};
};

} // namespace

extern "C" Q_DECL_EXPORT void* MyFactoryFunction(CFAllocatorRef, CFUUIDRef type)
{
#  if defined(VORN_FAKE_FACTORY_ANSWERS_NULL)
    Q_UNUSED(type);
    return nullptr;
#  else
    if (!type || !(CFUUIDGetUUIDBytes(type) == IMPInitialiseUUIDBytes))
        return nullptr;
    return static_cast<IMPInitialise*>(new Component);
#  endif
}

#endif
