#pragma once

#include "host/kit/kit_global.h"
#include "platform/coremidi/CoreMIDI.h"
#include "platform/zix/IMPAsyncOutput.h"

#include <QByteArray>

#include <atomic>
#include <memory>

class CPortTable;

// The host's MIDI output. Each event is copied to the wire bytes during the
// call and sent to the destination of its port number; the MIDI services
// deliver from their own thread, so no reply reaches the client while it is
// still inside MPSendEvents. Count 1 after construction; deleted at 0.
class KIT_EXPORT CAsyncOutput final : public IMPAsyncOutput {
public:
    CAsyncOutput(std::shared_ptr<CPortTable> ports, MIDIPortRef outputPort);

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // E_INVALIDARG for an event the host does not send or an unknown port,
    // E_FAIL when the MIDI services refuse; no later event is sent then.
    HRESULT MPSendEvents(const tagMPEVENT* events, ULONG count) override;
    // Messages the MIDI services took so far: a caller that waits for the
    // device to have received them all knows nothing is still on the way.
    int sentMessages() const { return m_sent.load(); }

private:
    ~CAsyncOutput();
    HRESULT send(const tagMPEVENT& event);
    HRESULT sendBytes(MIDIEndpointRef destination, const QByteArray& message);

    std::atomic<ULONG> m_count{1};
    std::atomic<int> m_sent{0};
    std::shared_ptr<CPortTable> m_ports;
    const MIDIPortRef m_outputPort;
};
