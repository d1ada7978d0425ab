// The product's editor keeps the control-surface remote switched off: after
// the host connects, no hub's surface manager runs and no surface port is
// asked for or held.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "tests/component/ComponentFixture.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"

#include <QAbstractEventDispatcher>
#include <QStandardPaths>

namespace {

// The memory interface the core's own factory makes.
class CompRemoteOffTest : public ComponentFixture {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return nullptr; }
};

} // namespace

TEST_F(CompRemoteOffTest, AfterConnectingNoSurfaceManagerRunsAndNoSurfacePortIsHeld)
{
    ASSERT_EQ(connect(), S_OK);
    auto* api = dynamic_cast<TalvoIMemAPI*>(component->memApi());
    ASSERT_NE(api, nullptr);
    ASSERT_NE(api->memory(), nullptr);
    EXPECT_EQ(api->MAPI_proxiesNeeded(), 1);
    EXPECT_EQ(api->MAPI_ioProxy(1), nullptr);
    for (CPrmCtrl* hub : {api->memory()->GetMainPrmCtrl(), api->memory()->GetLibraryPrmCtrl()}) {
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->MIDI(1), nullptr);
        CRemoteCtrlMng& manager = hub->GetRemoteCtrlMng();
        RemoteCtrlMngPeer peer{manager};
        EXPECT_EQ(peer.active(), 0);
        EXPECT_EQ(peer.timerId(), 0);
        EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(&manager).isEmpty());
    }
}
