// The parameter hub: building the whole model from the shipped set with a
// cold parse cache, beside a plain read of the same files; and storing one
// parameter until its messages arrive through the transport at a virtual
// destination, beside the transport's own delivery of such a message.
#include "bench/port/DeliveryTimer.h"
#include "bench/port/VirtualPort.h"
#include "core/control/CPrmCtrl.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString kShipped = QStringLiteral(VORN_BENCH_DESCRIPTION_DIR);

// The parse cache keeps files by path: a copy under a new folder for each
// run makes every build read and parse its files afresh.
QString freshCopy(const QTemporaryDir& root, int run)
{
    const QString folder = root.filePath(QString::number(run)) + QLatin1Char('/');
    const QDir shipped(kShipped);
    QDirIterator files(kShipped, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString target = folder + shipped.relativeFilePath(files.next());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(files.filePath(), target);
    }
    return folder;
}

// The files the build reads: the main description and the board files.
QStringList descriptionFiles(const QString& folder)
{
    QStringList files{folder + QStringLiteral("TALVO-VORN.tpm")};
    QDirIterator boards(folder + QStringLiteral("PlugIn"), QDir::Files, QDirIterator::Subdirectories);
    while (boards.hasNext())
        files << boards.next();
    return files;
}

// Timed: CreatePrmCtrl on a fresh copy of the shipped set; the copy and the
// hub's deletion are not.
void BM_HubColdBuild(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir root;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshCopy(root, run++);
        auto* hub = new CPrmCtrl(nullptr);
        state.ResumeTiming();
        if (hub->CreatePrmCtrl(0, folder) != 1)
            state.SkipWithError("the shipped set did not build");
        state.PauseTiming();
        delete hub;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HubColdBuild)->Unit(benchmark::kMillisecond)->Iterations(30);

// The floor under any build. Timed: reading the same files whole and cutting
// them into lines.
void BM_PlainReadIntoLines(benchmark::State& state)
{
    QTemporaryDir root;
    const QStringList files = descriptionFiles(freshCopy(root, 0));
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("a description file did not open");
                break;
            }
            const QList<QByteArray> split = file.readAll().split('\n');
            lines += split.size();
            benchmark::DoNotOptimize(split.constData());
        }
    }
    state.counters["lines"] = double(lines);
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_PlainReadIntoLines)->Unit(benchmark::kMillisecond)->Iterations(30);

// The hub from the shipped set, its messages leaving through the transport to
// a virtual destination; false, with the state skipping, when either fails.
bool openHub(benchmark::State& state, CPrmCtrl& hub, VirtualPort& port)
{
    QStandardPaths::setTestModeEnabled(true);
    if (hub.CreatePrmCtrl(0, kShipped) != 1) {
        state.SkipWithError("the shipped set did not build");
        return false;
    }
    if (!port.isOpen()) {
        state.SkipWithError("the virtual port did not open");
        return false;
    }
    hub.SetMIDI(&port, 0);
    return true;
}

// The buffers are the caller's and unshared, so no copy is made in the store.
void store(CPrmCtrl& hub, QByteArray& address, QByteArray& value)
{
    bool linked = false;
    hub.SetData(0,
                reinterpret_cast<unsigned char*>(address.data()),
                reinterpret_cast<unsigned char*>(value.data()),
                linked,
                1,
                1,
                false,
                1);
}

// Alternating values make every store a change.
void storeTimes(benchmark::State& state, QByteArray address, QList<QByteArray> values, long messagesPerStore)
{
    CPrmCtrl hub(nullptr);
    VirtualPort port;
    if (!openHub(state, hub, port))
        return;
    // A buffer shared with the caller's would be copied in the first store.
    address.detach();
    DeliveryTimer timer(port, messagesPerStore);
    qsizetype n = 0;
    for (auto _ : state) {
        QByteArray& value = values[n++ % values.size()];
        if (!timer.time(state, [&] { store(hub, address, value); }))
            break;
    }
    timer.report(state);
}

const QByteArray kPartVolume = QByteArray::fromHex("37010B");

// Timed: from the call of SetData for a part volume (no link) until its one
// message arrives at the virtual destination.
void BM_StorePartVolume(benchmark::State& state)
{
    storeTimes(state, kPartVolume, {QByteArray::fromHex("40"), QByteArray::fromHex("41")}, 1);
}
BENCHMARK(BM_StorePartVolume)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Timed: from the call of SetData for the reverb type until the last of its
// seventeen messages (the type and its sixteen link targets) arrives.
void BM_StoreReverbTypeWithLinks(benchmark::State& state)
{
    storeTimes(state, QByteArray::fromHex("400100"), {QByteArray::fromHex("0142"), QByteArray::fromHex("0101")}, 17);
}
BENCHMARK(BM_StoreReverbTypeWithLinks)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The transport's own share, without the hub. Timed: from the port's write of
// the message a part volume store sends until it arrives at the same kind of
// destination; the hub only forms the message once, untimed.
void BM_TransportDelivery(benchmark::State& state)
{
    CPrmCtrl hub(nullptr);
    VirtualPort port;
    if (!openHub(state, hub, port))
        return;
    QByteArray address = kPartVolume;
    QByteArray value = QByteArray::fromHex("40");
    store(hub, address, value);
    if (!port.waitForArrivals(1, std::chrono::seconds(1))) {
        state.SkipWithError("the part volume store sent nothing");
        return;
    }
    const QByteArray message = port.lastMessage();
    DeliveryTimer timer(port, 1);
    for (auto _ : state) {
        if (!timer.time(state, [&] { port.write(int(message.size()), message.constData()); }))
            break;
    }
    state.counters["bytes"] = double(message.size());
    timer.report(state);
}
BENCHMARK(BM_TransportDelivery)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();
