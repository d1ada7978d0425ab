// The core's calls into the remote control: taken only while the remote
// switch is on, except the two full refreshes that are asked for always.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/description/ScopedRemoteCtrlMode.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceFolder.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A memory interface on the shipped set, built with the remote switch as
// given; the switch outlives it.
class RemoteApi {
public:
    explicit RemoteApi(bool on, const QString& folder = kShippedFolder)
        : m_mode(on), api(TalvoIMemAPITestAccess::Create(folder))
    {
    }
    ~RemoteApi()
    {
        if (api)
            api->Release();
    }
    RemoteApi(const RemoteApi&) = delete;
    RemoteApi& operator=(const RemoteApi&) = delete;

    CSynthMemory& memory() { return *api->memory(); }
    CRemoteCtrlMng& manager() { return memory().GetMainPrmCtrl()->GetRemoteCtrlMng(); }

private:
    ScopedRemoteCtrlMode m_mode;
    RecordingDialogs m_dialogs;

public:
    TalvoIMemAPI* api;
};

struct RemoteCallersTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};

// Entering the manager's message entry clears its changed address first.
unsigned char sentinel[3] = {0x37, 0x00, 0x0B};

// Whether one message reached the surface's message entry.
bool reachesManager(RemoteApi& remote, int port, bool channelMessage)
{
    RemoteCtrlMngPeer peer{remote.manager()};
    peer.changedAddr() = sentinel;
    const unsigned char noteOn[3] = {0x90, 0x3C, 0x7F};
    const HRESULT result = port < 0 ? remote.api->MAPI_readMIDI(noteOn, 3, false, channelMessage)
                                    : remote.api->MAPI_readMIDIFromPort(port, noteOn, 3, false, channelMessage);
    EXPECT_EQ(result, S_OK);
    return peer.changedAddr() == nullptr;
}

void drainEvents()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// The device port passes system-exclusive messages to the bulk receiver
// only; every other port, and the portless entry, passes channel messages to
// the surface's entry. With the switch off, that entry is never reached.
TEST_F(RemoteCallersTest, ChannelMessagesOfTheSurfacePortReachTheManager)
{
    const struct {
        const char* what;
        int port; // -1: MAPI_readMIDI
        bool channelMessage;
        bool reaches;
    } cases[] = {
        {"system exclusive on port 0", 0, false, false},
        {"channel message on port 0", 0, true, false},
        {"system exclusive on port 1", 1, false, false},
        {"channel message on port 1", 1, true, true},
        {"channel message on port 5", 5, true, true},
        {"channel message without a port", -1, true, true},
        {"system exclusive without a port", -1, false, false},
    };
    for (const bool on : {true, false}) {
        RemoteApi remote(on);
        ASSERT_NE(remote.api, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (on ? ", switch on" : ", switch off"));
            EXPECT_EQ(reachesManager(remote, c.port, c.channelMessage), on && c.reaches);
        }
    }
}

TEST_F(RemoteCallersTest, BuildingTheModelHandsOverTheVoiceBanksOnlyWhenOn)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        RemoteApi remote(on);
        RemoteCtrlMngPeer peer{remote.manager()};
        EXPECT_EQ(peer.voiceBanks(), on ? &remote.memory().GetVoiceBanks() : nullptr);
    }
}

// The manager's window request reaches the document object's own signal.
TEST_F(RemoteCallersTest, WindowRequestsOfTheSurfaceReachTheDocumentOnlyWhenOn)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        RemoteApi remote(on);
        QSignalSpy opened(remote.api->qself(), &TalvoIMemAPIQObject::openGuiWindow);
        emit remote.manager().openGuiWindow(1, 2, -1);
        drainEvents();
        ASSERT_EQ(opened.count(), on ? 1 : 0);
        if (on) {
            EXPECT_EQ(opened.first(), (QList<QVariant>{1, 2, -1}));
        }
    }
}

// A loaded library file asks for the full refresh, which goes back to the
// initial route, only while the switch is on; the document's request does
// it always (an inactive manager then ignores it).
TEST_F(RemoteCallersTest, LoadedFileAndDocumentRequestRefreshTheSurface)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("library.vxr"));
    const struct {
        const char* what;
        bool on;
        bool byDocument;
        bool refreshed;
    } cases[] = {
        {"file, switch on", true, false, true},
        {"file, switch off", false, false, false},
        {"document, switch off", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteApi remote(c.on);
        RemoteCtrlMngPeer peer{remote.manager()};
        if (!QFile::exists(path)) {
            ASSERT_EQ(remote.memory().saveFile(path), 1);
        }
        peer.active() = 1;
        peer.initRoute() = {0, kRouteEnd};
        peer.currentRoute() = {1, kRouteEnd};
        if (c.byDocument)
            remote.api->qself()->updateRemote();
        else
            ASSERT_TRUE(remote.memory().loadFile(path));
        EXPECT_EQ(peer.currentRoute()[0], c.refreshed ? 0 : 1);
    }
}

// The host may build the memory interface on any thread: the surface is set
// up there, and its timer then ticks on the GUI thread with the manager.
TEST_F(RemoteCallersTest, ModelBuiltOnAWorkerRunsTheSurfaceTimerOnTheGuiThread)
{
    ScopedRemoteCtrlMode on;
    RecordingDialogs dialogs;
    SurfaceFolder folder(true);
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] { api = TalvoIMemAPITestAccess::Create(folder.path()); }));
    worker->start();
    ASSERT_TRUE(worker->wait());
    ASSERT_NE(api, nullptr);
    CRemoteCtrlMng& manager = api->memory()->GetMainPrmCtrl()->GetRemoteCtrlMng();
    RemoteCtrlMngPeer peer{manager};
    drainEvents();
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(peer.active(), 1);
    EXPECT_EQ(manager.thread(), QCoreApplication::instance()->thread());
    ASSERT_NE(peer.timerId(), 0);
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&manager);
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.first().timerId, peer.timerId());
    api->Release();
}

// A surface port attached to the memory interface, or to the hub alone, gets
// the full refresh on that very port.
TEST_F(RemoteCallersTest, AttachedSurfacePortReceivesTheInitialisationMessages)
{
    SurfaceFolder folder(true);
    RemoteApi remote(true, folder.path());
    ASSERT_NE(remote.api, nullptr);
    RecordingProxy surface;
    ASSERT_EQ(remote.api->MAPI_associate(&surface, nullptr, 1, nullptr), S_OK);
    EXPECT_TRUE(surface.receiveChannelMessages());
    EXPECT_EQ(surface.messages().mid(0, 2), kSurfaceInitMessages);
    remote.api->MAPI_associate(nullptr, nullptr, 1, nullptr);

    CPrmCtrl hub(nullptr);
    {
        ScopedRemoteCtrlMode on;
        RecordingDialogs dialogs;
        ASSERT_EQ(hub.CreatePrmCtrl(0, folder.path()), 1);
        RecordingProxy alone;
        hub.SetMIDI(&alone, 1);
        EXPECT_EQ(alone.messages().mid(0, 2), kSurfaceInitMessages);
        hub.SetMIDI(nullptr, 1);
    }
}
