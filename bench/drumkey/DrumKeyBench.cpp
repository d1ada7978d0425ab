// The drum key window on the real memory interface of a hub built from the
// shipped set, with a drum voice in the edit buffer.
// Window open: from GP_create to the end of EX_postInitialize (binding, the
// keyboard, the notifiers and the filled lists). Cold is the first opening in
// the process, with the image catalogue empty (pictures an earlier run kept
// on disk are there); warm is every later one, the pictures painted.
// Key change: one kbdOn with the voice edit window bound as well: the
// note-on, the rebinding and the document's flush, until the posted
// refreshes of every observer have run.
#include "addons/drumkey/DrumKeyAddOn.h"
#include "addons/drumkey/DrumKeyIEditorExtensions.h"
#include "addons/voiceedit/VoiceEditAddOn.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "memapi/IEditorExtensions.h"
#include "tests/support/FakePrefs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

DrumKeyAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;

std::unique_ptr<QWidget> openWindow(double& millis)
{
    const Clock::time_point start = Clock::now();
    HRESULT err = S_OK;
    std::unique_ptr<QWidget> window(g_addOn->GP_create(1, &err));
    g_addOn->GP_extension(window.get(), &err)->EX_postInitialize(g_hub->api());
    millis = millisSince(start);
    return window;
}

// Registered first, so that it runs on the empty catalogue.
void BM_DrumKeyWindowCold(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        double millis = 0;
        std::unique_ptr<QWidget> window = openWindow(millis);
        window->grab(); // paints every picture, outside the timed region
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_DrumKeyWindowCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrumKeyWindowWarm(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        double millis = 0;
        std::unique_ptr<QWidget> window = openWindow(millis);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_DrumKeyWindowWarm)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_KeyChange(benchmark::State& state)
{
    auto* voiceEdit = new VoiceEditAddOn;
    voiceEdit->GP_initialize(g_hub->api(), g_hub->services());
    std::unique_ptr<QWidget> voiceWindow(voiceEdit->GP_create(1, nullptr));
    voiceEdit->GP_extension(voiceWindow.get(), nullptr)->EX_postInitialize(g_hub->api());
    double openMillis = 0;
    std::unique_ptr<QWidget> window = openWindow(openMillis);
    auto* drumKey = static_cast<DrumKeyIEditorExtensions*>(window.get());
    QCoreApplication::processEvents();
    std::vector<double> samples;
    int note = 24;
    for (auto _ : state) {
        // Every key in turn, so that each change really moves the window.
        note = note == 96 ? 24 : note + 1;
        const Clock::time_point start = Clock::now();
        drumKey->kbdOn(note);
        QCoreApplication::sendPostedEvents();
        const double millis = millisSince(start);
        drumKey->kbdOff(note);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
    window.reset();
    voiceWindow.reset();
    voiceEdit->Release();
}
BENCHMARK(BM_KeyChange)->UseManualTime()->Iterations(73)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        ShippedHub hub;
        // The keyboard sends its notes only with preferences attached.
        RecordingProxy proxy;
        FakePrefs prefs;
        hub.api()->MAPI_associate(&proxy, &prefs, 0, hub.services());
        g_hub = &hub;
        const short drumBank = hub.bankOfKind(1);
        if (drumBank < 0 || !hub.document().loadToEditBuffer(drumBank, 0, false))
            return 1;
        g_addOn = new DrumKeyAddOn;
        g_addOn->GP_initialize(hub.api(), hub.services());
        runSelectedBenchmarks(argc, argv);
        g_addOn->Release();
        hub.api()->MAPI_associate(nullptr, nullptr, 0, nullptr);
        return 0;
    });
}
