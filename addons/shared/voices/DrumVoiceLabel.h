#pragma once

#include <QString>

class ITalvoVoiceData;

// The text of a drum key's voice label for the key's voice value (program in
// bits 0-7, bank select LSB in 8-15, MSB in 16-23): the bank's short name,
// the number from 1 and the category, then the voice name. A bank select
// pair the bank list does not hold is named by its numbers and said to be
// missing from the list, so the label never shows a bare number.
QString drumVoiceLabel(ITalvoVoiceData& data, int value);
