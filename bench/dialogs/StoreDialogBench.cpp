// The store dialog on the real memory interface of a hub built from the
// shipped set, voice 5 of the first normal user bank in the edit buffer.
// Execute: from execute() to the first turn of its modal loop, the bank list
// and the bank's 128 voices filled and the dialog shown.
// Open: the same with the dialog's construction and binding before it, as
// the window server makes and runs it.
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/StoreDialog.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using StoreWrapper = DialogsIEditorExtensions<StoreDialog>;

ShippedHub* g_hub = nullptr;
constexpr int kBankVoices = 128;

StoreWrapper* makeDialog()
{
    auto* dialog = new StoreWrapper(nullptr, g_hub->services(), nullptr, nullptr, QString());
    dialog->EX_postInitialize(g_hub->api());
    return dialog;
}

// Runs the dialog and answers the milliseconds from start to its modal loop;
// the loop ends at once and the dialog is deleted. Negative when the voice
// list was not filled.
double runToModalLoop(StoreWrapper* dialog, Clock::time_point start)
{
    double millis = 0;
    QTimer::singleShot(0, dialog, [dialog, start, &millis] {
        millis = millisSince(start);
        if (dialog->form().get<QTreeWidget>("cVoiceList")->topLevelItemCount() != kBankVoices)
            millis = -1;
        dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return millis;
}

void BM_StoreDialogExecute(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        StoreWrapper* dialog = makeDialog();
        const double millis = runToModalLoop(dialog, Clock::now());
        if (millis < 0)
            return state.SkipWithError("the voice list was not filled");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_StoreDialogExecute)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_StoreDialogOpen(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double millis = runToModalLoop(makeDialog(), start);
        if (millis < 0)
            return state.SkipWithError("the voice list was not filled");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_StoreDialogOpen)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        ShippedHub hub;
        g_hub = &hub;
        const short normalBank = hub.bankOfKind(0);
        if (normalBank < 0 || !hub.document().loadToEditBuffer(normalBank, 4, false))
            return 1;
        runSelectedBenchmarks(argc, argv);
        return 0;
    });
}
