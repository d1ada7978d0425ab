#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

class NormalElementImages;

// The add-on object of the normal element library: one editor window per
// element of a normal voice, editors 1 to 4. Never aggregated.
class NormalElementAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = NormalElementModule::guid;
    static constexpr int kElementCount = 4;

    NormalElementAddOn() = default;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }

    // The library's pictures, registered with the process-wide image source
    // from load to unload.
    static NormalElementImages& images();

protected:
    ~NormalElementAddOn() override = default;

private:
    // An id from 1 to the editor count.
    bool isElement(int editorId);

    IClientServices* m_services = nullptr;
};
