/*
 * Implements the device-independent part of IMemAPI: the observer registry, the lock, the suspend
 * count, editor associations, the blink timer and the links to ports, preferences and window
 * services. Proxies of one address key share one observer, which stays in m_observers for later
 * proxies. Calls with no common behaviour answer a fixed code, which a derived class can override.
 * initialize() comes first, since it makes the mutex and resets the state; after terminate() the
 * lock calls succeed without locking.
 */
#include "memapi/StdIMemAPI.h"

#include "memapi/IPrefsQuery.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TMemProxyBasic.h"
#include "memapi/TObserverProxy.h"

#include <QMdiArea>
#include <QObject>
#include <QTimer>
#include <QVariant>

namespace {

// The separators keep neighbouring numbers apart: (1, 23, 0, 0) gives 1;23;0;0 and (12, 3, 0, 0)
// gives 12;3;0;0, which would otherwise be the same text.
QString associationKey(short k1, short k2, short k3, int k4)
{
    return QStringLiteral("%1;%2;%3;%4").arg(k1).arg(k2).arg(k3).arg(k4);
}

void setError(HRESULT* err, HRESULT code)
{
    if (err)
        *err = code;
}

// Connects or disconnects by the toolkit's signal and slot texts; a refusal
// (a missing side, signal or slot) is 0x80000008.
HRESULT relay(QObject* sender, const char* signal, QObject* receiver, const char* slot, bool connect)
{
    if (!sender || !receiver)
        return E_FAIL;
    // Qt's connect returns a connection object that converts to false when the signal or slot text
    // does not match.
    const bool done = connect ? static_cast<bool>(QObject::connect(sender, signal, receiver, slot))
                              : QObject::disconnect(sender, signal, receiver, slot);
    return done ? S_OK : E_FAIL;
}

} // namespace

StdIMemAPI::~StdIMemAPI()
{
    // The registry owns its observers, including those a caller passed to MAPI_registerObserver.
    qDeleteAll(m_observers);
}

HRESULT StdIMemAPI::initialize()
{
    // Recursive because methods that hold the lock call others that take it again:
    // MAPI_registerObserver calls MAPI_closingDown and MAPI_findObserver.
    m_lock = std::make_unique<QRecursiveMutex>();
    m_online = 1;
    m_suspendCount = 0;
    m_qself.reset();
    m_blinkTimer = nullptr;
    m_task = nullptr;
    m_ioProxy = nullptr;
    m_prefs = nullptr;
    m_cs = nullptr;
    m_prefValue = 0;
    m_closing = 0;
    m_ignoreIntermediateChanges = 0;
    m_blinkState = 0;
    m_workspace = nullptr;
    return S_OK;
}

HRESULT StdIMemAPI::terminate()
{
    m_lock.reset();
    // A timer made with m_qself as its parent is deleted by Qt along with that object, so only the
    // pointer is cleared here.
    m_blinkTimer = nullptr;
    m_qself.reset();
    return S_OK;
}

std::weak_ptr<const void> StdIMemAPI::lifetimeToken() const
{
    // The result is weak, so holding it keeps nothing alive; a registered proxy receives the same
    // token and can tell by it whether the registry still exists.
    return m_lifetime;
}

HRESULT StdIMemAPI::MAPI_stringList(int, QStringList*) const
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_forceRecursiveUpdate(QWidget*)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_registerWindowControl(const char*, const QUuid&, int)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_sendWindowControl(const char*, unsigned short)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_performUndoRedo(bool)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_save4undo(TMemProxy*)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_pushUndoObject(QBuffer*)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_flushUndoBuffers()
{
    return E_NOTIMPL;
}

HRESULT StdIMemAPI::MAPI_totalRecall(void*, bool, unsigned int, IMPClientProgressHandler*, HRESULT*)
{
    return E_FAIL;
}

HRESULT StdIMemAPI::MAPI_recallFeatureSet(uint32_t*, unsigned short**, uint32_t*, bool*, uint32_t*)
{
    return E_NOTIMPL;
}

void StdIMemAPI::MAPI_cancelRecall()
{
}

HRESULT StdIMemAPI::MAPI_translateErrorCode(HRESULT code, QString* text)
{
    if (!text)
        return E_FAIL;
    *text = QStringLiteral("error code:0x%1").arg(static_cast<long>(code), 0, 16);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_associateEditor(short k1, short k2, short k3, int k4, const QUuid& editor, int value)
{
    const QString key = associationKey(k1, k2, k3, k4);
    TMemApiLocker locker(this);
    // A second association under the same four numbers replaces the first.
    m_editors.insert(key, TEditorAssociation{editor, value});
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_getAssociatedEditor(short k1, short k2, short k3, int k4, QUuid& editor, int& value)
{
    const QString key = associationKey(k1, k2, k3, k4);
    TEditorAssociation found;
    {
        TMemApiLocker locker(this);
        // An unknown key yields a default-built association, so the caller gets those defaults
        // with S_OK, not an error. The copy lets the outputs be written after the lock is
        // released.
        found = m_editors.value(key);
    }
    editor = found.editor;
    value = found.value;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_ignoreIntermediateChanges() const
{
    return m_ignoreIntermediateChanges ? S_OK : E_FAIL;
}

HRESULT StdIMemAPI::MAPI_setIgnoreIntermediateChanges(bool ignore) const
{
    m_ignoreIntermediateChanges = ignore ? 1 : 0;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_closingDown(bool set) const
{
    TMemApiLocker locker(this);
    // Passing false changes nothing and only asks. The flag stays up until initialize() clears it.
    if (set)
        m_closing = 1;
    return m_closing ? S_OK : E_FAIL;
}

QObject* StdIMemAPI::MAPI_qself() const
{
    return m_qself.get();
}
unsigned int StdIMemAPI::MAPI_online() const
{
    return m_online;
}

HRESULT StdIMemAPI::MAPI_setOnline(unsigned int online)
{
    m_online = online;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_registerObserver(TMemProxyBasic* proxy, unsigned int key, TObserverProxy* observer)
{
    TMemApiLocker locker(this);
    // While closing, a registration reports success but attaches nothing.
    if (MAPI_closingDown(false) == S_OK)
        return S_OK;
    TObserverProxy* keyObserver = MAPI_findObserver(key, nullptr);
    if (!keyObserver) {
        // The first registration for a key decides its observer, and the map owns it from here on.
        // Later ones reuse it.
        keyObserver = observer ? observer : new TObserverProxy;
        m_observers.insert(key, keyObserver);
    }
    // The cast crosses from the proxy interface to its QObject side. A null proxy, or one that is
    // no QObject, leaves the key with its observer but attaches nothing.
    if (auto* proxyObject = dynamic_cast<QObject*>(proxy)) {
        keyObserver->attach(proxyObject, proxy);
        proxy->m_registryLifetime = m_lifetime;
    }
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned int key)
{
    TMemApiLocker locker(this);
    // value() gives null for an unknown key without adding an entry, so unregistering a key that
    // was never registered changes nothing.
    TObserverProxy* keyObserver = m_observers.value(key);
    if (!keyObserver)
        return S_OK;
    // Only the proxy leaves; under an ordinary key the observer stays in the map, even with no
    // proxy left, and is found again by the next registration.
    if (auto* proxyObject = dynamic_cast<QObject*>(proxy))
        keyObserver->detach(proxyObject);
    // The reserved key hands its observer back to the caller instead of keeping it.
    if (key == kReservedObserverKey)
        m_observers.remove(key);
    return S_OK;
}

TObserverProxy* StdIMemAPI::MAPI_findObserver(unsigned int key, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    return m_observers.value(key);
}

HRESULT StdIMemAPI::MAPI_lock(bool lock) const
{
    // Before initialize() and after terminate() there is no mutex to take.
    if (!m_lock)
        return S_OK;
    if (lock)
        m_lock->lock();
    else
        m_lock->unlock();
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_tryLock() const
{
    // No mutex counts as success, as in MAPI_lock, so the caller's matching unlock then does
    // nothing either.
    if (!m_lock)
        return S_OK;
    return m_lock->tryLock() ? S_OK : E_FAIL;
}

HRESULT StdIMemAPI::MAPI_suspendNotifications(bool suspend) const
{
    TMemApiLocker locker(this);
    // A count lets suspensions nest: two suspends make 2, one resume leaves 1, still suspended,
    // and the second resume reaches 0.
    m_suspendCount += suspend ? 1 : -1;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_suspended() const
{
    TMemApiLocker locker(this);
    return m_suspendCount >= 1 ? S_OK : E_FAIL;
}

HRESULT StdIMemAPI::MAPI_blocked() const
{
    // Being blocked is the same as being suspended here. MemAPITask::alertProxy asks this before
    // it activates an observer.
    return MAPI_suspended();
}

HRESULT StdIMemAPI::MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs)
{
    // MAPI_proxiesNeeded answers 1, so 0 is the one valid index; any other leaves the current
    // links as they were.
    if (index != 0)
        return E_INVALIDARG;
    m_ioProxy = proxy;
    m_cs = cs;
    m_prefs = prefs;
    // Cleared first, so that associating without preferences does not keep the number of an
    // earlier association.
    m_prefValue = 0;
    if (prefs) {
        // The number is cut to eight bits before the range test: 5 stays 5, 8 becomes 0, and -1
        // turns into 255 and so also becomes 0.
        const auto deviceNumber = static_cast<uint8_t>(prefs->getProperty(0).toInt());
        m_prefValue = deviceNumber > 7 ? 0 : deviceNumber;
    }
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_setWorkspace(QMdiArea* workspace)
{
    m_workspace = workspace;
    return S_OK;
}

QMdiArea* StdIMemAPI::MAPI_workspace(HRESULT* err) const
{
    QMdiArea* workspace = m_workspace.data();
    setError(err, workspace ? S_OK : E_FAIL);
    return workspace;
}

TMIDIProxyInOut* StdIMemAPI::MAPI_ioProxy(int index) const
{
    return index == 0 ? m_ioProxy : nullptr;
}

int StdIMemAPI::MAPI_proxiesNeeded() const
{
    return 1;
}
IClientServices* StdIMemAPI::MAPI_cs() const
{
    return m_cs;
}
IPrefsQuery* StdIMemAPI::MAPI_prefs() const
{
    return m_prefs;
}

QTimer* StdIMemAPI::MAPI_blinkingTimer(bool* state, HRESULT* err) const
{
    setError(err, S_OK);
    // Made at the first request and reused afterwards. That request belongs on the thread of
    // m_qself, because Qt requires a parent and its child to live in the same thread.
    if (!m_blinkTimer) {
        m_blinkTimer = new QTimer(m_qself.get());
        // The QObject side may offer no toggle slot; then the timer just runs.
        if (m_qself && m_qself->metaObject()->indexOfSlot("toggleBlinkOnOffState()") >= 0)
            QObject::connect(m_blinkTimer, SIGNAL(timeout()), m_qself.get(), SLOT(toggleBlinkOnOffState()));
        // Half-second phases: slow enough to read a blinking value, quick
        // enough to be noticed; all blinking controls share it and blink in step.
        m_blinkTimer->start(512);
    }
    // Gives the phase at this moment, so a control that joins late can start in step with the
    // others.
    if (state)
        *state = m_blinkState != 0;
    return m_blinkTimer;
}

HRESULT StdIMemAPI::MAPI_signalSlot(const char* signal, QObject* receiver, const char* slot, bool connect) const
{
    TMemApiLocker locker(this);
    // Without a QObject side relay() gets a null sender and answers E_FAIL.
    return relay(m_qself.get(), signal, receiver, slot, connect);
}

HRESULT StdIMemAPI::MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const
{
    TMemApiLocker locker(this);
    return relay(sender, signal, m_qself.get(), slot, connect);
}

HRESULT StdIMemAPI::MAPI_serviceFrequentTasks()
{
    return S_OK;
}
HRESULT StdIMemAPI::MAPI_MPNotify(const tagMPMSG&)
{
    // S_FALSE is a success code in COM, so a caller has to compare with S_OK to tell it from a
    // plain success.
    return S_FALSE;
}
HRESULT StdIMemAPI::MAPI_saveViaStream(QDataStream&)
{
    return E_FAIL;
}
HRESULT StdIMemAPI::MAPI_loadViaStream(QDataStream&)
{
    return E_FAIL;
}

HRESULT StdIMemAPI::MAPI_getIndParamEditState(short, short, short, bool& visible, bool& enabled)
{
    // Filled in despite the failure, so the caller's variables hold defined values whether or not
    // it checks the code.
    visible = true;
    enabled = true;
    return E_FAIL;
}

HRESULT StdIMemAPI::MAPI_saveIStream(IStream*)
{
    return E_NOTIMPL;
}
HRESULT StdIMemAPI::MAPI_loadIStream(IStream*)
{
    return E_NOTIMPL;
}

HRESULT StdIMemAPI::MAPI_readMIDIFromPort(int, const void* data, int length, bool a, bool b)
{
    // The port number is dropped and the data handled like that of MAPI_readMIDI; a device that
    // tells its ports apart has to override this.
    return MAPI_readMIDI(data, length, a, b);
}

HRESULT StdIMemAPI::MAPI_setPortsFromPreferences()
{
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_getQM517FromInpatch(short, short, short, bool*, TSingleBaseAddress*, HRESULT* err)
{
    setError(err, E_NOTIMPL);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_setQM517FromInpatch(short, short, short, int)
{
    return E_NOTIMPL;
}

HRESULT StdIMemAPI::MAPI_reqMeterData(bool, TMemProxyBasic*, short, short, short) const
{
    return E_NOTIMPL;
}

int32_t StdIMemAPI::MAPI_meterTable(int, int&, HRESULT* err) const
{
    // The returned 0 is no table value; E_NOTIMPL in err is what tells the caller so.
    setError(err, E_NOTIMPL);
    return 0;
}

HRESULT StdIMemAPI::MAPI_reqTimeCodeCounter(bool, TMemProxyBasic*) const
{
    return E_NOTIMPL;
}

QObject* StdIMemAPI::MAPI_fsNotifier(HRESULT* err) const
{
    setError(err, E_NOTIMPL);
    return nullptr;
}

HRESULT StdIMemAPI::MAPI_uiEvent(unsigned int)
{
    // Events are accepted and ignored, so a caller sees success even when no derived class handles
    // them.
    return S_OK;
}
