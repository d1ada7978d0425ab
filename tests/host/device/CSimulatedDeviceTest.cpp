// The device on its own thread: replies never inside the caller's receive(),
// the wire arithmetic, the bounded input buffer, faults, silence and the logs.
#include "host/device/CSimulatedDevice.h"

#include "tests/host/device/DeviceFixtures.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace devicetest;

namespace {

// Collects the device's replies and the threads they came from.
struct Replies {
    // Called by the device through its reply sink, on the device's thread, while the test waits on
    // its own. The message and its thread id are stored under one lock, so the two lists stay in
    // step.
    void add(const QByteArray& m)
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(m);
        threads.push_back(std::this_thread::get_id());
        wake.notify_all();
    }
    // True as soon as at least count replies are there, including those that came before the call;
    // false after 30 seconds, so a missing reply fails the test instead of hanging it.
    bool waitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return wake.wait_for(lock, std::chrono::seconds(30), [&] { return messages.size() >= count; });
    }
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<QByteArray> messages;
    std::vector<std::thread::id> threads;
};

// A device that is already running, with its replies collected. The sink is set before start(), so
// no reply can be lost for want of one.
class Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.setReplySink([this](const QByteArray& m) { replies.add(m); });
        device.start();
    }
    static QByteArray request(int hi, int mid, int low)
    {
        return CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, address(hi, mid, low));
    }

    CSimulatedDevice device{shippedMap()};
    Replies replies;
};

} // namespace

// MIDI sends ten bits per byte at 31250 bits a second, which makes 320 microseconds. So 77 bytes
// take 77 * 320 = 24640, and 3125 bytes take exactly a second.
TEST(CSimulatedDeviceWire, CarriesAByteIn320Microseconds)
{
    EXPECT_EQ(CSimulatedDevice::wireTime(77), std::chrono::microseconds(24640)); // 24.64 ms
    EXPECT_EQ(CSimulatedDevice::wireTime(3125), std::chrono::seconds(1));
}

TEST_F(Device, RepliesFromItsOwnThread)
{
    device.receive(request(0x0E, 0x0F, 0x00));
    ASSERT_TRUE(device.waitIdle());
    ASSERT_TRUE(replies.waitFor(27)) << "header, 25 normal blocks, footer";
    // Read without the lock, as the device is idle by now and adds nothing more.
    for (std::thread::id id : replies.threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(device.counters().replies, 27);
    EXPECT_TRUE(device.rejectLog().isEmpty());
}

TEST(CSimulatedDeviceBuffer, RefusesABurstBeyondItsInputBufferOnlyOnTheWire)
{
    // Each pass gets a new device with the same limit, and pacing is the one difference: with it
    // the third request is refused, without it all three are kept.
    for (const bool pacing : {true, false}) {
        CSimulatedDevice device(shippedMap());
        Replies replies;
        device.setReplySink([&](const QByteArray& m) { replies.add(m); });
        device.setPacing(pacing);
        // While held, the device leaves its input where it is, so the requests pile up and the
        // total does not depend on how fast its thread runs.
        device.setHeld(true);
        device.setInputBufferSize(20);
        device.start();
        for (int mid : {1, 2, 3}) // 8, 16, 24 bytes: the third is over
            device.receive(CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, address(0x40, mid, 0x00)));
        // Read straight after the last receive(), with the device still held, so the refusal must
        // be logged by the time that call returns.
        const QList<DeviceLogEntry> rejects = device.rejectLog();
        ASSERT_EQ(rejects.size(), pacing ? 1 : 0);
        if (pacing) {
            EXPECT_EQ(rejects[0].verdict.text, QStringLiteral("input buffer overflow"));
            // Byte 5 is the middle address byte, after F0, three bytes of framing and the high
            // address byte. The value 03 shows that the third request was refused and not an
            // earlier one.
            EXPECT_EQ(rejects[0].bytes.at(5), 0x03);
        }
        device.setHeld(false);
        ASSERT_TRUE(device.waitIdle());
        EXPECT_EQ(replies.messages.size(), pacing ? 2u : 3u);
    }
}

// The bound is 55 bytes * 320 microseconds = 17.6 ms, with the clock started before the request is
// handed over.
TEST_F(Device, PacesRepliesAtWireSpeed)
{
    device.setPacing(true);
    const auto start = CSimulatedDevice::Clock::now();
    device.receive(request(0x40, 0x01, 0x00));
    ASSERT_TRUE(replies.waitFor(1));
    // The request's 8 bytes in, then the reply's 47 bytes out: a lower bound, never an upper one.
    EXPECT_GE(CSimulatedDevice::Clock::now() - start, CSimulatedDevice::wireTime(8 + 47));
}

// Two voice requests give 2 * 27 = 54 replies. Faults count replies from 1, so reply=2 is
// messages[1], and it is the sole one that must fail to parse. The fault touches what is sent, not
// how requests are judged, so both still count as accepted.
TEST_F(Device, InjectsAFaultIntoTheNthReplyAndLogsVerdicts)
{
    CDeviceFault fault;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("checksum:reply=2"), fault));
    device.injectFault(fault);
    device.receive(request(0x0E, 0x00, 0x05));
    device.receive(request(0x0E, 0x00, 0x06));
    ASSERT_TRUE(replies.waitFor(54));
    ASSERT_TRUE(device.waitIdle());
    EXPECT_FALSE(CDeviceFrame::parse(replies.messages[1]).error.isEmpty());
    for (size_t i = 0; i < replies.messages.size(); ++i)
        if (i != 1) {
            EXPECT_TRUE(CDeviceFrame::parse(replies.messages[i]).error.isEmpty()) << i;
        }
    const DeviceCounters c = device.counters();
    EXPECT_EQ(c.received, 2);
    EXPECT_EQ(c.accepted, 2);
    EXPECT_EQ(c.faults, 1);
    const QList<DeviceLogEntry> log = device.messageLog();
    // The 2 requests and 54 replies, with a request logged ahead of its own replies.
    ASSERT_EQ(log.size(), 56);
    EXPECT_EQ(log[0].direction, DeviceLogEntry::In);
    EXPECT_EQ(log[0].verdict.text, QStringLiteral("Normal User 1 voice 5 sent"));
    EXPECT_EQ(log[1].direction, DeviceLogEntry::Out);
}

TEST_F(Device, SilenceAndOtherDeviceNumbersGetNoAnswer)
{
    device.setSilent(true);
    device.receive(request(0x0E, 0x00, 0x05));
    // The first request has to be judged under the old device number, so the device must be idle
    // before the number changes.
    ASSERT_TRUE(device.waitIdle());
    // Requests are addressed to device 0, so this one is now ignored instead of accepted. Silence
    // is still on from before; the counters, not the missing reply, tell the two cases apart.
    device.setDeviceNumber(4);
    device.receive(request(0x0E, 0x00, 0x05));
    ASSERT_TRUE(device.waitIdle());
    EXPECT_TRUE(replies.messages.empty());
    const DeviceCounters c = device.counters();
    EXPECT_EQ(c.accepted, 1);
    EXPECT_EQ(c.ignored, 1);
    EXPECT_EQ(c.replies, 0);
}

// Copies voice 40 to voice 2 as an editor would: a header with no data, each block in the map's
// order cut out of the record at its offset, then the footer. The result is read back whole and by
// a single block.
TEST_F(Device, StoresWhatItReceivesForTheSnapshots)
{
    const DeviceBank& bank = *shippedMap().bank(kPluginUser1);
    const DeviceKind& plugin = *shippedMap().kind(kPlugin);
    const QByteArray record = device.voice(kPluginUser1, 40);
    device.receive(CDeviceFrame::bulkDump(0, bank.numbered(bank.header, 2), {}));
    for (const DeviceBlock& b : plugin.blocks)
        device.receive(CDeviceFrame::bulkDump(0, b.first, record.mid(b.offset, b.size)));
    device.receive(CDeviceFrame::bulkDump(0, bank.numbered(bank.footer, 2), {}));
    ASSERT_TRUE(device.waitIdle());
    EXPECT_EQ(device.voice(kPluginUser1, 2), record);
    EXPECT_EQ(device.block(kPluginUser1, 2, QStringLiteral("kPluginElement")),
              CDeviceMemory::blockOf(plugin, record, QStringLiteral("kPluginElement")));
    EXPECT_TRUE(device.rejectLog().isEmpty());
}
