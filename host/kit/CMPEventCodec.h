#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/MPTypes.h"

#include <QByteArray>
#include <QString>

// MIDI messages and the host's event records, both ways, by one table of
// channel messages.
class KIT_EXPORT CMPEventCodec {
public:
    // Longest system-exclusive message the host carries, F0 and F7 included.
    static constexpr int kMaxSysExSize = 64 * 1024;

    // The bytes an event puts on the wire; empty, with the reason in *error,
    // for an event the host does not send.
    static QByteArray messageOf(const tagMPEVENT& event, QString* error = nullptr);
    // A whole received message as an event of port; a system-exclusive one
    // gets a malloc'ed copy of its bytes after the F0. False for a message
    // the host does not deliver (system common, real time, malformed).
    static bool eventOf(const QByteArray& message, int port, tagMPEVENT& event);

    // Length of a channel message by its status byte; 0 for any other byte.
    static int channelMessageLength(unsigned char status);
};
