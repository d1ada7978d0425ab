#pragma once

#include "core/console_global.h"
#include "core/control/IRecallHost.h"
#include "memapi/IBoundParamSource.h"
#include "memapi/StdIMemAPI.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <memory>

class CSynthMemory;
class IStream;
class QSettings;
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
    enum EActionMode { kBlock = 0, kAssign = 1, kUnblockAndRefresh = 2 };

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
                             HRESULT*) override;
    // Fills only the pointers given; the names are a copy the caller frees.
    HRESULT MAPI_recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                  uint32_t* preferred) override;
    void MAPI_cancelRecall() override;

    // Recall (the total-recall logic joins later; until then the base answers).
    HRESULT MAPI_pairCopy(short, int, int, bool) override;
    HRESULT MAPI_pairBreak(short, int, int) override;

    // Parameter access.
    int32_t MAPI_getNumElements(HRESULT* err) const override;
    int32_t MAPI_getNumParams(short element, HRESULT* err) const override;
    int32_t MAPI_getNumChannels(short element, HRESULT* err) const override;
    HRESULT MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const override;
    HRESULT MAPI_setLibData(int, short, short, const unsigned char*, int, bool) override;
    HRESULT MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const override;
    int32_t MAPI_getIndParamDefault(short element, short param, short channel, bool, HRESULT* err) const override;
    int32_t MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const override;
    int32_t MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const override;
    int32_t MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const override;
    HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                             EPostAction action) override;
    uint32_t MAPI_dirtyAllFlags(HRESULT* err) const override;
    uint32_t MAPI_lcdFlags(HRESULT* err) const override;
    uint32_t MAPI_smFlags(HRESULT* err) const override;
    HRESULT MAPI_getIndParamDirectMemAPI(int&, short, short, short) const override;
    int32_t MAPI_getElementDirty(short, unsigned int) override;
    HRESULT MAPI_getIndParamDirty(short element, short param, short channel, unsigned int flags, bool) override;
    float MAPI_getIndFloatParam(int, float, int) override;
    // Note the order: the middle byte (channel) first, the block and the low byte last.
    HRESULT MAPI_getDisplayStringForValue(short channel, int type, QString* text, QPixmap*, int value, int,
                                          short element, short param) const override;
    int32_t MAPI_frequency(HRESULT* err) const override;
    HRESULT MAPI_faderConvertLinearToNonLinear(int&, short, short, int) override;
    HRESULT MAPI_faderConvertNonLinearToLinear(int&, short, short, int) override;
    void* MAPI_xtndInterface(HRESULT* err) override;
    int32_t MAPI_maxAllChannels(HRESULT* err) const override;
    HRESULT MAPI_postParamChangeMIDImsg(short, short, short, int) const override;
    HRESULT MAPI_identicalElements(short, short, short, HRESULT* err) const override;
    HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled) override;
    bool readBoundParam(short element, short param, short channel, TBoundParamReading& reading) override;

    // Named addresses.
    HRESULT MAPI_parse(TCompleteAddress& out, const QString* namedAddress) const override;
    HRESULT MAPI_assignServerChannel(TMemProxy* proxy, int channel) const override;
    HRESULT MAPI_assignServer(QObject* root, int channel) const override;
    HRESULT MAPI_translateSymbolicNames(TSymbolQuery* query) const override;

    // MIDI and ports.
    HRESULT MAPI_setIncomingMidiMsgParamChangeHandle(TResponseHandler*) const override;
    HRESULT MAPI_writeMIDI(const void* data, int length) const override;
    HRESULT MAPI_readMIDI(const void* data, int length, bool prependF0, bool channelMessage) override;
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs) override;
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override;
    HRESULT MAPI_MPNotify(const tagMPMSG&) override;
    HRESULT MAPI_readMIDIFromPort(int port, const void* data, int length, bool prependF0, bool channelMessage) override;
    HRESULT MAPI_setPortsFromPreferences() override;

    // Task and user-interface events.
    MemAPITask* MAPI_memApiTaskObject(HRESULT* err) const override;
    int MAPI_proxiesNeeded() const override;
    HRESULT MAPI_uiEvent(unsigned int code) override;

    // The editor state in the host's project (TalvoIMemAPIStateStream.cpp).
    // The voice library, edit-buffer marker, voice type and edit buffer of
    // the state stream; the memory model writes and reads them unless a test
    // supplies its own. Both answer true on success.
    class StateItems {
    public:
        virtual ~StateItems() = default;
        virtual bool save(QDataStream& stream) = 0;
        virtual bool load(QDataStream& stream) = 0;
    };
    HRESULT MAPI_saveViaStream(QDataStream& stream) override;
    HRESULT MAPI_loadViaStream(QDataStream& stream) override;
    HRESULT MAPI_saveIStream(IStream* stream) override;
    HRESULT MAPI_loadIStream(IStream* stream) override;
    // The memory model back to its defaults for a new document, the proxies
    // associated with it again.
    void resetSettings();
    void setStateItems(std::unique_ptr<StateItems> items);

    ~TalvoIMemAPI() override;

    // Own slots after the base's.
    virtual short MAPI_translateElementIndex(int, short element, HRESULT* err) const;
    // The block's parameter count, its dirty flags and its per-parameter flag bytes.
    virtual int32_t MAPI_getBlkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlags,
                                                 unsigned char*& paramFlags) const;
    // index must be below the count MAPI_getBlkAndParamDirtyFlag gave for
    // paramFlags; a null pointer or a negative index answers 0.
    virtual int32_t MAPI_getIndParamDirtyFlag(int index, unsigned char* paramFlags) const;
    // 0 with the three address bytes (high, middle, low); 1 when the block
    // has no parameter of that index.
    virtual int32_t MAPI_getParamAddress(unsigned int block, int index, unsigned char* address) const;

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
    bool connected_port(int index, int which) const;
    // One walk of MAPI_assignServer over root's tree, children first.
    void assignServerChannel(QObject* root, int channel, EActionMode mode) const;

    // How long the last release waits for the task thread to end.
    static constexpr int kTaskEndWaitMs = 10000;

protected:
    TalvoIMemAPI();
    // An empty folder is the module's description folder.
    HRESULT Init_TalvoIMemAPI(const QString& descriptionFolder);
    void Destroy_TalvoIMemAPI();

private:
    friend class TalvoIMemAPITestAccess;

    // The last steps of destruction, in the GUI thread when one runs.
    void freeModel();
    bool hasModel() const;
    void installTranslator();
    void removeTranslator();
    // False when the task still runs after the wait.
    bool stopTask();
    void giveHubsPort(TMIDIProxyInOut* proxy, int port) const;
    void giveHubsDeviceNumber(int deviceNumber) const;
    void readPortPreference(QSettings& settings, int id, const char* key) const;
    int readNumberPreference(QSettings& settings, int id, const char* key) const;
    void namePorts(TMIDIProxyInOut* proxy, int inputId, int outputId, int inputNameId, int outputNameId, int index);
    HRESULT routeMIDI(bool fromDevice, bool fromSurface, const void* data, int length, bool prependF0,
                      bool channelMessage);
    void routeRemoteControl(const void* data, int length, bool prependF0);
    bool saveStateItems(QDataStream& stream);
    bool loadStateItems(QDataStream& stream);
    void keepLibraryFile();
    void restoreLibraryFile();
    HRESULT loadCurrentLayout(IStream* stream);
    HRESULT loadOlderLayout(IStream* stream, const char* headerStart);

    mutable int32_t m_refCount = 1;
    std::unique_ptr<CSynthMemory> m_memory;
    std::unique_ptr<RecallLogic> m_recall;
    TMIDIProxyInOut* m_remoteProxy = nullptr;
    std::unique_ptr<StateItems> m_stateItems;
    QTranslator* m_translator = nullptr;
    // Latched under the API mutex when destruction starts: no task is made after it.
    mutable bool m_destroying = false;
    static std::atomic<int> s_taskEndWaitMs;
};

// The name of the port with that identifier, as a text variant; null when the
// proxy is no port directory or no port has the identifier.
CONSOLE_EXPORT QVariant FindPortDescriptor(const QUuid& id, bool output, TMIDIProxyInOut* proxy);

// The largest editor state the host's stream carries (what the persist
// stream announces); a longer length field is damage.
constexpr uint32_t kMaxEditorState = 0x1000000;
// The host's stream in whole counts: a write or read that moves fewer bytes
// than asked fails. 4-byte integers are big-endian on every processor.
CONSOLE_EXPORT HRESULT write_all(IStream* stream, const void* data, ULONG count);
CONSOLE_EXPORT HRESULT read_all(IStream* stream, void* data, ULONG count);
CONSOLE_EXPORT HRESULT write_int4(IStream* stream, uint32_t value);
CONSOLE_EXPORT HRESULT read_int4(IStream* stream, uint32_t& value);
// A 4-byte length, then that many bytes; a length above kMaxEditorState is
// damage (E_FAIL, nothing read past the length).
CONSOLE_EXPORT HRESULT read_counted(IStream* stream, QByteArray& payload);

// The entry point through which the component obtains the factory.
extern "C" CONSOLE_EXPORT IUnknown* MemAPI_Factory();
