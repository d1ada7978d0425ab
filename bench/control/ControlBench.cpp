// The parameter hub: building the whole model from the shipped set with a
// cold parse cache, beside a plain read of the same files; and storing one
// parameter until its message is on a port.
#include "core/control/CPrmCtrl.h"
#include "tests/support/RecordingProxy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

// The floor under any build: the same files read and cut into lines.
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

// Each store timed on its own, so the counters give the median and the 99th
// percentile of single stores; alternating values make every store a change.
void storeTimes(benchmark::State& state, const QByteArray& address, const QList<QByteArray>& values,
                qsizetype messagesPerStore)
{
    QStandardPaths::setTestModeEnabled(true);
    CPrmCtrl hub(nullptr);
    RecordingProxy proxy;
    if (hub.CreatePrmCtrl(0, kShipped) != 1) {
        state.SkipWithError("the shipped set did not build");
        return;
    }
    hub.SetMIDI(&proxy, 0);
    QByteArray at = address;
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    qsizetype n = 0;
    for (auto _ : state) {
        QByteArray value = values.at(n++ % values.size());
        bool linked = false;
        const auto start = std::chrono::steady_clock::now();
        hub.SetData(0,
                    reinterpret_cast<unsigned char*>(at.data()),
                    reinterpret_cast<unsigned char*>(value.data()),
                    linked,
                    1,
                    1,
                    false,
                    1);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (proxy.messages().size() != messagesPerStore) {
            state.SkipWithError("a store did not put its messages on the port");
            break;
        }
        proxy.clear();
    }
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.at(micros.size() / 2);
    state.counters["p99_us"] = micros.at(std::min(micros.size() - 1, micros.size() * 99 / 100));
}

// A part volume: no link, one message.
void BM_StorePartVolume(benchmark::State& state)
{
    storeTimes(state, QByteArray::fromHex("37010B"), {QByteArray::fromHex("40"), QByteArray::fromHex("41")}, 1);
}
BENCHMARK(BM_StorePartVolume)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The reverb type: the type and its sixteen link targets.
void BM_StoreReverbTypeWithLinks(benchmark::State& state)
{
    storeTimes(state, QByteArray::fromHex("400100"), {QByteArray::fromHex("0142"), QByteArray::fromHex("0101")}, 17);
}
BENCHMARK(BM_StoreReverbTypeWithLinks)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace

BENCHMARK_MAIN();
