// The one collection of the library's pictures, registered from load to unload.
#include "addons/lfo/LFOImages.h"

#include "addons/shared/images/ImagesRegistration.h"

namespace {

using Registration = ImagesRegistration<LFOImages>;

const Registration::AtLoad registeredAtLoad;

} // namespace

extern "C" void qInitImages_vorn_zar21_editor_voicelfo_addon()
{
    Registration::init();
}

extern "C" void qCleanupImages_vorn_zar21_editor_voicelfo_addon()
{
    Registration::cleanup();
}

LFOImages* LFOImages::registered()
{
    return Registration::registered();
}
