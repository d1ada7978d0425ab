// The LFO add-on: the controller-set windows of the three voice kinds and the user LFO.
#include "addons/standins/TStandInAddOn.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

TStandInEditors editors()
{
    constexpr uint32_t flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;
    return {
        {1, {QStringLiteral("Common LFO"), flags}},
        {2, {QStringLiteral("Drum Control Set"), flags}},
        {3, {QStringLiteral("Plugin Control Set"), flags}},
        {4, {QStringLiteral("User LFO"), flags}},
    };
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(LFOModule::guid, editors()))
