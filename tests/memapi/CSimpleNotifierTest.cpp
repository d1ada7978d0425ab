/*
 * Tests the notifiers that tie a parameter of the memory interface to a Qt slot, together with the
 * range helper and the notifier spanning several channels. The fixture enters a name and its
 * parameter before a notifier is created, because creation already binds and delivers the first
 * value; that is why the expected lists begin with 0. Later values arrive through process,
 * setValue or a change made in the fake interface, and the fake's write log shows what went back.
 */
#include "memapi/CSimpleNotifier.h"
#include "memapi/CProxyNotifier.h"
#include "memapi/CValueRangeProxy.h"
#include "memapi/TParamInfo.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QVariant>

namespace {

// Offers both slot shapes a notifier can be given, the value alone or the value with its notifier,
// and keeps what arrives in order.
class Receiver : public QObject {
    Q_OBJECT
public slots:
    void onValue(int value) { values.append(value); }
    void onValueFrom(int value, CSimpleNotifier* notifier)
    {
        values.append(value);
        sender = notifier;
    }

public:
    QList<int> values;
    CSimpleNotifier* sender = nullptr;
};

// Records the keys registered, in order.
class KeyLog : public FakeMemAPI {
public:
    HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned int key, TObserverProxy* observer) override
    {
        // Logged before forwarding, so the list keeps the order of the calls whatever the base
        // does with them.
        keys.append(key);
        return FakeMemAPI::MAPI_registerObserver(proxy, key, observer);
    }
    QList<unsigned int> keys;
};

} // namespace

class CSimpleNotifierTest : public MemApiTest {
protected:
    void SetUp() override
    {
        MemApiTest::SetUp();
        api->addName("kCommon/kVolume", 5, 9);
        // Element 5, parameter 9, channel 2, with a range of 0 to 127 and a current value of 0.
        api->addParam(5, 9, 2, 0, 127, 0);
    }

    // The receiver is passed as user data too, so parent() and userData() can both be checked
    // against it.
    CSimpleNotifier* create(const char* slot)
    {
        return CSimpleNotifier::Create(*api, &receiver, "FEkCommon/kVolume", 2, slot, nullptr, &receiver);
    }

    // Parent of the notifiers made by create. They go when the fixture object is destroyed, which
    // is after TearDown has released the interface.
    Receiver receiver;
};

TEST_F(CSimpleNotifierTest, FirstRefreshReportsEvenAZeroValue)
{
    CSimpleNotifier* notifier = create(SLOT(onValue(int)));
    // Zero has to be reported although it could pass for a value that never changed.
    EXPECT_EQ(receiver.values, QList<int>{0});
    EXPECT_EQ(notifier->parent(), &receiver);
    EXPECT_EQ(notifier->userData(), &receiver);
    EXPECT_EQ(notifier->namedAddress(), "FEkCommon/kVolume");
    EXPECT_EQ(notifier->property("namedAddress").toString(), "FEkCommon/kVolume");
    EXPECT_TRUE(api->writes().isEmpty()); // a refresh never writes back
}

// The slot's signature decides which signal gets connected: with a second argument the slot also
// receives the notifier itself.
TEST_F(CSimpleNotifierTest, SlotTakingTheNotifierGetsTheObjectSignal)
{
    CSimpleNotifier* notifier = create(SLOT(onValueFrom(int, CSimpleNotifier*)));
    EXPECT_EQ(receiver.values, QList<int>{0});
    EXPECT_EQ(receiver.sender, notifier);
}

TEST_F(CSimpleNotifierTest, UnchangedRefreshIsSilentUnlessAlwaysUpdating)
{
    CSimpleNotifier* notifier = create(SLOT(onValue(int)));
    // Gives the parameter an edit state. A refresh with the same value stays silent all the same,
    // whereas setValue reports a changed state, as a later test shows.
    api->setEditState(5, 9, 2, false, false);
    notifier->process(nullptr, kRefresh, 0);
    EXPECT_EQ(receiver.values.size(), 1);
    notifier->setProperty("alwaysUpdate", true);
    notifier->process(nullptr, kRefresh, 0);
    EXPECT_EQ(receiver.values.size(), 2);
}

TEST_F(CSimpleNotifierTest, AnOperationNumberOutsideTheProtocolIsIgnored)
{
    CSimpleNotifier* notifier = create(SLOT(onValue(int)));
    api->addParam(5, 9, 2, 0, 127, 40); // changed without telling the notifier
    // One past the last operation. Had it been taken for a refresh, the 40 would show up in the
    // list.
    notifier->process(nullptr, kResetToAltDefault + 1, 0);
    EXPECT_EQ(receiver.values, QList<int>{0});
    // A real refresh finds the 40, which proves that there was something to miss above.
    notifier->process(nullptr, kRefresh, 0);
    EXPECT_EQ(receiver.values, (QList<int>{0, 40}));
    EXPECT_TRUE(api->writes().isEmpty());
}

TEST_F(CSimpleNotifierTest, SetValueWritesBackAndSameValueReportsEditStateChanges)
{
    CSimpleNotifier* notifier = create(SLOT(onValue(int)));
    // Called by name through the meta-object, so this also checks that setValue can be invoked
    // that way.
    QMetaObject::invokeMethod(notifier, "setValue", Q_ARG(int, 77));
    EXPECT_EQ(receiver.values, (QList<int>{0, 77}));
    EXPECT_EQ(api->writes(), (QList<FakeMemAPI::Write>{{5, 9, 2, 77}}));
    EXPECT_EQ(notifier->getValue(), 77);

    // The value stays 77 from here on while the edit state moves. The first known state brings the
    // list to 3 entries, repeating it adds none, and the next state brings it to 4. The write log
    // stays at one entry because the value did not change.
    api->setEditState(5, 9, 2, true, false);
    notifier->setValue(77);
    EXPECT_EQ(receiver.values.size(), 3); // first known state counts as a change
    notifier->setValue(77);
    EXPECT_EQ(receiver.values.size(), 3);
    api->setEditState(5, 9, 2, false, false);
    notifier->setValue(77);
    EXPECT_EQ(receiver.values.size(), 4);
    EXPECT_EQ(api->writes().size(), 1);
}

TEST_F(CSimpleNotifierTest, ChangeInTheGuiThreadReachesTheSlotAtOnce)
{
    create(SLOT(onValue(int)));
    api->MAPI_setIndParam(5, 9, 2, 12, 0xFFFFFFFF, IMemAPI::kUserEdit);
    // The first entry is the 0 from creation and the second is the change.
    ASSERT_TRUE(waitFor([&] { return receiver.values.size() == 2; }));
    EXPECT_EQ(receiver.values.last(), 12);
}

TEST_F(CSimpleNotifierTest, CopyWritesItsOwnAddressAndPasteNeedsADifferentElementAnswer)
{
    CSimpleNotifier* notifier = create(SLOT(onValue(int)));
    api->MAPI_setIndParam(5, 9, 2, 33, 0xFFFFFFFF, IMemAPI::kUserEdit);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        notifier->copyParameters(out, 0);
    }
    // Reads as 0002 for the channel, 0005 for the element, 0009 for the parameter and 00000021 for
    // the value, which is 33; QDataStream writes the high byte first.
    EXPECT_EQ(bytes.toHex(), "00020005000900000021");

    TParamInfo pasted;
    pasted.element = 5;
    pasted.channel = 2;
    pasted.param = 9;
    pasted.value = 50;
    QByteArray clip;
    {
        QDataStream out(&clip, QIODevice::WriteOnly);
        TParamInfoWriter(pasted, &out);
    }
    struct Case {
        HRESULT identicalAnswer;
        int expected;
    };
    // S_OK means the elements are identical and blocks the paste, so the 33 stays; E_FAIL lets the
    // 50 through. The blocked case must run first, while the 33 is still there to be kept.
    for (const Case& c : {Case{S_OK, 33}, Case{E_FAIL, 50}}) {
        api->setIdenticalElementsAnswer(c.identicalAnswer);
        QDataStream in(clip);
        notifier->pasteParameters(in, 0);
        EXPECT_EQ(api->value(5, 9, 2), c.expected);
    }
    QDataStream truncated(clip.left(7));
    // Moves the value away from the pasted 50, so a paste from the shortened clip would be
    // noticed.
    api->MAPI_setIndParam(5, 9, 2, 1, 0xFFFFFFFF, IMemAPI::kUserEdit);
    notifier->pasteParameters(truncated, 0);
    EXPECT_EQ(api->value(5, 9, 2), 1);
}

TEST_F(CSimpleNotifierTest, AddressFormBindsWithoutReceiverAndUnparsedTextStaysUnbound)
{
    IMemAPI::TSingleAddress address{};
    address.element = 5;
    address.param = 9;
    address.channel = 2;
    CSimpleNotifier* bound = CSimpleNotifier::Create(*api, nullptr, &address, 2, nullptr, nullptr, nullptr);
    EXPECT_EQ(bound->m_memApi, api);
    EXPECT_TRUE(bound->memAPIReady());
    // Made without a receiver and so without a parent, which leaves the deletion to the test.
    delete bound;

    CSimpleNotifier* unbound =
        CSimpleNotifier::Create(*api, &receiver, "FEkNothing/kHere", 2, SLOT(onValue(int)), nullptr, nullptr);
    // The name was not entered in the interface, so no address results and not even the first
    // refresh reaches the slot.
    EXPECT_FALSE(unbound->memAPIReady());
    EXPECT_TRUE(receiver.values.isEmpty());
}

TEST_F(CSimpleNotifierTest, ValueRangeClampsAndStepsInsideTheRange)
{
    CValueRangeProxy range(&receiver, nullptr);
    range.setRange(0, 10);
    EXPECT_EQ(range.clipWithinRange(-3), 0);
    // The upper bound given to setRange is not part of the range: with 0 and 10 the largest value
    // is 9, where incValue stops as well.
    EXPECT_EQ(range.clipWithinRange(10), 9);
    range.setValue(9);
    range.incValue();
    EXPECT_EQ(range.getValue(), 9);
    range.decValue();
    EXPECT_EQ(range.getValue(), 8);

    CValueRangeProxy fromMemory(&receiver, nullptr);
    // A range for channel 0 that differs from the 0 to 127 of channel 2, which the notifier is
    // created with. Clipping 100 tells them apart: channel 0 gives 40, channel 2 would leave 100.
    api->addParam(5, 9, 0, 3, 40, 3);
    CSimpleNotifier::Create(*api, &receiver, "FEkCommon/kVolume", 2, SLOT(onValue(int)), &fromMemory, nullptr);
    EXPECT_EQ(fromMemory.clipWithinRange(100), 40); // channel 0's range
    fromMemory.disableActiveMode();
    EXPECT_FALSE(fromMemory.inActiveMode());
}

TEST_F(CSimpleNotifierTest, RangeRegistersEveryChannelFromTheLastDown)
{
    auto* log = new KeyLog;
    log->addName("kCommon/kVolume", 5, 9);
    QList<ProbeObserver*> probes;
    for (int c = 3; c <= 6; ++c)
        probes.append(ProbeObserver::enter(log, MAPI_observerKey(5, 9, c)));
    // Entering the probes went through the same log, so their four keys are dropped before the
    // notifier connects.
    log->keys.clear();
    // Four channels counted from the 3 in the address, hence channels 3 to 6.
    CProxyNotifier notifier(&receiver, nullptr, 4);
    notifier.setNamedAddress("03kCommon/kVolume");
    log->MAPI_assignServerChannel(&notifier, 0);
    EXPECT_EQ(log->keys,
              (QList<unsigned int>{MAPI_observerKey(5, 9, 6),
                                   MAPI_observerKey(5, 9, 5),
                                   MAPI_observerKey(5, 9, 4),
                                   MAPI_observerKey(5, 9, 3)}));
    for (const ProbeObserver* probe : probes)
        EXPECT_EQ(probe->proxies(), 1);

    // A count changed after connecting does not change what a disconnect leaves.
    notifier.setChannelCount(2);
    // With the count now 2, a disconnect that went by it would reach channels 3 and 4 and leave 5
    // and 6 registered.
    notifier.disconnectMemAPI();
    EXPECT_EQ(notifier.m_connected, 0);
    for (const ProbeObserver* probe : probes)
        EXPECT_EQ(probe->proxies(), 0);
    // Released after the disconnect, so the notifier, which lives until the end of the test, is no
    // longer registered there.
    log->Release();
}

#include "CSimpleNotifierTest.moc"
