/*
 * Declares the contract between a device memory and its users: parameter access, observers,
 * locking, suspension and the links to MIDI, preferences and window services. An address is folded
 * into a key by MAPI_observerKey; a proxy registers under that key, and the memory task finds the
 * observer by the same key to activate it. Status comes back as an HRESULT, or through an err
 * pointer in many calls that return a value. The order of the virtual functions fixes the table
 * that callers are compiled against, so a change of order needs every user rebuilt.
 */
#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/IMPClientProgressHandler.h"
#include "platform/zix/IStream.h"
#include "platform/zix/IUnknown.h"

#include <QtCore/qcontainerfwd.h>

#include <cstdint>

// Pointers and references need no more than these forward declarations, which spares the users of
// this header the Qt headers behind them.
class QBuffer;
class QDataStream;
class QMdiArea;
class QObject;
class QPixmap;
class QString;
class QTimer;
class QUuid;
class QWidget;

class IClientServices;
class IPrefsQuery;
class MemAPITask;
class TMIDIProxyInOut;
class TMemProxy;
class TMemProxyBasic;
class TObserverProxy;
class TResponseHandler;
struct tagMPMSG;

// The memory interface: every window, bound control, the component and the
// core read, write and observe device parameters through it. Addresses are
// passed as (element, param, channel) but stored as (element, channel, param).
class MEMAPI_EXPORT IMemAPI : public IUnknown {
public:
    // The channel comes before the param here, while the calls take the param first. The call
    // arguments (2, 5, 1) are therefore stored as {2, 1, 5}; filling the record by argument
    // position would swap the two.
    struct TSingleBaseAddress {
        short element;
        short channel;
        short param;
    };
    struct TSingleAddress : TSingleBaseAddress {
        short channelBase;
        short channelCount;
    };
    // The array is made with new[] by MAPI_parse and freed by whoever holds the record.
    struct TCompleteAddress {
        int count;
        // Needs delete[], not delete. Copying the record copies only this pointer, so just one of
        // the copies may free the array.
        TSingleAddress* addresses;
    };
    enum EPostAction { kUserEdit = 1 };
    // Laid out by the device implementation.
    struct TLibData;
    struct TSymbolQuery;

    virtual HRESULT MAPI_stringList(int, QStringList*) const = 0;
    virtual HRESULT MAPI_translateErrorCode(HRESULT code, QString* text) = 0;
    virtual HRESULT MAPI_forceRecursiveUpdate(QWidget*) = 0;
    virtual HRESULT MAPI_associateEditor(short, short, short, int, const QUuid& editor, int value) = 0;
    virtual HRESULT MAPI_getAssociatedEditor(short, short, short, int, QUuid& editor, int& value) = 0;
    virtual HRESULT MAPI_registerWindowControl(const char*, const QUuid&, int) = 0;
    virtual HRESULT MAPI_sendWindowControl(const char*, unsigned short) = 0;
    virtual HRESULT MAPI_performUndoRedo(bool redo) = 0;
    virtual HRESULT MAPI_save4undo(TMemProxy*) = 0;
    virtual HRESULT MAPI_pushUndoObject(QBuffer*) = 0;
    virtual HRESULT MAPI_flushUndoBuffers() = 0;
    virtual HRESULT MAPI_totalRecall(void*, bool upload, unsigned int mask, IMPClientProgressHandler*,
                                     HRESULT* err) = 0;
    virtual HRESULT MAPI_recallFeatureSet(uint32_t*, unsigned short**, uint32_t*, bool*, uint32_t*) = 0;
    virtual void MAPI_cancelRecall() = 0;
    // The answer is the code itself: StdIMemAPI gives S_OK for yes and E_FAIL for no, so a failure
    // code here is not an error.
    virtual HRESULT MAPI_ignoreIntermediateChanges() const = 0;
    virtual HRESULT MAPI_setIgnoreIntermediateChanges(bool) const = 0;
    // With true the closing state is raised, with false it is only asked for; in StdIMemAPI both
    // answer S_OK once closing has begun.
    virtual HRESULT MAPI_closingDown(bool set) const = 0;
    // The QObject side of the memory. Add-ons cast it to further interfaces such as
    // ITalvoVoiceData, and it is the object that MAPI_signalSlot and MAPI_slotSignal connect.
    virtual QObject* MAPI_qself() const = 0;
    virtual unsigned int MAPI_online() const = 0;
    virtual HRESULT MAPI_setOnline(unsigned int) = 0;
    virtual HRESULT MAPI_pairCopy(short, int, int, bool) = 0;
    virtual HRESULT MAPI_pairBreak(short, int, int) = 0;
    virtual int32_t MAPI_getNumElements(HRESULT* err) const = 0;
    virtual int32_t MAPI_getNumParams(short element, HRESULT* err) const = 0;
    virtual int32_t MAPI_getNumChannels(short element, HRESULT* err) const = 0;
    virtual HRESULT MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const = 0;
    virtual HRESULT MAPI_setLibData(int, short, short, const unsigned char*, int, bool) = 0;
    virtual HRESULT MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const = 0;
    // In StdIMemAPI a null observer lets the memory make one for a key that has none, and an
    // observer the key already has takes precedence over the argument.
    virtual HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned int key,
                                          TObserverProxy* observer = nullptr) = 0;
    virtual HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned int key) = 0;
    // Null means that nobody registered under the key, which MemAPITask::alertProxy takes as
    // nothing to notify. The registry keeps the observer, so the caller must not delete it.
    virtual TObserverProxy* MAPI_findObserver(unsigned int key, HRESULT* err) const = 0;
    virtual int32_t MAPI_getIndParamDefault(short element, short param, short channel, bool, HRESULT* err) const = 0;
    // Implementations must accept a null err: CValueRangeProxy passes none when it reads its
    // bounds.
    virtual int32_t MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const = 0;
    virtual int32_t MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const = 0;
    // The value fills the whole return, so only err can tell a failed read from a real value.
    virtual int32_t MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const = 0;
    virtual HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                                     EPostAction action) = 0;
    virtual uint32_t MAPI_dirtyAllFlags(HRESULT* err) const = 0;
    virtual uint32_t MAPI_lcdFlags(HRESULT* err) const = 0;
    virtual uint32_t MAPI_smFlags(HRESULT* err) const = 0;
    virtual HRESULT MAPI_parse(TCompleteAddress& out, const QString* namedAddress) const = 0;
    virtual HRESULT MAPI_assignServerChannel(TMemProxy* proxy, int channel) const = 0;
    virtual HRESULT MAPI_assignServer(QObject* root, int channel) const = 0;
    // In StdIMemAPI the lock nests within one thread. Each successful lock needs its own unlock
    // from the same thread, or other threads keep waiting.
    virtual HRESULT MAPI_lock(bool lock) const = 0;
    // Answers at once instead of waiting. After S_OK the caller holds the lock and must give it
    // back with MAPI_lock(false).
    virtual HRESULT MAPI_tryLock() const = 0;
    // StdIMemAPI counts the calls: after two with true, it takes two with false before
    // notifications run again.
    virtual HRESULT MAPI_suspendNotifications(bool suspend) const = 0;
    virtual HRESULT MAPI_setIncomingMidiMsgParamChangeHandle(TResponseHandler*) const = 0;
    virtual MemAPITask* MAPI_memApiTaskObject(HRESULT* err) const = 0;
    // S_OK means that notifications are held back; MemAPITask::alertProxy then leaves the observer
    // alone and answers false.
    virtual HRESULT MAPI_blocked() const = 0;
    virtual HRESULT MAPI_writeMIDI(const void* data, int length) const = 0;
    virtual HRESULT MAPI_readMIDI(const void* data, int length, bool, bool) = 0;
    virtual HRESULT MAPI_associate(TMIDIProxyInOut*, IPrefsQuery*, int index, IClientServices*) = 0;
    virtual HRESULT MAPI_setWorkspace(QMdiArea*) = 0;
    virtual QMdiArea* MAPI_workspace(HRESULT* err) const = 0;
    virtual TMIDIProxyInOut* MAPI_ioProxy(int index) const = 0;
    virtual int MAPI_proxiesNeeded() const = 0;
    virtual IClientServices* MAPI_cs() const = 0;
    virtual IPrefsQuery* MAPI_prefs() const = 0;
    virtual HRESULT MAPI_getIndParamDirectMemAPI(int&, short, short, short) const = 0;
    virtual int32_t MAPI_getElementDirty(short, unsigned int) = 0;
    virtual HRESULT MAPI_getIndParamDirty(short, short, short, unsigned int, bool) = 0;
    virtual float MAPI_getIndFloatParam(int, float, int) = 0;
    virtual HRESULT MAPI_getDisplayStringForValue(short, int, QString*, QPixmap*, int, int, short, short) const = 0;
    virtual int32_t MAPI_frequency(HRESULT* err) const = 0;
    virtual HRESULT MAPI_faderConvertLinearToNonLinear(int&, short, short, int) = 0;
    virtual HRESULT MAPI_faderConvertNonLinearToLinear(int&, short, short, int) = 0;
    virtual void* MAPI_xtndInterface(HRESULT* err) = 0;
    virtual HRESULT MAPI_translateSymbolicNames(TSymbolQuery*) const = 0;
    virtual int32_t MAPI_maxAllChannels(HRESULT* err) const = 0;
    // In StdIMemAPI all callers get the same timer, and state, if given, receives the current
    // phase.
    virtual QTimer* MAPI_blinkingTimer(bool* state, HRESULT* err) const = 0;
    virtual HRESULT MAPI_postParamChangeMIDImsg(short, short, short, int) const = 0;
    virtual HRESULT MAPI_identicalElements(short, short, short, HRESULT* err) const = 0;
    // The memory's own QObject sends here and the receiver is the caller's; MAPI_slotSignal is the
    // reverse. Both take texts in the form made by SIGNAL and SLOT.
    virtual HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* slot, bool connect) const = 0;
    virtual HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const = 0;
    virtual HRESULT MAPI_serviceFrequentTasks() = 0;
    virtual HRESULT MAPI_MPNotify(const tagMPMSG&) = 0;
    virtual HRESULT MAPI_saveViaStream(QDataStream&) = 0;
    virtual HRESULT MAPI_loadViaStream(QDataStream&) = 0;
    // StdIMemAPI sets both flags to true and still fails, so a caller must check the code before
    // treating them as the parameter's state.
    virtual HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible,
                                              bool& enabled) = 0;
    virtual HRESULT MAPI_saveIStream(IStream*) = 0;
    virtual HRESULT MAPI_loadIStream(IStream*) = 0;
    virtual HRESULT MAPI_readMIDIFromPort(int port, const void* data, int length, bool, bool) = 0;
    virtual HRESULT MAPI_setPortsFromPreferences() = 0;
    virtual HRESULT MAPI_getQM517FromInpatch(short, short, short, bool*, TSingleBaseAddress*, HRESULT* err) = 0;
    virtual HRESULT MAPI_setQM517FromInpatch(short, short, short, int) = 0;
    virtual HRESULT MAPI_reqMeterData(bool, TMemProxyBasic*, short, short, short) const = 0;
    virtual int32_t MAPI_meterTable(int, int&, HRESULT* err) const = 0;
    virtual HRESULT MAPI_reqTimeCodeCounter(bool, TMemProxyBasic*) const = 0;
    virtual QObject* MAPI_fsNotifier(HRESULT* err) const = 0;
    virtual HRESULT MAPI_uiEvent(unsigned int) = 0;
    // In its place among the functions the destructor takes part in the order of the virtual
    // table, so moving it shifts the entries after it.
    virtual ~IMemAPI();
    virtual HRESULT MAPI_suspended() const = 0;
    // StdIMemAPI makes its mutex here and drops it in terminate(); outside that span MAPI_lock
    // succeeds without locking.
    virtual HRESULT initialize() = 0;
    virtual HRESULT terminate() = 0;
};

// 276D36C7-A738-442A-A2E4-A54D6C41E304
constexpr CFUUIDBytes IMemAPIUUIDBytes = {
    0x27, 0x6D, 0x36, 0xC7, 0xA7, 0x38, 0x44, 0x2A, 0xA2, 0xE4, 0xA5, 0x4D, 0x6C, 0x41, 0xE3, 0x04};

// The one observer key that no address gives: unregistering under it hands
// the key's observer back to its owner instead of keeping it.
constexpr unsigned int kReservedObserverKey = 0xBEAFDEADu;

// Observers are registered under this key of an address.
constexpr unsigned int MAPI_observerKey(int element, int param, int channel)
{
    // The channel takes the low 11 bits, the param the next 11 and the element the top 10: (2, 5,
    // 1) gives 0x800000 | 0x2800 | 1 = 0x802801. Keys are distinct only while param and channel
    // stay within 0 to 2047 and element within 0 to 1023; channel 2048 of param 0 would give the
    // key of param 1, channel 0.
    return static_cast<unsigned int>(element) << 22 | static_cast<unsigned int>(param) << 11
           | static_cast<unsigned int>(channel);
}
