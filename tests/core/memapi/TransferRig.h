#pragma once

#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "host/device/CSimulatedDevice.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubImages.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

// The device link with a port selection of its own: it answers an identity
// for both ports once told the ports are chosen. Once `allowed` writes have
// passed (negative: any number) it refuses every write, as a port gone away.
class PortLink : public DeviceLink {
public:
    using DeviceLink::DeviceLink;
    QUuid portIdentity(int) const override { return ported ? QUuid(0x5a11u, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10) : QUuid(); }
    int write(int length, const void* bytes) override
    {
        if (refusing || allowed.fetch_sub(1) == 0) {
            refusing = true;
            return 0;
        }
        return DeviceLink::write(length, bytes);
    }
    bool ported = false;
    std::atomic<int> allowed{-1};
    std::atomic<bool> refusing{false};
};

// The memory interface on the shipped set; its device port either the
// simulated device (pacing off) or a recorder that keeps what is written.
class TransferRig {
public:
    struct Options {
        bool onDevice = true;
        bool withPrefs = true;
        bool withClientServices = true;
        bool ported = false;
    };

    explicit TransferRig(Options options)
        : api(TalvoIMemAPITestAccess::Create(kShippedFolder)), link(device, *api, *api->memory())
    {
        link.ported = options.ported;
        linked = !options.onDevice || link.open();
        TMIDIProxyInOut* port = options.onDevice ? static_cast<TMIDIProxyInOut*>(&link) : &recorder;
        api->MAPI_associate(port, options.withPrefs ? &prefs : nullptr, 0, options.withClientServices ? &cs : nullptr);
        doc = api->qself();
        hub = api->memory()->GetMainPrmCtrl();
    }
    ~TransferRig()
    {
        link.close();
        api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        api->Release();
    }
    TransferRig(const TransferRig&) = delete;
    TransferRig& operator=(const TransferRig&) = delete;

    CSynthMemory& memory() const { return *api->memory(); }
    CBulk& bulk() const { return hub->GetBulk(); }
    QTimer* bulkTimer() const { return doc->findChild<QTimer*>(); }
    bool bankEqualsDevice(short category, int count)
    {
        return firstVoiceDifferentFromDevice(api, *hub, device, category, count) < 0;
    }
    int messagesToDevice() const
    {
        int count = 0;
        for (const DeviceLogEntry& entry : device.messageLog())
            count += entry.direction == DeviceLogEntry::In ? 1 : 0;
        return count;
    }

    RecordingDialogs dialogs;
    TalvoIMemAPI* api;
    CSimulatedDevice device{devicetest::shippedMap()};
    PortLink link;
    RecordingProxy recorder;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPIQObject* doc = nullptr;
    CPrmCtrl* hub = nullptr;
    bool linked = false;
};

// Runs the GUI thread's events until done answers true; false past a
// safety bound.
inline bool runUntil(const std::function<bool()>& done)
{
    return waitFor(done, 30000);
}

inline void offThread(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}

// Chooses both ports of the recorder, as the setup dialog does.
inline void choosePorts(TransferRig& rig)
{
    const QUuid ports[2] = {QUuid(0x1au, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), QUuid(0x1bu, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)};
    rig.recorder.selectPorts(ports, 0);
}

// The preset store and the editor's settings live under the test-mode
// folders.
struct TransferTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};
