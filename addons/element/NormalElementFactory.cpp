// The entry point the component finds the normal element add-on by.
#include "addons/element/NormalElementAddOn.h"
#include "addons/element/element_global.h"

extern "C" ELEMENT_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new NormalElementAddOn;
}
