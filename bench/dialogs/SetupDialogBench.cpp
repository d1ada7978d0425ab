// The setup dialog on the real memory interface of a hub built from the
// shipped set, whose device port is also the host's port directory with 64
// ports each way. Execute: from execute() to the first turn of its modal
// loop, both port lists filled, the values shown and the dialog shown.
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/SetupDialog.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingPortProxy.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using SetupWrapper = DialogsIEditorExtensions<SetupDialog>;

constexpr int kPortsEachWay = 64;

struct SetupBench {
    RecordingPortProxy proxy;
    FakePrefs prefs;
    FakeClientServices services;
    TalvoIMemAPI* api = nullptr;
};

SetupBench* g_bench = nullptr;

void addPorts(RecordingPortProxy& proxy)
{
    for (bool output : {false, true}) {
        QList<RecordingPortProxy::Port> ports;
        for (int number = 1; number <= kPortsEachWay; ++number)
            ports.append({number,
                          QStringLiteral("Port %1%2").arg(number).arg(output ? "<[Out]>" : "<[Inp]>"),
                          QUuid::createUuid()});
        proxy.setPorts(output, ports);
    }
}

// Runs the dialog and answers the milliseconds from execute() to its modal
// loop; Cancel ends it at once and the dialog is deleted. Negative when a
// port list was not filled.
double runToModalLoop()
{
    auto* dialog = new SetupWrapper(nullptr, &g_bench->services, nullptr, nullptr, QString());
    dialog->EX_postInitialize(g_bench->api);
    double millis = 0;
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(0, dialog, [dialog, start, &millis] {
        millis = millisSince(start);
        for (const char* list : {"MIDIInComboBox", "MIDIOutComboBox"})
            if (dialog->form().get<QComboBox>(list)->count() != kPortsEachWay + 1)
                millis = -1;
        dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return millis;
}

void BM_SetupDialogExecute(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const double millis = runToModalLoop();
        if (millis < 0)
            return state.SkipWithError("a port list was not filled");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_SetupDialogExecute)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        SetupBench bench;
        bench.api = TalvoIMemAPITestAccess::Create(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR));
        if (!bench.api)
            return 1;
        addPorts(bench.proxy);
        bench.api->MAPI_associate(&bench.proxy, &bench.prefs, 0, &bench.services);
        g_bench = &bench;
        runSelectedBenchmarks(argc, argv);
        bench.api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        bench.api->Release();
        return 0;
    });
}
