// One bank of the shipped set against the simulated device: received and
// sent at MIDI wire speed, each measured against the time the wire alone
// needs; and, without pacing, the engine's CPU time per received byte.
#include "bench/bulk/DeviceWire.h"
#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "host/device/CSimulatedDevice.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// "Plug-in 1 User": its request and bulk-out row, its voice category.
constexpr int kBankRow = 4;
constexpr int kBankCategory = 3;
constexpr int kBankVoices = 64;
// The preference's bulk send interval.
constexpr std::chrono::milliseconds kSendInterval{30};
constexpr std::chrono::seconds kLimit{60};

// The editor's hub on the device's ports; the device's thread runs until
// the rig goes.
struct Rig {
    Rig()
    {
        QStandardPaths::setTestModeEnabled(true);
        device = CSimulatedDevice::create(QStringLiteral(VORN_BENCH_DEVICE_MAP), &error);
        if (!device)
            return;
        if (hub.CreatePrmCtrl(0, QStringLiteral(VORN_BENCH_DESCRIPTION_DIR)) != 1) {
            error = QStringLiteral("the shipped set did not build");
            return;
        }
        wire = std::make_unique<DeviceWire>(*device, hub.GetBulk());
        hub.SetMIDI(wire.get(), 0);
        device->start();
    }
    ~Rig()
    {
        if (device)
            device->stop();
    }

    CBulk& bulk() { return hub.GetBulk(); }

    QByteArray editorVoice(int voice)
    {
        int size = 0;
        const unsigned char* image = hub.GetDizMem().GetVoiceMem(kBankCategory, short(voice), &size);
        return image ? QByteArray(reinterpret_cast<const char*>(image), size) : QByteArray();
    }

    bool bankAgrees()
    {
        for (int v = 0; v < kBankVoices; ++v) {
            if (editorVoice(v) != device->voice(kBankCategory, v))
                return false;
        }
        return device->rejectLog().isEmpty();
    }

    // Requests the bank and waits for the engine's 100; false on an error
    // or when the limit passes.
    bool receiveBank()
    {
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
        bool failed = false;
        const auto finish = [&](bool error) {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
            failed = failed || error;
            done.notify_all();
        };
        // Emitted in the device's thread; the functors run there.
        const QMetaObject::Connection progress =
            QObject::connect(&bulk(), &CBulk::bulkRcvProgressChanged, [&](int percent) {
                if (percent == 100)
                    finish(false);
            });
        const QMetaObject::Connection errors =
            QObject::connect(&bulk(), &CBulk::bulkRcvErrorOccurred, [&](int) { finish(true); });
        bool ok = bulk().BulkReq(kBankRow) == 1;
        if (ok) {
            std::unique_lock<std::mutex> lock(mutex);
            ok = done.wait_for(lock, kLimit, [&] { return ended; }) && !failed;
        }
        QObject::disconnect(progress);
        QObject::disconnect(errors);
        if (!ok)
            bulk().StopRequests();
        return ok;
    }

    std::unique_ptr<CSimulatedDevice> device;
    CPrmCtrl hub{nullptr};
    std::unique_ptr<DeviceWire> wire;
    QString error;
};

std::chrono::microseconds wireTimeOf(const QList<DeviceLogEntry>& log, qsizetype from)
{
    int bytes = 0;
    for (qsizetype i = from; i < log.size(); ++i)
        bytes += int(log.at(i).bytes.size());
    return CSimulatedDevice::wireTime(bytes);
}

// Message k leaves at k intervals, and the wire carries the messages one
// after the other: the end of the last one.
std::chrono::microseconds scheduledEnd(const QList<DeviceLogEntry>& log, qsizetype from)
{
    std::chrono::microseconds end{0};
    int k = 0;
    for (qsizetype i = from; i < log.size(); ++i) {
        if (log.at(i).direction != DeviceLogEntry::In)
            continue;
        end = std::max<std::chrono::microseconds>(k++ * kSendInterval, end)
              + CSimulatedDevice::wireTime(int(log.at(i).bytes.size()));
    }
    return end;
}

void report(benchmark::State& state, Clock::duration measured, std::chrono::microseconds expected)
{
    const double seconds = Seconds(measured).count();
    state.SetIterationTime(seconds);
    state.counters["measured_s"] = seconds;
    state.counters["expected_s"] = Seconds(expected).count();
    state.counters["ratio"] = seconds / Seconds(expected).count();
}

// Received to the editor's 100; expected: the wire time of every request
// and every reply.
void BM_ReceiveBankAtWireSpeed(benchmark::State& state)
{
    Rig rig;
    if (!rig.wire) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    rig.device->setPacing(true);
    for (auto _ : state) {
        const qsizetype from = rig.device->messageLog().size();
        const Clock::time_point start = Clock::now();
        if (!rig.receiveBank()) {
            state.SkipWithError("the bank was not received");
            break;
        }
        const Clock::duration measured = Clock::now() - start;
        if (!rig.bankAgrees()) {
            state.SkipWithError("the editor's bank differs from the device's");
            break;
        }
        report(state, measured, wireTimeOf(rig.device->messageLog(), from));
    }
}
BENCHMARK(BM_ReceiveBankAtWireSpeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Sent on the send tick to the device's last received byte; expected: the
// tick schedule on the wire. The bank is fetched first without pacing, so
// its contents are the device's, then the device's voices are rotated so
// that the send has something to change.
void BM_SendBankAtWireSpeed(benchmark::State& state)
{
    Rig rig;
    if (!rig.wire || !rig.receiveBank()) {
        state.SkipWithError(rig.wire ? "the bank was not received" : rig.error.toStdString().c_str());
        return;
    }
    for (int v = 0; v < kBankVoices; ++v)
        rig.device->setVoice(kBankCategory, v, rig.editorVoice((v + 1) % kBankVoices));
    std::atomic<Clock::rep> lastIn{0};
    rig.device->setLogObserver([&lastIn](const DeviceLogEntry& entry) {
        if (entry.direction == DeviceLogEntry::In)
            lastIn = Clock::now().time_since_epoch().count();
    });
    rig.device->setPacing(true);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kSendInterval);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (rig.bulk().ContinueSend() != 1) {
            tick.stop();
            loop.quit();
        }
    });
    for (auto _ : state) {
        const qsizetype from = rig.device->messageLog().size();
        const Clock::time_point start = Clock::now();
        if (rig.bulk().BulkOutCategory(kBankRow, 0) != 1) {
            state.SkipWithError("the bank send did not start");
            break;
        }
        tick.start();
        loop.exec();
        if (!rig.device->waitIdle(kLimit) || !rig.bankAgrees()) {
            state.SkipWithError("the device's bank differs from the editor's");
            break;
        }
        const Clock::duration measured = Clock::time_point(Clock::duration(lastIn.load())) - start;
        report(state, measured, scheduledEnd(rig.device->messageLog(), from));
    }
    rig.device->setLogObserver(nullptr);
}
BENCHMARK(BM_SendBankAtWireSpeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Without pacing: the thread CPU time of the engine's receive per reply
// byte, the next request's sending included.
void BM_ReceiveCpuPerByte(benchmark::State& state)
{
    Rig rig;
    if (!rig.wire) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    rig.wire->resetCounts();
    for (auto _ : state) {
        if (!rig.receiveBank()) {
            state.SkipWithError("the bank was not received");
            break;
        }
    }
    const qint64 bytes = rig.wire->replyBytes();
    state.counters["reply_bytes"] = double(bytes) / double(std::max<qint64>(state.iterations(), 1));
    state.counters["cpu_ns_per_byte"] = bytes ? double(rig.wire->engineCpuTime().count()) / double(bytes) : 0.0;
}
BENCHMARK(BM_ReceiveCpuPerByte)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
