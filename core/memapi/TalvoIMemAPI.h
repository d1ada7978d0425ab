#pragma once

#include "core/console_global.h"
#include "core/control/IRecallHost.h"
#include "core/memapi/CMemAPIAddresses.h"
#include "core/memapi/CMemAPIParams.h"
#include "core/memapi/CMemAPIPorts.h"
#include "core/memapi/CMemAPIRecall.h"
#include "core/memapi/CMemAPIStateStream.h"
#include "memapi/IBoundParamSource.h"
#include "memapi/StdIMemAPI.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class CSynthMemory;
class IStream;
class RecallLogic;
class QTranslator;
class TalvoIMemAPIQObject;

// One symbol query: a block name, "/" and a parameter name in; element and
// param out.
struct IMemAPI::TSymbolQuery {
    const char* name;
    short element;
    short param;
};

// The device's memory interface. Made by MemAPI_Factory's factory, it builds
// the memory model from the description, the document object MAPI_qself
// answers, and the translation. While the model failed to build every
// operation answers its "no model" value (0, false, -1, a null text, or
// 0x80000008 for a result code) and changes nothing.
class CONSOLE_EXPORT TalvoIMemAPI : public StdIMemAPI, public IRecallHost, public IBoundParamSource {
public:
    // The walk modes of assignServerChannel.
    using EActionMode = CMemAPIAddresses::EActionMode;

    // A new object with count 1, built by Init_TalvoIMemAPI from the module's
    // description folder.
    static TalvoIMemAPI* Create();

    // COM identity.
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Total recall, asked for by the host on any thread. A port that is not
    // connected is first taken from the preferences; without both ports the
    // host's display hears why and nothing moves.
    HRESULT MAPI_totalRecall(void*, bool upload, unsigned int mask, IMPClientProgressHandler* handler,
                             HRESULT*) override
    {
        return m_recallRequests.totalRecall(upload, mask, handler);
    }
    // Fills only the pointers given; the names are a copy the caller frees.
    HRESULT MAPI_recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                  uint32_t* preferred) override
    {
        return m_recallRequests.recallFeatureSet(first, names, third, fourth, preferred);
    }
    void MAPI_cancelRecall() override { m_recallRequests.cancelRecall(); }

    // Recall (the total-recall logic joins later; until then the base answers).
    HRESULT MAPI_pairCopy(short, int, int, bool) override { return E_FAIL; }
    HRESULT MAPI_pairBreak(short, int, int) override { return E_FAIL; }

    // Parameter access; what this device does not support answers a fixed value.
    int32_t MAPI_getNumElements(HRESULT* err) const override { return m_params.numElements(err); }
    int32_t MAPI_getNumParams(short element, HRESULT* err) const override { return m_params.numParams(element, err); }
    int32_t MAPI_getNumChannels(short, HRESULT* err) const override { return m_params.numChannels(err); }
    HRESULT MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const override { return S_OK; }
    HRESULT MAPI_setLibData(int, short, short, const unsigned char*, int, bool) override { return S_OK; }
    HRESULT MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const override { return E_FAIL; }
    int32_t MAPI_getIndParamDefault(short, short, short, bool, HRESULT* err) const override
    {
        return m_params.indParamDefault(err);
    }
    int32_t MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const override
    {
        return m_params.indParamMin(element, param, channel, err);
    }
    int32_t MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const override
    {
        return m_params.indParamMax(element, param, channel, err);
    }
    int32_t MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const override
    {
        return m_params.indParam(element, param, channel, err);
    }
    HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                             EPostAction action) override
    {
        return m_params.setIndParam(element, param, channel, value, flags, action);
    }
    uint32_t MAPI_dirtyAllFlags(HRESULT* err) const override { return m_params.dirtyAllFlags(err); }
    uint32_t MAPI_lcdFlags(HRESULT* err) const override { return m_params.lcdFlags(err); }
    uint32_t MAPI_smFlags(HRESULT* err) const override { return m_params.smFlags(err); }
    HRESULT MAPI_getIndParamDirectMemAPI(int&, short, short, short) const override { return S_OK; }
    int32_t MAPI_getElementDirty(short, unsigned int) override { return 1; }
    HRESULT MAPI_getIndParamDirty(short element, short param, short, unsigned int flags, bool) override
    {
        return m_params.indParamDirty(element, param, flags);
    }
    float MAPI_getIndFloatParam(int, float, int) override { return 0.0f; }
    // Note the order: the middle byte (channel) first, the block and the low byte last.
    HRESULT MAPI_getDisplayStringForValue(short channel, int type, QString* text, QPixmap*, int value, int,
                                          short element, short param) const override
    {
        return m_params.displayStringForValue(channel, type, text, value, element, param);
    }
    int32_t MAPI_frequency(HRESULT* err) const override { return m_params.frequency(err); }
    HRESULT MAPI_faderConvertLinearToNonLinear(int&, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_faderConvertNonLinearToLinear(int&, short, short, int) override { return E_NOTIMPL; }
    void* MAPI_xtndInterface(HRESULT*) override { return nullptr; }
    int32_t MAPI_maxAllChannels(HRESULT*) const override { return 0; }
    HRESULT MAPI_postParamChangeMIDImsg(short, short, short, int) const override { return S_OK; }
    HRESULT MAPI_identicalElements(short, short, short, HRESULT*) const override { return S_OK; }
    HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled) override
    {
        return m_params.indParamEditState(element, param, channel, visible, enabled);
    }
    bool readBoundParam(short element, short param, short channel, TBoundParamReading& reading) override
    {
        return m_params.readBoundParam(element, param, channel, reading);
    }

    // Named addresses.
    HRESULT MAPI_parse(TCompleteAddress& out, const QString* namedAddress) const override
    {
        return m_addresses.parse(out, namedAddress);
    }
    HRESULT MAPI_assignServerChannel(TMemProxy* proxy, int channel) const override
    {
        return m_addresses.assignServerChannel(proxy, channel);
    }
    HRESULT MAPI_assignServer(QObject* root, int channel) const override
    {
        return m_addresses.assignServer(root, channel);
    }
    HRESULT MAPI_translateSymbolicNames(TSymbolQuery* query) const override
    {
        return m_addresses.translateSymbolicNames(query);
    }

    // MIDI and ports.
    HRESULT MAPI_setIncomingMidiMsgParamChangeHandle(TResponseHandler*) const override { return S_OK; }
    HRESULT MAPI_writeMIDI(const void* data, int length) const override { return m_ports.writeMIDI(data, length); }
    HRESULT MAPI_readMIDI(const void* data, int length, bool prependF0, bool channelMessage) override
    {
        return m_ports.readMIDI(data, length, prependF0, channelMessage);
    }
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs) override
    {
        return m_ports.associate(proxy, prefs, index, cs);
    }
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override { return m_ports.ioProxy(index); }
    HRESULT MAPI_MPNotify(const tagMPMSG&) override { return S_FALSE; }
    HRESULT MAPI_readMIDIFromPort(int port, const void* data, int length, bool prependF0, bool channelMessage) override
    {
        return m_ports.readMIDIFromPort(port, data, length, prependF0, channelMessage);
    }
    HRESULT MAPI_setPortsFromPreferences() override { return m_ports.setPortsFromPreferences(); }

    // Task and user-interface events.
    MemAPITask* MAPI_memApiTaskObject(HRESULT* err) const override;
    int MAPI_proxiesNeeded() const override;
    HRESULT MAPI_uiEvent(unsigned int code) override;

    // The editor state in the host's project.
    using StateItems = CMemAPIStateStream::StateItems;
    HRESULT MAPI_saveViaStream(QDataStream& stream) override { return m_stateStream.saveViaStream(stream); }
    HRESULT MAPI_loadViaStream(QDataStream& stream) override { return m_stateStream.loadViaStream(stream); }
    HRESULT MAPI_saveIStream(IStream* stream) override { return m_stateStream.saveIStream(stream); }
    HRESULT MAPI_loadIStream(IStream* stream) override { return m_stateStream.loadIStream(stream); }
    // The memory model back to its defaults for a new document, the proxies
    // associated with it again.
    void resetSettings() { m_ports.resetSettings(); }
    void setStateItems(std::unique_ptr<StateItems> items) { m_stateStream.setStateItems(std::move(items)); }

    ~TalvoIMemAPI() override;

    // Own slots after the base's.
    virtual short MAPI_translateElementIndex(int, short element, HRESULT* err) const
    {
        if (err)
            *err = S_OK;
        return element;
    }
    // The block's parameter count, its dirty flags and its per-parameter flag bytes.
    virtual int32_t MAPI_getBlkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlags,
                                                 unsigned char*& paramFlags) const
    {
        return m_params.blkAndParamDirtyFlag(block, blockFlags, paramFlags);
    }
    // index must be below the count MAPI_getBlkAndParamDirtyFlag gave for
    // paramFlags; a null pointer or a negative index answers 0.
    virtual int32_t MAPI_getIndParamDirtyFlag(int index, unsigned char* paramFlags) const
    {
        return m_params.indParamDirtyFlag(index, paramFlags);
    }
    // 0 with the three address bytes (high, middle, low); 1 when the block
    // has no parameter of that index.
    virtual int32_t MAPI_getParamAddress(unsigned int block, int index, unsigned char* address) const
    {
        return m_params.paramAddress(block, index, address);
    }

    // The document object, as MAPI_qself gives it.
    TalvoIMemAPIQObject* qself() const;
    // The memory-model facade; null while the model is incomplete.
    CSynthMemory* memory() const override;
    // Announces one address to its observers in the calling thread (block
    // >= 0) and wakes the task to look for further changes.
    void trigerMemAPITask(int block, int param, int element) const;
    // GUI thread only: refreshes every bound control.
    void notifyAllObservers() const override;
    HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const override;
    // The total recall; lives in the GUI thread.
    RecallLogic* recallLogic() const;
    // Whether proxy index has a port selected (which: 0 input, 1 output).
    bool connected_port(int index, int which) const { return m_ports.connectedPort(index, which); }
    // One walk of MAPI_assignServer over root's tree, children first.
    void assignServerChannel(QObject* root, int channel, EActionMode mode) const
    {
        m_addresses.assignServerChannel(root, channel, mode);
    }

    // How long the last release waits for the task thread to end.
    static constexpr int kTaskEndWaitMs = 10000;

protected:
    TalvoIMemAPI();
    // An empty folder is the module's description folder.
    HRESULT Init_TalvoIMemAPI(const QString& descriptionFolder);
    void Destroy_TalvoIMemAPI();

private:
    friend class CMemAPIAddresses;
    friend class CMemAPIPorts;
    friend class CMemAPIStateStream;
    friend class TalvoIMemAPITestAccess;

    // The last steps of destruction, in the GUI thread when one runs.
    void freeModel();
    bool hasModel() const;
    void installTranslator();
    void removeTranslator();
    // False when the task still runs after the wait.
    bool stopTask();

    mutable int32_t m_refCount = 1;
    std::unique_ptr<CSynthMemory> m_memory;
    std::unique_ptr<RecallLogic> m_recall;
    QTranslator* m_translator = nullptr;
    // Latched under the API mutex when destruction starts: no task is made after it.
    mutable bool m_destroying = false;
    CMemAPIAddresses m_addresses{*this};
    CMemAPIParams m_params{*this};
    CMemAPIPorts m_ports{*this};
    CMemAPIRecall m_recallRequests{*this};
    CMemAPIStateStream m_stateStream{*this};
    static std::atomic<int> s_taskEndWaitMs;
};

// The entry point through which the component obtains the factory.
extern "C" CONSOLE_EXPORT IUnknown* MemAPI_Factory();
