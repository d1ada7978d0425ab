// The control-surface remote: reading the surface's description, and one
// relative parameter change from the surface until its message is written
// to a recording port. Each benchmark's comment says what its timed region
// holds.
#include "core/control/CPrmCtrl.h"
#include "core/description/CIniFileJobCache.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/RecordingProxy.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

const QString kShipped = QStringLiteral(VORN_BENCH_DESCRIPTION_DIR);
const QString kSurface = QStringLiteral(VORN_BENCH_SURFACE_DIR);

void setManualTime(benchmark::State& state, Clock::time_point start)
{
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// Timed: MakeList on the surface's description and parts file, both parsed
// afresh (the parse cache forgets them before each read), into a new manager.
void BM_MakeList(benchmark::State& state)
{
    const QString description = kSurface + QStringLiteral("/Q7W.tpr");
    const QString parts = kSurface + QStringLiteral("/parts.ini");
    for (auto _ : state) {
        CIniFileJobCache::Forget(description);
        CIniFileJobCache::Forget(parts);
        CRemoteCtrlMng manager;
        RemoteCtrlMngPeer{manager}.remoteType() = 1;
        const Clock::time_point start = Clock::now();
        const int read = manager.MakeList(kSurface);
        setManualTime(state, start);
        if (read != 1) {
            state.SkipWithError("the surface's description did not read");
            break;
        }
    }
}
BENCHMARK(BM_MakeList)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Timed: ChangeDocumentParam for the common volume, four steps up or down by
// turns, until its one message is written to the recording port. The
// editor's change queue is drained outside the timed region.
void BM_RelativeVolumeChange(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    CPrmCtrl hub(nullptr);
    if (hub.CreatePrmCtrl(0, kShipped) != 1) {
        state.SkipWithError("the shipped set did not build");
        return;
    }
    RecordingProxy port;
    hub.SetMIDI(&port, 0);
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer{manager}.hub() = &hub;
    QByteArray address = QByteArray::fromHex("400001");
    _RCPARAM_INFO info{};
    QString text;
    int step = 4;
    for (auto _ : state) {
        info = {};
        info.address = reinterpret_cast<unsigned char*>(address.data());
        info.value = step;
        const Clock::time_point start = Clock::now();
        const int changed = manager.ChangeDocumentParam(&info, text, 0, CRemoteCtrlMng::kChangeRelative);
        setManualTime(state, start);
        if (changed != 1 || port.messages().size() != 1) {
            state.SkipWithError("the change did not reach the port");
            break;
        }
        port.clear();
        int block = 0, element = 0, param = 0;
        while (hub.GetEditorAddressChange(block, element, param)) {
        }
        step = -step;
    }
}
BENCHMARK(BM_RelativeVolumeChange)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
