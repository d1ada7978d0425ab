// The drum key add-on: one window carrying the current drum key's graphs,
// hidden instead of destroyed on close.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/elements/TDrumKeyWindow.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

TStandInEditors editors()
{
    return {{1,
             {QStringLiteral("Drum Key"),
              TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose,
              createWindow<TDrumKeyWindow>}}};
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(DrumKeyModule::guid, editors()))
