/*
 * Turns a key press or release into a three-byte MIDI message and writes it through the memory
 * interface.
 */
#include "addons/shared/keyboard/KeyboardNote.h"

#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"

namespace {

constexpr int kVelocity = 100;

} // namespace

void KeyboardNote::Send(IMemAPI* api, Status status, int note)
{
    IPrefsQuery* prefs = api ? api->MAPI_prefs() : nullptr;
    if (!prefs)
        return;
    // Masked to 0-15 to leave the status bits intact: kOn with channel 2 gives 0x92.
    const int channel = prefs->getProperty(NS_Preferences::kMidiChannel).toInt() & 0x0F;
    const unsigned char bytes[3] = {
        static_cast<unsigned char>(status | channel), static_cast<unsigned char>(note & 0x7F), kVelocity};
    api->MAPI_writeMIDI(bytes, 3);
}
