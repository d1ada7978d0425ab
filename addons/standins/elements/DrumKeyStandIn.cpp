// The drum key add-on: one window, hidden instead of destroyed on close.
#include "addons/standins/TStandInAddOn.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

TStandInEditors editors()
{
    return {{1, {QStringLiteral("Drum Key"), TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose}}};
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(DrumKeyModule::guid, editors()))
