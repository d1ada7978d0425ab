#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

// The add-on object of the LFO library: the controller-set windows of the
// three voice kinds (editors 1 normal, 2 drum, 3 plug-in) and the User LFO
// window (4). None has a menu entry; the voice edit window and the common
// window open them by module and id. It may be aggregated and registered as
// a live factory instance, which the library's own entry point never asks for.
class LFOAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = LFOModule::guid;
    static constexpr int kEditorCount = 4;

    LFOAddOn(IUnknown* outer, V_GUID factoryId, bool registerWithFactory);

    // How the outer object of an aggregated add-on ends it.
    static void Destroy_LFOAddOn(LFOAddOn* addOn);

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_cs; }
    // The window GP_create made last for an id from 1 to 4; null once it is gone.
    QWidget* window(int editorId) const;

protected:
    ~LFOAddOn() override;

private:
    struct Position {
        std::int32_t x;
        std::int32_t y;
    };

    HRESULT Init_LFOAddOn();

    // Set to "unset" at construction; nothing reads them.
    std::array<Position, kEditorCount> m_positions{};
    std::array<QPointer<QWidget>, kEditorCount> m_windows;
    IClientServices* m_cs = nullptr;
};
