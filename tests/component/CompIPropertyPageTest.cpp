/*
 * Runs the component's property page as a host would: hand it the component, activate it in a host
 * window, move, show, hide and deactivate it. SetObjects must come before Activate, which
 * otherwise succeeds without making a window. The page holds a reference to the component from
 * then until its window is removed, and the workspace widget belongs to the component and outlives
 * the window. Calls from a worker thread are queued and take effect once the GUI thread handles
 * events, so those tests wait before looking at the results.
 */
#include "component/CompIPropertyPage.h"

#include "component/CUserInterfaceServer.h"
#include "component/CompISpecifyPropertyPages.h"
#include "platform/qtzixserver/CForeignWindowWrapper.h"
#include "platform/zix/ISpecifyPropertyPages.h"
#include "platform/zix/MPTypes.h"
#include "tests/component/ComponentFixture.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The key that links Activate to hostWindow; the number itself has no other use here.
constexpr int kHostHandle = 4711;
// Left, top, right and bottom, so the page is 610 - 10 = 600 wide and 420 - 20 = 400 high, placed
// at (10, 20).
constexpr tagRECT kPageRect = {10, 20, 610, 420};

// A page made by the factory, in a host window the host registered.
class CompIPropertyPageTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        hostWindow.resize(1200, 900);
        // Must happen before Activate is called with the handle; TearDown removes the entry before
        // hostWindow is destroyed.
        CForeignWindowWrapper::registerHostWindow(kHostHandle, &hostWindow);
        page = CompIPropertyPage::create();
    }
    void TearDown() override
    {
        // Null when a test has given up the last page reference itself.
        if (page)
            page->Release();
        CForeignWindowWrapper::unregisterHostWindow(kHostHandle);
        ComponentFixture::TearDown();
        // A component the page released is torn down by posted events.
        waitForTeardown();
    }

    void setComponent()
    {
        IUnknown* objects[1] = {static_cast<IMPInitialise*>(component)};
        ASSERT_EQ(page->SetObjects(1, objects), S_OK);
    }
    void activate()
    {
        setComponent();
        ASSERT_EQ(page->Activate(kHostHandle, &kPageRect, false), S_OK);
        // Activate answers S_OK even when it makes no window, so its result alone does not show
        // that there is one.
        ASSERT_NE(page->pageWindow(), nullptr);
    }
    QSize reportedSize()
    {
        tagPROPPAGEINFO info;
        page->GetPageInfo(&info);
        // The strings are allocated for the caller, who has to free them even when just the size
        // is wanted.
        std::free(info.title);
        std::free(info.docString);
        std::free(info.helpFile);
        return QSize(info.width, info.height);
    }

    QWidget hostWindow;
    CompIPropertyPage* page = nullptr;
};

TEST_F(CompIPropertyPageTest, ThePageListNamesThePageClass)
{
    ISpecifyPropertyPages* pages = nullptr;
    ASSERT_EQ(component->QueryInterface(ISpecifyPropertyPagesUUIDBytes, reinterpret_cast<LPVOID*>(&pages)), S_OK);
    EXPECT_EQ(pages->GetPages(nullptr), E_OUTOFMEMORY);
    tagCAUUID list;
    ASSERT_EQ(pages->GetPages(&list), S_OK);
    ASSERT_EQ(list.count, 1u);
    const CFUUIDBytes expected = {
        0xF3, 0x21, 0xA7, 0xE8, 0x93, 0x05, 0x46, 0xB6, 0x89, 0x7E, 0x79, 0xCB, 0x58, 0x60, 0xEB, 0x47};
    // Compares the 16 bytes in memory order, so the byte order of the identifier counts too.
    EXPECT_EQ(std::memcmp(list.elements, &expected, sizeof expected), 0);
    std::free(list.elements);
    pages->Release();
}

TEST_F(CompIPropertyPageTest, FixedAnswers)
{
    EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(page->Help(nullptr), S_OK);
    EXPECT_EQ(page->TranslateAccelerator(nullptr), E_NOTIMPL);
    EXPECT_EQ(page->GetPageInfo(nullptr), E_INVALIDARG);
    // With no window yet there is nothing to show, hence an error here and S_OK in the tests that
    // activate first.
    EXPECT_EQ(page->Show(kPageShow), E_UNEXPECTED);
}

TEST_F(CompIPropertyPageTest, PageInformationTakesTheSizeThatMoveSet)
{
    tagPROPPAGEINFO info;
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(info.size, 28u);
    EXPECT_EQ(taken(info.title), QStringLiteral("TALVO-VORN (Voice)"));
    EXPECT_EQ(taken(info.docString), QString());
    EXPECT_EQ(taken(info.helpFile), QString());
    EXPECT_EQ(info.helpContext, 0u);
    // The size reported before a Move has set one.
    EXPECT_EQ(QSize(info.width, info.height), QSize(996, 716));

    setComponent();
    // Gives 805 - 5 = 800 by 605 - 5 = 600; the origin does not enter into the reported size.
    const tagRECT moved = {5, 5, 805, 605};
    ASSERT_EQ(page->Move(&moved), S_OK);
    EXPECT_EQ(reportedSize(), QSize(800, 600));
    // The page window opens at the size of the rectangle it is given.
    ASSERT_EQ(page->Activate(kHostHandle, &kPageRect, false), S_OK);
    EXPECT_EQ(page->pageWindow()->size(), QSize(600, 400));
}

TEST_F(CompIPropertyPageTest, OnlyTheComponentAloneIsTaken)
{
    // Two objects, a foreign object and a null array are all answered with S_OK but ignored, so
    // component() is what tells whether one was taken.
    IUnknown* two[2] = {static_cast<IMPInitialise*>(component), static_cast<IMPInitialise*>(component)};
    EXPECT_EQ(page->SetObjects(2, two), S_OK);
    IUnknown* stranger[1] = {host->unknown()};
    EXPECT_EQ(page->SetObjects(1, stranger), S_OK);
    EXPECT_EQ(page->SetObjects(1, nullptr), S_OK);
    EXPECT_EQ(page->component(), nullptr);
    EXPECT_EQ(page->Activate(kHostHandle, &kPageRect, false), S_OK);
    EXPECT_EQ(page->pageWindow(), nullptr);
}

TEST_F(CompIPropertyPageTest, ActivationMakesOneWindowHoldingTheWorkspace)
{
    activate();
    QWidget* window = page->pageWindow();
    EXPECT_EQ(window->parentWidget(), &hostWindow);
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    auto* main = qobject_cast<QMainWindow*>(window);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->centralWidget(), component->workspace(main));
    EXPECT_FALSE(window->isHidden());

    // A second activation must reuse the window; a new one would put a second workspace beside the
    // first.
    ASSERT_EQ(page->Activate(kHostHandle, &kPageRect, false), S_OK);
    EXPECT_EQ(page->pageWindow(), window);
    EXPECT_EQ(window->findChildren<QMdiArea*>().size(), 1);
}

TEST_F(CompIPropertyPageTest, ShowCommands)
{
    activate();
    QWidget* window = page->pageWindow();
    // The rows build on one another: a hide comes before each show, so that both show commands
    // have a visible effect, and the refused commands 2 and 3 must leave the window as the row
    // before them did, visible.
    const struct {
        unsigned int command;
        HRESULT result;
        bool hidden;
    } cases[] = {{kPageHide, S_OK, true},
                 {kPageShow, S_OK, false},
                 {kPageHide, S_OK, true},
                 {kPageShowNormal, S_OK, false},
                 {2, E_INVALIDARG, false},
                 {3, E_INVALIDARG, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(page->Show(c.command), c.result) << c.command;
        EXPECT_EQ(window->isHidden(), c.hidden) << c.command;
    }
}

TEST_F(CompIPropertyPageTest, DeactivationRemovesTheWindowAndKeepsTheWorkspace)
{
    activate();
    // QPointer turns null when its object is deleted, which is how the test tells the removed
    // window from the surviving workspace. A window deletes its child widgets, so the workspace
    // must have been taken out of it first.
    const QPointer<QWidget> window = page->pageWindow();
    const QPointer<QMdiArea> workspace = component->workspace(window);
    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_TRUE(window.isNull());
    ASSERT_FALSE(workspace.isNull());
    EXPECT_EQ(page->component(), nullptr);
    // The removal forgot the component: activating again needs it anew.
    EXPECT_EQ(page->Activate(kHostHandle, &kPageRect, false), S_OK);
    EXPECT_EQ(page->pageWindow(), nullptr);
    activate();
    // The new window receives the same workspace object, not a fresh one.
    EXPECT_EQ(qobject_cast<QMainWindow*>(page->pageWindow())->centralWidget(), workspace.data());
}

TEST_F(CompIPropertyPageTest, ThePageKeepsTheComponentUntilItsWindowIsRemoved)
{
    activate();
    // One reference belongs to the fixture, the other to the page.
    EXPECT_EQ(component->refCount(), 2);
    // Deleted by the component's teardown, which runs at once in this thread.
    const QPointer<CUserInterfaceServer> server = component->server();
    // The host lets go of the component first.
    component->Release();
    component = nullptr;
    ASSERT_FALSE(server.isNull());
    // Removing the window drops the page's reference, by now the last one, so the component and
    // its server go with it.
    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_TRUE(server.isNull());
    EXPECT_EQ(page->component(), nullptr);
}

TEST_F(CompIPropertyPageTest, CallsFromAWorkerRunInOrderInTheGuiThread)
{
    const tagRECT moved = {0, 0, 320, 240};
    HRESULT results[5] = {E_FAIL, E_FAIL, E_FAIL, E_FAIL, E_FAIL};
    std::thread worker([&] {
        IUnknown* objects[1] = {static_cast<IMPInitialise*>(component)};
        results[0] = page->SetObjects(1, objects);
        results[1] = page->Activate(kHostHandle, &kPageRect, true);
        results[2] = page->Move(&moved);
        results[3] = page->Show(kPageShow);
        results[4] = page->Show(kPageHide);
    });
    worker.join();
    for (HRESULT result : results)
        EXPECT_EQ(result, S_OK);
    // The worker already has its S_OK answers, but no events have been handled in this thread
    // since, so there is no window yet.
    EXPECT_EQ(page->pageWindow(), nullptr);
    // Queued calls hold references to the page; a count back at 1 means that they have run.
    ASSERT_TRUE(waitForWithDeletions([this] { return page->refCount() == 1; })) << page->refCount() << " references";
    ASSERT_NE(page->pageWindow(), nullptr);
    // Proves the order: Activate opens the window at 600 by 400 and the later Move makes it 320 by
    // 240. In the same way, the window is hidden just because Show(kPageHide) ran after
    // Show(kPageShow).
    EXPECT_EQ(page->pageWindow()->size(), QSize(320, 240));
    EXPECT_EQ(component->pageSize(), QSize(320, 240));
    EXPECT_TRUE(page->pageWindow()->isHidden());
}

TEST_F(CompIPropertyPageTest, FinalReleaseFromAWorkerDestroysThePageInTheGuiThread)
{
    activate();
    const QPointer<QWidget> window = page->pageWindow();
    const int32_t live = TComHead::liveObjects();
    std::thread worker([this] { page->Release(); });
    worker.join();
    // The removal's carrier holds the page until the GUI thread has run it.
    EXPECT_EQ(TComHead::liveObjects(), live);
    EXPECT_FALSE(window.isNull());
    // The worker gave up the fixture's reference, so TearDown must not release the page again.
    page = nullptr;
    ASSERT_TRUE(waitForWithDeletions([live] { return TComHead::liveObjects() < live; }))
        << TComHead::liveObjects() << " objects alive";
    EXPECT_TRUE(window.isNull());
    // The count falls from 2 to 1 because the destroyed page has returned its reference to the
    // component.
    EXPECT_EQ(component->refCount(), 1);
}

} // namespace
