// Building the voice edit window's face and binding it to a memory interface
// holding every parameter of the form: once cold, with the pictures still to
// paint, then again and again with the pictures kept; and filling the popups
// of one page with their value texts.
#include "addons/shared/CKeyboard.h"
#include "addons/shared/NS_TalvoUtils.h"
#include "addons/voiceedit/VoiceEditForm.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/VoiceEditFixture.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CPopup.h"

#include <QApplication>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

FakeMemAPI* g_api = nullptr;

// The window as the voice edit add-on puts it together before it is shown.
std::unique_ptr<QWidget> buildAndBind(VoiceEditForm& form)
{
    auto window = std::make_unique<QWidget>();
    form.build(window.get());
    form.layout(window.get());
    g_api->MAPI_assignServer(window.get(), 0);
    return window;
}

void BM_BuildAndBind(benchmark::State& state, const char* pictures)
{
    state.SetLabel(pictures);
    for (auto _ : state) {
        VoiceEditForm form;
        std::unique_ptr<QWidget> window = buildAndBind(form);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
// The cold build runs first and once: pictures are painted at their first request.
BENCHMARK_CAPTURE(BM_BuildAndBind, cold, "paints the pictures")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAndBind, warm, "pictures kept")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
        NS_TalvoUtils::initMenus<CPopup>(g_api, &popups, &CPopup::setLabels);
    state.counters["popups"] = double(popups.size());
    window.reset();
}
BENCHMARK(BM_InitMenusOfOnePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CAppServer* server = CAppServer::Instance();
    VoiceEditImages images;
    ImageRegistry::instance().addCollection(&images);
    g_api = new FakeMemAPI;
    VoiceEditFixture::addTo(*g_api);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_api->Release();
    ImageRegistry::instance().removeCollection(&images);
    QCoreApplication::sendPostedEvents();
    server->release();
    return 0;
}
