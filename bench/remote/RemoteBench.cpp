// The control-surface remote: reading the surface's description, and one of
// nearly the largest size in each shape that could grow with the square of
// the file, one relative parameter change from the surface until its message
// is written to a recording port, and one encoder turn from the surface
// until the LCD shows it. Each benchmark's comment says what its timed
// region holds.
#include "bench/support/PeakResident.h"
#include "core/control/CPrmCtrl.h"
#include "core/description/CIniFileJobCache.h"
#include "core/description/ScopedRemoteCtrlMode.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "tests/core/remote/LargeDescriptions.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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

// Timed: SetReceiveMsg of one encoder turn on the "VOICE" page (four steps of
// the common volume, up and down by turns), from its entry until its last
// message, the value's LCD field, is written to the surface's recording
// port; the parameter change goes to the device's port on the way. The
// manager runs on the surface's description on a hub built from the shipped
// set, with the remote switch on.
void BM_EncoderTurn(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    CPrmCtrl hub(nullptr);
    if (hub.CreatePrmCtrl(0, kShipped) != 1) {
        state.SkipWithError("the shipped set did not build");
        return;
    }
    // Switched on after the hub is built: the hub's own manager, with no
    // surface description beside the shipped set, stays unset.
    ScopedRemoteCtrlMode mode;
    RecordingDialogs dialogs;
    RecordingProxy device;
    RecordingProxy surface;
    hub.SetMIDI(&device, 0);
    hub.SetMIDI(&surface, 1);
    {
        CRemoteCtrlMng manager;
        manager.InitSet(&hub, 1, kSurface);
        // The key-on jump to "VOICE", pressed and released.
        manager.SetReceiveMsg(0x90, 0x2E, 0x7F, true, nullptr);
        manager.SetReceiveMsg(0x90, 0x2E, 0x00, true, nullptr);
        if (!dialogs.boxes.isEmpty()) {
            state.SkipWithError("the surface's description did not read");
            return;
        }
        unsigned char turn = 0x04;
        for (auto _ : state) {
            device.clear();
            surface.clear();
            unsigned char* changed = nullptr;
            const Clock::time_point start = Clock::now();
            manager.SetReceiveMsg(0xB0, 0x10, turn, true, &changed);
            setManualTime(state, start);
            if (!changed || device.messages().size() != 1 || surface.messages().isEmpty()) {
                state.SkipWithError("the turn did not reach the device and the LCD");
                break;
            }
            int block = 0, element = 0, param = 0;
            while (hub.GetEditorAddressChange(block, element, param)) {
            }
            turn ^= 0x40;
        }
    }
    hub.SetMIDI(nullptr, 1);
    hub.SetMIDI(nullptr, 0);
}
BENCHMARK(BM_EncoderTurn)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Timed: MakeList on a surface description of nearly 1 MiB of one shape
// (tests/core/remote/LargeDescriptions.h), parsed afresh, into a new
// manager. The counter peak_bytes is the growth of the resident set's peak
// over one more such read, made before the timed ones.
void BM_LargeDescription(benchmark::State& state)
{
    const QByteArray text =
        largeDescription(LargeShape(state.range(0)), readAll(kSurface + QStringLiteral("/Q7W.tpr")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Q7W.tpr"));
    if (text.isEmpty() || !writeAll(path, text)
        || !QFile::copy(kSurface + QStringLiteral("/parts.ini"), dir.filePath(QStringLiteral("parts.ini")))) {
        state.SkipWithError("the description could not be written");
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    RecordingDialogs dialogs;
    const auto read = [&](CRemoteCtrlMng& manager) {
        CIniFileJobCache::Forget(path);
        RemoteCtrlMngPeer{manager}.remoteType() = 1;
        return manager.MakeList(dir.path()) == 1;
    };
    double peak = -1;
    {
        const PeakResident resident;
        CRemoteCtrlMng manager;
        if (!read(manager)) {
            state.SkipWithError("the description did not read");
            return;
        }
        peak = resident.GrowthBytes();
    }
    for (auto _ : state) {
        CRemoteCtrlMng manager;
        const Clock::time_point start = Clock::now();
        const bool done = read(manager);
        setManualTime(state, start);
        if (!done) {
            state.SkipWithError("the description did not read");
            break;
        }
    }
    state.counters["file_bytes"] = double(text.size());
    state.counters["peak_bytes"] = peak;
}
BENCHMARK(BM_LargeDescription)
    ->ArgName("shape")
    ->Arg(int(LargeShape::SharedStyle))
    ->Arg(int(LargeShape::SharedForm))
    ->Arg(int(LargeShape::WideTree))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
