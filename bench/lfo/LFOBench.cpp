// The frame of the LFO benches: a hub built from the shipped set and the
// add-on made as its factory makes it, then the benchmarks the command line
// selects; or, with the cold-sample switch, one opening of one window in a
// fresh process, its milliseconds printed.
#include "bench/lfo/LFOBench.h"

#include "addons/lfo/LFOAddOn.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "memapi/IEditorExtensions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lfobench {
namespace {

LFOAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;

// The voice kind each editor edits: 0 normal, 1 drum, 2 plug-in.
int kindEdited(int editorId)
{
    switch (editorId) {
    case kDrumWindow:
        return 1;
    case kPluginWindow:
        return 2;
    default:
        return 0;
    }
}

// The editor id of a cold-sample switch, or 0 when the argument is none.
int coldSampleEditor(const char* arg)
{
    const std::size_t length = std::strlen(kColdSampleSwitch);
    return std::strncmp(arg, kColdSampleSwitch, length) == 0 && arg[length] == '=' ? std::atoi(arg + length + 1) : 0;
}

int runOneColdSample(int editorId)
{
    double millis = 0;
    if (!loadVoiceFor(editorId) || !openWindow(editorId, millis))
        return 1;
    std::printf("%f\n", millis);
    return 0;
}

} // namespace

std::unique_ptr<QWidget> openOnVoice(benchmark::State& state, int editorId)
{
    if (!loadVoiceFor(editorId)) {
        state.SkipWithError("the shipped set has no voice the window edits");
        return nullptr;
    }
    double millis = 0;
    return openWindow(editorId, millis);
}

ShippedHub& hub()
{
    return *g_hub;
}

LFOAddOn& addOn()
{
    return *g_addOn;
}

bool loadVoiceFor(int editorId)
{
    const short bank = g_hub->bankOfKind(kindEdited(editorId));
    return bank >= 0 && g_hub->document().loadToEditBuffer(bank, 0, false);
}

std::unique_ptr<QWidget> openWindow(int editorId, double& millis)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window(g_addOn->GP_create(editorId, nullptr));
    if (IEditorExtensions* extension = window ? g_addOn->GP_extension(window.get(), nullptr) : nullptr)
        extension->EX_postInitialize(g_hub->api());
    millis = millisSince(start);
    return window;
}

} // namespace lfobench

int main(int argc, char** argv)
{
    using namespace lfobench;
    return runInGuiApplication(argc, argv, [&] {
        int result = 0;
        {
            ShippedHub hub;
            g_hub = &hub;
            if (!loadVoiceFor(kCommonWindow))
                return 1;
            g_addOn = new LFOAddOn(nullptr, V_GUID(), false);
            g_addOn->GP_initialize(hub.api(), hub.services());
            const int coldEditor = argc > 1 ? coldSampleEditor(argv[1]) : 0;
            if (coldEditor)
                result = runOneColdSample(coldEditor);
            else
                runSelectedBenchmarks(argc, argv);
            g_addOn->Release();
        }
        return result;
    });
}
