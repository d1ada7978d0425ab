/*
 * Asks the document where the edit buffer's voice is stored and has it sent from there, reporting
 * false when nothing was started.
 */
#include "addons/dialogs/MonitorEditVoiceAction.h"

#include "addons/dialogs/DialogsDocument.h"
#include "memapi/ITalvoVoiceData.h"

bool MonitorEditVoiceAction::Transmit(IMemAPI* memApi)
{
    ITalvoVoiceData* document = DialogsDocument::voiceData(memApi);
    if (!document)
        return false;
    short bank = -1;
    short voice = -1;
    // Starts as true, so a document that fills in nothing sends nothing.
    bool notStored = true;
    document->getEditBufferVoice(bank, voice, notStored);
    if (notStored)
        return false;
    document->monitorEditBuffVoice(bank, voice);
    return true;
}
