#pragma once

#include "host/device/device_global.h"
#include "platform/coremidi/CoreMIDI.h"
#include "transport/TMIDIReaderRefConInterface.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CSimulatedDevice;
class TMIDITransport;

// The device's MIDI ports: a virtual source and destination of this process,
// both named "TALVO-VORN (simulated)", and optionally the sequencer ports of
// another program. What arrives is assembled into whole system-exclusive
// messages by the transport library before the device sees it.
class DEVICE_EXPORT CDevicePort : public TMIDIReaderRefConInterface {
public:
    static constexpr const char* kPortName = "TALVO-VORN (simulated)";

    explicit CDevicePort(CSimulatedDevice& device);
    virtual ~CDevicePort();

    // The embedded start: endpoints made, the device's thread running.
    bool open();
    // Stops the device and removes the endpoints.
    void close();
    bool isOpen() const { return m_source != 0; }
    // Also talks to the sequencer source and destination whose names contain
    // `name`; false when the machine has no such ports.
    bool connectExternal(const QString& name);

    // Whole messages from the transport's delivery thread.
    int read(int length, const void* data, bool sysex, bool channel) override;

private:
    static void onPackets(const MIDIPacketList* list, void* refCon, void* connRefCon);
    void sendReply(const QByteArray& reply);

    CSimulatedDevice& m_device;
    std::unique_ptr<TMIDITransport> m_input;
    MIDIClientRef m_client = 0;
    MIDIEndpointRef m_source = 0;
    MIDIEndpointRef m_destination = 0;
    MIDIPortRef m_externalIn = 0;
    MIDIPortRef m_externalOut = 0;
    MIDIEndpointRef m_externalDestination = 0;
};
