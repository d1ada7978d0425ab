#include "addons/drumkey/DrumKeyAddOn.h"

DrumKeyAddOn::DrumKeyAddOn()
    : TWindowAddOn({.classId = guid,
                    .count = 1,
                    .title = "Drum Key Editor",
                    // Closing hides the window, so a reopened one keeps its key and values.
                    .flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose})
{
}

DrumKeyIEditorExtensions* DrumKeyAddOn::makeWindow(int)
{
    return new DrumKeyIEditorExtensions(this, services());
}
