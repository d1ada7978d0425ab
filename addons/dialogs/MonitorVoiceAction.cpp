#include "addons/dialogs/MonitorVoiceAction.h"

#include "addons/dialogs/DialogsDocument.h"
#include "memapi/ITalvoVoiceData.h"

bool MonitorVoiceAction::Transmit(IMemAPI* memApi)
{
    ITalvoVoiceData* document = DialogsDocument::voiceData(memApi);
    if (!document)
        return false;
    short bank = -1;
    short voice = -1;
    bool notStored = true;
    // The stored voice is sent whether or not the edit buffer came from it.
    document->getEditBufferVoice(bank, voice, notStored);
    return document->monitorVoice(bank, voice);
}
