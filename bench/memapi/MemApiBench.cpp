// One parameter edit through the device memory interface, from the call of
// MAPI_setIndParam until its bytes reach the port: with the voice edit window
// bound, so that its observers run, and with nothing bound.
#include "addons/voiceedit/VoiceEditForm.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/RecordingProxy.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr short kCommon = 0x40;
constexpr short kVolume = 0x01;

// Notes when the bytes arrive.
class TimingProxy : public RecordingProxy {
public:
    int write(int length, const void* bytes) override
    {
        arrived = Clock::now();
        return RecordingProxy::write(length, bytes);
    }
    Clock::time_point arrived;
};

TalvoIMemAPI* g_api = nullptr;
TimingProxy* g_proxy = nullptr;

double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

void BM_SetIndParamToPort(benchmark::State& state)
{
    VoiceEditForm form;
    auto window = std::make_unique<QWidget>();
    if (state.range(0)) {
        form.build(window.get());
        form.layout(window.get());
        g_api->MAPI_assignServer(window.get(), 0);
    }
    std::vector<double> micros;
    std::vector<double> callMicros;
    int value = 89;
    for (auto _ : state) {
        g_proxy->clear();
        const Clock::time_point start = Clock::now();
        g_api->MAPI_setIndParam(kCommon, kVolume, 0, value, 0, IMemAPI::kUserEdit);
        const Clock::time_point returned = Clock::now();
        const double seconds = std::chrono::duration<double>(g_proxy->arrived - start).count();
        callMicros.push_back(std::chrono::duration<double, std::micro>(returned - start).count());
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        value = value == 89 ? 90 : 89;
    }
    state.SetLabel(state.range(0) ? "voice edit window bound" : "nothing bound");
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    // The whole call, observers included: they run after the bytes leave.
    state.counters["call_median_us"] = percentile(callMicros, 0.5);
    state.counters["call_p99_us"] = percentile(callMicros, 0.99);
    window.reset();
}
BENCHMARK(BM_SetIndParamToPort)->Arg(1)->Arg(0)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    CAppServer* server = CAppServer::Instance();
    g_api = TalvoIMemAPI::Create(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR));
    TimingProxy proxy;
    g_proxy = &proxy;
    g_api->MAPI_associate(&proxy, nullptr, 0, nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_api->MAPI_associate(nullptr, nullptr, 0, nullptr);
    g_api->Release();
    QCoreApplication::sendPostedEvents();
    server->release();
    return 0;
}
