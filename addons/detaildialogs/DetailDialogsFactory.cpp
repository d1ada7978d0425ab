// The entry point the component finds the detail dialogs add-on by.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "addons/detaildialogs/detaildialogs_global.h"

extern "C" DETAILDIALOGS_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    // The component keeps this one reference and releases it when it unloads the add-ons.
    return new DetailDialogsAddOn;
}
