// A voice load with the voice edit window open, per kind of voice: from the
// call of loadToEditBuffer until the window has followed the load.
#include "addons/voiceedit/VoiceEdit.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/RecordingProxy.h"
#include "utilities/ImageRegistry.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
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

TalvoIMemAPI* g_api = nullptr;
TimedVoiceEdit* g_window = nullptr;

const char* const kBankTexts[] = {"Norm", "Drum", "Plug"};
const char* const kKindNames[] = {"normal voice", "drum voice", "plug-in voice"};

short bankNamed(TalvoIMemAPIQObject& doc, const char* text)
{
    for (short bank = 0; !doc.bankName(bank).isNull(); ++bank) {
        if (doc.bankName(bank).contains(QLatin1String(text)))
            return bank;
    }
    return -1;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_VoiceLoad(benchmark::State& state)
{
    TalvoIMemAPIQObject& doc = *g_api->qself();
    const short bank = bankNamed(doc, kBankTexts[state.range(0)]);
    if (bank < 0) {
        state.SkipWithError("no bank of that kind");
        return;
    }
    std::vector<double> millis;
    short voice = 0;
    for (auto _ : state) {
        // Two voices in turn, so every load changes the edit buffer.
        voice = voice == 0 ? 1 : 0;
        const Clock::time_point start = Clock::now();
        if (!doc.loadToEditBuffer(bank, voice, false)) {
            state.SkipWithError("the load failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(g_window->followed - start).count();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1e3);
    }
    state.SetLabel(kKindNames[state.range(0)]);
    state.counters["median_ms"] = median(millis);
}
BENCHMARK(BM_VoiceLoad)->DenseRange(0, 2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    CAppServer* server = CAppServer::Instance();
    VoiceEditImages images;
    ImageRegistry::instance().addCollection(&images);
    g_api = TalvoIMemAPI::Create(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR));
    RecordingProxy proxy;
    FakeClientServices cs;
    g_api->MAPI_associate(&proxy, nullptr, 0, &cs);
    {
        TimedVoiceEdit window(g_api);
        g_api->MAPI_assignServer(&window, 0);
        window.connectMemAPI();
        window.show();
        g_window = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    g_api->MAPI_associate(nullptr, nullptr, 0, nullptr);
    g_api->Release();
    ImageRegistry::instance().removeCollection(&images);
    QCoreApplication::sendPostedEvents();
    server->release();
    return 0;
}
