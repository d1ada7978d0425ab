#pragma once

#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

#include <cstdint>

class VoiceEditImages;

// The add-on object of the voice edit library: it describes and creates its
// one editor, the voice edit window. Never aggregated.
class VoiceEditAddOn : public IGenericEditorPluginInterface {
public:
    static constexpr V_GUID guid = VoiceEditModule::guid;

    VoiceEditAddOn() = default;

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    HRESULT GP_terminate() override;
    HRESULT GP_uiEvent(unsigned int event) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    HRESULT GP_releaseInformation(TGP_Information* info) override;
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
    int32_t m_count = 1;
    IClientServices* m_services = nullptr;
};
