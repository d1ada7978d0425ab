/*
 * Translates between wire bytes and tagMPEVENT records, with kChannelMessages giving type and
 * length for both directions. messageOf checks an event and puts the status byte in front; eventOf
 * checks a message and takes it off. System-exclusive data goes its own way, through a heap buffer
 * that holds everything after the F0.
 */
#include "host/kit/CMPEventCodec.h"

#include <cstdlib>
#include <cstring>

namespace {

// The length counts the status byte, so a message has length - 1 data bytes.
struct ChannelMessage {
    uint32_t type;
    int length;
};

// Row n is status 0x80 + 16 n.
constexpr ChannelMessage kChannelMessages[] = {
    {kMPEventNoteOff, 3},
    {kMPEventNoteOn, 3},
    {kMPEventKeyPressure, 3},
    {kMPEventControlChange, 3},
    {kMPEventProgramChange, 2},
    {kMPEventChannelPressure, 2},
    {kMPEventPitchBend, 3},
};
constexpr int kChannelRows = int(std::size(kChannelMessages));

int rowOfType(uint32_t type)
{
    for (int row = 0; row < kChannelRows; ++row)
        if (kChannelMessages[row].type == type)
            return row;
    return -1;
}

bool allDataBytes(const unsigned char* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        if (bytes[i] & 0x80)
            return false;
    return true;
}

QByteArray refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return {};
}

QByteArray sysExMessageOf(const tagMPEVENT& event, QString* error)
{
    // event.length leaves out the F0, hence a limit one below kMaxSysExSize.
    if (!event.data.pointer || event.length < 1 || event.length > CMPEventCodec::kMaxSysExSize - 1)
        return refuse(error,
                      QStringLiteral("system-exclusive event with %1 bytes at %2")
                          .arg(event.length)
                          .arg(event.data.pointer ? QStringLiteral("a buffer") : QStringLiteral("no buffer")));
    const unsigned char* bytes = event.data.pointer;
    // A message without its F7 would hold the receiver's assembly open.
    if (bytes[event.length - 1] != 0xF7 || !allDataBytes(bytes, event.length - 1))
        return refuse(error, QStringLiteral("system-exclusive event not closed by F7 after data bytes"));
    QByteArray message(1, char(0xF0));
    message.append(reinterpret_cast<const char*>(bytes), event.length);
    return message;
}

} // namespace

int CMPEventCodec::channelMessageLength(unsigned char status)
{
    // The range check comes first because only 0x80 to 0xEF have a row: 0xC5 gives 12 - 8 = 4,
    // program change, length 2.
    return status >= 0x80 && status < 0xF0 ? kChannelMessages[(status >> 4) - 8].length : 0;
}

QByteArray CMPEventCodec::messageOf(const tagMPEVENT& event, QString* error)
{
    if (event.type == kMPEventSysEx)
        return sysExMessageOf(event, error);
    const int row = rowOfType(event.type);
    if (row < 0)
        return refuse(error, QStringLiteral("event type %1 is not sent").arg(event.type, 0, 16));
    const int dataBytes = kChannelMessages[row].length - 1;
    if (!allDataBytes(event.data.bytes, dataBytes))
        return refuse(error, QStringLiteral("channel event with a status byte among its data"));
    // Row 1 on channel 2 gives 0x80 + 0x10 + 0x02 = 0x92; the mask keeps a larger channel number
    // from spilling into the message kind.
    QByteArray message(1, char(0x80 + (row << 4) + (event.channel & 0x0F)));
    message.append(reinterpret_cast<const char*>(event.data.bytes), dataBytes);
    return message;
}

bool CMPEventCodec::eventOf(const QByteArray& message, int port, tagMPEVENT& event)
{
    // Cleared before any check, so the old contents are gone even after a false return; a buffer
    // the event owned must be released beforehand.
    event = tagMPEVENT{};
    event.port = port;
    event.version = 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.constData());
    const int size = int(message.size());
    if (size >= 2 && size <= kMaxSysExSize && bytes[0] == 0xF0 && bytes[size - 1] == 0xF7) {
        event.type = kMPEventSysEx;
        // F0 41 F7 becomes length 2 with the buffer 41 F7, the form sysExMessageOf expects.
        event.length = size - 1;
        event.data.pointer = static_cast<unsigned char*>(std::malloc(size_t(event.length)));
        if (!event.data.pointer)
            return false;
        std::memcpy(event.data.pointer, bytes + 1, size_t(event.length));
        return true;
    }
    // An empty message must not reach bytes[0]; length 0 then rejects it, together with leading
    // data bytes and status bytes from 0xF0 up.
    const int length = size > 0 ? channelMessageLength(bytes[0]) : 0;
    if (length == 0 || length != size || !allDataBytes(bytes + 1, size - 1))
        return false;
    event.type = kChannelMessages[(bytes[0] >> 4) - 8].type;
    event.channel = bytes[0] & 0x0F;
    std::memcpy(event.data.bytes, bytes + 1, size_t(size - 1));
    return true;
}
