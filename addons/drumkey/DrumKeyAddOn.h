#pragma once

#include "addons/drumkey/DrumKeyIEditorExtensions.h"
#include "addons/drumkey/DrumKeyImages.h"
#include "addons/shared/addon/TWindowAddOn.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

// The add-on object of the drum key library: it describes and creates its one
// editor, the drum key window. The dials follow the process-wide mode the
// other add-ons set; this one reads no setting of its own.
class DrumKeyAddOn : public TWindowAddOn<DrumKeyIEditorExtensions, DrumKeyImages> {
public:
    static constexpr V_GUID guid = DrumKeyModule::guid;

    DrumKeyAddOn();

protected:
    ~DrumKeyAddOn() override = default;

    // Any id makes the one window.
    DrumKeyIEditorExtensions* makeWindow(int editorId) override;
};
