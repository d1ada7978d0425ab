// One mouse move while the common window's envelope graph is dragged, with a
// normal voice in the edit buffer of the hub on the shipped set: the
// fade-in corner one pixel to the right or back to the left (the hold
// corner, which covers it in the new voice, is moved aside first). The timed
// region holds delivering the move event: the write through the corner's
// notifier to the memory interface and the recording proxy, the notifiers'
// re-read of every corner and the immediate repaint the re-read makes. The
// later repaint the move schedules (update) runs after it.
#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "bench/lfo/LFOBench.h"
#include "bench/support/SampleMedian.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace lfobench;
using Clock = std::chrono::steady_clock;

constexpr int kDragSamples = 4000;
constexpr int kFadeInCorner = 1;
constexpr int kHoldCorner = 2;
// Half the hold segment's width in the 145 pixels wide graph.
constexpr int kHoldShift = 17;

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

void BM_DragStep(benchmark::State& state)
{
    std::unique_ptr<QWidget> window = openOnVoice(state, kCommonWindow);
    if (!window)
        return;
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
    hub().proxy().clear();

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
    state.counters["writes_per_move"] = double(hub().proxy().messages().size()) / moves;
    state.counters["paints_per_move"] = double(paintsInside) / moves;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = median(samples);
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    state.counters["max_us"] = samples.back();
}
BENCHMARK(BM_DragStep)->UseManualTime()->Iterations(kDragSamples)->Unit(benchmark::kMicrosecond);

} // namespace
