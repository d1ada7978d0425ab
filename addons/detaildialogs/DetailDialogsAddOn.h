#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

// The add-on object of the detail dialogs library: the element, effect,
// arpeggio, drum key, plug-in element and board windows, editors 1 to 28.
// None has a menu entry; other windows open them by module and id. Never
// aggregated.
class DetailDialogsAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = DetailDialogsModule::guid;

    DetailDialogsAddOn();

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }

protected:
    ~DetailDialogsAddOn() override = default;

private:
    IClientServices* m_services = nullptr;
};
