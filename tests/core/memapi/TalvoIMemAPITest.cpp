/*
 * Exercises the lifetime of the memory interface, its task thread, and the thread in which its Qt
 * objects live and die. An interface comes either from MemAPI_Factory through QueryInterface or
 * directly from TalvoIMemAPITestAccess::Create, and holds one reference when handed over. The task
 * appears with the first call of MAPI_memApiTaskObject, and the last Release has to end it before
 * the owner may be freed. Signals connected with Qt::DirectConnection show in which thread
 * something happened, and captured log warnings show whether ending the task failed.
 */
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/RecallLogic.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "core/memapi/TalvoMemAPIFactory.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/MemAPITask.h"
#include "memapi/TObserverProxy.h"
#include "tests/core/memapi/MemApiFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace {

using Factory = MemApiTest;

// Release answers the number of references left, so adding one and dropping it again reads the
// count without changing it. The caller must hold a reference, or the Release here would be the
// last one.
ULONG countOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST_F(Factory, IsOneFactoryThatMakesANewInterfaceForEveryQuery)
{
    RecordingDialogs dialogs;
    IUnknown* first = MemAPI_Factory();
    IUnknown* second = MemAPI_Factory();
    EXPECT_EQ(first, second);
    // Each call of MemAPI_Factory adds a reference to the one shared object, so two calls give 2
    // and need two releases.
    EXPECT_EQ(countOf(first), 2u);

    // The pointer starts as a non-null value so that the check can tell a refused query that
    // clears it from one that leaves it untouched.
    void* unknown = reinterpret_cast<void*>(1);
    EXPECT_EQ(first->QueryInterface(IUnknownUUIDBytes, &unknown), E_NOINTERFACE);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(first->QueryInterface(IMemAPIUUIDBytes, nullptr), E_NOINTERFACE);

    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(first->QueryInterface(IMemAPIUUIDBytes, &a), S_OK);
    ASSERT_EQ(first->QueryInterface(IMemAPIUUIDBytes, &b), S_OK);
    auto* apiA = static_cast<IMemAPI*>(a);
    auto* apiB = static_cast<IMemAPI*>(b);
    EXPECT_NE(apiA, apiB);
    EXPECT_EQ(countOf(apiA), 1u);
    EXPECT_EQ(countOf(apiB), 1u);
    // The count is still 2: the interfaces made hold no reference to the factory, so either may be
    // released first.
    EXPECT_EQ(countOf(first), 2u);

    void* again = nullptr;
    EXPECT_EQ(apiA->QueryInterface(IUnknownUUIDBytes, &again), S_OK);
    EXPECT_EQ(again, apiA);
    EXPECT_EQ(countOf(apiA), 2u);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(apiA->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    // apiA has two references, one from the factory's query and one from its own, so only the
    // second release reaches 0.
    apiA->Release();
    EXPECT_EQ(apiA->Release(), 0u);
    EXPECT_EQ(apiB->Release(), 0u);
    EXPECT_EQ(second->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);
    IUnknown* fresh = MemAPI_Factory();
    EXPECT_EQ(countOf(fresh), 1u);
    fresh->Release();
}

using Task = MemApiTest;

TEST_F(Task, IsMadeOnFirstUseAndEndedByTheLastRelease)
{
    auto* api = TalvoIMemAPITestAccess::Create(kShippedFolder);
    MemAPITask* task = api->MAPI_memApiTaskObject(nullptr);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(api->MAPI_memApiTaskObject(nullptr), task);
    EXPECT_TRUE(task->isRunning());
    std::atomic<bool> finished = false;
    std::atomic<bool> destroyed = false;
    // Both lambdas run directly in the emitting thread and need no event loop. finished is emitted
    // by the task's own thread, hence the atomic flags.
    QObject::connect(
        task, &QThread::finished, task, [&] { finished = true; }, Qt::DirectConnection);
    QObject::connect(
        task, &QObject::destroyed, task, [&] { destroyed = true; }, Qt::DirectConnection);
    api->Release();
    // The flags are read without any waiting, so the last Release must itself have stopped the
    // thread and deleted the task.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(destroyed);
}

TEST_F(Task, AnnouncesQueuedChangesInItsOwnThread)
{
    MemApi api;
    QWidget window;
    auto* probe = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
    api->MAPI_assignServer(&window, 0);
    ASSERT_TRUE(probe->m_connected);
    std::atomic<QThread*> announcedIn = nullptr;
    TObserverProxy* observer = api->MAPI_findObserver(probe->observerKey(), nullptr);
    ASSERT_NE(observer, nullptr);
    QMutex mutex;
    QWaitCondition announced;
    // The direct connection makes currentThread() the announcing thread. Setting the value under
    // the mutex closes the gap between the test's look at announcedIn and its wait, in which a
    // wake-up would be lost.
    QObject::connect(
        observer,
        &TObserverProxy::trigger,
        observer,
        [&] {
            QMutexLocker locker(&mutex);
            announcedIn = QThread::currentThread();
            announced.wakeAll();
        },
        Qt::DirectConnection);
    // The hub queues a change the way a received value does; the task drains it.
    // The queueing takes the memory lock, under which the task announces:
    // this thread takes its own mutex only afterwards, as the task does.
    CPrmCtrl* hub = api->memory()->GetLibraryPrmCtrl();
    hub->EditorAddressChanged(IVoiceMemoryHub::EditorAddressChange{0x40, 0x00, 0x01});
    QMutexLocker locker(&mutex);
    // One deadline covers the whole loop, so spurious wake-ups cannot stretch the wait past five
    // seconds. If the announcement came before the lock was taken, announcedIn is already set and
    // the loop is not entered.
    const QDeadlineTimer deadline(5000);
    bool woken = true;
    while (!announcedIn && woken)
        woken = announced.wait(&mutex, deadline);
    locker.unlock();
    EXPECT_EQ(announcedIn.load(), api->MAPI_memApiTaskObject(nullptr));
}

TEST_F(Task, NotifyAllObserversRefreshesOnlyFromTheGuiThread)
{
    MemApi api;
    QWidget window;
    auto* probe = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
    api->MAPI_assignServer(&window, 0);
    // Taken after the binding, so that refreshes caused by MAPI_assignServer do not count.
    const int before = probe->refreshes;
    std::unique_ptr<QThread> worker(QThread::create([&] { api->notifyAllObservers(); }));
    worker->start();
    // Joining the worker first lets the plain counter be read without a race.
    worker->wait();
    EXPECT_EQ(probe->refreshes, before);
    api->notifyAllObservers();
    EXPECT_EQ(probe->refreshes, before + 1);
}

// Releasing an interface whose task never ran has no thread to stop: it is
// freed at once.
TEST_F(Task, ReleasingWithoutATaskFreesAtOnce)
{
    RecordingDialogs dialogs;
    auto* api = TalvoIMemAPITestAccess::Create(kShippedFolder);
    bool documentFreed = false;
    QObject::connect(api->qself(), &QObject::destroyed, [&] { documentFreed = true; });
    LogCapture log("vorn.core.memapi");
    EXPECT_EQ(api->Release(), 0u);
    EXPECT_TRUE(documentFreed);
    EXPECT_TRUE(log.warnings().isEmpty());
}

// A task that takes no notice of the termination request until the test lets
// it end.
class StuckTask : public MemAPITask {
public:
    using MemAPITask::MemAPITask;
    void run() override
    {
        running.release();
        letGo.acquire();
    }
    // Released once when run() is entered and acquired by startStuckTask.
    QSemaphore running;
    // Holds run() back; until the test releases it the thread cannot end, and a wait without a
    // time limit would block.
    QSemaphore letGo;
};

// Puts a StuckTask into m_task by hand, so that Release has to deal with a thread that does not
// end when asked.
class StuckTaskApi : public TalvoIMemAPI {
public:
    StuckTaskApi() { Init_TalvoIMemAPI(kShippedFolder); }
    StuckTask* startStuckTask()
    {
        auto* task = new StuckTask(this);
        m_task = task;
        task->start();
        // Waits until run() has been entered, so the later release meets a task that is truly
        // running.
        task->running.acquire();
        return task;
    }
    // Once the task has ended, the rest of the destruction can run.
    void destroyAfterTaskEnded() { Destroy_TalvoIMemAPI(); }
};

// A task that outlives the wait keeps its owner allocated, model included,
// so the task never runs on freed memory.
TEST_F(Task, ATaskThatOutlivesTheWaitKeepsItsOwnerAllocated)
{
    RecordingDialogs dialogs;
    // Shortened so that the time-out comes quickly. The value is set through a static call and not
    // on this object, so it is put back below for the tests that follow.
    TalvoIMemAPITestAccess::SetTaskEndWaitMs(50);
    auto* api = new StuckTaskApi;
    StuckTask* task = api->startStuckTask();
    bool documentFreed = false;
    QObject::connect(api->qself(), &QObject::destroyed, [&] { documentFreed = true; });
    {
        LogCapture log("vorn.core.memapi");
        // The reference count reaches 0 although the object stays allocated. The rest of the test
        // goes on using api on the strength of that.
        EXPECT_EQ(api->Release(), 0u);
        EXPECT_TRUE(log.warnings().join(u'\n').contains(QStringLiteral("left allocated")));
    }
    TalvoIMemAPITestAccess::SetTaskEndWaitMs(TalvoIMemAPI::kTaskEndWaitMs);
    EXPECT_FALSE(documentFreed);
    EXPECT_TRUE(task->isRunning());
    ASSERT_NE(api->memory(), nullptr);
    EXPECT_GT(api->memory()->GetNumElements(), 0);
    // No new task is made for a change announced meanwhile.
    EXPECT_EQ(api->MAPI_memApiTaskObject(nullptr), nullptr);

    // The order matters: let run() return, join the thread, and only then finish the destruction
    // that Release left undone.
    task->letGo.release();
    ASSERT_TRUE(task->wait());
    api->destroyAfterTaskEnded();
    EXPECT_TRUE(documentFreed);
}

// The total recall, the bulk engines and the document object live in the GUI
// thread: a release elsewhere leaves their freeing to it.
TEST_F(Task, AReleaseOnAWorkerFreesTheGuiObjectsInTheGuiThread)
{
    RecordingDialogs dialogs;
    auto* api = TalvoIMemAPITestAccess::Create(kShippedFolder);
    QThread* gui = QCoreApplication::instance()->thread();
    std::atomic<QThread*> recallFreedIn = nullptr;
    std::atomic<QThread*> engineFreedIn = nullptr;
    std::atomic<QThread*> documentFreedIn = nullptr;
    // destroyed is emitted by the thread that deletes the object, and the direct connection
    // records that thread.
    const auto record = [](QObject* object, std::atomic<QThread*>& in) {
        QObject::connect(
            object, &QObject::destroyed, object, [&in] { in = QThread::currentThread(); }, Qt::DirectConnection);
    };
    record(api->recallLogic(), recallFreedIn);
    record(&api->memory()->GetMainPrmCtrl()->GetBulk(), engineFreedIn);
    record(api->qself(), documentFreedIn);
    // A task running, as after any notification.
    ASSERT_NE(api->MAPI_memApiTaskObject(nullptr), nullptr);

    std::unique_ptr<QThread> worker(QThread::create([api] { api->Release(); }));
    worker->start();
    ASSERT_TRUE(worker->wait());
    // The GUI thread was blocked in wait() and has handled no events yet, so a null here shows
    // that the worker did not free the recall object itself.
    EXPECT_EQ(recallFreedIn.load(), nullptr);
    // Only the document is waited for; the recall object and the engine must be gone by the time
    // it is.
    ASSERT_TRUE(waitFor([&] { return documentFreedIn.load() != nullptr; }));
    EXPECT_EQ(recallFreedIn.load(), gui);
    EXPECT_EQ(engineFreedIn.load(), gui);
    EXPECT_EQ(documentFreedIn.load(), gui);
}

using Threads = MemApiTest;

TEST_F(Threads, EveryObjectMadeByAFactoryCallOnAWorkerLivesInTheGuiThread)
{
    RecordingDialogs dialogs;
    IUnknown* factory = MemAPI_Factory();
    void* made = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] { factory->QueryInterface(IMemAPIUUIDBytes, &made); }));
    worker->start();
    worker->wait();
    // The void pointer has to go back to the IMemAPI type it was handed out as before dynamic_cast
    // can find the concrete class.
    auto* api = dynamic_cast<TalvoIMemAPI*>(static_cast<IMemAPI*>(made));
    ASSERT_NE(api, nullptr);
    QThread* gui = QCoreApplication::instance()->thread();
    ASSERT_NE(api->MAPI_qself(), nullptr);
    EXPECT_EQ(api->MAPI_qself()->thread(), gui);
    // findChildren searches the whole tree, so objects nested deeper are checked too.
    for (QObject* child : api->MAPI_qself()->findChildren<QObject*>())
        EXPECT_EQ(child->thread(), gui) << child->metaObject()->className();
    CPrmCtrl* hub = api->memory()->GetMainPrmCtrl();
    // These two are reached through the hub and checked by themselves, whether or not they belong
    // to the document's tree.
    EXPECT_EQ(hub->GetBulk().thread(), gui);
    EXPECT_EQ(hub->GetRemoteCtrlMng().thread(), gui);
    api->Release();
    factory->Release();
}

} // namespace
