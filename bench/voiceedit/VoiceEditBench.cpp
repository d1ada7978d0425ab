// The first voice edit window, per page it opens on (a voice of that kind is
// in the edit buffer before timing). The timed region holds: the add-on
// making its window (GP_create), the editor extension binding it to the real
// memory interface of a hub built from the shipped set (EX_postInitialize:
// MAPI_assignServer and connectMemAPI), and the window's first complete paint
// (QWidget::grab). The hub is built and the voice loaded before timing.
// Cold: each sample is a fresh process, with the image catalogue and every
// cache in memory empty; the pictures an earlier run kept on disk are there
// (an untimed run keeps them first), or, for NothingKept, removed before each
// sample, as on the very first opening. Warm: the same in one process after a
// first opening.
// Besides, filling the popups of one page with their value texts.
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/voiceedit/VoiceEdit.h"
#include "addons/voiceedit/VoiceEditAddOn.h"
#include "addons/voiceedit/VoiceEditForm.h"
#include "bench/support/ColdSamples.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "memapi/IEditorExtensions.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/VoiceEditFixture.h"
#include "widgets/CPopup.h"

#include <QApplication>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kPageNames[] = {"normal page", "drum page", "plug-in page"};
const char kColdSwitch[] = "--one-cold-sample=";
constexpr int kColdSamples = 9;
// The add-on's one editor, by the index the window server asks it by.
constexpr int kVoiceEditEditor = 1;

VoiceEditAddOn* g_addOn = nullptr;
ShippedHub* g_hub = nullptr;
FakeMemAPI* g_fakeApi = nullptr;

// Puts a voice of the page's kind in the edit buffer.
bool loadVoiceOfPage(int page)
{
    const short bank = g_hub->bankOfKind(page);
    return bank >= 0 && g_hub->document().loadToEditBuffer(bank, 0, false);
}

// Opens the window as the component does for the add-on; the caller deletes
// it, outside the timed region. Null when it did not open on the page.
QWidget* openWindow(int page, double& millis)
{
    const Clock::time_point start = Clock::now();
    HRESULT err = S_OK;
    QWidget* window = g_addOn->GP_create(kVoiceEditEditor, &err);
    g_addOn->GP_extension(window, &err)->EX_postInitialize(g_hub->api());
    window->grab();
    millis = millisSince(start);
    if (qobject_cast<VoiceEdit*>(window)->voiceType() == page)
        return window;
    delete window;
    return nullptr;
}

// One cold sample: prints the milliseconds, or fails.
int runOneColdSample(int page)
{
    double millis = 0;
    if (!loadVoiceOfPage(page))
        return 1;
    std::unique_ptr<QWidget> window(openWindow(page, millis));
    if (!window)
        return 1;
    std::printf("%f\n", millis);
    return 0;
}

void reportSamples(benchmark::State& state, const std::vector<double>& millis)
{
    state.SetLabel(kPageNames[state.range(0)]);
    reportMillis(state, millis);
}

void coldSamples(benchmark::State& state, bool keptPictures)
{
    const QString page = QString::number(state.range(0));
    reportSamples(state, ::coldSamples(state, keptPictures, {QString::fromLatin1(kColdSwitch) + page}));
}

void BM_FirstWindowCold(benchmark::State& state)
{
    coldSamples(state, true);
}
BENCHMARK(BM_FirstWindowCold)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(kColdSamples)
    ->Unit(benchmark::kMillisecond);

void BM_FirstWindowColdNothingKept(benchmark::State& state)
{
    coldSamples(state, false);
}
BENCHMARK(BM_FirstWindowColdNothingKept)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(kColdSamples)
    ->Unit(benchmark::kMillisecond);

void BM_FirstWindowWarm(benchmark::State& state)
{
    const int page = int(state.range(0));
    double millis = 0;
    // The first opening fills the caches the warm ones find.
    if (!loadVoiceOfPage(page) || !std::unique_ptr<QWidget>(openWindow(page, millis))) {
        state.SkipWithError("the window did not open on the page");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window(openWindow(page, millis));
        if (!window) {
            state.SkipWithError("the window did not open on the page");
            return;
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportSamples(state, samples);
}
BENCHMARK(BM_FirstWindowWarm)->DenseRange(0, 2)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The form's face bound to a memory interface holding every parameter it names.
std::unique_ptr<QWidget> buildAndBind(VoiceEditForm& form)
{
    auto window = std::make_unique<QWidget>();
    form.build(window.get());
    form.layout(window.get());
    g_fakeApi->MAPI_assignServer(window.get(), 0);
    return window;
}

void BM_InitMenusOfOnePage(benchmark::State& state)
{
    VoiceEditForm form;
    std::unique_ptr<QWidget> window = buildAndBind(form);
    QWidget* page = form.widgetStack()->widget(int(state.range(0)));
    const QObjectList popups = [page] {
        QObjectList list;
        for (CPopup* popup : page->findChildren<CPopup*>())
            list.append(popup);
        return list;
    }();
    for (auto _ : state)
        NS_TalvoUtils::initMenus<CPopup>(g_fakeApi, &popups, &CPopup::setLabels);
    state.counters["popups"] = double(popups.size());
    window.reset();
}
BENCHMARK(BM_InitMenusOfOnePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The page of a cold sample the parent asked for, or -1 in the parent.
int coldSamplePage(int argc, char** argv)
{
    const size_t length = std::strlen(kColdSwitch);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kColdSwitch, length) == 0)
            return std::clamp(std::atoi(argv[i] + length), 0, 2);
    }
    return -1;
}

int runBenchmarks(int argc, char** argv)
{
    g_fakeApi = new FakeMemAPI;
    VoiceEditFixture::addTo(*g_fakeApi);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fakeApi->Release();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        const int coldPage = coldSamplePage(argc, argv);
        int result = 0;
        {
            ShippedHub hub;
            g_hub = &hub;
            g_addOn = new VoiceEditAddOn;
            g_addOn->GP_initialize(hub.api(), hub.services());
            result = coldPage >= 0 ? runOneColdSample(coldPage) : runBenchmarks(argc, argv);
            g_addOn->Release();
        }
        return result;
    });
}
