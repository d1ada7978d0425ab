/*
 * Carries a voice editor request across a single-shot timer: schedule() allocates the wrapper, and
 * openVoiceEditor() passes bank and voice to the window if it still exists, then frees the
 * wrapper.
 */
#include "addons/library/OpenWrapper.h"

#include "addons/library/VoiceLibrary.h"

#include <QTimer>

OpenWrapper::OpenWrapper(VoiceLibrary* window, int bankValue, int voiceValue)
    : library(window), bank(bankValue), voice(voiceValue)
{
}

void OpenWrapper::schedule(VoiceLibrary* window, int bank, int voice)
{
    auto* wrapper = new OpenWrapper(window, bank, voice);
    QTimer::singleShot(kDelay, wrapper, &OpenWrapper::openVoiceEditor);
}

void OpenWrapper::openVoiceEditor()
{
    if (library)
        library->emit_OpenVoiceEditor(bank, voice);
    deleteLater();
}
