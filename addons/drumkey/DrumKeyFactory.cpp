// The entry point the component finds the drum key add-on by.
#include "addons/drumkey/DrumKeyAddOn.h"
#include "addons/drumkey/drumkey_global.h"

extern "C" DRUMKEY_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new DrumKeyAddOn;
}
