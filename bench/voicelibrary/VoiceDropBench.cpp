// Drops of a bank's 128 voices on the page of the first normal user bank of
// a library window on the shipped set, from the drop event to its return,
// the page refreshed by then.
// Move: voices 1-127 of the page dropped onto its voice 0.
// Copy: voices 0-127 of the same bank of another document dropped onto voice 0.
#include "addons/library/VListView.h"
#include "addons/library/VoiceLibrary.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "bench/voicelibrary/BenchLibrary.h"
#include "bench/voicelibrary/VoiceDrop.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Documents {
    ShippedHub target;
    ShippedHub source;
    std::unique_ptr<BenchLibrary> targetWindow;
    std::unique_ptr<BenchLibrary> sourceWindow;
    short bank = -1;
};
Documents* g_documents = nullptr;

void runDrops(benchmark::State& state, VListView& source, VListView& target, int first, int last)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const double millis = dropOnFirstRow(source, target, first, last);
        if (millis < 0)
            return state.SkipWithError("the drop was refused");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}

void BM_MoveOf127OntoVoice0(benchmark::State& state)
{
    VListView* page = g_documents->targetWindow->page(g_documents->bank);
    runDrops(state, *page, *page, 1, 127);
}
BENCHMARK(BM_MoveOf127OntoVoice0)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_CopyOf128FromAnotherDocument(benchmark::State& state)
{
    runDrops(state,
             *g_documents->sourceWindow->page(g_documents->bank),
             *g_documents->targetWindow->page(g_documents->bank),
             0,
             127);
}
BENCHMARK(BM_CopyOf128FromAnotherDocument)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        Documents documents;
        documents.bank = documents.target.bankOfKind(0);
        if (documents.bank < 0)
            return 1;
        documents.targetWindow = std::make_unique<BenchLibrary>(documents.target.api());
        documents.sourceWindow = std::make_unique<BenchLibrary>(documents.source.api());
        if (!documents.targetWindow->page(documents.bank) || !documents.sourceWindow->page(documents.bank))
            return 1;
        g_documents = &documents;
        runSelectedBenchmarks(argc, argv);
        documents.targetWindow.reset();
        documents.sourceWindow.reset();
        return 0;
    });
}
