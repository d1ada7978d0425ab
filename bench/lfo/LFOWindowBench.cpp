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
#include "bench/support/ColdSamples.h"
#include "bench/support/SampleMedian.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace lfobench;

constexpr int kColdSamples = 9;
constexpr int kWarmSamples = 25;

void coldSamples(benchmark::State& state, bool keptPictures)
{
    const QString editorId = QString::number(state.range(0));
    reportMillis(
        state,
        ::coldSamples(state, keptPictures, {QStringLiteral("%1=%2").arg(QLatin1String(kColdSampleSwitch), editorId)}));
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
