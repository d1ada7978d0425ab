// Storing one parameter in the hub until its messages arrive through the
// transport at a virtual destination, beside the transport's own delivery of
// such a message. Each benchmark's comment says what its timed region holds.
#include "bench/port/DeliveryTimer.h"
#include "bench/port/VirtualPort.h"
#include "core/control/CPrmCtrl.h"

#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString kShipped = QStringLiteral(VORN_BENCH_DESCRIPTION_DIR);

// The hub from the shipped set, its messages leaving through the transport to
// a virtual destination; false, with the state skipping, when either fails.
bool openHub(benchmark::State& state, CPrmCtrl& hub, VirtualPort& port)
{
    QStandardPaths::setTestModeEnabled(true);
    if (hub.CreatePrmCtrl(0, kShipped) != 1) {
        state.SkipWithError("the shipped set did not build");
        return false;
    }
    if (!port.isOpen()) {
        state.SkipWithError("the virtual port did not open");
        return false;
    }
    hub.SetMIDI(&port, 0);
    return true;
}

// The buffers are the caller's and unshared, so no copy is made in the store.
void store(CPrmCtrl& hub, QByteArray& address, QByteArray& value)
{
    bool linked = false;
    hub.SetData(0,
                reinterpret_cast<unsigned char*>(address.data()),
                reinterpret_cast<unsigned char*>(value.data()),
                linked,
                1,
                1,
                false,
                1);
}

// Alternating values make every store a change.
void storeTimes(benchmark::State& state, QByteArray address, QList<QByteArray> values, long messagesPerStore)
{
    CPrmCtrl hub(nullptr);
    VirtualPort port;
    if (!openHub(state, hub, port))
        return;
    // A buffer shared with the caller's would be copied in the first store.
    address.detach();
    DeliveryTimer timer(port, messagesPerStore);
    qsizetype n = 0;
    for (auto _ : state) {
        QByteArray& value = values[n++ % values.size()];
        if (!timer.time(state, [&] { store(hub, address, value); }))
            break;
    }
    timer.report(state);
}

const QByteArray kPartVolume = QByteArray::fromHex("37010B");

// Timed: from the call of SetData for a part volume (no link) until its one
// message arrives at the virtual destination.
void BM_StorePartVolume(benchmark::State& state)
{
    storeTimes(state, kPartVolume, {QByteArray::fromHex("40"), QByteArray::fromHex("41")}, 1);
}
BENCHMARK(BM_StorePartVolume)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Timed: from the call of SetData for the reverb type until the last of its
// seventeen messages (the type and its sixteen link targets) arrives.
void BM_StoreReverbTypeWithLinks(benchmark::State& state)
{
    storeTimes(state, QByteArray::fromHex("400100"), {QByteArray::fromHex("0142"), QByteArray::fromHex("0101")}, 17);
}
BENCHMARK(BM_StoreReverbTypeWithLinks)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The transport's own share, without the hub. Timed: from the port's write of
// the message a part volume store sends until it arrives at the same kind of
// destination; the hub only forms the message once, untimed.
void BM_TransportDelivery(benchmark::State& state)
{
    CPrmCtrl hub(nullptr);
    VirtualPort port;
    if (!openHub(state, hub, port))
        return;
    QByteArray address = kPartVolume;
    QByteArray value = QByteArray::fromHex("40");
    store(hub, address, value);
    if (!port.waitForArrivals(1, std::chrono::seconds(1))) {
        state.SkipWithError("the part volume store sent nothing");
        return;
    }
    const QByteArray message = port.lastMessage();
    DeliveryTimer timer(port, 1);
    for (auto _ : state) {
        if (!timer.time(state, [&] { port.write(int(message.size()), message.constData()); }))
            break;
    }
    state.counters["bytes"] = double(message.size());
    timer.report(state);
}
BENCHMARK(BM_TransportDelivery)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
