#pragma once

#include "memapi/IGenericEditorPluginInterface.h"
#include "platform/corefoundation/CFUUID.h"
#include "utilities/V_GUID.h"

#include <atomic>

// The head every add-on object shares: made with one reference and gone at
// its last release, it answers for IUnknown and the add-on interface only.
// An aggregated one hands queries and counts to its outer object, which
// reaches the add-on's own interfaces through NonDelegatingQueryInterface.
// The library's own class describes and makes its editors.
class TAddOnObject : public IGenericEditorPluginInterface {
public:
    // Answers self for IUnknown and the add-on interface, counted.
    static HRESULT NonDelegatingQueryInterface(TAddOnObject* self, REFIID iid, LPVOID* ppv);

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GP_terminate() override;
    HRESULT GP_uiEvent(unsigned int event) override;
    // Frees a record made by GP_inforamtion with all it holds.
    HRESULT GP_releaseInformation(TGP_Information* info) override;

protected:
    // Never aggregated and not counted as a factory instance.
    TAddOnObject() = default;
    // Aggregated when outer is set; counted as a live instance of the factory
    // until its last release when registerWithFactory is set.
    TAddOnObject(IUnknown* outer, const V_GUID& factoryId, bool registerWithFactory);
    ~TAddOnObject() override = default;

    // Writes a result to a caller's optional result argument.
    static void setResult(HRESULT* err, HRESULT value);
    // Every dial drags vertically or not as the editor's setting says.
    static void applyVerticalDialsSetting();

private:
    static void unregisterFromFactory(CFUUIDRef factoryId);

    IUnknown* const m_outer = nullptr;
    CFUUIDRef m_factoryId = nullptr;
    std::atomic<ULONG> m_count{1};
};
