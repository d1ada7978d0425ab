// The voice library add-on as far as the document uses it: the monitor dialog.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/TTransmitDialog.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

QWidget* monitorDialog(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new TTransmitDialog(addOn, TTransmitDialog::monitorMonitorVoice);
}

TStandInEditors editors()
{
    return {{3,
             {QStringLiteral("Transmitting"),
              TGP_Information::kSingleInstance | TGP_Information::kModalDialog,
              monitorDialog}}};
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(VoiceLibraryModule::guid, editors()))
