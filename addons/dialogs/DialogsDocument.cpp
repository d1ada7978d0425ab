/*
 * Finds the voice data interface on the memory interface's own object, or gives null when either
 * is missing.
 */
#include "addons/dialogs/DialogsDocument.h"

#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

#include <QObject>

ITalvoVoiceData* DialogsDocument::voiceData(IMemAPI* memApi)
{
    return memApi ? dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself()) : nullptr;
}
