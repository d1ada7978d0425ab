#include "core/remote/CRemoteCtrlMng.h"

#include "core/control/CPrmCtrlTestAccess.h"
#include "core/voicememory/CVoiceBanks.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceFolder.h"
#include "tests/core/remote/SurfaceHub.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

constexpr int kTimerId = 42;

// A manager set up by hand: active, on the shared shipped hub, its timer
// known to the test.
struct ActiveManager {
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};

    explicit ActiveManager(CPrmCtrl* hub = nullptr)
    {
        peer.hub() = hub;
        peer.active() = 1;
        peer.timerId() = kTimerId;
    }
    void tick()
    {
        QTimerEvent event(kTimerId);
        peer.timerEvent(&event);
    }
    // Ticks until the pending refresh has run; -1 when it never does.
    int ticksUntilRefresh()
    {
        for (int n = 1; n <= 100; ++n) {
            tick();
            if (peer.refreshFlags() == 0)
                return n;
        }
        return -1;
    }
};

using RemoteCtrlMngHubTest = ShippedHubSuite;

} // namespace

// The document object connects the window request by its normalised name.
TEST(CRemoteCtrlMngTest, InactiveManagerOffersItsSignalAndTouchesNothing)
{
    CRemoteCtrlMng manager;
    EXPECT_GE(manager.metaObject()->indexOfSignal("openGuiWindow(int,int,int)"), 0);
    EXPECT_STREQ(manager.metaObject()->className(), "CRemoteCtrlMng");
    unsigned char address[3] = {0x37, 0x01, 0x02};
    _RCPARAM_INFO info;
    info.address = address;
    info.value = 64;
    EXPECT_EQ(manager.ChangeParam(&info), 0);
    EXPECT_EQ(info.value, 64);
    EXPECT_EQ(info.valid, 0);
    unsigned char* changed = address;
    manager.SetReceiveMsg(0xB0, 7, 100, true, &changed);
    EXPECT_EQ(changed, nullptr);
}

TEST(CRemoteCtrlMngTest, NewManagerStartsInactiveWithBlankRowsAndEmptyRoutes)
{
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};
    EXPECT_EQ(peer.active(), 0);
    EXPECT_EQ(peer.midiOn(), 0);
    EXPECT_EQ(peer.timerId(), 0);
    EXPECT_EQ(peer.refreshCount(), -1);
    EXPECT_EQ(peer.initRoute()[0], kRouteEnd);
    EXPECT_EQ(peer.currentRoute()[kRouteSize - 1], kRouteEnd);
    for (const auto& row : peer.lcdShadow())
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(row.data()), int(row.size())),
                  QByteArray(CRemoteCtrlMng::kLcdRowLength, ' '));
    EXPECT_STREQ(_REMOTE_TYPE_NAME[0], "NONE");
    EXPECT_STREQ(_REMOTE_TYPE_NAME[1], "Q7W");
}

// A schedule waits whole 100 ms ticks, at least one; a negative time is the
// description's display time.
TEST(CRemoteCtrlMngTest, ScheduledRefreshRunsOnItsTick)
{
    struct Case {
        int ms;
        int displayTime;
        int ticks;
    };
    const Case cases[] = {{250, 0, 2}, {0, 0, 1}, {50, 0, 1}, {199, 0, 1}, {-1, 1000, 10}, {-1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ms " << c.ms << ", display time " << c.displayTime);
        ActiveManager m;
        m.peer.displayTime() = c.displayTime;
        m.manager.StartRefreshTimer(CRemoteCtrlMng::kRefreshLcdPage, c.ms);
        EXPECT_EQ(m.ticksUntilRefresh(), c.ticks);
        EXPECT_EQ(m.peer.midiOn(), 1);
        EXPECT_EQ(m.peer.refreshCount(), 0);
        m.tick();
        EXPECT_EQ(m.peer.refreshCount(), -1);
        m.tick();
        EXPECT_EQ(m.peer.refreshCount(), -1);
    }
}

TEST(CRemoteCtrlMngTest, LaterScheduleAddsItsFlagsAndRestartsTheCountdown)
{
    ActiveManager m;
    m.manager.StartRefreshTimer(CRemoteCtrlMng::kRefreshLcdPage, 1000);
    m.tick();
    m.tick();
    m.tick();
    m.manager.StartRefreshTimer(CRemoteCtrlMng::kRefreshLcdValues, 300);
    EXPECT_EQ(m.peer.refreshFlags(), 0x81u);
    EXPECT_EQ(m.ticksUntilRefresh(), 3);
}

TEST(CRemoteCtrlMngTest, OtherTimersAndAnIdleCountdownChangeNothing)
{
    ActiveManager m;
    m.tick();
    EXPECT_EQ(m.peer.refreshCount(), -1);
    m.manager.StartRefreshTimer(CRemoteCtrlMng::kRefreshLcdPage, 200);
    QTimerEvent other(kTimerId + 1);
    m.peer.timerEvent(&other);
    EXPECT_EQ(m.peer.refreshCount(), 2);
    // A countdown that ends with no flags left runs no refresh.
    m.peer.refreshFlags() = 0;
    m.peer.midiOn() = 0;
    m.tick();
    m.tick();
    EXPECT_EQ(m.peer.midiOn(), 0);
}

// The full refresh and the initialisation bit go back to the initial route;
// other bits keep the route shown.
TEST(CRemoteCtrlMngTest, RefreshRestoresTheRouteOnlyForTheInitialisingFlags)
{
    const struct {
        unsigned long flags;
        bool restored;
    } cases[] = {{15, true}, {0x08, true}, {0x1F, true}, {0x01, false}, {0x84, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        ActiveManager m;
        m.peer.initRoute() = {0, 1, kRouteEnd};
        m.peer.currentRoute() = {1, kRouteEnd};
        m.manager.Refresh(c.flags);
        EXPECT_EQ(m.peer.currentRoute()[0], c.restored ? 0 : 1);
        EXPECT_EQ(m.peer.midiOn(), 1);
        EXPECT_EQ(m.peer.active(), 1);
    }
}

TEST(CRemoteCtrlMngTest, InactiveManagerRefreshesNothing)
{
    ActiveManager m;
    m.peer.active() = 0;
    m.peer.initRoute() = {0, kRouteEnd};
    m.peer.currentRoute() = {1, kRouteEnd};
    m.manager.Refresh(CRemoteCtrlMng::kFullRefresh);
    m.manager.Refresh(0xFF);
    EXPECT_EQ(m.peer.currentRoute()[0], 1);
    EXPECT_EQ(m.peer.midiOn(), 0);
}

TEST(CRemoteCtrlMngTest, DeactivatingRefreshStillRunsItsLaterSteps)
{
    ActiveManager m;
    m.peer.initRoute() = {0, kRouteEnd};
    m.peer.currentRoute() = {1, kRouteEnd};
    m.manager.Refresh(CRemoteCtrlMng::kRefreshDeactivate | CRemoteCtrlMng::kRefreshInit);
    EXPECT_EQ(m.peer.active(), 0);
    EXPECT_EQ(m.peer.currentRoute()[0], 0);
    EXPECT_EQ(m.peer.midiOn(), 1);
}

// The route is copied up to and including its end mark; one without a mark
// is copied whole.
TEST(CRemoteCtrlMngTest, TreeRouteRestoreCopiesUpToTheEndMark)
{
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};
    peer.currentRoute().fill(9);
    peer.initRoute() = {3, 4, kRouteEnd, 7};
    manager.TreeRouteRestore();
    EXPECT_EQ(peer.currentRoute()[1], 4);
    EXPECT_EQ(peer.currentRoute()[2], kRouteEnd);
    EXPECT_EQ(peer.currentRoute()[3], 9);

    peer.initRoute().fill(5);
    manager.TreeRouteRestore();
    EXPECT_EQ(peer.currentRoute(), peer.initRoute());
}

// The hub's plug-in flags decide whether a surface inside a host stays
// active; without the first the manager is a stand-alone editor's.
TEST_F(RemoteCtrlMngHubTest, PlugInFlagsRefreshSwitchesTheSurface)
{
    const struct {
        int plugIn;
        int editor;
        int pluginMode;
        int active;
    } cases[] = {{0, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plugIn << c.editor);
        CPrmCtrlTestAccess::SetPlugInMode(*hub, c.plugIn);
        CPrmCtrlTestAccess::SetEditorMode(*hub, c.editor);
        ActiveManager m(hub);
        m.peer.pluginMode() = 1 - c.pluginMode;
        m.manager.Refresh(CRemoteCtrlMng::kRefreshPlugInFlags);
        EXPECT_EQ(m.peer.pluginMode(), c.pluginMode);
        EXPECT_EQ(m.peer.active(), c.active);
        EXPECT_EQ(m.peer.midiOn(), 1);

        // An inactive manager does not look again.
        m.peer.active() = 0;
        m.peer.pluginMode() = 1 - c.pluginMode;
        m.manager.Refresh(CRemoteCtrlMng::kRefreshPlugInFlags);
        EXPECT_EQ(m.peer.pluginMode(), 1 - c.pluginMode);
    }
    CPrmCtrlTestAccess::SetPlugInMode(*hub, 0);
    CPrmCtrlTestAccess::SetEditorMode(*hub, 0);
}

// No description in the folder: the reader's box, then the manager's own,
// and no timer; the manager keeps the hub and stays marked on.
TEST_F(RemoteCtrlMngHubTest, FailedDescriptionLeavesNoTimer)
{
    RecordingDialogs dialogs;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    CRemoteCtrlMng manager;
    RemoteCtrlMngPeer peer{manager};
    CVoiceBanks banks;
    manager.SetVoiceBanks(&banks);
    EXPECT_EQ(peer.voiceBanks(), &banks);
    manager.InitSet(hub, 1, empty.path());
    ASSERT_FALSE(dialogs.boxes.isEmpty());
    EXPECT_EQ(dialogs.boxes.last().caption, QStringLiteral("ERROR"));
    EXPECT_EQ(dialogs.boxes.last().text, QStringLiteral("RemoteCtrl-MakeList"));
    EXPECT_EQ(peer.timerId(), 0);
    EXPECT_EQ(peer.active(), 1);
    EXPECT_EQ(peer.midiOn(), 1);
    EXPECT_TRUE(peer.parts().empty());
    EXPECT_EQ(manager.GetPrmCtrl(), static_cast<IRemoteHub*>(hub));
    EXPECT_EQ(peer.voiceBanks(), nullptr);
}

// On the fixture a stand-alone editor's surface is set up at once; inside a
// host it waits for the editor-mode key unless the second flag keeps it on.
// Either way the timer runs and the part list holds both banks.
TEST_F(RemoteCtrlMngHubTest, DescribedSurfaceIsSetUpAndItsTimerRuns)
{
    const struct {
        int plugIn;
        int editor;
        bool on;
    } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}};
    SurfaceFolder folder(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plugIn << c.editor);
        RecordingDialogs dialogs;
        RecordingProxy surface;
        hub->SetMIDI(&surface, 1);
        CPrmCtrlTestAccess::SetPlugInMode(*hub, c.plugIn);
        CPrmCtrlTestAccess::SetEditorMode(*hub, c.editor);
        CRemoteCtrlMng manager;
        RemoteCtrlMngPeer peer{manager};
        manager.InitSet(hub, 1, folder.path());
        hub->SetMIDI(nullptr, 1);
        CPrmCtrlTestAccess::SetPlugInMode(*hub, 0);
        CPrmCtrlTestAccess::SetEditorMode(*hub, 0);

        EXPECT_TRUE(dialogs.boxes.isEmpty());
        EXPECT_EQ(peer.active(), c.on ? 1 : 0);
        EXPECT_EQ(peer.midiOn(), c.on ? 1 : 0);
        EXPECT_EQ(peer.pluginMode(), c.plugIn);
        const QList<QByteArray> sent = surface.messages();
        if (c.on)
            EXPECT_EQ(sent.mid(0, 2), kSurfaceInitMessages);
        else
            EXPECT_TRUE(sent.isEmpty());
        ASSERT_EQ(peer.parts().size(), 16u);
        EXPECT_EQ(peer.parts().back().cStatusLed, 127);
        // A surface that is on reads its faders from the model (volume 100).
        EXPECT_EQ(peer.parts().back().nFaderValue, c.on ? 805 : 400);

        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&manager);
        ASSERT_EQ(timers.size(), 1);
        EXPECT_EQ(timers.first().timerId, peer.timerId());
        EXPECT_EQ(timers.first().interval, CRemoteCtrlMng::kTimerPeriodMs);
        // The manager's own tick runs a pending refresh.
        peer.active() = 1;
        peer.midiOn() = 0;
        manager.StartRefreshTimer(CRemoteCtrlMng::kRefreshLcdPage, 0);
        QTimerEvent tick(peer.timerId());
        QCoreApplication::sendEvent(&manager, &tick);
        EXPECT_EQ(peer.refreshFlags(), 0u);
        EXPECT_EQ(peer.midiOn(), 1);
    }
}

// The full refresh sends the initialisation messages again, in order; a
// manager never set up sends nothing.
TEST_F(RemoteCtrlMngHubTest, FullRefreshSendsTheInitialisationMessages)
{
    SurfaceFolder folder(false);
    RecordingDialogs dialogs;
    RecordingProxy surface;
    hub->SetMIDI(&surface, 1);
    {
        CRemoteCtrlMng idle;
        RemoteCtrlMngPeer{idle}.hub() = hub;
        idle.Refresh(CRemoteCtrlMng::kFullRefresh);
        EXPECT_TRUE(surface.messages().isEmpty());
    }
    CRemoteCtrlMng manager;
    manager.InitSet(hub, 1, folder.path());
    surface.clear();
    manager.Refresh(CRemoteCtrlMng::kFullRefresh);
    EXPECT_EQ(surface.messages().mid(0, 2), kSurfaceInitMessages);
    hub->SetMIDI(nullptr, 1);
}

namespace {

// The memory interface's lock as a standard recursive mutex, which a thread
// sanitizer sees (it cannot see into the uninstrumented Qt mutex), counting
// how often it is really taken.
class CountingLockMemAPI : public FakeMemAPI {
public:
    HRESULT MAPI_lock(bool lock) const override
    {
        if (lock) {
            m_mutex.lock();
            ++locks;
        } else {
            m_mutex.unlock();
        }
        return S_OK;
    }
    // Read and reset only while no other thread runs.
    mutable int locks = 0;

private:
    mutable std::recursive_mutex m_mutex;
};

// The surface's hub on that interface, on the "VOICE" page, whose encoder
// turns ask for an LCD redraw after the display time.
struct LockedSurface {
    LockedSurface() : api(new CountingLockMemAPI), surface({}, api)
    {
        // The key-on jump to "VOICE", pressed and released.
        handOn("902E7F");
        handOn("902E00");
        surface.clear();
    }
    ~LockedSurface() { api->Release(); }

    // A surface message as the memory interface hands it on: under its lock.
    void handOn(const char* hex)
    {
        const TMemApiLocker locker(api);
        surface.receive(hex);
    }
    void tick()
    {
        QTimerEvent event(surface.peer().timerId());
        surface.peer().timerEvent(&event);
    }
    void drainEditorChanges()
    {
        int block = 0, element = 0, param = 0;
        while (surface.hub.GetEditorAddressChange(block, element, param)) {
        }
    }

    CountingLockMemAPI* api;
    SurfaceHub surface;
};

} // namespace

// Every tick of the GUI thread's timer, and a refresh the GUI thread asks for,
// takes the lock that surface messages arrive under.
TEST(CRemoteCtrlMngLockTest, TimerAndRefreshTakeTheLockSurfaceMessagesArriveUnder)
{
    LockedSurface s;
    ASSERT_TRUE(s.surface.built);
    if (s.surface.peer().timerId() == 0)
        s.surface.peer().timerId() = kTimerId;
    s.handOn("B01004");
    ASSERT_FALSE(s.surface.toSurface().isEmpty());
    ASSERT_GT(s.surface.peer().refreshCount(), 0);
    s.surface.clear();
    s.api->locks = 0;

    int ticks = 0;
    while (s.surface.peer().refreshCount() > 0) {
        s.tick();
        ++ticks;
    }
    EXPECT_EQ(s.api->locks, ticks);
    // The redraw after the display time reached the surface.
    EXPECT_FALSE(s.surface.toSurface().isEmpty());

    s.surface.hub.RefreshRemoteCtrl(CRemoteCtrlMng::kFullRefresh);
    EXPECT_EQ(s.api->locks, ticks + 1);
    s.drainEditorChanges();
}

// Surface messages on a thread of their own, as the MIDI input delivers
// them, while the GUI thread's timer ticks: every turn and the redraws it
// asks for reach the surface. Run under a thread sanitizer, it shows the
// two never touch the manager's state at once.
TEST(CRemoteCtrlMngLockTest, SurfaceInputAndTimerRunTogether)
{
    constexpr int kTurns = 300;
    LockedSurface s;
    ASSERT_TRUE(s.surface.built);
    if (s.surface.peer().timerId() == 0)
        s.surface.peer().timerId() = kTimerId;
    std::atomic<bool> done{false};
    std::thread input([&s, &done] {
        for (int turn = 0; turn < kTurns; ++turn)
            s.handOn(turn % 2 ? "B01044" : "B01004");
        done = true;
    });
    int ticks = 0;
    while (!done) {
        s.tick();
        ++ticks;
    }
    input.join();
    // The last turn's redraw, after the display time.
    while (s.surface.peer().refreshCount() > 0)
        s.tick();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(s.surface.peer().refreshFlags(), 0u);
    EXPECT_GE(s.surface.toSurface().size(), kTurns);
    s.drainEditorChanges();
}
