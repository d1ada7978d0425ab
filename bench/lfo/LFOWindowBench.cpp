// The common controller-set and LFO window with a normal voice in the edit
// buffer of a hub built from the shipped set (built and loaded before timing).
//
// Open: the add-on making the window (GP_create: the form's 153 controls,
// their texts, addresses, pictures and init) and the editor extension binding
// it to the real memory interface (EX_postInitialize: MAPI_assignServer and
// connectMemAPI). Warm: in one process whose pictures an earlier opening
// painted. Cold: each sample a fresh process, every cache in memory empty;
// for Cold the pictures an untimed run kept on disk are read back, for
// ColdPainted the kept pictures are removed before each sample, so the
// opening paints every picture it shows, as the very first one does.
//
// DragStep: one mouse move while the envelope graph's fade-in corner is
// dragged in the shown window, one pixel to the right or back to the left
// (the hold corner, which covers it in the new voice, is moved aside first).
// The timed region holds delivering the move event: the write through the
// corner's notifier to the memory interface and the recording proxy, the
// notifiers' re-read of every corner and the immediate repaint the re-read
// makes. The later repaint the move schedules (update) runs after it.
#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "addons/lfo/LFOAddOn.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "memapi/IEditorExtensions.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>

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
constexpr int kWarmSamples = 25;
constexpr int kDragSamples = 4000;
// The common window, by the id the window server asks the add-on for it.
constexpr int kCommonWindow = 1;
constexpr int kFadeInCorner = 1;
constexpr int kHoldCorner = 2;
// Half the hold segment's width in the 145 pixels wide graph.
constexpr int kHoldShift = 17;

LFOAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;

// Opens the common window as the component does; the caller deletes it,
// outside the timed region. Null when the add-on made none.
std::unique_ptr<QWidget> openWindow(double& millis)
{
    const Clock::time_point start = Clock::now();
    std::unique_ptr<QWidget> window(g_addOn->GP_create(kCommonWindow, nullptr));
    if (IEditorExtensions* extension = window ? g_addOn->GP_extension(window.get(), nullptr) : nullptr)
        extension->EX_postInitialize(g_hub->api());
    millis = millisSince(start);
    return window;
}

// Runs this program again for one cold sample; negative when the child failed.
double coldSampleInChild()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kColdSwitch)});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double millis = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? millis : -1;
}

// The folder the add-on keeps its painted pictures in; the children share
// this program's name and test mode, so they use it too.
void forgetKeptPictures()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"))
        .removeRecursively();
}

void coldSamples(benchmark::State& state, bool keptPictures)
{
    // An untimed first run keeps the pictures on disk.
    if (keptPictures && coldSampleInChild() < 0) {
        state.SkipWithError("a cold sample failed");
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        if (!keptPictures)
            forgetKeptPictures();
        const double sample = coldSampleInChild();
        if (sample < 0) {
            state.SkipWithError("a cold sample failed");
            return;
        }
        state.SetIterationTime(sample / 1e3);
        millis.push_back(sample);
    }
    reportMillis(state, millis);
}

void BM_CommonWindowCold(benchmark::State& state)
{
    coldSamples(state, true);
}
BENCHMARK(BM_CommonWindowCold)->UseManualTime()->Iterations(kColdSamples)->Unit(benchmark::kMillisecond);

void BM_CommonWindowColdPainted(benchmark::State& state)
{
    coldSamples(state, false);
}
BENCHMARK(BM_CommonWindowColdPainted)->UseManualTime()->Iterations(kColdSamples)->Unit(benchmark::kMillisecond);

void BM_CommonWindowWarm(benchmark::State& state)
{
    double millis = 0;
    // The first opening paints the pictures the later ones find.
    if (!openWindow(millis)) {
        state.SkipWithError("the add-on made no window");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = openWindow(millis);
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_CommonWindowWarm)->UseManualTime()->Iterations(kWarmSamples)->Unit(benchmark::kMillisecond);

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Where a press takes that corner, searched from the top left; null when
// another corner covers it.
QPoint cornerAt(const CCommonLFO& graph, int corner)
{
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x)
            if (graph.findPoint(x, y) == corner)
                return {x, y};
    return {};
}

// The new voice has every time at its minimum, which puts the hold corner
// over the fade-in corner; a drag of the hold corner to the right, before
// timing, uncovers it.
QPoint uncoverFadeIn(CCommonLFO& graph)
{
    const QPoint hold = cornerAt(graph, kHoldCorner);
    if (hold.isNull())
        return {};
    sendMouse(graph, QEvent::MouseButtonPress, hold, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseMove, hold + QPoint(kHoldShift, 0), Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, hold + QPoint(kHoldShift, 0), Qt::NoButton);
    QApplication::processEvents();
    return cornerAt(graph, kFadeInCorner);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_DragStep(benchmark::State& state)
{
    double millis = 0;
    std::unique_ptr<QWidget> window = openWindow(millis);
    auto* form = dynamic_cast<CtrlSet_ComLFO*>(window.get());
    CCommonLFO* graph = form ? form->graph() : nullptr;
    if (!graph) {
        state.SkipWithError("the window has no envelope graph");
        return;
    }
    window->show();
    QApplication::processEvents();
    const QPoint corner = uncoverFadeIn(*graph);
    if (corner.isNull()) {
        state.SkipWithError("the fade-in corner cannot be taken");
        return;
    }
    PaintCounter counter;
    graph->installEventFilter(&counter);
    sendMouse(*graph, QEvent::MouseButtonPress, corner, Qt::LeftButton);
    g_hub->proxy().clear();

    std::vector<double> samples;
    int step = 0;
    int paintsInside = 0;
    for (auto _ : state) {
        // The fade-in time is at its minimum: one pixel to the right and back.
        const QPoint at = corner + QPoint(++step % 2, 0);
        const int before = counter.paints;
        const Clock::time_point start = Clock::now();
        sendMouse(*graph, QEvent::MouseMove, at, Qt::LeftButton);
        const double sample = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        paintsInside += counter.paints - before;
        state.SetIterationTime(sample / 1e6);
        samples.push_back(sample);
        QApplication::processEvents();
    }
    sendMouse(*graph, QEvent::MouseButtonRelease, corner, Qt::NoButton);
    const double moves = double(samples.size());
    state.counters["writes_per_move"] = double(g_hub->proxy().messages().size()) / moves;
    state.counters["paints_per_move"] = double(paintsInside) / moves;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = median(samples);
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    state.counters["max_us"] = samples.back();
}
BENCHMARK(BM_DragStep)->UseManualTime()->Iterations(kDragSamples)->Unit(benchmark::kMicrosecond);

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
            // Made as the add-on's factory makes it.
            g_addOn = new LFOAddOn(nullptr, V_GUID(), false);
            g_addOn->GP_initialize(hub.api(), hub.services());
            if (isColdSample(argc, argv)) {
                result = runOneColdSample();
            } else {
                runSelectedBenchmarks(argc, argv);
            }
            g_addOn->Release();
        }
        return result;
    });
}
