#include "addons/voiceedit/VoiceEditAddOn.h"

VoiceEditAddOn::VoiceEditAddOn()
    : TWindowAddOn({.classId = guid,
                    .count = 1,
                    // The window has no menu item, so its title is never shown in a menu.
                    .title = "Edit",
                    .flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose})
{
}

VoiceEditIEditorExtensions* VoiceEditAddOn::makeWindow(int)
{
    return new VoiceEditIEditorExtensions(this, services(), nullptr, nullptr);
}
