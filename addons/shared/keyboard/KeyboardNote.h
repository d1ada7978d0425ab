#pragma once

class IMemAPI;

// A key of an on-screen keyboard played on the device: the windows with a
// keyboard send its presses and releases alike.
namespace KeyboardNote {

enum Status { kOff = 0x80, kOn = 0x90 };

// Writes status and note with velocity 100 on the MIDI channel the
// preferences name; nothing without a memory interface or preferences.
void Send(IMemAPI* api, Status status, int note);

} // namespace KeyboardNote
