// The application toolbar in a main window, on the real memory interface of
// a hub built from the shipped set: from construction, through the document's
// connections and modes, to the first text on its label, as the add-on opens
// editor 11. Cold is the first toolbar in the process, its pictograms painted
// on the way; warm is every later one.
#include "addons/dialogs/ToolbarIEditorExtensions.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

ShippedHub* g_hub = nullptr;

// Answers the milliseconds to the first label; the toolbar dies with its window.
double openToolbar(QMainWindow& window)
{
    const Clock::time_point start = Clock::now();
    auto* toolbar = new ToolbarIEditorExtensions(nullptr, g_hub->services(), &window);
    toolbar->connectDocument(g_hub->api());
    toolbar->EX_postInitialize(g_hub->api());
    const double millis = millisSince(start);
    if (toolbar->findChild<QLabel*>(QStringLiteral("DocumentNameLabel"))->text().isEmpty())
        return -1;
    return millis;
}

void run(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        QMainWindow window;
        const double millis = openToolbar(window);
        if (millis < 0) {
            state.SkipWithError("the label shows no name");
            return;
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}

// Registered first, so that it runs on the empty catalogue.
void BM_ToolbarCold(benchmark::State& state)
{
    run(state);
}
BENCHMARK(BM_ToolbarCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ToolbarWarm(benchmark::State& state)
{
    run(state);
}
BENCHMARK(BM_ToolbarWarm)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ShippedHub hub;
    g_hub = &hub;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
