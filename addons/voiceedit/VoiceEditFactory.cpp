// The entry point the component finds the voice edit add-on by.
#include "addons/voiceedit/VoiceEditAddOn.h"
#include "addons/voiceedit/voiceedit_global.h"

extern "C" VOICEEDIT_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return new VoiceEditAddOn;
}
