// One parameter edit through the device memory interface until its bytes
// arrive through the transport at a virtual destination.
#include "addons/voiceedit/VoiceEditForm.h"
#include "bench/port/DelaySamples.h"
#include "bench/port/DeliveryTimer.h"
#include "bench/port/VirtualPort.h"
#include "bench/support/GuiBenchMain.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr short kCommon = 0x40;
constexpr short kVolume = 0x01;

TalvoIMemAPI* g_api = nullptr;
VirtualPort* g_port = nullptr;

// Timed: from the call of MAPI_setIndParam for the common volume until its
// message arrives through the transport at the virtual destination, the
// call's own two clock readings included; with the voice edit window bound,
// so that its observers run, and with nothing bound.
void BM_SetIndParamToPort(benchmark::State& state)
{
    if (!g_port->isOpen()) {
        state.SkipWithError("the virtual port did not open");
        return;
    }
    VoiceEditForm form;
    auto window = std::make_unique<QWidget>();
    if (state.range(0)) {
        form.build(window.get());
        form.layout(window.get());
        g_api->MAPI_assignServer(window.get(), 0);
    }
    DeliveryTimer timer(*g_port, 1);
    // The whole call, observers included: they run after the bytes leave.
    DelaySamples calls;
    int value = 89;
    for (auto _ : state) {
        const bool delivered = timer.time(state, [&] {
            const auto start = std::chrono::steady_clock::now();
            g_api->MAPI_setIndParam(kCommon, kVolume, 0, value, 0, IMemAPI::kUserEdit);
            calls.add(std::chrono::steady_clock::now() - start);
        });
        if (!delivered)
            break;
        value = value == 89 ? 90 : 89;
    }
    state.SetLabel(state.range(0) ? "voice edit window bound" : "nothing bound");
    timer.report(state);
    calls.report(state, "call_");
    window.reset();
}
BENCHMARK(BM_SetIndParamToPort)->Arg(1)->Arg(0)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        g_api = TalvoIMemAPITestAccess::Create(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR));
        VirtualPort port;
        g_port = &port;
        g_api->MAPI_associate(&port, nullptr, 0, nullptr);
        runSelectedBenchmarks(argc, argv);
        g_api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        g_api->Release();
        return 0;
    });
}
