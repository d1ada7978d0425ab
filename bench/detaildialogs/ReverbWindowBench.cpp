// A bound reverb window from GP_create to its first paint, with a normal
// voice in the edit buffer: the add-on making the window (the form's widgets,
// texts, addresses, pictures, lookup table, the frame's label scan and
// helpers), EX_postInitialize binding it (MAPI_assignServer, connectMemAPI:
// the type's notifier and the helper's first update of both pages) and the
// show until the window's first paint event.
//
// Warm: in one process whose pictures an earlier opening made. Cold: each
// sample a fresh process, every cache in memory empty.
#include "bench/detaildialogs/DetailDialogsBench.h"
#include "bench/support/ColdSamples.h"
#include "bench/support/SampleMedian.h"

#include <benchmark/benchmark.h>

namespace {

using namespace detailbench;

constexpr int kColdSamples = 9;
constexpr int kWarmSamples = 25;

void BM_ReverbFirstPaintCold(benchmark::State& state)
{
    reportMillis(state, coldSamples(state, true, {QLatin1String(kColdSampleSwitch)}));
}
BENCHMARK(BM_ReverbFirstPaintCold)->UseManualTime()->Iterations(kColdSamples)->Unit(benchmark::kMillisecond);

void BM_ReverbFirstPaintWarm(benchmark::State& state)
{
    reportMillis(state, warmFirstPaints(state, kReverbNormal));
}
BENCHMARK(BM_ReverbFirstPaintWarm)->UseManualTime()->Iterations(kWarmSamples)->Unit(benchmark::kMillisecond);

} // namespace
