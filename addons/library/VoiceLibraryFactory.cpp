// The entry point the component finds the voice library add-on by.
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/library_global.h"

extern "C" VOICELIBRARY_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new VoiceLibraryAddOn;
}
