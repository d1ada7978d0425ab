// The graphs of the element and drum key windows, bound to the real memory
// interface of a hub built from the shipped set, with the new voice of the
// graph's kind (a drum voice for the drum key filter and envelope) in the
// edit buffer.
//
// Paint: one paint of one graph into its off-screen pixmap at device pixel
// ratio 1 or 2 (CGraphEdit::renderPixmap). The timed region holds making and
// filling the pixmap, placing the points from the values already read
// (UpdatePoints), the frame, the curve (DrawLines), the point squares and, for
// the note and velocity graph, the label of the point under the mouse. Binding
// and the first read of the values happen before timing. Sizes as in the
// windows: 142 x 74, and 112 x 51 for the note and velocity graph.
//
// DragStep: one mouse move while the element 1 filter graph's cutoff point is
// dragged, one pixel to the left or back to the right. The timed region holds
// delivering the move event: the write through the point's notifier to the
// memory interface and the recording proxy, the notifiers' re-read of every
// point and the immediate repaint of the shown graph that the re-read makes.
// The later repaint the move schedules (update) runs after the timed region.
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/graphs/CNoteVeloLimit.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/PaintCounter.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"

#include <QApplication>
#include <QMetaEnum>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kGraphSize(142, 74);
constexpr QSize kNoteVelocitySize(112, 51);
constexpr int kPaintSamples = 2000;
constexpr int kDragSamples = 4000;
// The cutoff point of the new voice's filter graph, as the graph places it.
constexpr QPoint kCutoffPoint(115, 53);
enum VoiceKind { kNormalVoice = 0, kDrumVoice = 1 };

ShippedHub* g_hub = nullptr;
// The slowest paint median per ratio, for the summary.
struct Slowest {
    double micros = 0;
    std::string kind;
};
Slowest g_slowest[3];

template <class Graph>
struct Exposed : Graph {
    using Graph::Graph;
    const CGraphEdit::PointList& points() const { return this->m_points; }
};

using GraphMaker = std::function<std::unique_ptr<CGraphEdit>()>;

struct PaintCase {
    std::string kind;
    VoiceKind voice;
    GraphMaker make;
};

double micros(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

bool loadNewVoice(VoiceKind voice)
{
    const short bank = g_hub->bankOfKind(voice);
    return bank >= 0 && g_hub->document().loadToEditBuffer(bank, 0, false);
}

void reportSamples(benchmark::State& state, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = median(samples);
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    state.counters["max_us"] = samples.back();
}

// A graph bound on channel 0 as a window binds it, with the mouse over its
// first point so that a label shows where the graph has one.
void paintGraph(benchmark::State& state, const PaintCase& c, int ratio)
{
    if (!loadNewVoice(c.voice)) {
        state.SkipWithError("no voice of the graph's kind");
        return;
    }
    std::unique_ptr<CGraphEdit> graph = c.make();
    g_hub->api()->MAPI_assignServer(graph.get(), 0);
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const QPixmap pixmap = graph->renderPixmap(ratio);
        const double sample = micros(start);
        benchmark::DoNotOptimize(pixmap);
        state.SetIterationTime(sample / 1e6);
        samples.push_back(sample);
    }
    const double middle = median(samples);
    if (middle > g_slowest[ratio].micros)
        g_slowest[ratio] = {middle, c.kind};
    reportSamples(state, std::move(samples));
}

template <class Graph, class Setup>
GraphMaker maker(QSize size, Setup setup)
{
    return [size, setup] {
        auto graph = std::make_unique<Graph>();
        graph->resize(size);
        setup(*graph);
        return std::unique_ptr<CGraphEdit>(std::move(graph));
    };
}

// A note and velocity graph with the mouse resting on its first point.
std::unique_ptr<CGraphEdit> hoveredNoteVelocity()
{
    auto graph = std::make_unique<Exposed<CNoteVeloLimit>>();
    graph->resize(kNoteVelocitySize);
    g_hub->api()->MAPI_assignServer(graph.get(), 0);
    graph->renderPixmap(1);
    const CGraphEdit::GraphPoint& point = graph->points().front();
    const QPoint at(point.screenX, point.screenY);
    QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph.get(), &move);
    return graph;
}

std::vector<PaintCase> paintCases()
{
    std::vector<PaintCase> cases;
    const QMetaEnum filters = QMetaEnum::fromType<CFilterEdit::FilterType>();
    for (int i = 0; i < filters.keyCount(); ++i) {
        const auto type = CFilterEdit::FilterType(filters.value(i));
        cases.push_back({std::string("filter:") + filters.key(i),
                         type == CFilterEdit::DrumKey ? kDrumVoice : kNormalVoice,
                         maker<CFilterEdit>(kGraphSize, [type](CFilterEdit& g) { g.setFilterType(type); })});
    }
    const QMetaEnum eqs = QMetaEnum::fromType<CEQEdit::EQType>();
    for (int i = 0; i < eqs.keyCount(); ++i) {
        const auto type = CEQEdit::EQType(eqs.value(i));
        cases.push_back({std::string("eq:") + eqs.key(i), kNormalVoice, maker<CEQEdit>(kGraphSize, [type](CEQEdit& g) {
                             g.setEQType(type);
                         })});
    }
    for (int kind = CEnvelopeEdit::kPitch; kind <= CEnvelopeEdit::kDrumKeyAmplitude; ++kind) {
        const auto type = CEnvelopeEdit::EnvType(kind);
        cases.push_back({"envelope:" + std::to_string(kind),
                         type == CEnvelopeEdit::kDrumKeyAmplitude ? kDrumVoice : kNormalVoice,
                         maker<CEnvelopeEdit>(kGraphSize, [type](CEnvelopeEdit& g) { g.setEnvType(type); })});
    }
    // Bound inside the maker: the hover needs the points placed.
    cases.push_back({"note_velocity_with_label", kNormalVoice, hoveredNoteVelocity});
    return cases;
}

void registerPaints()
{
    for (const PaintCase& c : paintCases()) {
        for (int ratio : {1, 2}) {
            benchmark::RegisterBenchmark(("BM_Paint/" + c.kind + "/ratio:" + std::to_string(ratio)).c_str(),
                                         [c, ratio](benchmark::State& state) { paintGraph(state, c, ratio); })
                ->UseManualTime()
                ->Iterations(kPaintSamples)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void BM_DragStep(benchmark::State& state)
{
    if (!loadNewVoice(kNormalVoice)) {
        state.SkipWithError("no normal voice");
        return;
    }
    // As the element 1 window makes it: bound first, then told its type, and shown.
    CFilterEdit graph(nullptr, QStringLiteral("filter_edit"));
    graph.resize(kGraphSize);
    g_hub->api()->MAPI_assignServer(&graph, 0);
    graph.setFilterType(CFilterEdit::Lpf24D);
    graph.show();
    QApplication::processEvents();
    PaintCounter counter;
    graph.installEventFilter(&counter);
    sendMouse(graph, QEvent::MouseButtonPress, kCutoffPoint, Qt::LeftButton);
    g_hub->proxy().clear();

    std::vector<double> samples;
    int step = 0;
    int paintsInside = 0;
    for (auto _ : state) {
        const QPoint at = kCutoffPoint - QPoint(++step % 2, 0);
        const int before = counter.paints;
        const Clock::time_point start = Clock::now();
        sendMouse(graph, QEvent::MouseMove, at, Qt::LeftButton);
        const double sample = micros(start);
        paintsInside += counter.paints - before;
        state.SetIterationTime(sample / 1e6);
        samples.push_back(sample);
        QApplication::processEvents();
    }
    sendMouse(graph, QEvent::MouseButtonRelease, kCutoffPoint, Qt::NoButton);
    const auto messages = g_hub->proxy().messages();
    if (messages.size() != int(samples.size())) {
        state.SkipWithError("a move did not write exactly one message");
        return;
    }
    state.counters["paints_per_move"] = double(paintsInside) / double(samples.size());
    reportSamples(state, std::move(samples));
}
BENCHMARK(BM_DragStep)->UseManualTime()->Iterations(kDragSamples)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        ShippedHub hub;
        g_hub = &hub;
        registerPaints();
        runSelectedBenchmarks(argc, argv);
        for (int ratio : {1, 2})
            std::printf("slowest paint median at ratio %d: %.1f us (%s)\n",
                        ratio,
                        g_slowest[ratio].micros,
                        g_slowest[ratio].kind.c_str());
        return 0;
    });
}
