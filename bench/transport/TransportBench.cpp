// Sysex through the whole transport: one transport sends to a virtual
// destination that plays everything back on a virtual source, a second
// transport reads that source, and its observer counts what is delivered.
#include "transport/TMacMIDI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Where the transport's deliveries meet the benchmark thread: read counts under the lock and
// waitFor sleeps on the condition until the count is high enough.
class DeliveryCounter : public TMIDIReaderRefConInterface {
public:
    int read(int length, const void*, bool, bool) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bytes += length;
        ++m_messages;
        // Stamped here, under the lock, so the time a waiter gets leaves out its own wake-up.
        m_lastDelivery = Clock::now();
        m_changed.notify_all();
        return length;
    }

    // Takes the total since construction, not a number of further messages, and has no time limit:
    // it returns once that many have arrived. The time is that of the latest delivery, which may
    // be past the one asked for.
    Clock::time_point waitFor(long messages)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_messages >= messages; });
        return m_lastDelivery;
    }

    long messages()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    long m_bytes = 0;
    long m_messages = 0;
    Clock::time_point m_lastDelivery;
};

class Loopback {
public:
    // The endpoints are made before the transports that open them, and the observer is registered
    // before the input opens, so no early message goes uncounted.
    Loopback()
    {
        MIDIClientCreate("Cable", &m_client);
        MIDISourceCreate(m_client, "Cable Out", &m_source);
        MIDIDestinationCreate(m_client, "Cable In", &Loopback::playBack, this, &m_destination);
        m_sender = MIDITransportInstance(nullptr);
        m_receiver = MIDITransportInstance(nullptr);
        m_receiver->registerMIDIobserver(&counter);
        // Virtual endpoints come first: the cable is port 1 both ways.
        m_receiver->openInput(1);
        m_sender->openOutput(1);
    }
    ~Loopback()
    {
        m_sender->Release();
        m_receiver->Release();
        MIDIClientDispose(m_client);
    }

    bool send(const std::vector<char>& message) { return m_sender->outputData(int(message.size()), message.data()); }

    DeliveryCounter counter;

private:
    // Runs as the destination's read callback; refCon is the Loopback given to
    // MIDIDestinationCreate. MIDIReceived sends the packets out as if the virtual source had
    // produced them.
    static void playBack(const MIDIPacketList* list, void* refCon, void*)
    {
        MIDIReceived(static_cast<Loopback*>(refCon)->m_source, list);
    }

    MIDIClientRef m_client = 0;
    MIDIEndpointRef m_source = 0;
    MIDIEndpointRef m_destination = 0;
    TMIDITransport* m_sender = nullptr;
    TMIDITransport* m_receiver = nullptr;
};

// The size counts the F0 and F7 framing, so it must be at least 2: 16 gives 14 data bytes between
// them. The filler 0x35 is below 0x80, as sysex data must be.
std::vector<char> sysex(int64_t size)
{
    std::vector<char> message(size_t(size), 0x35);
    message.front() = char(0xF0);
    message.back() = char(0xF7);
    return message;
}

// 31,250 bits per second at ten bits a byte, start and stop bits included.
constexpr double kMidiLinkBytesPerSecond = 3125.0;

// Batches of messages sent back to back: what the transport can deliver.
void BM_SysexThroughput(benchmark::State& state)
{
    Loopback loopback;
    const std::vector<char> message = sysex(state.range(0));
    constexpr int kBatch = 64;
    long sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            loopback.send(message);
        sent += kBatch;
        // Waits for the running total, 64, then 128, so each iteration ends with nothing in
        // flight.
        loopback.counter.waitFor(sent);
    }
    const double bytes = double(sent) * double(message.size());
    state.SetBytesProcessed(int64_t(bytes));
    // As a rate it is divided by the elapsed time: 31,250 bytes in one second reads 10.
    state.counters["x_midi_link"] = benchmark::Counter(bytes / kMidiLinkBytesPerSecond, benchmark::Counter::kIsRate);
}
// Real time, because the thread sleeps in waitFor while the messages travel, which its CPU time
// would miss.
BENCHMARK(BM_SysexThroughput)->Arg(16)->Arg(256)->Arg(1024)->Arg(4000)->UseRealTime();

// One message at a time: the delay from outputData to the observer.
void BM_SysexDelay(benchmark::State& state)
{
    Loopback loopback;
    const std::vector<char> message = sysex(state.range(0));
    std::vector<double> delays;
    long sent = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        loopback.send(message);
        const Clock::time_point delivered = loopback.counter.waitFor(++sent);
        delays.push_back(std::chrono::duration<double, std::micro>(delivered - start).count());
    }
    // Partial ordering is enough for the middle element, the upper one of an even count: index 4
    // of 8.
    std::nth_element(delays.begin(), delays.begin() + delays.size() / 2, delays.end());
    state.counters["median_us"] = delays[delays.size() / 2];
    state.SetBytesProcessed(int64_t(sent) * state.range(0));
}
BENCHMARK(BM_SysexDelay)->Arg(16)->Arg(256)->Arg(1024)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
