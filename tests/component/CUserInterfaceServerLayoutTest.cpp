#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/EditorIPrefsQuery.h"
#include "component/TInputOutput.h"
#include "tests/component/ServerFixture.h"

#include <QDataStream>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace TestAddOnEditor;

const QUuid kModule = TestAddOnModule::guid;
const QByteArray kEndMarker = QByteArray::fromHex("00000000FFFFFFFF").repeated(4);

QByteArray layoutOf(const QList<QVariant>& values, bool withEnd = true)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_3_3);
    for (const QVariant& value : values)
        stream << value;
    return withEnd ? bytes + kEndMarker : bytes;
}

QList<QVariant> entry(int index, const QRect& rectangle)
{
    return {editorWindowKey(index, kModule), rectangle, QVariant(), 0u};
}

class LayoutTest : public ServerFixture {
protected:
    QByteArray saved()
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_3_3);
        EXPECT_EQ(server->CS_saveViaStream(stream), S_OK);
        return bytes;
    }
    void load(const QByteArray& bytes)
    {
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_3_3);
        EXPECT_EQ(server->CS_loadViaStream(stream), S_OK);
    }
    QWidget* opened(int index)
    {
        QWidget* window = nullptr;
        server->CS_isEditorOpened(kModule, index, &window);
        return window;
    }
    // The window's frame position with the window's own size.
    static QRect placeOf(const QWidget* window) { return QRect(frameOf(window)->pos(), window->size()); }
    // The frame's position with the area it gives the window, as on screen.
    static QRect areaOf(const QWidget* window)
    {
        return QRect(frameOf(window)->pos(), frameOf(window)->contentsRect().size());
    }
    void closeAll()
    {
        server->doCloseAllWindows();
        runDeferredDeletions();
    }
    // The first reopening opens the default editors; these tests start after it.
    // The bundle's voice library window, a default editor too, refuses every
    // close; it goes as at teardown, so the layouts hold the test add-on's
    // windows only.
    void settleFirstReopening()
    {
        server->UI_triggerSavedUILoading(false);
        closeAll();
        for (QMdiSubWindow* frame : workspace->subWindowList()) {
            if (frame->widget() && frame->widget()->objectName() == QLatin1String("VoiceLibrary"))
                frame->deleteLater();
        }
        runDeferredDeletions();
    }
};

TEST_F(LayoutTest, NoOpenWindowWritesTheEndMarkerAndTheFirstReopeningOpensTheDefaults)
{
    closeAll();
    EXPECT_EQ(saved(), kEndMarker);
    load(kEndMarker);
    EXPECT_TRUE(server->savedLayout().isEmpty());
    const int events = received().uiEventCount;
    EXPECT_FALSE(server->UI_triggerSavedUILoading(false));
    EXPECT_NE(opened(kDefault), nullptr);
    EXPECT_NE(opened(kDefaultHidden), nullptr);
    EXPECT_EQ(received().uiEventCount, events + 1);
    EXPECT_EQ(received().lastUiEvent, 2u);
}

TEST_F(LayoutTest, AnEntryIsKeyRectanglePrivateDataAndWindowState)
{
    settleFirstReopening();
    const QRect place(10, 20, 653, 416);
    QWidget* window = open(kSingle, &place);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(placeOf(window), place);
    const uint state = uint(frameOf(window)->windowState().toInt());

    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_3_3);
    stream << quint32(3) << QStringLiteral("4;{5e1f3c2a-7b4d-4e8f-9a6b-0c1d2e3f4a5b}");
    const QByteArray rectangleAndNull =
        QByteArray::fromHex("00000008 0000000A 00000014 00000296 000001B3 00000000 FFFFFFFF 00000011");
    stream.writeRawData(rectangleAndNull.constData(), int(rectangleAndNull.size()));
    stream << quint32(state);
    EXPECT_EQ(saved(), expected + kEndMarker);
}

TEST_F(LayoutTest, ModalDialogsAndHiddenWindowsAreNotWritten)
{
    settleFirstReopening();
    const QRect place(30, 30, 200, 150);
    QPointer<QWidget> dialog = open(kModalToCaller);
    ASSERT_NE(dialog, nullptr);
    server->placeInWorkspace(dialog, &place);
    ASSERT_NE(frameOf(dialog), nullptr);
    QWidget* hidden = open(kHiddenOnClose);
    ASSERT_NE(hidden, nullptr);
    frameOf(hidden)->close();
    ASSERT_TRUE(frameOf(hidden)->isHidden());
    QWidget* single = open(kSingle, &place);
    EXPECT_EQ(saved(),
              layoutOf(entry(kSingle, placeOf(single)).mid(0, 3) << uint(frameOf(single)->windowState().toInt())));
    delete frameOf(dialog);
}

// The page's path: the layout waits in a buffer while the page is hidden
// and comes back at the same places when it shows again.
TEST_F(LayoutTest, WindowsComeBackWhereTheyWereAndASecondShowReopensNothing)
{
    settleFirstReopening();
    const QRect first(15, 25, 300, 200);
    const QRect second(120, 90, 250, 180);
    open(kSingle, &first);
    open(kMultiple, &second);
    EXPECT_EQ(server->UI_saveUIState(), S_OK);
    server->doCloseAllWindows();
    runDeferredDeletions();
    ASSERT_EQ(opened(kSingle), nullptr);

    EXPECT_EQ(server->UI_loadUIState(), S_OK);
    ASSERT_NE(opened(kSingle), nullptr);
    EXPECT_EQ(placeOf(opened(kSingle)), first);
    const QList<QMdiSubWindow*> frames = workspace->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(QRect(frames.at(1)->pos(), frames.at(1)->widget()->size()), second);
    EXPECT_TRUE(server->savedLayout().isEmpty());

    const int events = received().uiEventCount;
    EXPECT_EQ(server->UI_loadUIState(), S_OK);
    EXPECT_EQ(workspace->subWindowList().size(), 2);
    EXPECT_EQ(received().uiEventCount, events);
}

// A minimised frame hides its window and stands in the workspace's row of
// minimised windows: the window is still open, so it outlives the page's
// destroying of hidden windows, is saved where it stood and comes back there.
TEST_F(LayoutTest, AMinimisedWindowIsKeptSavedAndComesBackWhereItStood)
{
    settleFirstReopening();
    const QRect place(60, 70, 240, 160);
    QWidget* window = open(kHiddenOnClose, &place);
    ASSERT_NE(window, nullptr);
    frameOf(window)->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_NE(frameOf(window)->pos(), place.topLeft());
    server->destroyHiddenWindows();
    ASSERT_EQ(opened(kHiddenOnClose), window);
    const QByteArray layout = saved();
    EXPECT_EQ(layout, layoutOf(entry(kHiddenOnClose, place).mid(0, 3) << uint(frameOf(window)->windowState().toInt())));

    // The page's path: the window closed meanwhile is shown again.
    EXPECT_EQ(server->UI_saveUIState(), S_OK);
    closeAll();
    ASSERT_TRUE(frameOf(window)->isHidden());
    EXPECT_EQ(server->UI_loadUIState(), S_OK);
    ASSERT_EQ(opened(kHiddenOnClose), window);
    EXPECT_FALSE(frameOf(window)->isHidden());
    EXPECT_FALSE(frameOf(window)->isMinimized());
    EXPECT_EQ(placeOf(window), place);

    // The project's path: a new window.
    closeAll();
    server->destroyHiddenWindows();
    ASSERT_EQ(opened(kHiddenOnClose), nullptr);
    load(layout);
    EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    QWidget* back = opened(kHiddenOnClose);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(frameOf(back)->isMinimized());
    EXPECT_EQ(placeOf(back), place);
}

// Windows an add-on opened before the layout was read (a toolbar opened
// with the menus, a window hidden on close at another place) are single
// instance: reopening reuses them and must still put them where the layout
// says, over the rectangle of their last close.
TEST_F(LayoutTest, WindowsAlreadyThereMoveToTheirSavedRectangles)
{
    settleFirstReopening();
    const QRect elsewhere(200, 150, 180, 120);
    QWidget* open = this->open(kSingle);
    QWidget* closed = this->open(kHiddenOnClose, &elsewhere);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    frameOf(closed)->close();
    ASSERT_TRUE(frameOf(closed)->isHidden());

    const QRect first(20, 30, 420, 300);
    const QRect second(470, 60, 360, 260);
    // A window saved without height keeps its place too.
    const QRect noHeight(300, 400, 112, 0);
    load(layoutOf(entry(kSingle, first) + entry(kHiddenOnClose, second) + entry(kSeparator, noHeight)));
    EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    ASSERT_EQ(opened(kSingle), open);
    ASSERT_EQ(opened(kHiddenOnClose), closed);
    ASSERT_NE(opened(kSeparator), nullptr);
    EXPECT_EQ(placeOf(open), first);
    EXPECT_EQ(placeOf(closed), second);
    EXPECT_FALSE(frameOf(closed)->isHidden());
    EXPECT_EQ(frameOf(opened(kSeparator))->pos(), noHeight.topLeft());
    const QByteArray firstEntry =
        layoutOf(entry(kSingle, first).mid(0, 3) << uint(frameOf(open)->windowState().toInt()), false);
    EXPECT_TRUE(saved().startsWith(firstEntry));
}

// A window that keeps a height of its own (a toolbar) fills only part of
// its frame: the frame's area, as the user placed it, is saved and comes back.
TEST_F(LayoutTest, AWindowSmallerThanItsFrameComesBackAtTheFramesSize)
{
    settleFirstReopening();
    const QRect place(20, 30, 420, 300);
    QWidget* toolbar = open(kFixedHeight, &place);
    ASSERT_NE(toolbar, nullptr);
    QCoreApplication::processEvents();
    ASSERT_LT(toolbar->height(), place.height()) << "the window fills its frame";
    ASSERT_EQ(areaOf(toolbar), place);
    const QByteArray layout = saved();
    EXPECT_EQ(layout, layoutOf(entry(kFixedHeight, place).mid(0, 3) << uint(frameOf(toolbar)->windowState().toInt())));
    closeAll();

    load(layout);
    EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    ASSERT_NE(opened(kFixedHeight), nullptr);
    EXPECT_EQ(areaOf(opened(kFixedHeight)), place);
}

// An editor whose record names an id other than its index is saved under
// that id and opened again by the index that carries it.
TEST_F(LayoutTest, AnEditorWhoseIdDiffersFromItsIndexIsSavedAndComesBack)
{
    settleFirstReopening();
    const QRect place(40, 50, 280, 190);
    QWidget* keyed = open(kKeyed, &place);
    ASSERT_NE(keyed, nullptr);
    const QByteArray layout = saved();
    EXPECT_EQ(layout, layoutOf(entry(kKeyedEditorId, place).mid(0, 3) << uint(frameOf(keyed)->windowState().toInt())));
    closeAll();
    ASSERT_EQ(opened(kKeyedEditorId), nullptr);

    load(layout);
    EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    QWidget* back = opened(kKeyedEditorId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(placeOf(back), place);
    EXPECT_EQ(server->createdEditorId(back), kKeyedEditorId);
    EXPECT_EQ(workspace->subWindowList().size(), 1);

    // Its index is no editor id: a key naming it opens nothing.
    closeAll();
    load(layoutOf(entry(kKeyed, place)));
    server->UI_triggerSavedUILoading(false);
    EXPECT_TRUE(workspace->subWindowList().isEmpty());
}

// A saved layout is outside input: a flat rectangle gets a height, one
// outside the workspace is moved in, a modal dialog never runs at load.
TEST_F(LayoutTest, SavedRectanglesAreMadeUsableAndModalDialogsSkipped)
{
    settleFirstReopening();
    const int executed = received().executeCount;
    load(layoutOf(entry(kSingle, QRect(30, 40, 200, 1)) + entry(kModal, QRect(0, 0, 100, 100))
                  + entry(kMultiple, QRect(5000, -4000, 220, 160))));
    EXPECT_EQ(server->savedLayout().size(), 12);
    EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    EXPECT_EQ(received().executeCount, executed);
    ASSERT_NE(opened(kSingle), nullptr);
    EXPECT_EQ(placeOf(opened(kSingle)), QRect(30, 40, 200, 100));
    const QList<QMdiSubWindow*> frames = workspace->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(frames.size(), 2);
    const QRect moved(frames.at(1)->pos(), frames.at(1)->widget()->size());
    EXPECT_EQ(moved.size(), QSize(220, 160));
    EXPECT_TRUE(QRect(QPoint(0, 0), workspace->viewport()->size()).intersects(moved)) << moved.x() << "," << moved.y();
}

// A project saved while the reopening runs keeps the windows being reopened;
// a layout read meanwhile is ignored.
TEST_F(LayoutTest, ALayoutWrittenDuringTheReopeningHoldsItsEntries)
{
    settleFirstReopening();
    const QByteArray layout =
        layoutOf(entry(kSingle, QRect(10, 10, 200, 150)) + entry(kMultiple, QRect(50, 50, 200, 150)));
    load(layout);
    QByteArray duringReopening;
    QTimer::singleShot(0, server, [&] {
        duringReopening = saved();
        load(layoutOf(entry(kToolWindow, QRect(0, 0, 100, 100))));
    });
    server->UI_triggerSavedUILoading(false);
    EXPECT_EQ(duringReopening, layout);
    EXPECT_EQ(opened(kToolWindow), nullptr);
    EXPECT_TRUE(server->savedLayout().isEmpty());
}

TEST_F(LayoutTest, ReadingALayoutReselectsTheDevicePorts)
{
    const QUuid in = QUuid::fromString(u"{30000000-0000-0000-0000-000000000001}");
    const QUuid out = QUuid::fromString(u"{30000000-0000-0000-0000-000000000002}");
    host->setPorts(false, {{1, in, QStringLiteral("In")}});
    host->setPorts(true, {{2, out, QStringLiteral("Out")}});
    component->prefs()->setProperty(8, in.toString());
    component->prefs()->setProperty(9, out.toString());
    load(kEndMarker);
    EXPECT_EQ(component->inputOutput(0)->portIdentity(0), in);
    EXPECT_EQ(component->inputOutput(0)->portIdentity(1), out);
}

TEST_F(LayoutTest, RequestsFromAnotherThreadArePostedOnce)
{
    settleFirstReopening();
    load(layoutOf(entry(kSingle, QRect(10, 10, 200, 150))));
    const int events = received().uiEventCount;
    std::thread worker([&] {
        EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
        EXPECT_TRUE(server->UI_triggerSavedUILoading(false));
    });
    worker.join();
    EXPECT_EQ(opened(kSingle), nullptr);
    QCoreApplication::processEvents();
    EXPECT_NE(opened(kSingle), nullptr);
    EXPECT_EQ(received().uiEventCount, events + 1);
}

TEST_F(LayoutTest, AValueOfATypeItsPlaceDoesNotTakeEndsTheLayout)
{
    QList<QVariant> list = entry(kMultiple, QRect(1, 1, 90, 90));
    list[2] = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    load(layoutOf(entry(kSingle, QRect(10, 10, 200, 150)) + list + entry(kToolWindow, QRect(5, 5, 90, 90))));
    EXPECT_EQ(server->savedLayout(), entry(kSingle, QRect(10, 10, 200, 150)));
}

// Seeded damage to a layout: reading keeps whole entries only, and reopening
// what was read opens no modal dialog and never crashes.
TEST_F(LayoutTest, DamagedLayoutsReadWholeEntriesOnly)
{
    settleFirstReopening();
    const QByteArray good = layoutOf(entry(kSingle, QRect(10, 10, 200, 150)) + entry(kModal, QRect(5, 5, 50, 50))
                                     + entry(kMultiple, QRect(40, 40, 120, 90)));
    const int executed = received().executeCount;
    QRandomGenerator random(108);
    for (int i = 0; i < 60; ++i) {
        QByteArray damaged = good;
        if (i % 3 == 0)
            damaged.truncate(random.bounded(qsizetype(1), good.size()));
        for (int n = random.bounded(1, 4); n > 0; --n)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        load(damaged);
        EXPECT_EQ(server->savedLayout().size() % 4, 0);
        server->UI_triggerSavedUILoading(false);
        EXPECT_TRUE(server->savedLayout().isEmpty());
        server->doCloseAllWindows();
        runDeferredDeletions();
    }
    EXPECT_EQ(received().executeCount, executed);
}

} // namespace
