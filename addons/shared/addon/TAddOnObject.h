#pragma once

#include "memapi/IGenericEditorPluginInterface.h"

#include <atomic>

// The head every add-on object shares: made with one reference and gone at
// its last release, it answers for IUnknown and the add-on interface only,
// never aggregated. The library's own class describes and makes its editors.
class TAddOnObject : public IGenericEditorPluginInterface {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GP_terminate() override;
    HRESULT GP_uiEvent(unsigned int event) override;
    // Frees a record made by GP_inforamtion with all it holds.
    HRESULT GP_releaseInformation(TGP_Information* info) override;

protected:
    TAddOnObject() = default;
    ~TAddOnObject() override = default;

    // Writes a result to a caller's optional result argument.
    static void setResult(HRESULT* err, HRESULT value);
    // Every dial drags vertically or not as the editor's setting says.
    static void applyVerticalDialsSetting();

private:
    std::atomic<ULONG> m_count{1};
};
