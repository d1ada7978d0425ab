// (frame helper) placeholder: the entry point the component finds the add-on by.
#include "addons/detaildialogs/detaildialogs_global.h"
#include "memapi/IGenericEditorPluginInterface.h"

extern "C" DETAILDIALOGS_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return nullptr;
}
