#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

class DrumKeyImages;

// The add-on object of the drum key library: it describes and creates its one
// editor, the drum key window. Never aggregated.
class DrumKeyAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = DrumKeyModule::guid;

    DrumKeyAddOn() = default;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }

    // The library's pictures, registered with the process-wide image source
    // from load to unload.
    static DrumKeyImages& images();

protected:
    ~DrumKeyAddOn() override = default;

private:
    IClientServices* m_services = nullptr;
};
