/*
 * Follows a parameter notification raised in a worker thread until it is handled in the GUI
 * thread. The worker side posts a deferred refresh and raises the proxy's pending count; further
 * notifications fold into the waiting one, and sendPostedEvents delivers it in the test's thread.
 * Later tests take away the proxy, the interface or the dispatcher on the way. The refresh must
 * then be dropped or not posted at all, and a proxy that still exists must end with a pending
 * count of 0.
 */
#include "memapi/CSimpleNotifier.h"
#include "memapi/MemAPITask.h"
#include "memapi/TObserverProxy.h"
#include "tests/memapi/CountingProxy.h"
#include "tests/memapi/MemApiTestFixture.h"
#include "tests/support/LogCapture.h"

#include <QThread>

#include <thread>

namespace {

class Receiver : public QObject {
    Q_OBJECT
public slots:
    void onValue(int value)
    {
        values.append(value);
        // thread() is the thread the receiver lives in; the flag describes the latest call.
        inGuiThread = QThread::currentThread() == thread();
    }

public:
    QList<int> values;
    bool inGuiThread = false;
};

// Activates a key's observer from a thread other than the GUI thread, as
// the memory task does.
void activateOffThread(FakeMemAPI* api, unsigned int key)
{
    // Joining at once keeps the captured references valid and means the refresh is posted, but not
    // yet delivered, on return. The key must already have an observer, since the lookup result is
    // used directly.
    std::thread([&] {
        api->MAPI_lock(true);
        api->MAPI_findObserver(key, nullptr)->activate(nullptr);
        api->MAPI_lock(false);
    }).join();
}

} // namespace

class V_GuardTest : public MemApiTest {
protected:
    void SetUp() override
    {
        MemApiTest::SetUp();
        api->addName("kCommon/kVolume", 5, 9);
        api->addParam(5, 9, 2, 0, 127, 100);
    }

    void bind(CountingProxy& proxy)
    {
        proxy.setNamedAddress("FEkCommon/kVolume");
        api->MAPI_assignServerChannel(&proxy, 2);
    }
};

TEST_F(V_GuardTest, ChangeInAWorkerThreadReachesTheSlotInTheGuiThread)
{
    Receiver receiver;
    CSimpleNotifier::Create(*api, &receiver, "FEkCommon/kVolume", 2, SLOT(onValue(int)), nullptr, nullptr);
    // Creating the notifier reports the current value 100 at once, so the change to 64 becomes the
    // second entry.
    ASSERT_EQ(receiver.values, QList<int>{100});

    std::thread([this] { api->MAPI_setIndParam(5, 9, 2, 64, 0xFFFFFFFF, IMemAPI::kUserEdit); }).join();
    ASSERT_TRUE(waitFor([&] { return receiver.values.size() == 2; }));
    EXPECT_EQ(receiver.values.last(), 64);
    EXPECT_TRUE(receiver.inGuiThread);
}

TEST_F(V_GuardTest, QuickChangesFoldIntoOneRefreshInTheGuiThread)
{
    CountingProxy proxy;
    bind(proxy);
    std::thread([this] {
        api->MAPI_setIndParam(5, 9, 2, 1, 0xFFFFFFFF, IMemAPI::kUserEdit);
        api->MAPI_setIndParam(5, 9, 2, 2, 0xFFFFFFFF, IMemAPI::kUserEdit);
    }).join();
    // Both changes reach the proxy in the task's thread before the GUI thread runs.
    const QDeadlineTimer deadline(5000);
    // msleep does not process Qt events, so the posted refresh stays queued while the test waits
    // for the second call.
    while (proxy.offThreadCalls < 2 && !deadline.hasExpired())
        QThread::msleep(1);
    ASSERT_EQ(proxy.offThreadCalls, 2);
    // The task thread may still be inside its second call.
    EXPECT_EQ(InterlockedExchangeAdd(&proxy.m_pendingEvents, 0), 1);

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(proxy.guiCalls, 1);
    EXPECT_EQ(proxy.lastValue, 2);
    EXPECT_EQ(proxy.m_pendingEvents, 0);
}

TEST_F(V_GuardTest, ProxyDeletedBeforeDeliveryIsNeverCalled)
{
    LogCapture log("vorn.memapi");
    auto* doomed = new CountingProxy;
    CountingProxy survivor;
    bind(*doomed);
    bind(survivor);
    // Both proxies share the key, so this one activation leaves a refresh queued for each.
    activateOffThread(api, doomed->observerKey());
    EXPECT_EQ(doomed->m_pendingEvents, 1);
    api->MAPI_unregisterObserver(doomed, doomed->observerKey());
    delete doomed;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(survivor.guiCalls, 1);
    EXPECT_EQ(log.messages(), QStringList{"deferred refresh dropped: its proxy is gone"});
}

TEST_F(V_GuardTest, GuardOutlivingItsInterfaceCallsNothing)
{
    CountingProxy proxy;
    bind(proxy);
    activateOffThread(api, proxy.observerKey());
    api->Release();
    // Cleared so that the released interface is not used again.
    api = nullptr;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(proxy.guiCalls, 0);
    // Dropping the refresh still lowers the count.
    EXPECT_EQ(proxy.m_pendingEvents, 0);
}

TEST_F(V_GuardTest, NothingIsPostedWithoutDispatcherOnceClosingOrWithoutProxy)
{
    LogCapture log("vorn.memapi");
    CountingProxy proxy;
    bind(proxy);
    // Null arguments are answered with S_OK and, as the exact log list below shows, without a
    // message.
    EXPECT_EQ(MAPI_postObserverEvent(api, nullptr), S_OK);
    EXPECT_EQ(MAPI_postObserverEvent(nullptr, &proxy), S_OK);

    QObject* dispatcher = CAppServer::s_marshallDispatcher.exchange(nullptr);
    activateOffThread(api, proxy.observerKey());
    CAppServer::s_marshallDispatcher.store(dispatcher);
    EXPECT_EQ(proxy.m_pendingEvents, 0);

    // The proxy was registered before closing, so its observer is still found; it is the posting
    // that is refused.
    api->MAPI_closingDown(true);
    activateOffThread(api, proxy.observerKey());
    EXPECT_EQ(proxy.m_pendingEvents, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(proxy.guiCalls, 0);
    EXPECT_EQ(log.messages(),
              (QStringList{"notification not posted: no dispatcher runs",
                           "notification not posted: the memory interface is closing"}));
}

#include "V_GuardTest.moc"
