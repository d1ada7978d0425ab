#include "tests/component/TestMemAPI.h"

#include <cstring>

namespace {

// Makes a new TestMemAPI for each query of the memory interface.
class TestFactory final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override
    {
        *out = nullptr;
        if (std::memcmp(&iid, &IMemAPIUUIDBytes, sizeof iid) != 0)
            return E_NOINTERFACE;
        *out = static_cast<IMemAPI*>(new TestMemAPI);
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
    ~TestFactory() = default;
    std::atomic<ULONG> m_count{1};
};

} // namespace

IUnknown* TestMemAPI::factory()
{
    return new TestFactory;
}
