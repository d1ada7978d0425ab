#pragma once

#include "transport/TMIDIProxyInOut.h"

#include <QByteArray>
#include <QUuid>

#include <atomic>
#include <chrono>

class CBulk;
class CSimulatedDevice;

// The editor's port on the simulated device. What the editor writes goes to
// the device's input; the device's replies reach the bulk engine in the
// device's own thread, which stands in for the transport's delivery thread.
// The thread CPU time the engine spends on the replies is summed.
class DeviceWire : public TMIDIProxyInOut {
public:
    // Before the device starts: the wire becomes its reply sink.
    DeviceWire(CSimulatedDevice& device, CBulk& bulk);

    int read(int length, const void* data, bool sysex, bool channel) override;
    int write(int length, const void* bytes) override;
    QUuid portIdentity(int row) const override;
    int selectPorts(const QUuid* ids, int index) override;
    void setReceiveChannelMessages(bool on) override;
    bool receiveChannelMessages() const override;

    void resetCounts();
    std::chrono::nanoseconds engineCpuTime() const;
    qint64 replyBytes() const;

private:
    void deliver(const QByteArray& reply);

    CSimulatedDevice& m_device;
    CBulk& m_bulk;
    std::atomic<qint64> m_cpuNanoseconds{0};
    std::atomic<qint64> m_replyBytes{0};
};
