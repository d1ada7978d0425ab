// The one collection of the library's pictures, registered from load to unload.
#include "addons/detaildialogs/DetailDialogsImages.h"

#include "addons/shared/images/ImagesRegistration.h"

namespace {

using Registration = ImagesRegistration<DetailDialogsImages>;

const Registration::AtLoad registeredAtLoad;

} // namespace

extern "C" void qInitImages_vorn_zar21_editor_detail_dialogs_addon()
{
    Registration::init();
}

extern "C" void qCleanupImages_vorn_zar21_editor_detail_dialogs_addon()
{
    Registration::cleanup();
}

DetailDialogsImages* DetailDialogsImages::registered()
{
    return Registration::registered();
}
