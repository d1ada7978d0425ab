#pragma once

#include "platform/coremidi/CoreMIDI.h"
#include "transport/TMIDIProxyInOut.h"

#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class CDevicePort;
class CSimulatedDevice;
class CSynthMemory;
class IMemAPI;
class TMIDITransport;

// The editor's port to the simulated device, on the device's virtual
// endpoints. write() sends the editor's message to the device's
// destination; the device's replies are assembled by the transport library
// and handed to the facade's bulk receiver from the transport's delivery
// thread, under the memory interface's lock, as the component does.
class DeviceLink : public TMIDIProxyInOut {
public:
    DeviceLink(CSimulatedDevice& device, const IMemAPI& api, CSynthMemory& memory);
    ~DeviceLink() override;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Opens the device's endpoints, starts the device and connects to it.
    bool open();
    // Nothing is delivered after it returns; the device is stopped.
    void close();
    // Waits until the device has taken every message written and every reply
    // it sent has been delivered; false past a safety bound. Only for runs
    // whose replies all arrive whole.
    bool settle();

    int write(int length, const void* bytes) override;
    int read(int length, const void* data, bool sysex, bool channel) override;
    QUuid portIdentity(int row) const override;
    int selectPorts(const QUuid* ids, int index) override;
    void setReceiveChannelMessages(bool on) override;
    bool receiveChannelMessages() const override;

private:
    static void onPackets(const MIDIPacketList* list, void* refCon, void* connRefCon);

    CSimulatedDevice& m_device;
    const IMemAPI& m_api;
    CSynthMemory& m_memory;
    std::unique_ptr<CDevicePort> m_port;
    std::unique_ptr<TMIDITransport> m_input;
    MIDIClientRef m_client = 0;
    MIDIPortRef m_in = 0;
    MIDIPortRef m_out = 0;
    MIDIEndpointRef m_deviceDestination = 0;
    bool m_channelMessages = false;
    std::atomic<int> m_written{0};
    std::mutex m_deliveredLock;
    std::condition_variable m_deliveredChanged;
    int m_delivered = 0;
};
