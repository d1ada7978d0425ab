/*
 * Takes the component through the life a host gives it: made by a factory, connected, asked for
 * its interfaces, given a page and a workspace, disconnected and released. The tests check the
 * answers at each stage and what a failed or repeated connection leaves behind. connect() comes
 * first wherever the bridge or the started add-ons are used. Some later tests release the
 * component from a worker or inside a modal dialog's loop, where the GUI thread has to keep
 * running events until the teardown has ended.
 */
#include "component/CompIMPInitialise.h"

#include "component/CUserInterfaceServer.h"
#include "component/TAddOnList.h"
#include "component/TInputOutput.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TMemApiLocker.h"
#include "platform/zix/IMPEventFilter.h"
#include "platform/zix/IMPNotificationSink.h"
#include "platform/zix/IMPServices.h"
#include "platform/zix/IPersistStream.h"
#include "platform/zix/IPropertyPage.h"
#include "platform/zix/ISpecifyPropertyPages.h"
#include "tests/component/ComponentFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const QUuid kIn = QUuid::fromString(u"{30000000-0000-0000-0000-000000000001}");
const QUuid kOut = QUuid::fromString(u"{30000000-0000-0000-0000-000000000002}");

// The result comes from a Core Foundation Create function, so the caller owns it and must give it
// to CFRelease.
CFUUIDRef typeRef(const CFUUIDBytes& bytes)
{
    return CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, bytes);
}

class CompIMPInitialiseTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        host->setPorts(false, {{1, kIn, QStringLiteral("In")}});
        host->setPorts(true, {{2, kOut, QStringLiteral("Out")}});
    }

    // Returns what the bridge's write() answers, or -1 while there is no bridge. The ports are
    // selected anew on each call, input first and output second, because a disconnection takes the
    // bridge away and the next one has to be told its ports.
    int writeThroughBridge()
    {
        TInputOutput* bridge = component->inputOutput(0);
        if (!bridge)
            return -1;
        const QUuid ids[2] = {kIn, kOut};
        bridge->selectPorts(ids, 0);
        return bridge->write(2, "\xC1\x05");
    }
};

TEST_F(CompIMPInitialiseTest, ConnectionKeepsOnlyTheBufferCapability)
{
    // The flags go in as what the host offers and come back as what the component keeps, which is
    // the offer masked with 0x40. 0x3F has all the bits below that one and not the bit itself, so
    // it comes back as 0: the component does not add a capability the host lacks.
    const struct {
        ULONG before;
        ULONG after;
    } cases[] = {{0xFFFFFFFF, 0x40}, {0x3F, 0}};
    for (const auto& c : cases) {
        ULONG flags = c.before;
        EXPECT_EQ(component->MPConnect(host->unknown(), host, kMPInitialiseNormal, 0, &flags), S_OK);
        EXPECT_EQ(flags, c.after);
    }
    ULONG flags = 0;
    EXPECT_EQ(component->MPConnect(nullptr, host, kMPInitialiseNormal, 0, &flags), E_INVALIDARG);
    EXPECT_EQ(component->MPConnect(host->unknown(), host, kMPInitialiseNormal, 0, nullptr), E_INVALIDARG);
}

TEST_F(CompIMPInitialiseTest, FactoryMakesOnlyTheComponentAndThePage)
{
    // The component does answer this interface through QueryInterface, but the factory goes by the
    // type asked for and refuses it.
    CFUUIDRef filter = typeRef(IMPEventFilterUUIDBytes);
    EXPECT_EQ(MyFactoryFunction(nullptr, filter), nullptr);
    CFRelease(filter);
    EXPECT_EQ(MyFactoryFunction(nullptr, nullptr), nullptr);

    CFUUIDRef pageType = typeRef(IPropertyPageUUIDBytes);
    auto* page = static_cast<IPropertyPage*>(MacLoaderFactory(nullptr, pageType));
    CFRelease(pageType);
    ASSERT_NE(page, nullptr);
    // The page is returned with one reference. The query adds a second, which is released at once,
    // so the final Release must reach 0.
    IUnknown* same = nullptr;
    ASSERT_EQ(page->QueryInterface(IPropertyPageUUIDBytes, reinterpret_cast<LPVOID*>(&same)), S_OK);
    EXPECT_EQ(same, page);
    same->Release();
    EXPECT_EQ(page->Release(), 0u);
}

TEST_F(CompIMPInitialiseTest, AggregateAnswersItsMembersAndCountsOnTheComponent)
{
    // Starting from a value that is not null shows that a refused query clears the output. It must
    // not leave a reference behind either, hence the count of 1.
    LPVOID out = reinterpret_cast<LPVOID>(1);
    EXPECT_EQ(component->QueryInterface(IPropertyPageUUIDBytes, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(component->refCount(), 1);
    for (const CFUUIDBytes& iid : {IMPServicesUUIDBytes,
                                   IMPEventFilterUUIDBytes,
                                   IPersistStreamUUIDBytes,
                                   IMPNotificationSinkUUIDBytes,
                                   ISpecifyPropertyPagesUUIDBytes}) {
        // The members have no count of their own: holding one raises the component's count from 1
        // to 2. Asked for IUnknown, a member must answer with the component's pointer, as COM
        // compares objects by that identity, while its own interface leads back to the member
        // itself.
        IUnknown* member = nullptr;
        ASSERT_EQ(component->QueryInterface(iid, reinterpret_cast<LPVOID*>(&member)), S_OK);
        EXPECT_EQ(component->refCount(), 2);
        IUnknown* identity = nullptr;
        ASSERT_EQ(member->QueryInterface(IUnknownUUIDBytes, reinterpret_cast<LPVOID*>(&identity)), S_OK);
        EXPECT_EQ(identity, static_cast<IUnknown*>(component));
        identity->Release();
        IUnknown* self = nullptr;
        ASSERT_EQ(member->QueryInterface(iid, reinterpret_cast<LPVOID*>(&self)), S_OK);
        EXPECT_EQ(self, member);
        self->Release();
        EXPECT_EQ(member->Release(), 1u);
    }
    EXPECT_EQ(component->refCount(), 1);
}

TEST_F(CompIMPInitialiseTest, AddOnsStartOnceAndAReconnectionMakesMidiFlowAgain)
{
    ASSERT_EQ(connect(), S_OK);
    ASSERT_FALSE(component->modules().entries().empty());
    EXPECT_TRUE(component->modules().initialised);
    // The dialogs add-on sets the ports up as it starts.
    EXPECT_EQ(memApi()->portSetUps, 1);
    EXPECT_EQ(writeThroughBridge(), 1);

    // A second connection without a disconnection must not start the add-ons again, so the port
    // set-ups stay at 1. The log is cleared before writing, so exactly one entry shows that the
    // message is not sent twice through an old and a new connection.
    ASSERT_EQ(connect(), S_OK);
    EXPECT_EQ(memApi()->portSetUps, 1);
    host->clearLogs();
    EXPECT_EQ(writeThroughBridge(), 1);
    EXPECT_EQ(host->sent().size(), 1);

    // Disconnecting drops the host and the bridge, and the memory interface must forget its bridge
    // as well, or it would keep a pointer to one that is gone.
    component->MPDisconnect();
    EXPECT_EQ(component->inputOutput(0), nullptr);
    EXPECT_EQ(component->host(), nullptr);
    EXPECT_EQ(memApi()->MAPI_ioProxy(0), nullptr);
    ASSERT_EQ(connect(), S_OK);
    host->clearLogs();
    EXPECT_EQ(writeThroughBridge(), 1);
    EXPECT_EQ(host->sent().size(), 1);
}

TEST_F(CompIMPInitialiseTest, WithoutMemoryInterfaceTheConnectionFailsAndKeepsNothing)
{
    // The fixture's component already has a memory interface, so it is released and a new one is
    // created while the factory yields null. The usual factory is put back right after create(),
    // before any check, so that a failure here cannot affect later tests.
    releaseAndFinish();
    CompIMPInitialise::setMemApiFactory([]() -> IUnknown* { return nullptr; });
    component = CompIMPInitialise::create();
    CompIMPInitialise::setMemApiFactory(&TestMemAPI::factory);
    EXPECT_EQ(connect(), E_UNEXPECTED);
    EXPECT_EQ(component->host(), nullptr);
    EXPECT_EQ(component->inputOutput(0), nullptr);
    EXPECT_FALSE(component->modules().initialised);
}

TEST_F(CompIMPInitialiseTest, ServicesAnswerWhileNoPageGaveAWorkspace)
{
    ASSERT_EQ(connect(), S_OK);
    CUserInterfaceServer* server = component->server();
    ASSERT_NE(server, nullptr);
    // Only a call that writes its output can turn this value into null.
    QWidget* window = reinterpret_cast<QWidget*>(1);
    EXPECT_EQ(server->CS_mainWidget(&window), S_OK);
    EXPECT_EQ(window, nullptr);
    // Id 0 is an invalid question and fails, while id 1 is a valid one whose answer is that
    // nothing is open, so it gives S_OK.
    EXPECT_EQ(server->CS_isEditorOpened(QUuid(), 0, &window), E_FAIL);
    EXPECT_EQ(server->CS_isEditorOpened(QUuid(), 1, &window), S_OK);
    EXPECT_EQ(server->CS_openEditor(QUuid(), 1, &window, nullptr, true), E_FAIL);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(server->CS_closeEditor(nullptr), S_OK);
    EXPECT_EQ(server->CS_closeParent(), E_FAIL);
    EXPECT_EQ(server->CS_reparent(nullptr, nullptr, QPoint(), false), E_FAIL);
    EXPECT_EQ(server->CS_compInitialize(), component);
    EXPECT_EQ(server->CS_updatePortInformation(), S_OK);
    EXPECT_EQ(server->memapi(), component->memApi());
    EXPECT_EQ(server->transport(), component->inputOutput(0));
    // qobject_cast finds an interface only if the class declares it to Qt's meta-object system,
    // which a static_cast does not need.
    EXPECT_EQ(qobject_cast<IClientServices*>(server), static_cast<IClientServices*>(server));

    const TAddOnDescriptor& first = *component->modules().entries().front();
    QString path;
    EXPECT_EQ(server->CS_modulePath(first.addOn, path), S_OK);
    EXPECT_EQ(path, first.folder.path());
    EXPECT_EQ(server->CS_modulePath(nullptr, path), E_FAIL);

    int answer = S_OK;
    // The same call succeeded above in the GUI thread. From a worker it must be refused, as
    // widgets may only be touched in the GUI thread.
    std::thread worker([&] { answer = server->CS_closeEditor(nullptr); });
    worker.join();
    EXPECT_EQ(answer, E_FAIL);
}

TEST_F(CompIMPInitialiseTest, WorkspaceIsMadeOnceAndHandedToTheMemoryInterface)
{
    ASSERT_EQ(connect(), S_OK);
    QWidget page;
    QMdiArea* area = component->workspace(&page);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->objectName(), QStringLiteral("TALVO-VORN (Voice)"));
    EXPECT_EQ(component->memApi()->MAPI_workspace(nullptr), area);
    // A later call with a null page returns the same area and leaves it under the server's step
    // parent, so it does not depend on the life of a page.
    EXPECT_EQ(component->workspace(nullptr), area);
    EXPECT_EQ(area->parentWidget(), component->server()->stepParent(false));
}

TEST_F(CompIMPInitialiseTest, ReleaseFromAWorkerFinishesTheTeardownBeforeTheLimit)
{
    ASSERT_EQ(connect(), S_OK);
    // Six objects are the least there can be: the component and its five members. The count may be
    // higher, so the test compares the difference.
    const int32_t liveBefore = TComHead::liveObjects();
    ASSERT_GE(liveBefore, 6);
    std::atomic<bool> finished{false};
    qint64 took = 0;
    int32_t liveAfter = -1;
    std::thread worker([&] {
        QElapsedTimer timer;
        timer.start();
        component->Release();
        took = timer.elapsed();
        liveAfter = TComHead::liveObjects();
        finished = true;
    });
    // The GUI thread waits here before it joins, so that the worker's release can have its work
    // done in this thread. Joining first would block both if the teardown needs it.
    EXPECT_TRUE(waitFor([&] { return finished.load(); }, kTeardownDeadline)) << "the release has not returned";
    worker.join();
    // The worker gave back the fixture's reference, so the pointer is cleared to keep it from
    // being released a second time.
    component = nullptr;
    // The component and its five members were gone when the release returned.
    EXPECT_EQ(liveAfter, liveBefore - 6);
    EXPECT_LT(took, 4000);
    std::printf("release from a worker thread returned after %lld ms\n", static_cast<long long>(took));
}

TEST_F(CompIMPInitialiseTest, ReleaseDuringAModalDialogRejectsItAndFinishesLater)
{
    QDialog dialog;
    // A timer of 0 ms fires only once exec() runs its loop, so the release happens while the
    // dialog is modal.
    QTimer::singleShot(0, &dialog, [this] {
        component->Release();
        component = nullptr;
    });
    // A dialog the release leaves open ends at the deadline, with another result.
    constexpr int kLeftOpen = 2;
    QTimer::singleShot(kTeardownDeadline, &dialog, [&dialog] { dialog.done(kLeftOpen); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    waitForTeardown();
}

// The host takes the page down and releases the component from a worker
// while an add-on's modal dialog runs: the page window takes the dialog with
// it, and the teardown runs inside the dialog's loop. Each object goes once.
TEST_F(CompIMPInitialiseTest, ATeardownInsideAModalDialogsLoopDestroysTheDialogOnce)
{
    constexpr int kAboutDialog = 2;
    ASSERT_EQ(connect(), S_OK);
    CUserInterfaceServer* server = component->server();
    auto page = std::make_unique<QMainWindow>();
    QMdiArea* workspace = component->workspace(page.get());
    page->setCentralWidget(workspace);
    server->UI_assignContext(page->menuBar(), workspace);
    component->createUIElements(server);
    page->show();

    QPointer<QWidget> dialog;
    QTimer whileModal;
    // The timer fires on each turn of the event loop until a modal widget has appeared. It is
    // stopped before the teardown because waiting for the release runs events again, and the
    // handler would otherwise be entered a second time.
    QObject::connect(&whileModal, &QTimer::timeout, [&] {
        dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        whileModal.stop();
        // The workspace is taken back before the page window goes, since a window deletes its
        // child widgets and the area would go with it.
        component->workspace(nullptr);
        page.reset();
        std::atomic<bool> released{false};
        std::thread host([&] {
            component->Release();
            released = true;
        });
        EXPECT_TRUE(waitFor([&] { return released.load(); }, kTeardownDeadline)) << "the release has not returned";
        host.join();
        component = nullptr;
    });
    whileModal.start(0);
    // A dialog the teardown leaves is closed at the deadline.
    QTimer::singleShot(kTeardownDeadline, &whileModal, [&dialog] {
        if (dialog)
            dialog->close();
    });
    QWidget* window = nullptr;
    // This call returns only after the dialog's loop has ended, so the whole teardown has happened
    // within it. The server pointer must not be used from here on.
    server->CS_openEditor(DialogsModule::guid, kAboutDialog, &window, nullptr, true);
    ASSERT_EQ(component, nullptr) << "the dialog did not run";
    EXPECT_TRUE(dialog.isNull());
    waitForTeardown();
}

#ifndef QT_NO_DEBUG
// A connection takes the component's lock and then the memory interface's;
// a thread taking them the other way round could wait forever.
TEST_F(CompIMPInitialiseTest, DebugBuildsStopTheComponentsLockTakenUnderTheMemoryInterfaces)
{
    // The threadsafe style starts the test program afresh for the child process, instead of going
    // on from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(connect(), S_OK);
    EXPECT_DEATH(
        {
            const TMemApiLocker held(component->memApi());
            component->setPageSize(QSize(1, 1));
        },
        "before the memory interface's");
}
#endif

} // namespace
