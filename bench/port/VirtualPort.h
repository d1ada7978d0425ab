#pragma once

#include "platform/coremidi/CoreMIDI.h"
#include "transport/TMIDIProxyInOut.h"

#include <QByteArray>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

class TMIDITransport;

// A port proxy whose writes leave through the transport to a virtual
// destination of this process. The destination's read procedure, in the MIDI
// services' delivery thread, notes when each message arrives, so a benchmark
// can time a call until its bytes are delivered.
class VirtualPort : public TMIDIProxyInOut {
public:
    using Clock = std::chrono::steady_clock;

    VirtualPort();
    ~VirtualPort() override;
    VirtualPort(const VirtualPort&) = delete;
    VirtualPort& operator=(const VirtualPort&) = delete;

    // False when the destination or the transport's output did not open.
    bool isOpen() const { return m_open; }
    // Messages arrived since the port opened.
    long arrivals() const;
    // Waits until `total` messages have arrived since the port opened: the
    // arrival of the last one, or nothing past the bound or when more came.
    std::optional<Clock::time_point> waitForArrivals(long total, std::chrono::milliseconds bound);
    QByteArray lastMessage() const;

    int write(int length, const void* bytes) override;
    // The port has no input: nothing is ever read.
    int read(int length, const void* data, bool sysex, bool channel) override;
    QUuid portIdentity(int row) const override;
    int selectPorts(const QUuid* ids, int index) override;
    void setReceiveChannelMessages(bool on) override;
    bool receiveChannelMessages() const override;

private:
    static void arrived(const MIDIPacketList* list, void* refCon, void* connRefCon);
    int destinationNumber() const;

    MIDIClientRef m_client = 0;
    MIDIEndpointRef m_destination = 0;
    TMIDITransport* m_transport = nullptr;
    bool m_open = false;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    long m_arrivals = 0;
    Clock::time_point m_lastArrival;
    QByteArray m_lastMessage;
};
