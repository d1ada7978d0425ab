// Opening each of the add-on's four windows on the real memory interface,
// with a voice of the kind it edits in the edit buffer: the add-on making the
// window (GP_create: the form's controls, their texts, addresses, pictures
// and init) and the editor extension binding it (EX_postInitialize:
// MAPI_assignServer and connectMemAPI). Each benchmark takes the editor id
// as its argument: 1 common, 2 drum, 3 plug-in, 4 User LFO.
//
// Warm: in one process whose pictures an earlier opening painted. Cold: each
// sample a fresh process, every cache in memory empty; for Cold the pictures
// an untimed run kept on disk are read back, for ColdPainted the kept
// pictures are removed before each sample, so the opening paints every
// picture it shows, as the very first one does.
#include "bench/lfo/LFOBench.h"
#include "bench/support/SampleMedian.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace lfobench;

constexpr int kColdSamples = 9;
constexpr int kWarmSamples = 25;

// Runs this program again for one cold sample of the editor; negative when
// the child failed.
double coldSampleInChild(int editorId)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("%1=%2").arg(QLatin1String(kColdSampleSwitch)).arg(editorId)});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double millis = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? millis : -1;
}

// The folder the add-on keeps its painted pictures in; the children share
// this program's name and test mode, so they use it too.
void forgetKeptPictures()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"))
        .removeRecursively();
}

void coldSamples(benchmark::State& state, bool keptPictures)
{
    const int editorId = int(state.range(0));
    // An untimed first run keeps the pictures on disk.
    if (keptPictures && coldSampleInChild(editorId) < 0) {
        state.SkipWithError("a cold sample failed");
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        if (!keptPictures)
            forgetKeptPictures();
        const double sample = coldSampleInChild(editorId);
        if (sample < 0) {
            state.SkipWithError("a cold sample failed");
            return;
        }
        state.SetIterationTime(sample / 1e3);
        millis.push_back(sample);
    }
    reportMillis(state, millis);
}

// A run per window, each sample timed by hand in milliseconds.
template <int Samples>
void perWindow(benchmark::internal::Benchmark* bench)
{
    bench->DenseRange(kCommonWindow, kUserLFOWindow)
        ->UseManualTime()
        ->Iterations(Samples)
        ->Unit(benchmark::kMillisecond);
}

void BM_WindowCold(benchmark::State& state)
{
    coldSamples(state, true);
}
BENCHMARK(BM_WindowCold)->Apply(perWindow<kColdSamples>);

void BM_WindowColdPainted(benchmark::State& state)
{
    coldSamples(state, false);
}
BENCHMARK(BM_WindowColdPainted)->Apply(perWindow<kColdSamples>);

void BM_WindowWarm(benchmark::State& state)
{
    const int editorId = int(state.range(0));
    double millis = 0;
    // The first opening paints the pictures the later ones find.
    if (!loadVoiceFor(editorId) || !openWindow(editorId, millis)) {
        state.SkipWithError("the add-on made no window");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = openWindow(editorId, millis);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_WindowWarm)->Apply(perWindow<kWarmSamples>);

} // namespace
