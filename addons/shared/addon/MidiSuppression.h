#pragma once

#include "memapi/ITalvoVoiceData.h"

// Holds the document's MIDI suppression for a scope, so that every way out
// of a refresh that writes parameters releases it.
class MidiSuppression {
public:
    explicit MidiSuppression(ITalvoVoiceData& data) : m_data(data) { m_data.suppressMIDI(true); }
    ~MidiSuppression() { m_data.suppressMIDI(false); }
    MidiSuppression(const MidiSuppression&) = delete;
    MidiSuppression& operator=(const MidiSuppression&) = delete;

private:
    ITalvoVoiceData& m_data;
};
