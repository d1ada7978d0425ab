/*
 * Runs a small state machine over incoming bytes: feed separates status bytes from data bytes, and
 * m_message collects the message in progress until it is whole. The state survives between feed
 * calls, so one message may span several buffers. The sink is called from inside feed, before the
 * next byte is looked at.
 */
#include "host/kit/CMIDIParser.h"

#include "host/kit/CMPEventCodec.h"

CMIDIParser::CMIDIParser(int maxSysExSize) : m_maxSysExSize(maxSysExSize)
{
}

void CMIDIParser::feed(const unsigned char* bytes, int count, const Sink& sink)
{
    for (int i = 0; i < count; ++i) {
        // Real-time bytes may come anywhere, even inside a message.
        if (bytes[i] >= 0xF8)
            continue;
        if (bytes[i] & 0x80)
            status(bytes[i], sink);
        else
            data(bytes[i], sink);
    }
}

void CMIDIParser::status(unsigned char byte, const Sink& sink)
{
    if (byte == 0xF7) {
        if (m_inSysEx) {
            m_message.append(char(byte));
            m_inSysEx = false;
            sink(m_message);
        }
        m_message.clear();
        return;
    }
    dropSysEx("a status byte came before its F7");
    m_message.clear();
    // Stays 0 after F1 to F6, so data() ignores the bytes that follow them.
    m_runningStatus = 0;
    if (byte == 0xF0) {
        m_inSysEx = true;
        m_message.append(char(byte));
    } else if (byte < 0xF0) {
        m_runningStatus = byte;
        m_message.append(char(byte));
    }
}

void CMIDIParser::data(unsigned char byte, const Sink& sink)
{
    if (m_inSysEx) {
        // With a limit of 8, F0 and six data bytes are kept; a seventh makes eight bytes and drops
        // the message.
        m_message.append(char(byte));
        // Room is kept for the F7.
        if (m_message.size() >= m_maxSysExSize)
            dropSysEx("it is longer than the host carries");
        return;
    }
    if (!m_runningStatus)
        return;
    // Running status: 90 3C 40 3E 40 yields 90 3C 40, then the status is put back in front of 3E
    // 40.
    if (m_message.isEmpty())
        m_message.append(char(m_runningStatus));
    m_message.append(char(byte));
    if (m_message.size() == CMPEventCodec::channelMessageLength(m_runningStatus)) {
        sink(m_message);
        m_message.clear();
    }
}

void CMIDIParser::dropSysEx(const char* why)
{
    if (!m_inSysEx)
        return;
    qCWarning(kitLog, "A system-exclusive message of %lld bytes was dropped: %s", qlonglong(m_message.size()), why);
    m_inSysEx = false;
    m_message.clear();
}
