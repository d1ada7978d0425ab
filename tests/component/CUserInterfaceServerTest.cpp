/*
 * Checks how the user interface server opens, registers, places, closes and reparents editor
 * windows in a QMdiArea, using a test add-on whose editors differ in how they open and close. Many
 * tests go through open() and then ask the server or the window's frame what came of it. A window
 * is registered under a key made of editor id and module, and the same key finds the geometry it
 * was closed with. Deletion is deferred, so a test that expects a window to be gone first calls
 * runDeferredDeletions() and then looks at a QPointer, which turns null with its object.
 */
#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/SubWindowTitle.h"
#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "tests/component/ServerFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace TestAddOnEditor;

const QUuid kModule = TestAddOnModule::guid;

// A size set on a widget itself is multiplied by 1.25 and ends as a whole number: 12 becomes 15,
// and 9 gives 11.25, which ends as 11. The small label sits inside the large one, yet its result
// comes from its own 9 and not from its parent's size. The label without a font of its own takes
// the window's 10 and must not be scaled on top of that.
TEST(CUserInterfaceServerFonts, WindowGetsArialTenAndOwnFontsGrowByAQuarter)
{
    QWidget window;
    auto* large = new QLabel(&window);
    large->setFont(QFont(QStringLiteral("Sans"), 12));
    auto* small = new QLabel(large);
    small->setFont(QFont(QStringLiteral("Sans"), 9));
    auto* inherits = new QLabel(&window);

    CUserInterfaceServer::scaleEditorFonts(&window);

    EXPECT_EQ(window.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(window.font().pointSize(), 10);
    EXPECT_EQ(large->font().pointSize(), 15);
    EXPECT_EQ(small->font().pointSize(), 11);
    EXPECT_EQ(inherits->font().pointSize(), 10);
}

using CUserInterfaceServerTest = ServerFixture;

// The id in the key need not be the index the editor was opened with: opening kKeyed registers the
// window under kKeyedEditorId, and a later lookup has to use that id.
TEST_F(CUserInterfaceServerTest, KeyNamesTheRecordsEditorIdOrTheMaskedIndex)
{
    // The key is the decimal id, a semicolon and the module's UUID in braces. QUuid writes lower
    // case, so the spelling the UUID was read from makes no difference.
    EXPECT_EQ(editorWindowKey(1, QUuid(QStringLiteral("{B40856E5-71F8-40A5-8B70-9191DD69D0DC}"))),
              QStringLiteral("1;{b40856e5-71f8-40a5-8b70-9191dd69d0dc}"));
    QWidget* keyed = open(kKeyed);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(server->registeredKey(keyed), editorWindowKey(kKeyedEditorId, kModule));
    EXPECT_EQ(server->createdEditorId(keyed), kKeyedEditorId);
    QWidget* found = nullptr;
    EXPECT_EQ(server->CS_isEditorOpened(kModule, kKeyedEditorId, &found), S_OK);
    EXPECT_EQ(found, keyed);
}

// Four calls add three frames, because the second kSingle call returns the window that the first
// one made.
TEST_F(CUserInterfaceServerTest, SingleInstanceReusesItsWindowAndOthersMakeAnother)
{
    const qsizetype before = workspace->subWindowList().size();
    QWidget* single = open(kSingle);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(open(kSingle), single);

    QWidget* first = open(kMultiple);
    QWidget* second = open(kMultiple);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Both kMultiple windows have the same id and module, so only one can be found by key. The
    // first stays registered; the second instance must not replace it.
    QWidget* registered = nullptr;
    server->CS_isEditorOpened(kModule, kMultiple, &registered);
    EXPECT_EQ(registered, first);
    EXPECT_EQ(workspace->subWindowList().size(), before + 3);
}

TEST_F(CUserInterfaceServerTest, HiddenOnCloseWindowReopensAsTheSameObjectAtItsClosedGeometry)
{
    const QRect placed(30, 40, 220, 160);
    QPointer<QWidget> window = open(kHiddenOnClose, &placed);
    ASSERT_NE(window, nullptr);
    // A geometry mixes two objects: its top left is the frame's position in the workspace, while
    // its size is that of the editor window inside the frame, without the decoration.
    EXPECT_EQ(frameOf(window)->pos(), placed.topLeft());
    EXPECT_EQ(window->size(), placed.size());

    ASSERT_EQ(server->CS_closeEditor(window), S_OK);
    runDeferredDeletions();
    ASSERT_NE(window, nullptr) << "a window hidden on close was deleted";
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(frameOf(window)->isHidden());
    EXPECT_EQ(server->closedGeometry(server->registeredKey(window)), placed);
    // Disturbing the hidden window proves that reopening applies the stored rectangle. Otherwise
    // it would come back at 300,300 with 100 by 90, and not at 30,40 with 220 by 160.
    frameOf(window)->move(300, 300);
    window->resize(100, 90);

    EXPECT_EQ(open(kHiddenOnClose), window.data());
    EXPECT_FALSE(window->isHidden());
    EXPECT_FALSE(frameOf(window)->isHidden());
    EXPECT_EQ(frameOf(window)->pos(), placed.topLeft());
    EXPECT_EQ(window->size(), placed.size());
}

TEST_F(CUserInterfaceServerTest, ClosingAnEditorThatDeletesOnCloseDestroysItAndBalancesTheLock)
{
    QPointer<QWidget> window = open(kSingle);
    ASSERT_NE(window, nullptr);
    // The frame is fetched while the window still lives, since it is found through the window. It
    // needs its own QPointer because the two are separate objects that must both go.
    QPointer<QMdiSubWindow> frame = frameOf(window);
    ASSERT_EQ(server->CS_closeEditor(window), S_OK);
    runDeferredDeletions();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(frame, nullptr) << "an empty frame stayed in the workspace";
    QWidget* found = nullptr;
    server->CS_isEditorOpened(kModule, kSingle, &found);
    EXPECT_EQ(found, nullptr);

    // Another thread gets the lock only when every deferred deletion that
    // took it has given it back.
    IMemAPI* api = memApi();
    // A hold left over on the lock would keep join() waiting, so an imbalance shows as a hanging
    // test and not as a failed expectation.
    std::thread other([api] {
        api->MAPI_lock(true);
        api->MAPI_lock(false);
    });
    other.join();
}

// Opening kExclusive closes each open editor in that editor's own way: kSingle is deleted, while
// kHiddenOnClose is only hidden and its object lives on.
TEST_F(CUserInterfaceServerTest, ExclusiveEditorClosesTheOtherEditorsOfItsAddOn)
{
    QPointer<QWidget> single = open(kSingle);
    QPointer<QWidget> hidden = open(kHiddenOnClose);
    ASSERT_NE(single, nullptr);
    QWidget* exclusive = open(kExclusive);
    runDeferredDeletions();
    ASSERT_NE(exclusive, nullptr);
    EXPECT_EQ(single, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(exclusive->isHidden());
}

TEST_F(CUserInterfaceServerTest, GeometryThatFillsTheWorkspaceMaximisesOthersPlaceAndSize)
{
    QWidget* probe = open(kMultiple);
    ASSERT_NE(probe, nullptr);
    // The decoration is measured on an open window instead of being assumed, as it depends on the
    // style. With a viewport of 800 by 600 and a decoration of 10 by 30, a window of 790 by 570 at
    // 0,0 fills the workspace.
    const QSize extra = frameOf(probe)->size() - frameOf(probe)->contentsRect().size();
    const QSize area = workspace->viewport()->size();

    // Position and size must both match for maximising. One pixel to the right at full size, or
    // ten pixels less each way at 0,0, is an ordinary placement.
    const QRect shifted(QPoint(1, 0), area - extra);
    const QRect smaller(QPoint(0, 0), area - extra - QSize(10, 10));
    for (const QRect& geometry : {shifted, smaller}) {
        QWidget* window = open(kMultiple, &geometry);
        EXPECT_FALSE(frameOf(window)->isMaximized());
        EXPECT_EQ(frameOf(window)->pos(), geometry.topLeft());
        EXPECT_EQ(window->size(), geometry.size());
    }
    // The filling geometry comes last because QMdiArea can carry the maximised state over to
    // sub-windows activated afterwards, which would upset the ordinary placements.
    const QRect filling(QPoint(0, 0), area - extra);
    QWidget* maximised = open(kMultiple, &filling);
    EXPECT_TRUE(frameOf(maximised)->isMaximized());
}

TEST_F(CUserInterfaceServerTest, FixedSizeWindowGetsNoMaximiseButton)
{
    auto* fixed = new QWidget;
    fixed->setFixedSize(200, 100);
    auto* free = new QWidget;
    // Placing plain widgets directly leaves the size limits as the one difference between the two
    // windows. A null geometry means that no position or size is asked for.
    server->placeInWorkspace(fixed, nullptr);
    server->placeInWorkspace(free, nullptr);
    EXPECT_FALSE(frameOf(fixed)->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frameOf(free)->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frameOf(fixed)->isVisible());
}

TEST_F(CUserInterfaceServerTest, ToolWindowStaysOnTop)
{
    QWidget* tool = open(kToolWindow);
    ASSERT_NE(tool, nullptr);
    // The flag is looked for on the frame, as that is what the workspace stacks. The kSingle
    // window shows that ordinary editors do not get it.
    EXPECT_TRUE(frameOf(tool)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(frameOf(open(kSingle))->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(CUserInterfaceServerTest, OpeningWithoutActivationShowsTheNewWindowButKeepsTheActiveOne)
{
    QWidget* active = open(kMultiple);
    QWidget* quiet = open(kSingle, nullptr, false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(quiet->isVisible());
    QWidget* answer = nullptr;
    server->CS_activeWindow(&answer);
    EXPECT_EQ(answer, active);
}

// A modal editor runs to its end inside the opening call, so the answer is null and E_FAIL even
// though the dialog ran; the execute count is what tells this from a real failure. kModalToCaller
// hands over the dialog unexecuted with S_OK, and from then on it is the caller's to run and
// delete.
TEST_F(CUserInterfaceServerTest, ModalDialogsRunUnlessHandedToTheCaller)
{
    const int before = received().executeCount;
    HRESULT result = S_OK;
    EXPECT_EQ(open(kModal, nullptr, true, &result), nullptr);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(received().executeCount, before + 1);

    QPointer<QWidget> dialog = open(kModalToCaller, nullptr, true, &result);
    EXPECT_EQ(result, S_OK);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(received().executeCount, before + 1);
    EXPECT_EQ(frameOf(dialog), nullptr) << "a dialog was put into the workspace";
    dialog->deleteLater();
    runDeferredDeletions();
}

TEST_F(CUserInterfaceServerTest, FailuresLeaveNoWindow)
{
    HRESULT result = S_OK;
    EXPECT_EQ(open(kCommand, nullptr, true, &result), nullptr);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(open(15, nullptr, true, &result), nullptr);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(server->CS_openEditor(kModule, kSingle, nullptr, nullptr, true), E_FAIL);

    // A pointer that is not null goes in, so the null afterwards proves that the failing call
    // clears its output. It is compared but not dereferenced.
    QWidget* found = reinterpret_cast<QWidget*>(this);
    EXPECT_EQ(server->CS_isEditorOpened(kModule, 0, &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(server->CS_isEditorOpened(kModule, 1, nullptr), E_FAIL);
}

// Taking the workspace away leaves the registered kSingle window available, since returning it
// needs no placing. kMultiple would need a new frame and therefore fails.
TEST_F(CUserInterfaceServerTest, WithoutWorkspaceOnlyTheRegisteredWindowIsReturned)
{
    QWidget* single = open(kSingle);
    server->UI_assignContext(nullptr, nullptr);
    HRESULT result = S_OK;
    EXPECT_EQ(open(kSingle, nullptr, false, &result), single);
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(open(kMultiple, nullptr, true, &result), nullptr);
    EXPECT_EQ(result, E_FAIL);
}

TEST_F(CUserInterfaceServerTest, NullModuleOpensTheDefaultEditorsOfEveryAddOn)
{
    // With a null module id and editor id 0 the call picks no single editor. It opens kDefault and
    // kDefaultHidden, and leaves kSingle, which is not a default, unopened.
    component->createEditorByCLSID(0, true, QUuid(), 0, nullptr, server, nullptr);
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    server->CS_isEditorOpened(kModule, kDefault, &first);
    server->CS_isEditorOpened(kModule, kDefaultHidden, &second);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    QWidget* other = nullptr;
    server->CS_isEditorOpened(kModule, kSingle, &other);
    EXPECT_EQ(other, nullptr);
}

TEST_F(CUserInterfaceServerTest, OpenAnyEditorReadsTheKey)
{
    const TMemApiLocker locker(memApi());
    QWidget* window = server->open_any_editor(editorWindowKey(kSingle, kModule), nullptr, 0x200);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(server->registeredKey(window), editorWindowKey(kSingle, kModule));
    // A key needs both of its parts: "4" names no module and "4;;" has an empty one, so neither
    // opens a window.
    EXPECT_EQ(server->open_any_editor(QStringLiteral("4"), nullptr, 0), nullptr);
    EXPECT_EQ(server->open_any_editor(QStringLiteral("4;;"), nullptr, 0), nullptr);
}

// The created id carries the state: it reads -kSingle while the window sits in a foreign parent
// and kSingle again once it is back. Code that compares these ids has to reckon with the sign.
TEST_F(CUserInterfaceServerTest, ReparentNegatesTheIdWhileInAnotherParent)
{
    QWidget* window = open(kSingle);
    QWidget elsewhere;
    ASSERT_EQ(server->CS_reparent(window, &elsewhere, QPoint(5, 5), true), S_OK);
    EXPECT_EQ(server->createdEditorId(window), -kSingle);
    ASSERT_EQ(server->CS_reparent(window, nullptr, QPoint(0, 0), false), S_OK);
    EXPECT_EQ(server->createdEditorId(window), kSingle);
    EXPECT_EQ(server->CS_reparent(nullptr, nullptr, QPoint(), false), E_FAIL);
    // Back without parent, the window is the test's to delete.
    const std::unique_ptr<QWidget> owned(window);
}

TEST_F(CUserInterfaceServerTest, CloseAllHidesOrDeletesEveryWindowAndDestroysTheHiddenOnes)
{
    QPointer<QWidget> hidden = open(kHiddenOnClose);
    QPointer<QWidget> single = open(kSingle);
    // A null window stands for all editors. Unlike closing one window, this also destroys the
    // editor that is otherwise only hidden, so the workspace ends up empty.
    ASSERT_EQ(server->CS_closeEditor(nullptr), S_OK);
    runDeferredDeletions();
    EXPECT_EQ(hidden, nullptr);
    EXPECT_EQ(single, nullptr);
    EXPECT_TRUE(workspace->subWindowList().isEmpty());
    IMemAPI* api = memApi();
    std::thread other([api] {
        api->MAPI_lock(true);
        api->MAPI_lock(false);
    });
    other.join();
}

TEST_F(CUserInterfaceServerTest, CloseParentClosesTheWindowThatHoldsTheWorkspace)
{
    // Checked first, because a main window that was not shown to begin with would meet the last
    // expectation without being closed.
    ASSERT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(server->CS_closeParent(), S_OK);
    EXPECT_FALSE(mainWindow->isVisible());
}

TEST_F(CUserInterfaceServerTest, HelpIsSoughtInTheComponentsOwnBundle)
{
    RecordingDialogs dialogs;
    // A missing topic still answers S_OK. The user learns of it from a message box whose text
    // names the full path that was tried.
    EXPECT_EQ(server->CS_showHelp(QStringLiteral("NoSuchTopic")), S_OK);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN (Voice)"));
    const QString expected =
        QDir(QStringLiteral(VORN_TEST_BUNDLE_COPY)).filePath(QStringLiteral("Contents/NoSuchTopic.pdf"));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(expected)) << dialogs.boxes[0].text.toStdString();
}

} // namespace

// A narrow window's frame widens until its title bar shows the whole title,
// and stays so after a placement and a longer title; a wide one keeps its width.
TEST_F(CUserInterfaceServerTest, ANarrowWindowsFrameShowsItsWholeTitle)
{
    // The window is fixed at 60 by 40, too narrow for its title, so the room has to come from the
    // frame while the window inside keeps its size.
    auto* narrow = new QWidget;
    narrow->setFixedSize(60, 40);
    narrow->setWindowTitle(QStringLiteral("Arpeggio Select"));
    auto* wide = new QWidget;
    wide->setFixedSize(400, 100);
    wide->setWindowTitle(QStringLiteral("Voice"));
    server->placeInWorkspace(narrow, nullptr);
    server->placeInWorkspace(wide, nullptr);
    EXPECT_EQ(NS_SubWindowTitle::missingWidth(*frameOf(narrow), narrow->windowTitle()), 0);
    EXPECT_EQ(narrow->size(), QSize(60, 40));
    // Contents exactly as wide as the window show that the frame was not widened without need.
    EXPECT_EQ(frameOf(wide)->contentsRect().width(), 400);
    // A placement made afterwards keeps the title whole too.
    frameOf(narrow)->resize(70, frameOf(narrow)->height());
    EXPECT_EQ(NS_SubWindowTitle::missingWidth(*frameOf(narrow), narrow->windowTitle()), 0);

    // The event queue is run before measuring, so that work posted by the title change is done by
    // then.
    narrow->setWindowTitle(QStringLiteral("Arpeggio Select - User Bank 2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frameOf(narrow)->windowTitle(), narrow->windowTitle());
    EXPECT_EQ(NS_SubWindowTitle::missingWidth(*frameOf(narrow), narrow->windowTitle()), 0);
}
