// The entry point the component finds the LFO add-on by.
#include "addons/lfo/LFOAddOn.h"
#include "addons/lfo/lfo_global.h"

namespace {

// 00000000-0000-0000-C000-000000000046
constexpr V_GUID kIUnknownId(0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

} // namespace

extern "C" LFO_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    // Not aggregated and not counted as a factory instance: the component
    // keeps this one reference and releases it when it unloads the add-ons.
    return new LFOAddOn(nullptr, kIUnknownId, false);
}
