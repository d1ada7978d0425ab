#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoMemAPIFactory.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/MemAPITask.h"
#include "memapi/TObserverProxy.h"
#include "tests/core/memapi/MemApiFixtures.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace {

using Factory = MemApiTest;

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
    EXPECT_EQ(countOf(first), 2u);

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
    EXPECT_EQ(countOf(first), 2u);

    void* again = nullptr;
    EXPECT_EQ(apiA->QueryInterface(IUnknownUUIDBytes, &again), S_OK);
    EXPECT_EQ(again, apiA);
    EXPECT_EQ(countOf(apiA), 2u);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(apiA->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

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
    auto* api = TalvoIMemAPI::Create(kShippedFolder);
    MemAPITask* task = api->MAPI_memApiTaskObject(nullptr);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(api->MAPI_memApiTaskObject(nullptr), task);
    EXPECT_TRUE(task->isRunning());
    std::atomic<bool> finished = false;
    std::atomic<bool> destroyed = false;
    QObject::connect(
        task, &QThread::finished, task, [&] { finished = true; }, Qt::DirectConnection);
    QObject::connect(
        task, &QObject::destroyed, task, [&] { destroyed = true; }, Qt::DirectConnection);
    api->Release();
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
    CPrmCtrl* hub = api->memory()->GetLibraryPrmCtrl();
    QMutexLocker locker(&mutex);
    hub->EditorAddressChanged(IVoiceMemoryHub::EditorAddressChange{0x40, 0x00, 0x01});
    while (!announcedIn)
        announced.wait(&mutex);
    locker.unlock();
    EXPECT_EQ(announcedIn.load(), api->MAPI_memApiTaskObject(nullptr));
}

TEST_F(Task, NotifyAllObserversRefreshesOnlyFromTheGuiThread)
{
    MemApi api;
    QWidget window;
    auto* probe = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
    api->MAPI_assignServer(&window, 0);
    const int before = probe->refreshes;
    std::unique_ptr<QThread> worker(QThread::create([&] { api->notifyAllObservers(); }));
    worker->start();
    worker->wait();
    EXPECT_EQ(probe->refreshes, before);
    api->notifyAllObservers();
    EXPECT_EQ(probe->refreshes, before + 1);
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
    auto* api = dynamic_cast<TalvoIMemAPI*>(static_cast<IMemAPI*>(made));
    ASSERT_NE(api, nullptr);
    QThread* gui = QCoreApplication::instance()->thread();
    ASSERT_NE(api->MAPI_qself(), nullptr);
    EXPECT_EQ(api->MAPI_qself()->thread(), gui);
    for (QObject* child : api->MAPI_qself()->findChildren<QObject*>())
        EXPECT_EQ(child->thread(), gui) << child->metaObject()->className();
    CPrmCtrl* hub = api->memory()->GetMainPrmCtrl();
    EXPECT_EQ(hub->GetBulk().thread(), gui);
    EXPECT_EQ(hub->GetRemoteCtrlMng().thread(), gui);
    api->Release();
    factory->Release();
}

} // namespace
