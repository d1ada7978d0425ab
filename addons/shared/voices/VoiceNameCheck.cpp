/*
 * Rewrites yen signs in place before testing for 7-bit characters, so the caller's string may
 * change even when the answer is false.
 */
#include "addons/shared/voices/VoiceNameCheck.h"

#include <algorithm>

namespace {

constexpr QChar kYen(0x00A5);

} // namespace

bool replaceYenSigns(QString& name)
{
    if (!name.contains(kYen))
        return false;
    name.replace(kYen, QLatin1Char('\\'));
    return true;
}

bool checkVoiceNameAscii(QString& name)
{
    replaceYenSigns(name);
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 128; });
}
