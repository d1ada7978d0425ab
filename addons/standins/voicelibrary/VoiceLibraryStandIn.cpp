// The voice library add-on as far as the document and the toolbar use it:
// the library window, the import window, the edit command and the monitor
// dialog.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/TStandInDialog.h"
#include "addons/standins/TTransmitDialog.h"
#include "addons/standins/voicelibrary/TLibraryWindow.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

constexpr uint32_t kModal = TGP_Information::kSingleInstance | TGP_Information::kModalDialog;
constexpr int kVoiceEditWindow = 1;

QWidget* monitorDialog(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new TTransmitDialog(addOn, TTransmitDialog::monitorMonitorVoice);
}

// Makes no window: it opens the voice edit window on the chosen voice.
QWidget* editVoice(TStandInAddOn& addOn, const TStandInEditor&)
{
    addOn.openEditor(VoiceEditModule::guid, kVoiceEditWindow);
    return nullptr;
}

TStandInEditors editors()
{
    return {
        {1, {QStringLiteral("Voice Library"), TGP_Information::kSingleInstance, createWindow<TLibraryWindow>}},
        {2, {QStringLiteral("Import"), kModal, createWindow<TStandInDialog>}},
        {3, {QStringLiteral("Transmitting"), kModal, monitorDialog}},
        // The voice edit window is opened under the lock it takes itself.
        {8,
         {QStringLiteral("Edit Voice"), TGP_Information::kSingleInstance | TGP_Information::kWithoutLock, editVoice}},
    };
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(VoiceLibraryModule::guid, editors()))
