#pragma once

// Receives MIDI bytes: one or more channel messages, or one piece or whole
// system-exclusive message.
class TMIDIReaderRefConInterface {
public:
    virtual int read(int length, const void* data, bool sysex, bool channel) = 0;

protected:
    ~TMIDIReaderRefConInterface() = default;
};
