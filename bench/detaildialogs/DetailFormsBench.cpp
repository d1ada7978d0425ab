// The element and drum key detail windows on the hub on the shipped set.
//
// BM_DrumKeyFollow: the drum key detail window (editor 21) bound with a drum
// voice in the edit buffer and shown offscreen; the current drum key
// alternates between 12 and 13, whose levels are set apart first. Each
// sample runs from setCurrDrumKeyChannel until the level box shows the new
// key's level (the window has rebound its notifiers and controls and the
// helper has updated its pages) and the window has painted after it. Target:
// a median under 16 ms, one frame at 60 Hz, as a user plays through the kit.
//
// BM_ElementFirstPaint: element 3's detail window, the largest form, from
// GP_create through its binding to its first paint, warm.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "bench/detaildialogs/DetailDialogsBench.h"
#include "bench/support/SampleMedian.h"
#include "widgets/CTextSlider.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace detailbench;

constexpr int kSteps = 200;
constexpr int kElementSamples = 25;
constexpr double kDeadlineMillis = 10000;
constexpr int kKeys[2] = {12, 13};
constexpr int kLevels[2] = {10, 110};
const char* const kLevelBox = "cTextSlider2266";

// Marks the first paint of any of the window's widgets once the level box
// shows the level it waits for.
class FollowWatch : public QObject {
public:
    FollowWatch(QWidget& window, const CTextSlider& level) : m_level(level)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    void expect(int level)
    {
        m_expected = level;
        m_painted = false;
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_level.value() == m_expected)
            m_painted = true;
        return false;
    }

private:
    const CTextSlider& m_level;
    int m_expected = -1;
    bool m_painted = false;
};

void runDrumKeyFollow(benchmark::State& state, QWidget& window, CTextSlider& level)
{
    // The two keys' levels set apart, untimed, so each step shows a change.
    for (int i = 0; i < 2; ++i) {
        hub().document().setCurrDrumKeyChannel(kKeys[i]);
        settle();
        level.setValue(kLevels[i]);
        settle();
    }
    FollowWatch watch(window, level);
    std::vector<double> samples;
    int step = 0;
    for (auto _ : state) {
        const int i = step++ % 2;
        watch.expect(kLevels[i]);
        const auto start = std::chrono::steady_clock::now();
        hub().document().setCurrDrumKeyChannel(kKeys[i]);
        while (!watch.painted() && millisSince(start) < kDeadlineMillis)
            QApplication::processEvents();
        const double millis = millisSince(start);
        if (!watch.painted()) {
            state.SkipWithError("the window did not follow the key");
            return;
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
    reportPercentile99(state, samples);
}

void BM_DrumKeyFollow(benchmark::State& state)
{
    if (!loadFirstVoiceOfKind(kDrumKind)) {
        state.SkipWithError("no drum voice in the shipped set");
        return;
    }
    // The key the window opens on is neither of the two.
    hub().document().setCurrDrumKeyChannel(kKeys[0]);
    std::unique_ptr<QWidget> window = openWindow(kDrumKeyDetail);
    auto* level = window ? window->findChild<CTextSlider*>(QLatin1String(kLevelBox)) : nullptr;
    if (level) {
        window->show();
        settle();
        runDrumKeyFollow(state, *window, *level);
    } else {
        state.SkipWithError("the drum key detail window or its level box was not made");
    }
    window.reset();
    loadFirstVoiceOfKind(kNormalKind);
}
BENCHMARK(BM_DrumKeyFollow)->UseManualTime()->Iterations(kSteps)->Unit(benchmark::kMillisecond);

void BM_ElementFirstPaint(benchmark::State& state)
{
    reportMillis(state, warmFirstPaints(state, kElement3));
}
BENCHMARK(BM_ElementFirstPaint)->UseManualTime()->Iterations(kElementSamples)->Unit(benchmark::kMillisecond);

} // namespace
