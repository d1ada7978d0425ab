#pragma once

#include "addons/shared/addon/TWindowAddOn.h"
#include "addons/voiceedit/VoiceEditIEditorExtensions.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

// The add-on object of the voice edit library: it describes and creates its
// one editor, the voice edit window.
class VoiceEditAddOn : public TWindowAddOn<VoiceEditIEditorExtensions, VoiceEditImages> {
public:
    static constexpr V_GUID guid = VoiceEditModule::guid;

    VoiceEditAddOn();

protected:
    ~VoiceEditAddOn() override = default;

    // Any id makes the one window.
    VoiceEditIEditorExtensions* makeWindow(int editorId) override;
};
