#pragma once

#include "core/console_global.h"
#include "core/control/CMidiCtrl.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <Qt>

#include <atomic>
#include <cstdint>

class CPrmCtrl;
class TMIDIProxyInOut;

// The one way out of the core: every parameter change, request and bulk
// message of a hub is formed here, by one message former, and written to the
// hub's port. Each call holds the memory interface's lock, which keeps the
// former to one caller at a time and the port alive while it is written;
// a caller that already holds the lock does not take it again.
class CONSOLE_EXPORT CParamOutput {
public:
    explicit CParamOutput(CPrmCtrl* hub);
    CParamOutput(const CParamOutput&) = delete;
    CParamOutput& operator=(const CParamOutput&) = delete;

    void ParamChange(short type, const unsigned char* address, const unsigned char* data, short length, short rule);
    // True when the port took the request.
    bool BulkRequest(short type, const unsigned char* address, const unsigned char* data, short length);
    // 1 when the message was handed to the device port, else 0.
    int SendExclMsg(const unsigned char* bytes, int length);
    // Formed, not sent: the messages a bulk list sends later. Null when the
    // message cannot be formed.
    QByteArray FormParamChange(short type, const unsigned char* address, const unsigned char* data, short length,
                               short rule);
    QByteArray FormBulkOut(short type, const unsigned char* address, const unsigned char* data, short length);

    // The ports: 0 the device, 1 the control surface.
    void SetMIDI(TMIDIProxyInOut* proxy, int port);
    // The hub hands over its device number, channel and selectors whenever
    // they change, so no message reads them.
    void SetMidiSettings(const MidiSettings& settings);
    // Null for the thread that suppresses.
    TMIDIProxyInOut* MIDI(int port) const;
    // A window's refresh writes values back only to show them: while on for
    // the calling thread, what that thread writes goes nowhere. Requests and
    // dumps of a transfer, and other threads' writes, still leave: a refresh
    // on the GUI thread must not silence a receive answered on the delivery
    // thread, nor end a refresh running on another thread.
    void SuppressMIDI(bool on);
    // Whether some thread suppresses.
    bool IsMIDISuppressed() const;
    bool SuppressesThisThread() const;
    // Hands a formed message to a port; false when no port took it.
    bool Write(int port, const unsigned char* bytes, int length);

    // Messages refused because a byte between F0 and F7 had its top bit set.
    int32_t RefusedMessageCount() const;
    void CountRefusedMessage();

private:
    CPrmCtrl* const m_hub;
    CMidiCtrl m_midi;
    TMIDIProxyInOut* m_midiProxies[2] = {nullptr, nullptr};
    mutable QMutex m_suppressLock;
    QList<Qt::HANDLE> m_suppressingThreads;
    std::atomic<int32_t> m_refusedMessages{0};
};
