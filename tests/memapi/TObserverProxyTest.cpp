/*
 * Covers the step from a changed parameter to the proxies that watch it: a packed key selects one
 * observer, and activating that observer calls its connected proxies. Registration adds
 * connections and unregistering removes them, while the observer normally stays available under
 * its key. Activation happens here on the test's own thread, so call counts change at once and no
 * event queue is drained. The last tests turn to the memory task, which finds the observer by
 * address and counts its wake-ups.
 */
#include "memapi/TObserverProxy.h"
#include "memapi/MemAPITask.h"
#include "tests/memapi/CountingProxy.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QSignalSpy>

namespace {

constexpr unsigned int kKey = MAPI_observerKey(5, 9, 2);

class WakeCountTask : public MemAPITask {
public:
    using MemAPITask::MemAPITask;
    // Adding 0 reads the counter atomically and leaves it unchanged.
    int32_t wakeCount() const { return InterlockedExchangeAdd(&m_wakeCount, 0); }
    int32_t sleep() { return sleepUntilAlerted(); }
};

} // namespace

using TObserverProxyTest = MemApiTest;

TEST_F(TObserverProxyTest, KeyPacksElementParamAndChannel)
{
    EXPECT_EQ(MAPI_observerKey(5, 9, 2), (5u << 22) | (9u << 11) | 2u);
    // The three fields take 10, 11 and 11 bits; all at their maximum they fill 32 bits without
    // overlap.
    EXPECT_EQ(MAPI_observerKey(0x3FF, 0x7FF, 0x7FF), 0xFFFFFFFFu);
}

TEST_F(TObserverProxyTest, OneObserverPerKeyCallsEveryProxyOnce)
{
    CountingProxy first;
    CountingProxy second;
    api->MAPI_registerObserver(&first, kKey);
    api->MAPI_registerObserver(&second, kKey);
    TObserverProxy* observer = api->MAPI_findObserver(kKey, nullptr);
    ASSERT_NE(observer, nullptr);
    observer->activate(nullptr);
    EXPECT_EQ(first.guiCalls, 1);
    EXPECT_EQ(second.guiCalls, 1);

    // A proxy registered twice is called twice.
    api->MAPI_registerObserver(&first, kKey);
    observer->activate(nullptr);
    // One call from before plus two for the double registration.
    EXPECT_EQ(first.guiCalls, 3);
}

TEST_F(TObserverProxyTest, UnregisterKeepsTheObserverExceptForTheReservedKey)
{
    CountingProxy proxy;
    api->MAPI_registerObserver(&proxy, kKey);
    TObserverProxy* observer = api->MAPI_findObserver(kKey, nullptr);
    api->MAPI_unregisterObserver(&proxy, kKey);
    EXPECT_EQ(api->MAPI_findObserver(kKey, nullptr), observer);
    observer->activate(nullptr);
    EXPECT_EQ(proxy.guiCalls, 0);

    // Under the reserved key the test supplies the observer. Unregistering takes it out of the
    // lookup but does not delete it, so the test still owns it and deletes it at the end.
    auto* reserved = new TObserverProxy;
    api->MAPI_registerObserver(&proxy, kReservedObserverKey, reserved);
    EXPECT_EQ(api->MAPI_findObserver(kReservedObserverKey, nullptr), reserved);
    api->MAPI_unregisterObserver(&proxy, kReservedObserverKey);
    EXPECT_EQ(api->MAPI_findObserver(kReservedObserverKey, nullptr), nullptr);
    QSignalSpy stillAlive(reserved, &TObserverProxy::trigger);
    reserved->activate(nullptr);
    EXPECT_EQ(stillAlive.count(), 1);
    delete reserved;
}

// Unregistering drops every connection the proxy made, however many; a proxy
// that ends without unregistering is no longer called, and the other
// proxies of its key still are.
TEST_F(TObserverProxyTest, UnregisterDropsEveryConnectionAndAnEndedProxyIsNotCalled)
{
    CountingProxy twice;
    CountingProxy staying;
    api->MAPI_registerObserver(&twice, kKey);
    api->MAPI_registerObserver(&twice, kKey);
    api->MAPI_registerObserver(&staying, kKey);
    TObserverProxy* observer = api->MAPI_findObserver(kKey, nullptr);
    api->MAPI_unregisterObserver(&twice, kKey);
    observer->activate(nullptr);
    EXPECT_EQ(twice.guiCalls, 0);
    EXPECT_EQ(staying.guiCalls, 1);

    {
        CountingProxy ending;
        api->MAPI_registerObserver(&ending, kKey);
        observer->activate(nullptr);
        EXPECT_EQ(ending.guiCalls, 1);
    }
    observer->activate(nullptr);
    // Activated three times since staying joined; the ended proxy did not disturb the third.
    EXPECT_EQ(staying.guiCalls, 3);
    api->MAPI_registerObserver(&twice, kKey);
    observer->activate(nullptr);
    // One call, not three: the two connections dropped earlier do not come back with the new
    // registration.
    EXPECT_EQ(twice.guiCalls, 1);
}

TEST_F(TObserverProxyTest, NoRegistrationOnceClosing)
{
    CountingProxy proxy;
    api->MAPI_closingDown(true);
    // The refusal is silent: S_OK comes back although no observer is created.
    EXPECT_EQ(api->MAPI_registerObserver(&proxy, kKey), S_OK);
    EXPECT_EQ(api->MAPI_findObserver(kKey, nullptr), nullptr);
}

TEST_F(TObserverProxyTest, CustomEventTriggersWithTheLow16BitsOfItsData)
{
    TObserverProxy observer;
    quint16 seen = 0;
    QObject::connect(&observer, &TObserverProxy::trigger, [&](const quint8* data, int operation, quint32) {
        seen = *reinterpret_cast<const quint16*>(data);
        EXPECT_EQ(operation, 0);
    });
    TObserverProxy::TriggerEvent event(0x12345678);
    // event is called directly, so the trigger has run before seen is compared.
    EXPECT_TRUE(observer.event(&event));
    EXPECT_EQ(seen, 0x5678);
    QEvent other(static_cast<QEvent::Type>(1001));
    EXPECT_FALSE(observer.event(&other));
    EXPECT_FALSE(observer.event(nullptr));
}

TEST_F(TObserverProxyTest, AlertProxyActivatesOnlyWhileNotificationsFlow)
{
    CountingProxy proxy;
    // No channel is assigned in this test, so address and interface are set by hand.
    proxy.setMemAPIaddress(5, 9, 2);
    proxy.m_memApi = api;
    api->MAPI_registerObserver(&proxy, kKey);
    WakeCountTask task(api);
    EXPECT_TRUE(task.alertProxy(5, 9, 2));
    EXPECT_EQ(proxy.guiCalls, 1);
    EXPECT_FALSE(task.alertProxy(5, 9, 3)); // no observer

    api->MAPI_suspendNotifications(true);
    EXPECT_FALSE(task.alertProxy(5, 9, 2));
    EXPECT_EQ(proxy.guiCalls, 1);
    api->MAPI_suspendNotifications(false);
    EXPECT_FALSE(WakeCountTask(nullptr).alertProxy(5, 9, 2));
}

TEST_F(TObserverProxyTest, TerminationWakesTwiceAndTheSleeperTakesEveryAlert)
{
    WakeCountTask task(api);
    EXPECT_FALSE(task.wakeRequest());
    // The alert comes first, so the sleep finds a wake-up waiting and returns instead of blocking.
    // It hands back the number taken and sets the counter to 0.
    task.alert();
    EXPECT_EQ(task.sleep(), 1);
    EXPECT_EQ(task.wakeCount(), 0);
    task.requestTermination();
    EXPECT_EQ(task.wakeCount(), 2);
    EXPECT_TRUE(task.terminationRequested());
    EXPECT_EQ(task.sleep(), 2);
    EXPECT_EQ(task.sleep(), 0); // terminating: never sleeps
}
