// A voice load with the voice edit window open, per kind of voice: from the
// call of loadToEditBuffer, through the window following the load and every
// bound control's refresh (the load notifies all observers before it
// returns), until the window has painted what changed. median_ms is that whole
// time; followed_ms the part until the window had followed the load.
// BM_DeviceParamChange: one parameter the device changed, from its landing in
// the model to the bound dial having painted; median_us.
#include "addons/voiceedit/VoiceEdit.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "memapi/TMemApiLocker.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The window as the editor extension makes it, noting when a load is done.
class TimedVoiceEdit : public VoiceEdit {
public:
    explicit TimedVoiceEdit(IMemAPI* api) : m_api(api) {}
    IMemAPI* memapi() const override { return m_api; }
    void OnEditBufferLoaded(short bank, short voice) override
    {
        VoiceEdit::OnEditBufferLoaded(bank, voice);
        followed = Clock::now();
    }
    Clock::time_point followed;

private:
    IMemAPI* m_api;
};

// Notes a paint of the window or any control in it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : m_window(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(target);
            painted = painted || widget == &m_window || m_window.isAncestorOf(widget);
        }
        return false;
    }

private:
    QWidget& m_window;
};

// Runs the GUI thread's events until the watch has seen its paint; false
// after a safety bound of five seconds.
template <class Watch>
bool untilPainted(const Watch& watch)
{
    const QDeadlineTimer deadline(5000);
    while (!watch.painted) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

ShippedHub* g_hub = nullptr;
TimedVoiceEdit* g_window = nullptr;

const char* const kKindNames[] = {"normal voice", "drum voice", "plug-in voice"};

void BM_VoiceLoad(benchmark::State& state)
{
    TalvoIMemAPIQObject& doc = g_hub->document();
    const short bank = g_hub->bankOfKind(int(state.range(0)));
    if (bank < 0) {
        state.SkipWithError("no bank of that kind");
        return;
    }
    PaintWatch watch(*g_window);
    QCoreApplication::instance()->installEventFilter(&watch);
    std::vector<double> millis;
    std::vector<double> followed;
    short voice = 0;
    for (auto _ : state) {
        // Two voices in turn, so every load changes the edit buffer.
        voice = voice == 0 ? 1 : 0;
        watch.painted = false;
        const Clock::time_point start = Clock::now();
        if (!doc.loadToEditBuffer(bank, voice, false) || !untilPainted(watch)) {
            state.SkipWithError("the load failed or the window did not paint");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1e3);
        followed.push_back(std::chrono::duration<double, std::milli>(g_window->followed - start).count());
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (millis.empty())
        return;
    state.SetLabel(kKindNames[state.range(0)]);
    state.counters["median_ms"] = median(millis);
    state.counters["followed_ms"] = median(followed);
}
BENCHMARK(BM_VoiceLoad)->DenseRange(0, 2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Notes a paint of the dial once it shows the value waited for.
class DialPaintWatch : public QObject {
public:
    explicit DialPaintWatch(CDial& dial) : m_dial(dial) { dial.installEventFilter(this); }
    int target = -1;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted = painted || (watched == &m_dial && event->type() == QEvent::Paint && m_dial.value() == target);
        return false;
    }

private:
    CDial& m_dial;
};

// As a received parameter lands: stored in the model under the interface
// lock, its address queued for the memory task, which alerts the dial.
void BM_DeviceParamChange(benchmark::State& state)
{
    constexpr short kCommon = 0x40;
    constexpr short kVolume = 0x01;
    TalvoIMemAPI* api = g_hub->api();
    QWidget window;
    auto* dial = new CDial(&window, QStringLiteral("Volume"));
    dial->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComVolume"));
    api->MAPI_assignServer(&window, 0);
    DialPaintWatch watch(*dial);
    watch.target = dial->value();
    window.show();
    std::vector<double> micros;
    if (!untilPainted(watch)) {
        state.SkipWithError("the dial did not paint");
        return;
    }
    for (auto _ : state) {
        watch.target = watch.target == 10 ? 20 : 10;
        watch.painted = false;
        const Clock::time_point start = Clock::now();
        {
            const TMemApiLocker locker(api);
            api->memory()->SetIndParamAndDirty(kCommon, 0, kVolume, watch.target, 0);
            api->memory()->GetLibraryPrmCtrl()->EditorAddressChanged({kCommon, 0, kVolume});
        }
        if (!untilPainted(watch)) {
            state.SkipWithError("the dial did not paint the value");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    if (!micros.empty())
        state.counters["median_us"] = median(micros);
}
BENCHMARK(BM_DeviceParamChange)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        VoiceEditImages images;
        ImageRegistry::instance().addCollection(&images);
        {
            ShippedHub hub;
            g_hub = &hub;
            TimedVoiceEdit window(hub.api());
            hub.api()->MAPI_assignServer(&window, 0);
            window.connectMemAPI();
            window.show();
            g_window = &window;
            runSelectedBenchmarks(argc, argv);
        }
        ImageRegistry::instance().removeCollection(&images);
        return 0;
    });
}
