// The entry point the component finds the dialogs add-on by.
#include "addons/dialogs/DialogsAddOn.h"
#include "addons/dialogs/dialogs_global.h"

extern "C" DIALOGS_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new DialogsAddOn;
}
