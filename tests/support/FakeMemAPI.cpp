/*
 * Keeps the device memory in a hash table and carries changes from the writing thread to an
 * observer thread. MAPI_setIndParam stores a value, logs it, queues it in m_changes and alerts the
 * task, which empties the queue through takeChanges and tells the proxies. The proxies get their
 * element, param and channel from MAPI_assignServer, which parses named addresses against m_names.
 * The parameter table and the write log are used under TMemApiLocker when values are read or set,
 * the change queue under its own mutex. Tests fill the tables first; calls that have no fake
 * behaviour report E_NOTIMPL or a plain zero.
 */
#include "tests/support/FakeMemAPI.h"

#include "memapi/MemAPITask.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TMemProxy.h"
#include "utilities/SystemUtilities.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace {

// Tells the observers of every change the fake queued, in its own thread.
class FakeMemAPITask : public MemAPITask {
public:
    explicit FakeMemAPITask(FakeMemAPI* api) : MemAPITask(api), m_fake(api) {}

    void run() override
    {
        // The queue is emptied before the first sleep, because the change that caused the task to
        // be created is queued before the thread starts.
        while (!terminationRequested()) {
            for (const FakeMemAPI::Write& change : m_fake->takeChanges())
                alertProxy(change.element, change.param, change.channel);
            sleepUntilAlerted();
        }
    }

private:
    FakeMemAPI* m_fake;
};

void setError(HRESULT* err, HRESULT code)
{
    // Callers may pass null when they do not want the code.
    if (err)
        *err = code;
}

// The proxies of a window, the window last.
QList<QPointer<QObject>> proxiesBelow(QObject* root)
{
    // Guarded pointers, because handling one proxy may delete others in the list; those then read
    // as null. The cast picks out the objects that are also a TMemProxy.
    QList<QPointer<QObject>> objects;
    for (QObject* object : root->findChildren<QObject*>())
        if (dynamic_cast<TMemProxy*>(object))
            objects.append(object);
    if (dynamic_cast<TMemProxy*>(root))
        objects.append(root);
    return objects;
}

} // namespace

FakeMemAPI::FakeMemAPI()
{
    initialize();
    m_qself = std::make_unique<QObject>();
}

FakeMemAPI::~FakeMemAPI()
{
    // Does nothing if Release has already stopped the task, as m_task is null by then.
    stopTask();
    terminate();
}

// The fake owns the task it started and stops it before the interface goes:
// before the first destructor runs, as a derived fake's members and virtual
// functions are gone by the time this class's destructor would stop it.
void FakeMemAPI::stopTask()
{
    // Clearing m_task first makes a second call harmless. The task is deleted only when the block
    // ends, after wait has seen its thread finish.
    if (const std::unique_ptr<MemAPITask> task{std::exchange(m_task, nullptr)}) {
        task->requestTermination();
        task->wait();
    }
}

HRESULT FakeMemAPI::QueryInterface(REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    if (!(iid == IMemAPIUUIDBytes) && !(iid == IUnknownUUIDBytes))
        return E_NOINTERFACE;
    *ppv = static_cast<IMemAPI*>(this);
    // The pointer handed out carries its own reference, which the caller must give back with
    // Release.
    AddRef();
    return S_OK;
}

ULONG FakeMemAPI::AddRef()
{
    // InterlockedExchangeAdd returns the count before the change, so 1 is added to answer the new
    // one.
    return static_cast<ULONG>(InterlockedExchangeAdd(&m_refs, 1) + 1);
}

ULONG FakeMemAPI::Release()
{
    // The new count is kept in a local, because after the delete below no member may be read.
    const int32_t refs = InterlockedExchangeAdd(&m_refs, -1) - 1;
    if (refs == 0) {
        stopTask();
        delete this;
    }
    return static_cast<ULONG>(refs);
}

void FakeMemAPI::addParam(short element, short param, short channel, int min, int max, int value,
                          const QStringList& texts)
{
    // Starts from a fresh record, so adding a parameter again drops an edit state set earlier.
    // Call setEditState after addParam.
    Param p;
    p.min = min;
    p.max = max;
    p.value = value;
    p.texts = texts;
    m_params.insert(MAPI_observerKey(element, param, channel), p);
}

void FakeMemAPI::addName(const QString& name, short element, short param)
{
    m_names.insert(name, {element, param});
}

void FakeMemAPI::setEditState(short element, short param, short channel, bool visible, bool enabled)
{
    // Creates the parameter with the default range 0 to 127 and value 0 when it is not in the
    // table yet.
    Param& p = m_params[MAPI_observerKey(element, param, channel)];
    p.hasEditState = true;
    p.visible = visible;
    p.enabled = enabled;
}

int FakeMemAPI::value(short element, short param, short channel) const
{
    return MAPI_getIndParam(element, param, channel, false, nullptr);
}

QList<FakeMemAPI::Write> FakeMemAPI::writes() const
{
    TMemApiLocker locker(this);
    return m_writes;
}

QList<QByteArray> FakeMemAPI::midiWritten() const
{
    return m_midiWritten;
}
QList<QByteArray> FakeMemAPI::midiRead() const
{
    return m_midiRead;
}
TResponseHandler* FakeMemAPI::responseHandler() const
{
    return m_responseHandler;
}
void FakeMemAPI::setWriteMIDIResult(HRESULT result)
{
    m_writeMIDIResult = result;
}
void FakeMemAPI::setIdenticalElementsAnswer(HRESULT answer)
{
    m_identicalElements = answer;
}

void FakeMemAPI::setQSelf(QObject* qself)
{
    // Takes ownership of the object and deletes the one held before.
    m_qself.reset(qself);
}

QList<FakeMemAPI::Write> FakeMemAPI::takeChanges()
{
    QMutexLocker locker(&m_changesMutex);
    // Swaps the list out under the mutex, so the observers are told without holding it and a
    // writer can queue more meanwhile. Each change is taken once.
    return std::exchange(m_changes, {});
}

void FakeMemAPI::setTaskFactory(TaskFactory factory)
{
    m_taskFactory = std::move(factory);
}

const FakeMemAPI::Param* FakeMemAPI::find(short element, short param, short channel, HRESULT* err) const
{
    // The result points into the hash table, so it must not be kept across a call that adds
    // parameters.
    auto it = m_params.constFind(MAPI_observerKey(element, param, channel));
    setError(err, it == m_params.constEnd() ? E_FAIL : S_OK);
    return it == m_params.constEnd() ? nullptr : &it.value();
}

int32_t FakeMemAPI::MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const
{
    TMemApiLocker locker(this);
    const Param* p = find(element, param, channel, err);
    // An unknown parameter gives 0, which may also be a real value; only err tells the two apart.
    return p ? p->value : 0;
}

int32_t FakeMemAPI::MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const
{
    const Param* p = find(element, param, channel, err);
    return p ? p->min : 0;
}

int32_t FakeMemAPI::MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const
{
    const Param* p = find(element, param, channel, err);
    return p ? p->max : 0;
}

int32_t FakeMemAPI::MAPI_getIndParamDefault(short, short, short, bool, HRESULT* err) const
{
    // Succeeds with 0 for any parameter, even an unknown one or one whose range leaves out 0.
    setError(err, S_OK);
    return 0;
}

// Stores an in-range value of a known parameter, logs it and, when it changed
// and notifications flow, has the task tell its observers.
HRESULT FakeMemAPI::MAPI_setIndParam(short element, short param, short channel, int value, unsigned int, EPostAction)
{
    // Held until the end of the call. MAPI_memApiTaskObject takes the same lock again in this
    // thread, so the lock has to allow nesting.
    TMemApiLocker locker(this);
    auto it = m_params.find(MAPI_observerKey(element, param, channel));
    // Both limits are allowed values: with 0 to 127, 127 is stored and 128 fails. A refused write
    // changes nothing and is not logged.
    if (it == m_params.end() || value < it->min || value > it->max)
        return E_FAIL;
    const bool changed = it->value != value;
    it->value = value;
    m_writes.append({element, param, channel, value});
    // S_OK from MAPI_blocked means that notifications are held back. Setting a parameter from 4 to
    // 5 and then to 5 again logs two writes but queues one change. A change made while blocked is
    // not queued for later.
    if (changed && MAPI_blocked() != S_OK) {
        {
            // A separate mutex lets the task empty the queue without waiting for a thread that
            // holds the memory lock.
            QMutexLocker changesLocker(&m_changesMutex);
            m_changes.append({element, param, channel, value});
        }
        // Alerted after the change is queued and the mutex released, so the woken task finds the
        // change and can take it at once.
        MAPI_memApiTaskObject(nullptr)->alert();
    }
    return S_OK;
}

MemAPITask* FakeMemAPI::MAPI_memApiTaskObject(HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    // Created on first use, under the lock so that two threads cannot make two tasks. The factory
    // is consulted only here, so setting one later does not replace a running task.
    if (!m_task) {
        auto* self = const_cast<FakeMemAPI*>(this);
        m_task = m_taskFactory ? m_taskFactory(self) : new FakeMemAPITask(self);
        m_task->start();
    }
    return m_task;
}

HRESULT FakeMemAPI::MAPI_parse(TCompleteAddress& out, const QString* namedAddress) const
{
    // Overwrites the old pointer without freeing it, so the address passed in must hold no array.
    out.count = 0;
    out.addresses = nullptr;
    if (!namedAddress || namedAddress->size() < 2)
        return S_OK;
    bool ok = false;
    // For "03Level" the channel is 3 and the name looked up is "Level".
    const short channel = static_cast<short>(namedAddress->left(2).toInt(&ok, 16));
    const auto name = m_names.constFind(namedAddress->mid(2));
    out.addresses = new TSingleAddress[1];
    out.count = 1;
    TSingleAddress& entry = out.addresses[0];
    // Stays this way when the digits do not parse or the name is unknown. The call still succeeds
    // with one entry, but its channelCount of 0 makes MAPI_assignServerChannel pass over it.
    entry.element = -1;
    entry.param = -1;
    entry.channel = ok ? channel : -1;
    entry.channelBase = 0;
    entry.channelCount = 0;
    if (ok && name != m_names.constEnd()) {
        entry.element = name->first;
        entry.param = name->second;
        entry.channelCount = 0x7FFF;
    }
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_assignServerChannel(TMemProxy* proxy, int channel) const
{
    if (channel < 0 || !proxy)
        return E_FAIL;
    TMemApiLocker locker(this);
    proxy->m_memApi = const_cast<FakeMemAPI*>(this);
    if (proxy->m_connected)
        proxy->disconnectMemAPI();
    // Parsed only while the proxy has no address, so later assignments reuse the result. The
    // length asks for the two channel digits and a name of at least two characters.
    if (proxy->m_completeAddress.count == 0 && proxy->m_namedAddress.size() >= 4)
        MAPI_parse(proxy->m_completeAddress, &proxy->m_namedAddress);
    for (int i = 0; i < proxy->m_completeAddress.count; ++i) {
        const TSingleAddress& entry = proxy->m_completeAddress.addresses[i];
        if (entry.channelCount <= 0)
            continue;
        proxy->element = entry.element;
        proxy->param = entry.param;
        // The markers are resolved at each assignment and not stored back in the address, so the
        // proxy can move to another channel. Assigned to channel 2, 0xFE gives 2, 0xFD gives 3,
        // and a fixed 5 stays 5.
        proxy->channel = entry.channel == 0xFE ? channel : entry.channel == 0xFD ? channel + 1 : entry.channel;
        proxy->channelBase = entry.channelBase;
        proxy->channelCount = entry.channelCount;
        proxy->m_connected = 1;
        // The first usable address wins; later ones are not looked at.
        break;
    }
    // Called even when no address was usable.
    proxy->applyConnection(channel);
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_assignServer(QObject* root, int channel) const
{
    if (!root || MAPI_closingDown(false) == S_OK)
        return S_OK;
    TMemApiLocker locker(this);
    // Guarded and gathered again for the refresh: a proxy may replace proxies
    // among its children while it is assigned, as a graph re-creates its
    // point notifiers for a new channel.
    for (const QPointer<QObject>& object : proxiesBelow(root)) {
        if (auto* proxy = dynamic_cast<TMemProxy*>(object.data())) {
            TMemSilentHelper silent(proxy->m_silent, kRefresh);
            MAPI_assignServerChannel(proxy, channel);
        }
    }
    for (const QPointer<QObject>& object : proxiesBelow(root)) {
        if (auto* proxy = dynamic_cast<TMemProxy*>(object.data())) {
            TMemSilentHelper silent(proxy->m_silent, kRefresh);
            proxy->process(nullptr, kRefresh, 1);
        }
    }
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_setIncomingMidiMsgParamChangeHandle(TResponseHandler* handler) const
{
    m_responseHandler = handler;
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_writeMIDI(const void* data, int length) const
{
    TMemApiLocker locker(this);
    // Copies the bytes and logs them even when the answer set by the test is a failure.
    m_midiWritten.append(QByteArray(static_cast<const char*>(data), length));
    return m_writeMIDIResult;
}

HRESULT FakeMemAPI::MAPI_readMIDI(const void* data, int length, bool, bool)
{
    // Only recorded; the message does not change any parameter.
    m_midiRead.append(QByteArray(static_cast<const char*>(data), length));
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_getDisplayStringForValue(short channel, int, QString* text, QPixmap*, int value, int,
                                                  short element, short param) const
{
    if (!text)
        return E_INVALIDARG;
    const Param* p = find(element, param, channel, nullptr);
    // Texts count from the minimum: with min 1 and the texts "Off" and "On", value 2 has index 1
    // and shows "On". Value 3 has no text and shows "3", as does a value of an unknown parameter.
    const int index = p ? value - p->min : -1;
    *text = p && index >= 0 && index < p->texts.size() ? p->texts.at(index) : QString::number(value);
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled)
{
    const Param* p = find(element, param, channel, nullptr);
    // Without a state set by the test the base class decides.
    if (!p || !p->hasEditState)
        return StdIMemAPI::MAPI_getIndParamEditState(element, param, channel, visible, enabled);
    visible = p->visible;
    enabled = p->enabled;
    return S_OK;
}

HRESULT FakeMemAPI::MAPI_identicalElements(short, short, short, HRESULT* err) const
{
    setError(err, S_OK);
    return m_identicalElements;
}

uint32_t FakeMemAPI::MAPI_dirtyAllFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return 0xFFFFFFFFu;
}

uint32_t FakeMemAPI::MAPI_lcdFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return 0;
}

uint32_t FakeMemAPI::MAPI_smFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return 1;
}

// What the tests never ask for answers "not implemented" or nothing.
HRESULT FakeMemAPI::MAPI_pairCopy(short, int, int, bool)
{
    return E_NOTIMPL;
}
HRESULT FakeMemAPI::MAPI_pairBreak(short, int, int)
{
    return E_NOTIMPL;
}
int32_t FakeMemAPI::MAPI_getNumElements(HRESULT* err) const
{
    // The code tells this 0 from a real count of zero, as in the other calls here that return a
    // number and take err.
    setError(err, E_NOTIMPL);
    return 0;
}
int32_t FakeMemAPI::MAPI_getNumParams(short, HRESULT* err) const
{
    setError(err, E_NOTIMPL);
    return 0;
}
int32_t FakeMemAPI::MAPI_getNumChannels(short, HRESULT* err) const
{
    setError(err, E_NOTIMPL);
    return 0;
}
HRESULT FakeMemAPI::MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const
{
    return E_NOTIMPL;
}
HRESULT FakeMemAPI::MAPI_setLibData(int, short, short, const unsigned char*, int, bool)
{
    return E_NOTIMPL;
}
HRESULT FakeMemAPI::MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const
{
    return E_NOTIMPL;
}
HRESULT FakeMemAPI::MAPI_getIndParamDirectMemAPI(int&, short, short, short) const
{
    return E_NOTIMPL;
}
int32_t FakeMemAPI::MAPI_getElementDirty(short, unsigned int)
{
    // There is no err to set here, so the caller just sees 0.
    return 0;
}
HRESULT FakeMemAPI::MAPI_getIndParamDirty(short, short, short, unsigned int, bool)
{
    return E_NOTIMPL;
}
float FakeMemAPI::MAPI_getIndFloatParam(int, float, int)
{
    return 0;
}
int32_t FakeMemAPI::MAPI_frequency(HRESULT* err) const
{
    setError(err, E_NOTIMPL);
    return 0;
}
HRESULT FakeMemAPI::MAPI_faderConvertLinearToNonLinear(int&, short, short, int)
{
    return E_NOTIMPL;
}
HRESULT FakeMemAPI::MAPI_faderConvertNonLinearToLinear(int&, short, short, int)
{
    return E_NOTIMPL;
}
void* FakeMemAPI::MAPI_xtndInterface(HRESULT* err)
{
    setError(err, E_NOTIMPL);
    return nullptr;
}
HRESULT FakeMemAPI::MAPI_translateSymbolicNames(TSymbolQuery*) const
{
    return E_NOTIMPL;
}
int32_t FakeMemAPI::MAPI_maxAllChannels(HRESULT* err) const
{
    setError(err, E_NOTIMPL);
    return 0;
}
HRESULT FakeMemAPI::MAPI_postParamChangeMIDImsg(short, short, short, int) const
{
    return E_NOTIMPL;
}
