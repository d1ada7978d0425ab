// The least add-on: it counts its initialisations and releases, which a test
// reads through the library's own counters.
#include "memapi/IGenericEditorPluginInterface.h"

#include <atomic>
#include <cstring>

namespace {

// Kept outside the class so that the counts outlive the add-on, which deletes itself on its last
// release.
std::atomic<int> s_initialised{0};
std::atomic<int> s_released{0};

class CountingAddOn final : public IGenericEditorPluginInterface {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override
    {
        if (std::memcmp(&iid, &IGenericEditorPluginInterfaceUUIDBytes, sizeof iid) != 0) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *out = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        // The new count is kept in a local, since m_count is gone after the delete.
        const ULONG now = --m_count;
        if (now == 0) {
            // Counts destroyed add-ons, not Release calls: with two references held, the first
            // Release leaves this unchanged.
            ++s_released;
            delete this;
        }
        return now;
    }
    HRESULT GP_initialize(IMemAPI*, IClientServices*) override
    {
        ++s_initialised;
        return S_OK;
    }
    HRESULT GP_terminate() override { return S_OK; }
    HRESULT GP_uiEvent(unsigned int) override { return S_OK; }
    // Reports zero editors as a success, so no index is valid and the methods that describe or
    // create an editor fail. The error pointer may be null here and in those methods.
    int GP_editorCount(HRESULT* err) override
    {
        if (err)
            *err = S_OK;
        return 0;
    }
    TGP_Information* GP_inforamtion(int, HRESULT* err) override
    {
        if (err)
            *err = E_FAIL;
        return nullptr;
    }
    HRESULT GP_releaseInformation(TGP_Information*) override { return E_FAIL; }
    QWidget* GP_create(int, HRESULT* err) override
    {
        if (err)
            *err = E_FAIL;
        return nullptr;
    }
    IEditorExtensions* GP_extension(QWidget*, HRESULT* err) override
    {
        if (err)
            *err = E_FAIL;
        return nullptr;
    }

private:
    std::atomic<ULONG> m_count{1};
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that plain name. The new
// add-on starts with one reference, which passes to the caller.
extern "C" Q_DECL_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new CountingAddOn;
}

extern "C" Q_DECL_EXPORT int counting_addon_initialised()
{
    return s_initialised.load();
}

extern "C" Q_DECL_EXPORT int counting_addon_released()
{
    return s_released.load();
}
