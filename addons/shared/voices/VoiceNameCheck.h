#pragma once

#include <QString>

// Voice names travel to the device as 7-bit text. A yen sign stands where
// the device's character set has the backslash, so it is typed as one.

// Replaces every yen sign (U+00A5) by a backslash; answers whether any was.
bool replaceYenSigns(QString& name);

// Replaces the yen signs, then answers whether the name is acceptable:
// empty, or every character below 128.
bool checkVoiceNameAscii(QString& name);
