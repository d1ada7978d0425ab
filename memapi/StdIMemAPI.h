#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/memapi_global.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QUuid>

#include <memory>

class QMdiArea;

// The common implementation of IMemAPI: the interface's recursive mutex,
// notification suspend counter, closing latch, host links, editor
// associations, blink timer, signal relays and the observer dictionary.
// initialize() gives every member its starting value; a device
// implementation calls it first and terminate() last.
class MEMAPI_EXPORT StdIMemAPI : public IMemAPI {
public:
    struct TEditorAssociation {
        QUuid editor;
        int value = 0;
    };

    HRESULT MAPI_stringList(int, QStringList*) const override;
    HRESULT MAPI_translateErrorCode(HRESULT code, QString* text) override;
    HRESULT MAPI_forceRecursiveUpdate(QWidget*) override;
    HRESULT MAPI_associateEditor(short k1, short k2, short k3, int k4, const QUuid& editor, int value) override;
    HRESULT MAPI_getAssociatedEditor(short k1, short k2, short k3, int k4, QUuid& editor, int& value) override;
    HRESULT MAPI_registerWindowControl(const char*, const QUuid&, int) override;
    HRESULT MAPI_sendWindowControl(const char*, unsigned short) override;
    HRESULT MAPI_performUndoRedo(bool redo) override;
    HRESULT MAPI_save4undo(TMemProxy*) override;
    HRESULT MAPI_pushUndoObject(QBuffer*) override;
    HRESULT MAPI_flushUndoBuffers() override;
    HRESULT MAPI_totalRecall(void*, bool upload, unsigned int mask, IMPClientProgressHandler*, HRESULT* err) override;
    HRESULT MAPI_recallFeatureSet(uint32_t*, unsigned short**, uint32_t*, bool*, uint32_t*) override;
    void MAPI_cancelRecall() override;
    HRESULT MAPI_ignoreIntermediateChanges() const override;
    HRESULT MAPI_setIgnoreIntermediateChanges(bool ignore) const override;
    HRESULT MAPI_closingDown(bool set) const override;
    QObject* MAPI_qself() const override;
    unsigned int MAPI_online() const override;
    HRESULT MAPI_setOnline(unsigned int online) override;
    HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned int key, TObserverProxy* observer = nullptr) override;
    HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned int key) override;
    TObserverProxy* MAPI_findObserver(unsigned int key, HRESULT* err) const override;
    HRESULT MAPI_lock(bool lock) const override;
    HRESULT MAPI_tryLock() const override;
    HRESULT MAPI_suspendNotifications(bool suspend) const override;
    HRESULT MAPI_blocked() const override;
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs) override;
    HRESULT MAPI_setWorkspace(QMdiArea* workspace) override;
    QMdiArea* MAPI_workspace(HRESULT* err) const override;
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override;
    int MAPI_proxiesNeeded() const override;
    IClientServices* MAPI_cs() const override;
    IPrefsQuery* MAPI_prefs() const override;
    QTimer* MAPI_blinkingTimer(bool* state, HRESULT* err) const override;
    HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* slot, bool connect) const override;
    HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const override;
    HRESULT MAPI_serviceFrequentTasks() override;
    HRESULT MAPI_MPNotify(const tagMPMSG&) override;
    HRESULT MAPI_saveViaStream(QDataStream&) override;
    HRESULT MAPI_loadViaStream(QDataStream&) override;
    HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled) override;
    HRESULT MAPI_saveIStream(IStream*) override;
    HRESULT MAPI_loadIStream(IStream*) override;
    HRESULT MAPI_readMIDIFromPort(int port, const void* data, int length, bool, bool) override;
    HRESULT MAPI_setPortsFromPreferences() override;
    HRESULT MAPI_getQM517FromInpatch(short, short, short, bool*, TSingleBaseAddress*, HRESULT* err) override;
    HRESULT MAPI_setQM517FromInpatch(short, short, short, int) override;
    HRESULT MAPI_reqMeterData(bool, TMemProxyBasic*, short, short, short) const override;
    int32_t MAPI_meterTable(int, int&, HRESULT* err) const override;
    HRESULT MAPI_reqTimeCodeCounter(bool, TMemProxyBasic*) const override;
    QObject* MAPI_fsNotifier(HRESULT* err) const override;
    HRESULT MAPI_uiEvent(unsigned int) override;
    ~StdIMemAPI() override;
    HRESULT MAPI_suspended() const override;
    HRESULT initialize() override;
    HRESULT terminate() override;

    // Expires with this interface, so a notification posted for it can tell
    // whether the interface still exists when it runs.
    std::weak_ptr<const void> lifetimeToken() const;

protected:
    // The memory-interface lock (MAPI_lock). Lock order: it is taken before
    // any lock of the editor core (the bulk engine's included), never after
    // one. The memory task calls observers while it holds this lock, so an
    // observer must never wait for a lock, or a blocking call, that the GUI
    // thread may hold while it asks for this one.
    std::unique_ptr<QRecursiveMutex> m_lock;
    // The blink timer is a child of it and goes with it.
    std::unique_ptr<QObject> m_qself;
    mutable QTimer* m_blinkTimer = nullptr;
    mutable MemAPITask* m_task = nullptr;
    TMIDIProxyInOut* m_ioProxy = nullptr;
    IPrefsQuery* m_prefs = nullptr;
    IClientServices* m_cs = nullptr;
    // Owns its observer proxies.
    mutable QHash<unsigned int, TObserverProxy*> m_observers;
    QPointer<QMdiArea> m_workspace;
    QMap<QString, TEditorAssociation> m_editors;
    uint8_t m_prefValue = 0;
    mutable int m_closing = 0;
    mutable int m_ignoreIntermediateChanges = 0;
    unsigned int m_online = 0;
    int m_blinkState = 0;
    mutable int m_suspendCount = 0;

private:
    const std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};
