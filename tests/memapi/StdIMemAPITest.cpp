/*
 * Checks the behaviour that the memory interface's base supplies, reached through the fake that
 * derives from it. The state queries answer with a result code, S_OK for yes and E_FAIL for no, so
 * an expected E_FAIL is often a plain no and not an error. The tests cover the suspend counter,
 * the closing latch, preferences, editor associations, relayed signals and the lock. Out
 * parameters are preset to values the call should replace, which shows that it wrote them.
 */
#include "memapi/IPrefsQuery.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QMdiArea>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>

#include <thread>

namespace {

// Answers property 0 with the value given and the other ids with an invalid QVariant, which is all
// the association test needs.
class DeviceNumberPrefs : public IPrefsQuery {
public:
    explicit DeviceNumberPrefs(QVariant deviceNumber) : m_deviceNumber(std::move(deviceNumber)) {}
    QVariant getProperty(int id) const override { return id == 0 ? m_deviceNumber : QVariant(); }
    QUuid getGUID(bool) const override { return {}; }
    HRESULT setProperty(int, const QVariant&) override { return E_NOTIMPL; }
    HRESULT getClientInfo(IMPClientInfo**) override { return E_NOTIMPL; }
    HRESULT writeToStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT readFromStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT writeUIPrefsToStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT readUIPrefsFromStream(QDataStream&) override { return E_NOTIMPL; }

private:
    QVariant m_deviceNumber;
};

// Reads the device number the base keeps from preference 0.
class DeviceNumberMemAPI : public FakeMemAPI {
public:
    // Exposes the base's stored number, which the test compares after each association.
    uint8_t deviceNumber() const { return m_prefValue; }
};

// Has a signal and a matching slot, so one class can stand at either end of a relay.
class Relay : public QObject {
    Q_OBJECT
signals:
    void ping(int);
public slots:
    void pong(int v) { received = v; }

public:
    // Stays at -1 until something arrives.
    int received = -1;
};

} // namespace

using StdIMemAPITest = MemApiTest;

TEST_F(StdIMemAPITest, SuspendCounterIsNotClampedAndNeedsMatchingPairs)
{
    struct Step {
        bool suspend;
        HRESULT suspended;
    };
    // The counter runs 1, 2, 1, 0, -1, 0, 1, and notifications count as suspended while it is
    // above 0. The sixth step tells: a counter held at 0 would be 1 there and answer S_OK.
    const Step steps[] = {
        {true, S_OK}, {true, S_OK}, {false, S_OK}, {false, E_FAIL}, {false, E_FAIL}, {true, E_FAIL}, {true, S_OK}};
    EXPECT_EQ(api->MAPI_suspended(), E_FAIL);
    for (const Step& step : steps) {
        EXPECT_EQ(api->MAPI_suspendNotifications(step.suspend), S_OK);
        EXPECT_EQ(api->MAPI_suspended(), step.suspended);
        EXPECT_EQ(api->MAPI_blocked(), step.suspended);
    }
}

TEST_F(StdIMemAPITest, ClosingLatchNeverOpensAgain)
{
    // Passing false asks without closing. Once true has been passed, false reports the closed
    // state and does not undo it.
    EXPECT_EQ(api->MAPI_closingDown(false), E_FAIL);
    EXPECT_EQ(api->MAPI_closingDown(true), S_OK);
    EXPECT_EQ(api->MAPI_closingDown(false), S_OK);
    EXPECT_EQ(api->MAPI_closingDown(true), S_OK);
}

TEST_F(StdIMemAPITest, AssociateKeepsLinksAndTheLowBitsOfTheDeviceNumber)
{
    auto* numbered = new DeviceNumberMemAPI;
    struct Case {
        QVariant preference;
        uint8_t deviceNumber;
    };
    // 260 is 0x104 and keeps its low byte, 4. 9 gives 0 and not 1, so the number is not simply
    // masked to three bits. The missing value and the text follow 7 in the list, so their 0 shows
    // that an earlier number does not linger.
    for (const Case& c : {Case{9, 0}, Case{260, 4}, Case{7, 7}, Case{QVariant(), 0}, Case{"x", 0}}) {
        DeviceNumberPrefs prefs(c.preference);
        EXPECT_EQ(numbered->MAPI_associate(nullptr, &prefs, 0, nullptr), S_OK);
        EXPECT_EQ(numbered->deviceNumber(), c.deviceNumber) << c.preference.toString().toStdString();
        // The same address, not an equal copy: the interface keeps the pointer it was given.
        EXPECT_EQ(numbered->MAPI_prefs(), &prefs);
    }
    DeviceNumberPrefs other(3);
    // A third argument of 1 is refused, and the refusal must not replace the preferences already
    // linked.
    EXPECT_EQ(numbered->MAPI_associate(nullptr, &other, 1, nullptr), E_INVALIDARG);
    EXPECT_NE(numbered->MAPI_prefs(), &other);
    EXPECT_EQ(numbered->MAPI_proxiesNeeded(), 1);
    numbered->Release();
}

TEST_F(StdIMemAPITest, EditorAssociationsMeetOnTheirKeyText)
{
    const QUuid editor = QUuid::createUuid();
    // A random id and the 9 below make it visible that a lookup without a match still succeeds and
    // clears both results.
    QUuid found = QUuid::createUuid();
    int value = 9;
    EXPECT_EQ(api->MAPI_getAssociatedEditor(1, 2, 3, 4, found, value), S_OK);
    EXPECT_TRUE(found.isNull());
    EXPECT_EQ(value, 0);

    api->MAPI_associateEditor(1, 2, 3, 4, QUuid::createUuid(), 1);
    // The same four numbers again, so this entry replaces the one before it.
    api->MAPI_associateEditor(1, 2, 3, 4, editor, 42);
    api->MAPI_getAssociatedEditor(1, 2, 3, 4, found, value);
    EXPECT_EQ(found, editor);
    EXPECT_EQ(value, 42);
    // Other numbers find nothing, and the id found just before is cleared.
    api->MAPI_getAssociatedEditor(1, 2, 34, 0, found, value);
    EXPECT_TRUE(found.isNull());
}

TEST_F(StdIMemAPITest, BlinkTimerIsMadeOnceAndWorkspaceGuardGoesNull)
{
    HRESULT err = E_FAIL;
    QTimer* timer = api->MAPI_blinkingTimer(nullptr, &err);
    EXPECT_EQ(err, S_OK);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 512);
    bool state = true;
    // The second call returns the existing timer and also fills in the blink state, which starts
    // as false.
    EXPECT_EQ(api->MAPI_blinkingTimer(&state, nullptr), timer);
    EXPECT_FALSE(state);

    auto* workspace = new QMdiArea;
    api->MAPI_setWorkspace(workspace);
    EXPECT_EQ(api->MAPI_workspace(&err), workspace);
    EXPECT_EQ(err, S_OK);
    // Deleted behind the interface's back; the next query must notice it and not return the old
    // pointer.
    delete workspace;
    EXPECT_EQ(api->MAPI_workspace(&err), nullptr);
    EXPECT_EQ(err, E_FAIL);
}

TEST_F(StdIMemAPITest, RelaysConnectBothWaysAndReportRefusals)
{
    auto* side = new Relay;
    // Makes side the interface's own end: signalSlot connects its signal to the window's slot, and
    // slotSignal connects the window's signal to its slot.
    api->setQSelf(side);
    Relay window;
    EXPECT_EQ(api->MAPI_signalSlot(SIGNAL(ping(int)), &window, SLOT(pong(int)), true), S_OK);
    emit side->ping(5);
    EXPECT_EQ(window.received, 5);
    EXPECT_EQ(api->MAPI_signalSlot(SIGNAL(ping(int)), &window, SLOT(pong(int)), false), S_OK);
    emit side->ping(6);
    // Still 5, so the 6 was not delivered after the disconnect.
    EXPECT_EQ(window.received, 5);

    EXPECT_EQ(api->MAPI_slotSignal(SLOT(pong(int)), &window, SIGNAL(ping(int)), true), S_OK);
    emit window.ping(7);
    EXPECT_EQ(side->received, 7);

    // Signals and slots are named by text here, so a wrong name shows at run time as a refusal and
    // not as a build error.
    EXPECT_EQ(api->MAPI_signalSlot(SIGNAL(ping(int)), &window, SLOT(missing(int)), true), E_FAIL);
    EXPECT_EQ(api->MAPI_slotSignal(SLOT(pong(int)), &window, SIGNAL(missing()), true), E_FAIL);
}

TEST_F(StdIMemAPITest, BaseAnswersOfTheOperationsLeftOpen)
{
    QString text;
    EXPECT_EQ(api->MAPI_translateErrorCode(0x1234, nullptr), E_FAIL);
    EXPECT_EQ(api->MAPI_translateErrorCode(0x1234, &text), S_OK);
    EXPECT_EQ(text, "error code:0x1234");

    const char bytes[] = {'\xF0', 0x43, '\xF7'};
    EXPECT_EQ(api->MAPI_readMIDIFromPort(5, bytes, 3, false, true), S_OK);
    ASSERT_EQ(api->midiRead().size(), 1);
    // The length is given because the array has no terminating zero.
    EXPECT_EQ(api->midiRead().first(), QByteArray(bytes, 3));

    bool visible = false;
    bool enabled = false;
    // The call fails but sets both flags to true, so a caller that ignores the result treats the
    // parameter as visible and enabled.
    EXPECT_EQ(api->MAPI_getIndParamEditState(1, 2, 3, visible, enabled), E_FAIL);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(enabled);

    int meter = 0;
    // A null error pointer is accepted; the second call below fetches the code that goes with the
    // null answer.
    EXPECT_EQ(api->MAPI_fsNotifier(nullptr), nullptr);
    EXPECT_EQ(api->MAPI_meterTable(0, meter, nullptr), 0);
    EXPECT_EQ(api->MAPI_getQM517FromInpatch(0, 0, 0, nullptr, nullptr, nullptr), S_OK);
    HRESULT err = S_OK;
    api->MAPI_fsNotifier(&err);
    EXPECT_EQ(err, E_NOTIMPL);
    EXPECT_EQ(api->MAPI_stringList(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(api->MAPI_totalRecall(nullptr, true, 0, nullptr, nullptr), E_FAIL);
}

TEST_F(StdIMemAPITest, TryLockFailsWhileAnotherThreadHoldsTheLock)
{
    api->MAPI_lock(true);
    HRESULT fromOtherThread = S_OK;
    // Has to be another thread: the lock is recursive, so a try from this one would succeed.
    std::thread([&] { fromOtherThread = api->MAPI_tryLock(); }).join();
    EXPECT_EQ(fromOtherThread, E_FAIL);
    EXPECT_EQ(api->MAPI_tryLock(), S_OK); // recursive for the holder
    // Two releases, one for the lock and one for the try that succeeded.
    api->MAPI_lock(false);
    api->MAPI_lock(false);
    std::thread([&] {
        fromOtherThread = api->MAPI_tryLock();
        // The thread that took the lock has to give it back before it ends.
        api->MAPI_lock(false);
    }).join();
    EXPECT_EQ(fromOtherThread, S_OK);
}

TEST_F(StdIMemAPITest, LockingAfterTerminateIsHarmless)
{
    // The lock calls and the suspend counter must go on answering after this, and TearDown still
    // releases the interface.
    api->terminate();
    EXPECT_EQ(api->MAPI_qself(), nullptr);
    EXPECT_EQ(api->MAPI_lock(true), S_OK);
    EXPECT_EQ(api->MAPI_lock(false), S_OK);
    EXPECT_EQ(api->MAPI_suspendNotifications(true), S_OK);
    EXPECT_EQ(api->MAPI_suspended(), S_OK);
}

#include "StdIMemAPITest.moc"
