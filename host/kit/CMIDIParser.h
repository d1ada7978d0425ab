#pragma once

#include "host/kit/kit_global.h"

#include <QByteArray>

#include <functional>

// Cuts the byte stream of one MIDI source into whole messages: channel
// messages (with running status) and system-exclusive messages from F0 to
// F7. Real-time bytes, system common messages, stray data bytes and an
// unfinished or overlong system-exclusive message are dropped.
class KIT_EXPORT CMIDIParser {
public:
    using Sink = std::function<void(const QByteArray&)>;

    explicit CMIDIParser(int maxSysExSize);

    void feed(const unsigned char* bytes, int count, const Sink& sink);

private:
    void status(unsigned char byte, const Sink& sink);
    void data(unsigned char byte, const Sink& sink);
    void dropSysEx(const char* why);

    const int m_maxSysExSize;
    QByteArray m_message;
    bool m_inSysEx = false;
    unsigned char m_runningStatus = 0;
};
