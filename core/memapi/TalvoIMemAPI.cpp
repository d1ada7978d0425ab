// Identity, building and destruction of the device memory interface, its task
// and the notification paths.
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/RecallLogic.h"
#include "core/description/CIniFileJob.h"
#include "core/memapi/NS_LookupUtility.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoMemAPITask.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TObserverProxy.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QLoggingCategory>
#include <QThread>
#include <QTranslator>

namespace {

// Qt lets only the thread an object lives in give it away; the host may build
// the interface on any thread, the GUI uses what it builds.
void moveToGuiThread(QObject* object)
{
    // Without an application there is no GUI thread to move to, and the object stays where it was
    // made.
    const QCoreApplication* app = QCoreApplication::instance();
    if (object && app && object->thread() != app->thread())
        object->moveToThread(app->thread());
}

// Runs in the GUI thread through TMarshallEvent. The plain cast holds because installTranslator
// posts it with m_translator only.
void installTranslatorNow(QObject* translator)
{
    QCoreApplication::installTranslator(static_cast<QTranslator*>(translator));
}

void forwardUiEvent(QObject* target, unsigned int code)
{
    if (auto* document = qobject_cast<TalvoIMemAPIQObject*>(target))
        document->uiEvent(code);
}

} // namespace

std::atomic<int> TalvoIMemAPI::s_taskEndWaitMs = TalvoIMemAPI::kTaskEndWaitMs;

TalvoIMemAPI::TalvoIMemAPI() = default;

TalvoIMemAPI::~TalvoIMemAPI() = default;

// The count starts at 1 in the member initialiser, so the caller owns that reference and must not
// add one for it.
TalvoIMemAPI* TalvoIMemAPI::Create()
{
    auto* api = new TalvoIMemAPI;
    api->Init_TalvoIMemAPI(QString());
    return api;
}

HRESULT TalvoIMemAPI::QueryInterface(REFIID iid, LPVOID* out)
{
    if (!out)
        return E_NOINTERFACE;
    *out = nullptr;
    if (!(iid == IUnknownUUIDBytes) && !(iid == IMemAPIUUIDBytes))
        return E_NOINTERFACE;
    // The reference is taken for the pointer handed out; the caller gives it back with Release.
    AddRef();
    *out = static_cast<IMemAPI*>(this);
    return S_OK;
}

ULONG TalvoIMemAPI::AddRef()
{
    // InterlockedExchangeAdd answers the value before the addition, hence the + 1: a count of 1
    // becomes 2 and 2 is returned.
    return static_cast<ULONG>(InterlockedExchangeAdd(&m_refCount, 1) + 1);
}

ULONG TalvoIMemAPI::Release()
{
    const int32_t count = InterlockedExchangeAdd(&m_refCount, -1) - 1;
    if (count == 0)
        Destroy_TalvoIMemAPI();
    // Answers the local count, since the object may already be deleted by now and m_refCount gone
    // with it.
    return static_cast<ULONG>(count);
}

// The order matters: the name map is referenced before the model is built, and the recall is set
// up last because it is given the finished model. The recall gets null when the model is
// incomplete, and the result is S_OK even then.
HRESULT TalvoIMemAPI::Init_TalvoIMemAPI(const QString& descriptionFolder)
{
    NS_LookupUtility::AddRef();
    installTranslator();
    initialize();
    m_memory = std::make_unique<CSynthMemory>(this, descriptionFolder);
    // Done here, right after construction, because these objects still live in the building thread
    // and only that thread may move them.
    for (CPrmCtrl* hub : {m_memory->GetMainPrmCtrl(), m_memory->GetLibraryPrmCtrl()}) {
        if (!hub)
            continue;
        moveToGuiThread(&hub->GetBulk());
        moveToGuiThread(&hub->GetRemoteCtrlMng());
    }
    m_qself = std::make_unique<TalvoIMemAPIQObject>(this);
    moveToGuiThread(m_qself.get());
    m_recall = std::make_unique<RecallLogic>();
    moveToGuiThread(m_recall.get());
    m_recall->initialise(memory());
    return S_OK;
}

void TalvoIMemAPI::installTranslator()
{
    // A system locale of de_DE looks for talvo_de_DE.qm beside the module. If it does not load,
    // m_translator stays null and the texts remain untranslated.
    const QString path = GetModulePath() + QStringLiteral("/talvo_") + QLocale::system().name() + QStringLiteral(".qm");
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return;
    // Owned through a raw pointer from here until removeTranslator takes it back and deletes it.
    m_translator = translator.release();
    if (NS_Utilities::mainThreadRunning()) {
        QCoreApplication::installTranslator(m_translator);
        return;
    }
    moveToGuiThread(m_translator);
    if (!TMarshallEvent::post(m_translator, &installTranslatorNow))
        qCWarning(talvoMemApiLog) << "translation not installed: no GUI thread dispatcher runs";
}

void TalvoIMemAPI::removeTranslator()
{
    if (!m_translator)
        return;
    std::unique_ptr<QTranslator> translator(m_translator);
    // Cleared before the removal, so a second call finds nothing to do.
    m_translator = nullptr;
    QCoreApplication::removeTranslator(translator.get());
}

void TalvoIMemAPI::Destroy_TalvoIMemAPI()
{
    {
        TMemApiLocker locker(this);
        // Set before stopTask reads m_task: MAPI_memApiTaskObject checks the flag under the same
        // mutex, so no new task can start behind the one being stopped.
        m_destroying = true;
    }
    if (!stopTask()) {
        // The task still runs on this object and its model: freeing either
        // would pull memory from under it, so both stay.
        qCWarning(talvoMemApiLog) << "memory task did not end within" << s_taskEndWaitMs.load()
                                  << "ms; the memory interface is left allocated";
        removeTranslator();
        return;
    }
    // The recall, the bulk engines, the document object and the translator
    // live in the GUI thread with their timers and posted events: a release
    // on another thread leaves their freeing to the GUI thread, in order.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() != QThread::currentThread()) {
        // The lambda holds a bare this, so the object must stay allocated until the GUI thread's
        // event loop runs it; freeModel is what deletes it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { freeModel(); }, Qt::QueuedConnection);
        return;
    }
    freeModel();
}

void TalvoIMemAPI::freeModel()
{
    // A caller still waiting on a recall returns before the model goes.
    m_recall.reset();
    {
        // The inner scope releases the lock before the object it was taken on is deleted at the
        // end of this method.
        TMemApiLocker locker(this);
        m_memory.reset();
    }
    terminate();
    NS_LookupUtility::Release();
    removeTranslator();
    // Deletes this object when the method returns, so no member may be used after the call, here
    // or in a caller.
    std::unique_ptr<TalvoIMemAPI> self(this);
}

bool TalvoIMemAPI::stopTask()
{
    MemAPITask* task = nullptr;
    {
        TMemApiLocker locker(this);
        task = m_task;
    }
    if (!task)
        return true;
    task->requestTermination();
    // Waits without holding the API mutex, so a task that needs it can still reach its end.
    if (!task->wait(QDeadlineTimer(s_taskEndWaitMs.load())))
        return false;
    {
        TMemApiLocker locker(this);
        m_task = nullptr;
    }
    // Deleted only once its thread has ended and m_task no longer leads to it.
    std::unique_ptr<MemAPITask> ended(task);
    return true;
}

// Makes and starts the task on first use. err is S_OK even when null is returned, so callers must
// test the pointer.
MemAPITask* TalvoIMemAPI::MAPI_memApiTaskObject(HRESULT* err) const
{
    if (err)
        *err = S_OK;
    TMemApiLocker locker(this);
    // Nothing queues changes without a model.
    if (m_destroying || !hasModel())
        return nullptr;
    if (!m_task) {
        m_task = new TalvoMemAPITask(const_cast<TalvoIMemAPI*>(this));
        m_task->start();
    }
    return m_task;
}

void TalvoIMemAPI::trigerMemAPITask(int block, int param, int element) const
{
    MemAPITask* task = MAPI_memApiTaskObject(nullptr);
    if (!task)
        return;
    // A negative block skips the announcement and only wakes the task.
    if (block >= 0)
        task->alertProxy(block, param, element);
    task->alert();
}

void TalvoIMemAPI::notifyAllObservers() const
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    TMemApiLocker locker(this);
    // An observer may register or drop proxies while it runs.
    const QList<unsigned int> keys = m_observers.keys();
    for (unsigned int key : keys) {
        // Looked up again by key: a proxy dropped by an earlier observer gives null and is skipped
        // instead of being called through a stale pointer.
        if (TObserverProxy* observer = m_observers.value(key))
            observer->activate(nullptr);
    }
}

// Answers S_OK even when the event is dropped, so the result does not tell whether it was
// delivered.
HRESULT TalvoIMemAPI::MAPI_uiEvent(unsigned int code)
{
    if (!TMarshallEvent::post(m_qself.get(), &forwardUiEvent, code))
        qCDebug(talvoMemApiLog) << "user-interface event" << code << "dropped: no GUI thread dispatcher runs";
    return S_OK;
}

int TalvoIMemAPI::MAPI_proxiesNeeded() const
{
    return 1;
}

HRESULT TalvoIMemAPI::MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const
{
    return StdIMemAPI::MAPI_slotSignal(slot, sender, signal, connect);
}

RecallLogic* TalvoIMemAPI::recallLogic() const
{
    return m_recall.get();
}

TalvoIMemAPIQObject* TalvoIMemAPI::qself() const
{
    // The cast relies on Init_TalvoIMemAPI, which stores a TalvoIMemAPIQObject here.
    return static_cast<TalvoIMemAPIQObject*>(m_qself.get());
}

CSynthMemory* TalvoIMemAPI::memory() const
{
    return hasModel() ? m_memory.get() : nullptr;
}

// A facade without its library controller counts as no model, so memory() then answers null
// although m_memory exists.
bool TalvoIMemAPI::hasModel() const
{
    return m_memory && m_memory->GetLibraryPrmCtrl();
}
