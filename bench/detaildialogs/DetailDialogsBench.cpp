// The frame of the detail window benches: a hub built from the shipped set
// with a normal voice in its edit buffer and the add-on made as its factory
// makes it, then the benchmarks the command line selects; or, with the
// cold-sample switch, one reverb window opened in a fresh process, the
// milliseconds to its first paint printed.
#include "bench/detaildialogs/DetailDialogsBench.h"

#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/PaintCounter.h"
#include "bench/support/SampleMedian.h"
#include "memapi/IEditorExtensions.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace detailbench {
namespace {

DetailDialogsAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;

// A window that never paints would hang the run: it counts as a failure.
constexpr double kPaintDeadlineMillis = 10000;

QWidget* createBound(int editorId)
{
    QWidget* window = g_addOn->GP_create(editorId, nullptr);
    if (window && !bindWindow(*window)) {
        delete window;
        return nullptr;
    }
    return window;
}

int runOneColdSample()
{
    const double millis = reverbToFirstPaint();
    if (millis < 0)
        return 1;
    std::printf("%f\n", millis);
    return 0;
}

} // namespace

ShippedHub& hub()
{
    return *g_hub;
}

DetailDialogsAddOn& addOn()
{
    return *g_addOn;
}

std::unique_ptr<QWidget> createWindow(int editorId)
{
    return std::unique_ptr<QWidget>(g_addOn->GP_create(editorId, nullptr));
}

bool bindWindow(QWidget& window)
{
    IEditorExtensions* extension = g_addOn->GP_extension(&window, nullptr);
    return extension && extension->EX_postInitialize(g_hub->api()) == S_OK;
}

std::unique_ptr<QWidget> openWindow(int editorId)
{
    return std::unique_ptr<QWidget>(createBound(editorId));
}

double reverbToFirstPaint()
{
    return toFirstPaint(kReverbNormal);
}

double toFirstPaint(int editorId)
{
    PaintCounter counter;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window(createBound(editorId));
    if (!window)
        return -1;
    // The tab widget covers the window, so the paints go to its children.
    window->installEventFilter(&counter);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(&counter);
    window->show();
    while (counter.paints == 0 && millisSince(start) < kPaintDeadlineMillis)
        QApplication::processEvents();
    const double millis = millisSince(start);
    return counter.paints > 0 ? millis : -1;
}

std::vector<double> warmFirstPaints(benchmark::State& state, int editorId)
{
    if (toFirstPaint(editorId) < 0) {
        state.SkipWithError("the window was not made or never painted");
        return {};
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const double millis = toFirstPaint(editorId);
        if (millis < 0) {
            state.SkipWithError("the window was not made or never painted");
            return {};
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    return samples;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

bool loadFirstVoiceOfKind(int kind)
{
    const short bank = g_hub->bankOfKind(kind);
    const bool loaded = bank >= 0 && g_hub->document().loadToEditBuffer(bank, 0, false);
    settle();
    return loaded;
}

void reportPercentile99(benchmark::State& state, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

} // namespace detailbench

int main(int argc, char** argv)
{
    using namespace detailbench;
    return runInGuiApplication(argc, argv, [&] {
        int result = 0;
        {
            ShippedHub hub;
            g_hub = &hub;
            const short bank = hub.bankOfKind(kNormalKind);
            if (bank < 0 || !hub.document().loadToEditBuffer(bank, 0, false))
                return 1;
            g_addOn = new DetailDialogsAddOn();
            g_addOn->GP_initialize(hub.api(), hub.services());
            if (argc > 1 && std::strcmp(argv[1], kColdSampleSwitch) == 0)
                result = runOneColdSample();
            else
                runSelectedBenchmarks(argc, argv);
            g_addOn->Release();
        }
        return result;
    });
}
