// Opening one element's window with a normal voice in the edit buffer. The
// timed region holds the add-on making the window (GP_create) and the editor
// extension binding it to the real memory interface of a hub built from the
// shipped set (EX_postInitialize: MAPI_assignServer, the notifiers, the
// popups' value texts). The hub is built and the voice loaded before timing.
// Warm: in one process whose pictures were painted by an earlier opening.
// Cold: each sample a fresh process, the pictures read from the disk where
// an untimed run kept them.
#include "addons/element/NormalElementAddOn.h"
#include "bench/support/ColdSamples.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "memapi/IEditorExtensions.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char kColdSwitch[] = "--one-cold-sample";
constexpr int kColdSamples = 9;
constexpr int kElement = 1;

NormalElementAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;

// Opens element 1's window as the component does; the caller deletes it,
// outside the timed region.
std::unique_ptr<QWidget> openWindow(double& millis)
{
    const Clock::time_point start = Clock::now();
    std::unique_ptr<QWidget> window(g_addOn->GP_create(kElement, nullptr));
    g_addOn->GP_extension(window.get(), nullptr)->EX_postInitialize(g_hub->api());
    millis = millisSince(start);
    return window;
}

void BM_ElementWindowCold(benchmark::State& state)
{
    reportMillis(state, coldSamples(state, true, {QString::fromLatin1(kColdSwitch)}));
}
BENCHMARK(BM_ElementWindowCold)->UseManualTime()->Iterations(kColdSamples)->Unit(benchmark::kMillisecond);

void BM_ElementWindowWarm(benchmark::State& state)
{
    double millis = 0;
    // The first opening paints the pictures the later ones find.
    openWindow(millis);
    std::vector<double> samples;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = openWindow(millis);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_ElementWindowWarm)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

bool isColdSample(int argc, char** argv)
{
    return std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, kColdSwitch) == 0; });
}

int runOneColdSample()
{
    double millis = 0;
    if (!openWindow(millis))
        return 1;
    std::printf("%f\n", millis);
    return 0;
}

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        int result = 0;
        {
            ShippedHub hub;
            g_hub = &hub;
            const short bank = hub.bankOfKind(0);
            if (bank < 0 || !hub.document().loadToEditBuffer(bank, 0, false))
                return 1;
            g_addOn = new NormalElementAddOn;
            g_addOn->GP_initialize(hub.api(), hub.services());
            result = isColdSample(argc, argv) ? runOneColdSample() : runBenchmarks(argc, argv);
            g_addOn->Release();
        }
        return result;
    });
}
