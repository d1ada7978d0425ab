#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

class VoiceEditImages;

// The add-on object of the voice edit library: it describes and creates its
// one editor, the voice edit window. Never aggregated.
class VoiceEditAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = VoiceEditModule::guid;

    VoiceEditAddOn() = default;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }

    // The library's pictures, registered with the process-wide image source
    // from load to unload.
    static VoiceEditImages& images();

protected:
    ~VoiceEditAddOn() override = default;

private:
    IClientServices* m_services = nullptr;
};
