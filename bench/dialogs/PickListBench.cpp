// The pick lists on the real memory interface of a hub built from the
// shipped set.
// Wave list: the first element's list from execute() to the first turn of
// its modal loop, the 1024 wave texts asked and the list filled.
// Voice list bank change: one bank chosen in the open voice list of a drum
// key, its 128 voice names asked and listed and its first voice written.
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/WaveListIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using VoiceListWrapper = DialogsIEditorExtensions<VoiceList>;

ShippedHub* g_hub = nullptr;
constexpr int kWaves = 1024;
constexpr int kBankVoices = 128;

// Runs the dialog until its modal loop turns once, then ends it; whileOpen
// acts on it in between.
template <class Dialog, class Action>
void runOnce(Dialog* dialog, Action whileOpen)
{
    QTimer::singleShot(0, dialog, [dialog, whileOpen] {
        whileOpen(*dialog);
        dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_WaveListExecute(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        auto* dialog = new WaveListIEditorExtensions(
            nullptr, g_hub->services(), QStringLiteral("FEkNormalElement/kNrmElmWaveNumber"), nullptr, nullptr, {});
        dialog->setNormalElement(1);
        dialog->EX_postInitialize(g_hub->api());
        double millis = -1;
        const Clock::time_point start = Clock::now();
        runOnce(dialog, [start, &millis](WaveListIEditorExtensions& shown) {
            if (shown.form().get<VListBox>("WaveListBox")->count() == kWaves)
                millis = millisSince(start);
        });
        if (millis < 0)
            return state.SkipWithError("the wave list was not filled");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_WaveListExecute)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

// The first two banks of the open list whose voices fill all 128 numbers.
std::vector<int> fullBanks(VoiceListWrapper& dialog)
{
    std::vector<int> full;
    const int banks = dialog.form().get<QComboBox>("BankComboBox")->count();
    for (int bank = 0; bank < banks && full.size() < 2; ++bank) {
        dialog.selectBank(bank);
        if (dialog.form().get<VListBox>("VoiceListBox")->count() == kBankVoices)
            full.push_back(bank);
    }
    return full;
}

void BM_VoiceListBankChange(benchmark::State& state)
{
    auto* dialog = new VoiceListWrapper(nullptr, g_hub->services(), nullptr, nullptr, {});
    dialog->EX_postInitialize(g_hub->api());
    std::vector<double> samples;
    runOnce(dialog, [&state, &samples](VoiceListWrapper& shown) {
        const std::vector<int> banks = fullBanks(shown);
        if (banks.size() < 2)
            return state.SkipWithError("the set has no two banks of 128 voices");
        std::size_t turn = 0;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            shown.selectBank(banks[turn++ % banks.size()]);
            const double millis = millisSince(start);
            if (shown.form().get<VListBox>("VoiceListBox")->count() != kBankVoices)
                return state.SkipWithError("the bank's voices were not listed");
            state.SetIterationTime(millis / 1e3);
            samples.push_back(millis);
        }
    });
    reportMillis(state, samples);
}
BENCHMARK(BM_VoiceListBankChange)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        ShippedHub hub;
        g_hub = &hub;
        runSelectedBenchmarks(argc, argv);
        return 0;
    });
}
