/*
 * Joins a bulk engine to a simulated device and measures what the engine costs. Written bytes go
 * straight into the device; its replies come back through the sink set in the constructor, are
 * handed to the engine by deliver, and add to two atomic totals that another thread may read.
 */
#include "bench/bulk/DeviceWire.h"

#include "core/control/CBulk.h"
#include "host/device/CSimulatedDevice.h"

#include <time.h>

namespace {

qint64 threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

DeviceWire::DeviceWire(CSimulatedDevice& device, CBulk& bulk) : m_device(device), m_bulk(bulk)
{
    // The sink captures this, so the wire has to stay alive for as long as the device can reply.
    m_device.setReplySink([this](const QByteArray& reply) { deliver(reply); });
}

int DeviceWire::read(int, const void*, bool, bool)
{
    return 0;
}

int DeviceWire::write(int length, const void* bytes)
{
    if (length <= 0 || !bytes)
        return 0;
    // The QByteArray copies the bytes, so the device's data does not depend on the caller's
    // buffer.
    m_device.receive(QByteArray(static_cast<const char*>(bytes), length));
    return 1;
}

QUuid DeviceWire::portIdentity(int) const
{
    return {};
}

int DeviceWire::selectPorts(const QUuid*, int)
{
    return 0;
}

void DeviceWire::setReceiveChannelMessages(bool)
{
}

bool DeviceWire::receiveChannelMessages() const
{
    return false;
}

void DeviceWire::resetCounts()
{
    m_cpuNanoseconds = 0;
    m_replyBytes = 0;
}

std::chrono::nanoseconds DeviceWire::engineCpuTime() const
{
    return std::chrono::nanoseconds(m_cpuNanoseconds.load());
}

qint64 DeviceWire::replyBytes() const
{
    return m_replyBytes.load();
}

// The engine's next request goes out from inside this call, as it does from
// the delivery thread; its cost is the engine's too.
void DeviceWire::deliver(const QByteArray& reply)
{
    // Both readings must come from one thread, since the clock counts only the calling thread's
    // CPU time.
    const qint64 start = threadCpuNanoseconds();
    m_bulk.MidiRecieve(reinterpret_cast<const unsigned char*>(reply.constData()), int(reply.size()));
    m_cpuNanoseconds += threadCpuNanoseconds() - start;
    m_replyBytes += reply.size();
}
