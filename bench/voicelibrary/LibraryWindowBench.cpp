// The library window's pages, offscreen.
// Pages: CreateVoiceLists for 17 banks of 128 voices of the fake document,
// in details and in list mode, the window shown and its current page laid
// out and drawn.
// Shipped set: the same for the 14 pages and 1,568 voices of the shipped
// document, every voice named apart as after a download.
// One voice: UpdateLibrary for one voice of a 128-voice page.
#include "addons/library/VoiceLibrary.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

ShippedHub* g_hub = nullptr;
constexpr int kBanks = 17;
constexpr int kBankVoices = 128;

class BenchLibrary : public VoiceLibrary {
public:
    IMemAPI* api = nullptr;
    IMemAPI* memapi() const override { return api; }
};

// The fake document with 17 full banks, owned by its memory interface.
struct FakeLibrary {
    FakeLibrary() : api(new FakeMemAPI)
    {
        auto* doc = new FakeVoiceData;
        doc->makeBanks(kBanks, kBankVoices);
        api->setQSelf(doc);
    }
    ~FakeLibrary() { api->Release(); }
    FakeLibrary(const FakeLibrary&) = delete;
    FakeLibrary& operator=(const FakeLibrary&) = delete;

    FakeMemAPI* api;
};

// Builds the pages of a shown window and lays out and draws the current one.
double timeCreate(BenchLibrary& window)
{
    const Clock::time_point start = Clock::now();
    window.CreateVoiceLists();
    window.tabWidget()->currentWidget()->grab();
    return millisSince(start);
}

void runCreate(benchmark::State& state, IMemAPI* api, int expectedPages)
{
    BenchLibrary window;
    window.api = api;
    if (state.range(0) == 0)
        window.OnViewModeList();
    window.show();
    window.connectMemAPI();
    QCoreApplication::processEvents();
    if (window.tabWidget()->count() != expectedPages)
        return state.SkipWithError("the pages were not built");
    std::vector<double> samples;
    for (auto _ : state) {
        const double millis = timeCreate(window);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}

void BM_CreateVoiceLists(benchmark::State& state)
{
    FakeLibrary library;
    runCreate(state, library.api, kBanks);
}
// Argument 1: details mode; 0: list mode.
BENCHMARK(BM_CreateVoiceLists)
    ->ArgName("details")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_CreateVoiceListsShipped(benchmark::State& state)
{
    ITalvoVoiceData& doc = g_hub->document();
    for (short bank = 0; !doc.bankName(bank).isEmpty(); ++bank) {
        QString category;
        for (short voice = 0; !doc.voiceNameCategory(bank, voice, category).isNull(); ++voice)
            doc.setVoiceName(bank, voice, QStringLiteral("V%1-%2").arg(bank).arg(voice));
    }
    runCreate(state, g_hub->api(), 14);
}
BENCHMARK(BM_CreateVoiceListsShipped)
    ->ArgName("details")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_UpdateLibraryOneVoice(benchmark::State& state)
{
    FakeLibrary library;
    BenchLibrary window;
    window.api = library.api;
    window.show();
    window.connectMemAPI();
    QCoreApplication::processEvents();
    std::vector<double> samples;
    int voice = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        window.UpdateLibrary(3, voice);
        const double millis = millisSince(start);
        voice = (voice + 37) % kBankVoices;
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_UpdateLibraryOneVoice)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        ShippedHub hub;
        g_hub = &hub;
        runSelectedBenchmarks(argc, argv);
        return 0;
    });
}
