// A pattern applied in the shown User LFO window, with a normal voice in the
// edit buffer of the hub on the shipped set and sixteen steps: "Saw Up" and
// "Random", each from every step at 64 (set before each sample, untimed).
// Every value the pattern writes goes through the memory interface to the
// recording proxy and notifies the graph, which re-reads its steps and
// repaints at once. The timed region holds the window's pattern slot and the
// event processing after it, until the knobs and value fields on the written
// parameters have repainted too; slot_ms is the slot alone. "Random" takes a
// new seed each sample, so each sample writes another wave.
#include "addons/lfo/CUserLFO.h"
#include "addons/lfo/userLFO.h"
#include "bench/lfo/LFOBench.h"
#include "bench/support/SampleMedian.h"
#include "widgets/CTextSlider.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace {

using namespace lfobench;
using Clock = std::chrono::steady_clock;

constexpr int kPatternSamples = 200;
constexpr int kRandom = 0;
constexpr int kAll64 = 2;
constexpr int kSawUp = 4;
// The total-step index of sixteen steps.
constexpr int kSixteenSteps = 6;

void patternSamples(benchmark::State& state, int pattern)
{
    std::unique_ptr<QWidget> window = openOnVoice(state, kUserLFOWindow);
    if (!window)
        return;
    auto* form = dynamic_cast<userLFO*>(window.get());
    CUserLFO* graph = form ? form->graph() : nullptr;
    auto* steps = form ? qobject_cast<CTextSlider*>(form->find(QStringLiteral("TotSteps"))) : nullptr;
    if (!graph || !steps) {
        state.SkipWithError("the window has no step graph or total-step field");
        return;
    }
    std::time_t seconds = 0;
    graph->setTimeSource([&seconds] { return ++seconds; });
    window->show();
    QApplication::processEvents();
    PaintCounter counter;
    graph->installEventFilter(&counter);

    std::vector<double> samples;
    std::vector<double> slotMillis;
    qsizetype writes = 0;
    int paints = 0;
    for (auto _ : state) {
        steps->setValue(kSixteenSteps);
        form->slotTemplateChange(kAll64);
        QApplication::processEvents();
        hub().proxy().clear();
        const int paintsBefore = counter.paints;

        const Clock::time_point start = Clock::now();
        // As the pattern pop-up calls it.
        form->slotTemplateChange(pattern);
        slotMillis.push_back(millisSince(start));
        QApplication::processEvents();
        const double sample = millisSince(start);

        writes += hub().proxy().messages().size();
        paints += counter.paints - paintsBefore;
        state.SetIterationTime(sample / 1e3);
        samples.push_back(sample);
    }
    reportMillis(state, samples);
    state.counters["slot_ms"] = median(slotMillis);
    state.counters["writes"] = double(writes) / double(samples.size());
    state.counters["graph_paints"] = double(paints) / double(samples.size());
}

void BM_UserLFOSawUp(benchmark::State& state)
{
    patternSamples(state, kSawUp);
}
BENCHMARK(BM_UserLFOSawUp)->UseManualTime()->Iterations(kPatternSamples)->Unit(benchmark::kMillisecond);

void BM_UserLFORandom(benchmark::State& state)
{
    patternSamples(state, kRandom);
}
BENCHMARK(BM_UserLFORandom)->UseManualTime()->Iterations(kPatternSamples)->Unit(benchmark::kMillisecond);

} // namespace
