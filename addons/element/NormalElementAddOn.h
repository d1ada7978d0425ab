#pragma once

#include "addons/element/NormalElementIEditorExtensions.h"
#include "addons/element/NormalElementImages.h"
#include "addons/shared/addon/TWindowAddOn.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

// The add-on object of the normal element library: one editor window per
// element of a normal voice, editors 1 to 4.
class NormalElementAddOn : public TWindowAddOn<NormalElementIEditorExtensions, NormalElementImages> {
public:
    static constexpr V_GUID guid = NormalElementModule::guid;
    static constexpr int kElementCount = 4;

    NormalElementAddOn();

    // Also sets the dial mode from the editor's setting.
    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;

protected:
    ~NormalElementAddOn() override = default;

    // The window server asks only for editors that have a record; a window
    // without an element number would show no element.
    NormalElementIEditorExtensions* makeWindow(int editorId) override;
};
