// The application dialogs add-on as far as the document and the voice edit
// window use it: the lists, the toolbar, Save, the transmit dialogs, Store.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/TTransmitDialog.h"
#include "addons/standins/dialogs/TAppToolBar.h"
#include "addons/standins/dialogs/TSaveCommand.h"
#include "addons/standins/dialogs/TStoreDialog.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/EditorSettings.h"
#include "widgets/CDial.h"

#include <QWidget>

namespace {

constexpr int kToolBar = 11;
constexpr uint32_t kSingle = TGP_Information::kSingleInstance;
constexpr uint32_t kModal = TGP_Information::kSingleInstance | TGP_Information::kModalDialog;
// Save and Store open with this one, while the transmit dialogs use plain kModal and so keep the
// lock.
constexpr uint32_t kModalUnlocked = kModal | TGP_Information::kWithoutLock;

// The action is a template argument because a creator receives just the add-on and the table
// entry; each instance is a plain function with one action built in.
template <TTransmitDialog::Action action>
QWidget* transmitDialog(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new TTransmitDialog(addOn, action);
}

TStandInEditors editors()
{
    // The keys are the editor numbers callers pass to openEditor(): the toolbar's store button
    // asks for 37, and uiEvent() below asks for kToolBar.
    return {
        {10, {QStringLiteral("Arp Select"), kSingle}},
        {kToolBar, {QStringLiteral("Toolbar"), kSingle, createWindow<TAppToolBar>}},
        {15, {QStringLiteral("Save"), kModalUnlocked, createWindow<TSaveCommand>}},
        {34, {QStringLiteral("Transmitting"), kModal, transmitDialog<TTransmitDialog::monitorEditVoice>}},
        {36, {QStringLiteral("Transmitting"), kModal, transmitDialog<TTransmitDialog::monitorVoice>}},
        {37, {QStringLiteral("Store"), kModalUnlocked, createWindow<TStoreDialog>}},
        {39, {QStringLiteral("Phrase Select"), kSingle}},
        {40, {QStringLiteral("Phrase Select"), kSingle}},
        {41, {QStringLiteral("Phrase Select"), kSingle}},
    };
}

// Adds start-up work to the table-driven add-on: initialized() applies stored preferences, and
// uiEvent() opens the toolbar through the same table the constructor hands to the base.
class DialogsStandIn : public TStandInAddOn {
public:
    DialogsStandIn() : TStandInAddOn(DialogsModule::guid, editors()) {}

protected:
    void initialized() override
    {
        using namespace NS_Utilities;
        // The setting is read as a number and 1 alone selects vertical mode; a missing entry reads
        // as 0. The mode is set on the class, not on a single dial.
        CDial::setVerticalMode(editorSettings()->value(QLatin1String(EditorSettingsKeys::kVerticalDials), 0).toInt()
                               == 1);
        // Without a memory interface the port preferences are skipped here.
        if (memApi())
            memApi()->MAPI_setPortsFromPreferences();
    }

    // The toolbar opens once the menus exist, as the application's own does.
    void uiEvent(unsigned int event) override
    {
        // Event 0 is the one that opens the toolbar; other event numbers are ignored.
        if (event == 0)
            openEditor(DialogsModule::guid, kToolBar);
    }
};

} // namespace

VORN_STANDIN_FACTORY(new DialogsStandIn)
