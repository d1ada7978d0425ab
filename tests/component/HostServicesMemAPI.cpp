#include "tests/component/HostServicesMemAPI.h"

namespace {

class HostServicesFactory final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override
    {
        *out = nullptr;
        if (std::memcmp(&iid, &IMemAPIUUIDBytes, sizeof iid) != 0)
            return E_NOINTERFACE;
        *out = static_cast<IMemAPI*>(new HostServicesMemAPI);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG now = --m_count;
        if (now == 0)
            delete this;
        return now;
    }

private:
    ~HostServicesFactory() = default;
    std::atomic<ULONG> m_count{1};
};

} // namespace

IUnknown* HostServicesMemAPI::factory()
{
    return new HostServicesFactory;
}
