/*
 * Tests how a proxy gets its address, binds to the memory interface, shows or hides its widget and
 * leaves the registry again. A typical path is setNamedAddress, then MAPI_assignServerChannel,
 * which resolves the text and registers the proxy under its observer key; activating that key's
 * observer then runs the proxy. Some tests set the interface by hand to leave out the binding. The
 * last ones cover destruction, where a proxy must be out of the registry before its QObject part
 * goes.
 */
#include "memapi/TMemProxy.h"
#include "memapi/CProxyNotifier.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/CValueRangeProxy.h"
#include "memapi/TNameObserver.h"
#include "memapi/TObserverProxy.h"
#include "tests/memapi/CountingProxy.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QLineEdit>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Counts the parses the proxy asks for.
class ParseLog : public FakeMemAPI {
public:
    HRESULT MAPI_parse(TCompleteAddress& out, const QString* text) const override
    {
        ++parses;
        return FakeMemAPI::MAPI_parse(out, text);
    }
    // Mutable because MAPI_parse is const.
    mutable int parses = 0;
};

} // namespace

class TMemProxyTest : public MemApiTest {
protected:
    void SetUp() override
    {
        MemApiTest::SetUp();
        api->addName("kCommon/kVolume", 5, 9);
        // The range is -10 to 20 and the value 7, three distinct numbers, so mixed-up results
        // would show.
        api->addParam(5, 9, 2, -10, 20, 7);
    }
};

TEST_F(TMemProxyTest, StartsIncompleteWithItsDefaults)
{
    CountingProxy proxy;
    // -1 marks a part of the address that is not set yet, and while one is missing the proxy is
    // not ready.
    EXPECT_EQ(proxy.element, -1);
    EXPECT_EQ(proxy.channel, -1);
    EXPECT_EQ(proxy.param, -1);
    EXPECT_EQ(proxy.channelBase, 0);
    EXPECT_FALSE(proxy.memAPIReady());
    EXPECT_TRUE(proxy.isUndoEnable());
    EXPECT_EQ(proxy.numDefaultKind(), 1);
    EXPECT_EQ(proxy.realMemoryProxy(nullptr), &proxy);
}

TEST_F(TMemProxyTest, CastsFromItsQObjectAndBack)
{
    CountingProxy proxy;
    QObject* object = &proxy;
    TMemProxy* viaDynamic = dynamic_cast<TMemProxy*>(object);
    EXPECT_EQ(viaDynamic, static_cast<TMemProxy*>(&proxy));
    // The metacast must return the address of the TMemProxy base, which differs from that of the
    // QObject.
    EXPECT_EQ(static_cast<TMemProxy*>(object->qt_metacast("TMemProxy")), viaDynamic);
    EXPECT_EQ(dynamic_cast<QObject*>(static_cast<TMemProxyBasic*>(viaDynamic)), object);
}

TEST_F(TMemProxyTest, SameNamedAddressNeitherDisconnectsNorParses)
{
    auto* parseLog = new ParseLog;
    parseLog->addName("kCommon/kVolume", 5, 9);
    CountingProxy proxy;
    proxy.setNamedAddress("02kCommon/kVolume");
    parseLog->MAPI_assignServerChannel(&proxy, 0);
    ASSERT_EQ(proxy.m_connected, 1);
    // Taken after binding, which may parse as well, so the checks below count later parses alone.
    const int parses = parseLog->parses;

    proxy.setNamedAddress("02kCommon/kVolume");
    EXPECT_EQ(proxy.m_connected, 1);
    EXPECT_EQ(parseLog->parses, parses);

    // A new text drops the connection and is parsed exactly once, but the proxy is not bound again
    // by itself.
    proxy.setNamedAddress("03kCommon/kVolume");
    EXPECT_EQ(proxy.m_connected, 0);
    EXPECT_EQ(parseLog->parses, parses + 1);
    ASSERT_EQ(proxy.m_completeAddress.count, 1);
    EXPECT_EQ(proxy.m_completeAddress.addresses[0].channel, 3);
    parseLog->Release();
}

TEST_F(TMemProxyTest, SetAddressKeepsTheChannelForMinusOneAndDisconnectsFirst)
{
    CountingProxy proxy;
    proxy.setNamedAddress("02kCommon/kVolume");
    api->MAPI_assignServerChannel(&proxy, 0);
    // Fetched before the address changes, since observerKey is computed from the current address
    // and would then name another observer.
    TObserverProxy* observer = api->MAPI_findObserver(proxy.observerKey(), nullptr);
    proxy.setMemAPIaddress(3, 7, -1);
    EXPECT_EQ(proxy.m_connected, 0);
    EXPECT_EQ(proxy.element, 3);
    EXPECT_EQ(proxy.param, 7);
    EXPECT_EQ(proxy.channel, 2);
    observer->activate(nullptr);
    EXPECT_EQ(proxy.guiCalls, 0); // unregistered from the old key
}

TEST_F(TMemProxyTest, ApplyConnectionShowsHidesOrLeavesTheWidget)
{
    CountingProxy connected;
    connected.hide();
    connected.setNamedAddress("02kCommon/kVolume");
    api->MAPI_assignServerChannel(&connected, 0);
    // Binding to a known parameter shows a hidden widget; further down, an address that does not
    // resolve hides a visible one.
    EXPECT_FALSE(connected.isHidden());
    EXPECT_NE(api->MAPI_findObserver(connected.observerKey(), nullptr), nullptr);

    CountingProxy unresolved;
    unresolved.show();
    unresolved.setNamedAddress("02kNo/kSuch");
    api->MAPI_assignServerChannel(&unresolved, 0);
    EXPECT_TRUE(unresolved.isHidden());

    CountingProxy pinned;
    // Opts out of automatic showing and hiding: the widget stays hidden though the connection is
    // made, and the proxy is still registered and called.
    pinned.noAutoHide = true;
    pinned.hide();
    pinned.setMemAPIaddress(5, 9, 2);
    pinned.m_connected = 1;
    pinned.m_memApi = api;
    pinned.applyConnection(2);
    EXPECT_TRUE(pinned.isHidden());
    api->MAPI_findObserver(pinned.observerKey(), nullptr)->activate(nullptr);
    EXPECT_EQ(pinned.guiCalls, 1);
}

TEST_F(TMemProxyTest, InformationNeedsACompleteAddress)
{
    CountingProxy proxy;
    proxy.m_memApi = api;
    // Leaves the channel unset, so the address is incomplete. The calls must fail and leave the
    // preset values alone.
    proxy.setMemAPIaddress(5, 9, -1);
    double value = -1;
    double min = -1;
    double max = -1;
    bool valid = false;
    EXPECT_FALSE(proxy.getInformation(value, min, max, valid));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(proxy.setInformation(3.0));

    proxy.setMemAPIaddress(5, 9, 2);
    EXPECT_TRUE(proxy.getInformation(value, min, max, valid));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(min, -10);
    EXPECT_EQ(max, 20);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(proxy.setInformation(-3.9));
    // The fraction is cut off towards zero: -3.9 becomes -3 and not -4.
    EXPECT_EQ(api->value(5, 9, 2), -3);
}

TEST_F(TMemProxyTest, WidgetShowStateFollowsOnlyASuccessfulAnswer)
{
    CountingProxy proxy;
    proxy.m_memApi = api;
    proxy.setMemAPIaddress(5, 9, 2);
    QWidget widget;
    widget.hide();
    widget.setEnabled(false);
    // No edit state has been set for the parameter, so the query fails. Its flags must then be
    // ignored, or they would show and enable the widget.
    proxy.setWidgetShowState(&widget);
    EXPECT_TRUE(widget.isHidden());
    EXPECT_FALSE(widget.isEnabled());

    api->setEditState(5, 9, 2, true, true);
    proxy.setWidgetShowState(&widget);
    EXPECT_FALSE(widget.isHidden());
    EXPECT_TRUE(widget.isEnabled());
}

// The model answers for the control's own parameter only; a window's rule
// from another value hides it through binding and refresh alike, and once
// the rule lets it show, the model decides again.
TEST_F(TMemProxyTest, ARulesHidingOutlastsBindingAndRefresh)
{
    CountingProxy proxy;
    proxy.setNamedAddress("02kCommon/kVolume");
    api->setEditState(5, 9, 2, true, true);
    // Set before binding, which would otherwise show the control, as the model calls it visible.
    proxy.setShownByRule(false);
    api->MAPI_assignServerChannel(&proxy, 0);
    EXPECT_TRUE(proxy.isHidden()) << "bound";
    proxy.setWidgetShowState(&proxy);
    EXPECT_TRUE(proxy.isHidden()) << "refreshed";

    proxy.setShownByRule(true);
    EXPECT_FALSE(proxy.isHidden());
    // Now the model hides the parameter. The rule goes to false and back to true, and the control
    // must stay hidden because the model's answer counts again.
    api->setEditState(5, 9, 2, false, true);
    proxy.setShownByRule(false);
    proxy.setShownByRule(true);
    EXPECT_TRUE(proxy.isHidden()) << "the model hides it";
}

// The helper raises the caller's counter in its constructor and lowers it when its scope ends, so
// the counter goes 3, 4, 3 for a refresh and stays at 3 for a paste.
TEST(TMemSilentHelperTest, RaisesTheCounterForARefreshOnly)
{
    unsigned char counter = 3;
    {
        TMemSilentHelper paste(counter, kPaste);
        EXPECT_EQ(counter, 3);
    }
    {
        TMemSilentHelper refresh(counter, kRefresh);
        EXPECT_EQ(counter, 4);
    }
    EXPECT_EQ(counter, 3);
}

TEST(ProcessOperationTest, NamesEveryOperationAndNothingElse)
{
    for (const EProcessOperation operation : {kRefresh, kResetToDefault, kPaste, kCopy, kResetToAltDefault})
        EXPECT_EQ(toProcessOperation(operation), operation);
    // Covers the numbers just below and just above the valid ones; they give no operation instead
    // of being cast to one.
    for (const int number : {-1, kResetToAltDefault + 1, 1000})
        EXPECT_EQ(toProcessOperation(number), std::nullopt) << number;
}

// The memory task keeps notifying a parameter while the GUI thread creates,
// connects and destroys every kind of proxy on it: none may be entered once
// its destruction began, and none may leave a connection behind.
TEST_F(TMemProxyTest, DestroyedProxiesAreNeverEnteredByTheMemoryTask)
{
    api->addParam(5, 9, 0, 0, 0x7F7F7F7F, 0x41424344);
    // Entered before any proxy registers, so it hears every proxy bound to this key and can count
    // those left behind.
    const ProbeObserver* probe = ProbeObserver::enter(api, MAPI_observerKey(5, 9, 0));
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        // v cycles through 0 to 63, so each write differs from the one before and is a real
        // change.
        for (int v = 0; !stop; v = (v + 1) % 64)
            api->MAPI_setIndParam(5, 9, 0, 0x41424300 + v, 0xFFFFFFFF, IMemAPI::kUserEdit);
    });

    QObject receiver;
    QLineEdit field;
    for (int round = 0; round < 300; ++round) {
        auto* counting = new CountingProxy;
        counting->setNamedAddress("00kCommon/kVolume");
        api->MAPI_assignServerChannel(counting, 0);
        CSimpleNotifier* notifier =
            CSimpleNotifier::Create(*api, &receiver, "00kCommon/kVolume", 0, SLOT(deleteLater()), nullptr, nullptr);
        TNameObserver* name = TNameObserver::CreateAndConnect(&field, "00kCommon/kVolume", false);
        api->MAPI_assignServerChannel(name, 0);
        // Runs the events queued so far while the three proxies are alive; what the thread queues
        // afterwards may still be pending when they are deleted.
        QCoreApplication::processEvents();
        delete name;
        delete notifier;
        delete counting;
    }
    // The thread has to end before the count is checked and before the objects it uses go away.
    stop = true;
    changer.join();
    // Delivers what is still queued, so an event addressed to a destroyed proxy would show its
    // effect here.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(probe->proxies(), 0);
}

// QObject's destructor says destroyed() before it drops the object's
// connections: by then every proxy class must have left the registry itself.
TEST_F(TMemProxyTest, EveryProxyClassLeavesTheRegistryFirstWhenDestroyed)
{
    api->addParam(5, 9, 0, 0, 0x7F7F7F7F, 0x41424344);
    const ProbeObserver* probe = ProbeObserver::enter(api, MAPI_observerKey(5, 9, 0));
    QLineEdit field;
    // Goes through dynamic_cast because the factories below return QObject pointers; the address
    // is set first, since the assignment resolves it.
    const auto bound = [this](QObject* object) {
        auto* proxy = dynamic_cast<TMemProxy*>(object);
        proxy->setNamedAddress(QStringLiteral("00kCommon/kVolume"));
        api->MAPI_assignServerChannel(proxy, 0);
        return object;
    };
    // Factories and not ready objects, so that one proxy at a time is registered and the probe's
    // count belongs to it.
    const std::pair<const char*, std::function<QObject*()>> kinds[] = {
        {"CSimpleNotifier", [&] { return bound(new CSimpleNotifier(nullptr, nullptr)); }},
        {"CValueRangeProxy", [&] { return bound(new CValueRangeProxy(nullptr, nullptr)); }},
        {"CSimpleNotifierRange", [&] { return bound(new CSimpleNotifierRange(nullptr, nullptr, 1)); }},
        {"CProxyNotifier", [&] { return bound(new CProxyNotifier(nullptr, nullptr, 1)); }},
        {"TNameObserver",
         [&] {
             // Receives its address at creation, so it needs the interface assigned but no
             // setNamedAddress.
             TNameObserver* name = TNameObserver::CreateAndConnect(&field, "00kCommon/kVolume", false);
             api->MAPI_assignServerChannel(name, 0);
             return name;
         }},
        {"CountingProxy", [&] { return bound(new CountingProxy); }},
    };
    for (const auto& [kind, make] : kinds) {
        QObject* proxy = make();
        // Without this a proxy that failed to bind would pass the check for 0 below.
        EXPECT_EQ(probe->proxies(), 1) << kind;
        // -1 would remain if destroyed() were not emitted, so the 0 also proves that the check
        // ran.
        int leftWhenDestroyed = -1;
        QObject::connect(proxy, &QObject::destroyed, [&] { leftWhenDestroyed = probe->proxies(); });
        delete proxy;
        EXPECT_EQ(leftWhenDestroyed, 0) << kind;
    }
}

TEST_F(TMemProxyTest, ProxyOutlivingItsInterfaceIsDestroyedWithoutTouchingIt)
{
    QObject receiver;
    CSimpleNotifier* notifier =
        CSimpleNotifier::Create(*api, &receiver, "FEkCommon/kVolume", 2, SLOT(deleteLater()), nullptr, nullptr);
    ASSERT_EQ(notifier->m_connected, 1);
    api->Release();
    // Keeps TearDown from releasing the interface a second time.
    api = nullptr;
    // Nothing is asserted afterwards: the test passes when the destructor gets by without the
    // interface that is gone.
    delete notifier;
}
