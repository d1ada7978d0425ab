// The library window as the window server's editor: the host menus it keeps
// in step, the voice it opens, the monitor on activation, the close it
// refuses and the menu commands that need it open.
#include "addons/library/VoiceLibraryIEditorExtensions.h"

#include "addons/library/ImportDialog.h"
#include "addons/library/VListView.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/addons/library/LibraryHostFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace VoiceLibraryEditorTable;
using EditorKey = FakeClientServices::EditorKey;

// Class id and editor id, in the form in which the fake window server logs what it is asked to
// open.
const EditorKey kVoiceEdit{QUuid(VoiceEditModule::guid), 1};
const EditorKey kStoreDialog{QUuid(DialogsModule::guid), 37};
const EditorKey kMonitorDialogKey{QUuid(VoiceLibraryAddOn::guid), 3};

// Counts the mouse releases its object receives.
class ReleaseCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        // False lets the event go on to the watched object, so counting changes nothing.
        return false;
    }
    int releases = 0;
};

// Where a frame's title bar shows its close box; empty when it shows none.
QRect closeBox(const QMdiSubWindow& frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    // The style decides by these flags which buttons a title bar has, so they must be the frame's
    // own.
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    option.subControls = QStyle::SC_All;
    // The title bar spans the frame's width at the height the style gives it.
    option.rect = QRect(0, 0, frame.width(), frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    return frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame);
}

// The add-on's library window, bound to the fake document, in the workspace.
class VoiceLibraryIEditorExtensionsTest : public LibraryHostFixture {
protected:
    // The banks exist before the window is bound, so it has pages to build. The window goes into
    // the workspace before EX_postInitialize hands it the memory interface, and the log is cleared
    // last, so a test sees only the calls it causes itself.
    VoiceLibraryIEditorExtensionsTest()
    {
        document.makeBanks(3, 8);
        initialize();
        // The cast holds because kLibraryWindow makes this very class.
        window = static_cast<VoiceLibraryIEditorExtensions*>(addOn->GP_create(kLibraryWindow, nullptr));
        frame = workspace->addSubWindow(window);
        window->EX_postInitialize(api.get());
        services.libraryWindow = window;
        mainWindow.show();
        document.calls.clear();
    }

    // The first page's list with the voice selected.
    void select(int voice)
    {
        auto* list = qobject_cast<VListView*>(window->tabWidget()->widget(0));
        ASSERT_NE(list, nullptr);
        // The page is made current first, since commands act on the voice selected in the current
        // page. Clearing the old selection leaves the given voice as the only one.
        window->tabWidget()->setCurrentIndex(0);
        list->clearSelection();
        list->topLevelItem(voice)->setSelected(true);
    }

    // The frame owns the widget, and the workspace owns the frame, so callers have nothing to
    // delete.
    QMdiSubWindow* addWindow(const QString& caption)
    {
        auto* widget = new QWidget;
        widget->setWindowTitle(caption);
        QMdiSubWindow* made = workspace->addSubWindow(widget);
        made->show();
        return made;
    }

    // The menu as one line per action: "-" for a separator, a trailing "*" for a checked item.
    QStringList windowsMenuTexts()
    {
        QStringList texts;
        for (QAction* action : menu(kWindowsMenuId)->actions())
            texts << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
        return texts;
    }

    // Owned by its frame: deleting the frame deletes the window with it.
    VoiceLibraryIEditorExtensions* window = nullptr;
    QMdiSubWindow* frame = nullptr;
};

} // namespace

TEST_F(VoiceLibraryIEditorExtensionsTest, EditItemsFollowSelectionClipboardBankCopyTargetAndCompare)
{
    // The last five fields are the expected states. In these cases Copy follows the target alone,
    // Store is the reverse of comparing, Edit needs a selection, Initialize a selection in an
    // editable bank, and Paste a selection and a fitting clipboard, editable bank or not.
    struct Case {
        const char* name;
        int selected; // -1 none
        bool editable;
        bool clipboardFits;
        bool comparing;
        bool target;
        bool copy, paste, initialize, store, edit;
    } cases[] = {
        {"nothing selected", -1, true, true, false, false, false, false, false, true, false},
        {"nothing selected, comparing", -1, true, true, true, true, true, false, false, false, false},
        {"selected, fits", 2, true, true, false, true, true, true, true, true, true},
        {"selected, does not fit", 2, true, false, false, false, false, false, true, true, true},
        // Paste acts, to say why the bank refuses the voices another takes.
        {"fixed bank, clipboard voices", 2, false, true, false, false, false, true, false, true, true},
    };
    RangeList list(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.banks[0].editable = c.editable;
        document.clipboardFits = c.clipboardFits;
        document.compare = c.comparing;
        if (c.selected >= 0)
            select(c.selected);
        else
            qobject_cast<VListView*>(window->tabWidget()->widget(0))->clearSelection();
        // Set after the selection, so the case's own value has the last word whatever selecting
        // did to the target.
        addOn->SetCopyTarget(c.target ? &list : nullptr);
        window->OnPopupEditMenu();
        EXPECT_EQ(enabled(kCopyItemId), c.copy);
        EXPECT_EQ(enabled(kPasteItemId), c.paste);
        EXPECT_EQ(enabled(kInitializeItemId), c.initialize);
        EXPECT_EQ(enabled(kStoreItemId), c.store);
        EXPECT_EQ(enabled(kEditItemId), c.edit);
        // Compare and Import stay enabled in every case; only Compare's check mark follows the
        // mode.
        EXPECT_TRUE(enabled(kCompareItemId));
        EXPECT_TRUE(enabled(kImportItemId));
        EXPECT_EQ(item(kEditMenuId, kCompareItemId)->isChecked(), c.comparing);
    }
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheMenusOpeningRunTheirRulesOnceConnected)
{
    document.monitor = true;
    document.compare = true;
    // Emitting the signal does what opening the menu would, without showing one.
    emit menu(kSetupMenuId)->aboutToShow();
    EXPECT_FALSE(item(kSetupMenuId, kMonitorItemId)->isChecked()) << "not connected before UI event 2";
    addOn->GP_uiEvent(2);
    addOn->GP_uiEvent(2); // a second time connects nothing more
    emit menu(kSetupMenuId)->aboutToShow();
    EXPECT_TRUE(item(kSetupMenuId, kMonitorItemId)->isChecked());
    document.calls.clear();
    emit menu(kEditMenuId)->aboutToShow();
    // The rule asks for the mode once per run, so a count of 2 would betray a second connection.
    EXPECT_EQ(document.calls.count(QStringLiteral("compareMode()")), 1);
    EXPECT_FALSE(enabled(kStoreItemId));
}

TEST_F(VoiceLibraryIEditorExtensionsTest, FileItemsNeedAShownWindowAndSaveAModifiedLibrary)
{
    // Save needs a window that is shown and a modified library, Save As only the shown window. The
    // first case is modified but hidden and gets neither.
    struct Case {
        bool hidden;
        bool dirty;
        bool save;
        bool saveAs;
    } cases[] = {{true, true, false, false}, {false, false, false, true}, {false, true, true, true}};
    for (const Case& c : cases) {
        window->setHidden(c.hidden);
        document.libraryDirty = c.dirty;
        window->OnPopupFileMenu();
        EXPECT_EQ(item(kFileMenuId, kSaveLibraryItemId)->isEnabled(), c.save) << c.hidden << c.dirty;
        EXPECT_EQ(item(kFileMenuId, kSaveLibraryAsItemId)->isEnabled(), c.saveAs) << c.hidden << c.dirty;
    }
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheWindowsMenuListsTheOtherVisibleWindowsAfterTheFixedItems)
{
    QMdiSubWindow* first = addWindow(QStringLiteral("Voice A"));
    // A plain widget like the others, set apart by its caption alone, and left out of the list
    // below.
    addWindow(QStringLiteral("Common Normal")); // the voice edit window
    QMdiSubWindow* second = addWindow(QStringLiteral("Voice B"));
    addWindow(QStringLiteral("Hidden"))->hide();
    addWindow(QStringLiteral("Voice C"));
    // Not the window added last, so the check mark must follow the active window and not the order
    // of adding.
    workspace->setActiveSubWindow(second);
    // The menu's fixed items come first, 1111 and 1112 being the item ids of Library and Common.
    // The open windows follow after the last separator, without the library window itself.
    const QStringList expected{"82", "81", "-", "1111", "1112", "-", "Voice A", "Voice B*", "Voice C"};
    window->OnPopupWindowsMenu();
    EXPECT_EQ(windowsMenuTexts(), expected);
    // Building the menu again must replace the window entries of the first time, not add a second
    // set.
    window->OnPopupWindowsMenu();
    EXPECT_EQ(windowsMenuTexts(), expected);

    first->showMinimized();
    // The index counts the workspace's windows, not the lines of the menu: 0 is the library
    // window, added first by the fixture, so 1 is "Voice A" although it heads the menu's list.
    // Being minimised, it has to be restored as well as activated.
    window->OnWindowsMenuActivated(1); // the window list's second: "Voice A"
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(workspace->activeSubWindow(), first);
    window->OnWindowsMenuActivated(40); // past the end
    EXPECT_EQ(workspace->activeSubWindow(), first);

    // Without a workspace the window entries go, while the fixed items and their closing separator
    // stay.
    api->MAPI_setWorkspace(nullptr);
    window->OnPopupWindowsMenu();
    EXPECT_EQ(windowsMenuTexts(), QStringList({"82", "81", "-", "1111", "1112", "-"}));
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AModifiedEditBufferIsOfferedForStoringBeforeTheVoiceLoads)
{
    // storeClears says whether the user really stores in the Store dialog. After Yes the edit
    // buffer is looked at again, and the voice loads only if it has become clean.
    struct Case {
        const char* name;
        bool dirty;
        QMessageBox::StandardButton answer;
        bool storeClears;
        QList<EditorKey> opens;
        bool loads;
    } cases[] = {
        {"clean", false, QMessageBox::NoButton, false, {kVoiceEdit}, true},
        {"cancel", true, QMessageBox::Cancel, false, {}, false},
        {"no", true, QMessageBox::No, false, {kVoiceEdit}, true},
        {"yes, store cancelled", true, QMessageBox::Yes, false, {kStoreDialog}, false},
        {"yes, stored", true, QMessageBox::Yes, true, {kStoreDialog, kVoiceEdit}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        dialogs.answers = {c.answer};
        document.editBufferDirty = c.dirty;
        // Runs while the dialog is being opened, so its effect is in place when OnOpenVoiceEditor
        // goes on. For "yes, stored": the box answers Yes, editor 37 opens, the buffer turns
        // clean, then the voice edit window opens and voice 4 of bank 1 loads.
        services.onOpen = [&](const QUuid&, int editorId) {
            if (editorId == 37 && c.storeClears)
                document.editBufferDirty = false;
        };
        services.opens.clear();
        document.calls.clear();
        window->OnOpenVoiceEditor(1, 4);
        // Stops here on a wrong count, since the first box is read next. A clean buffer must not
        // ask at all, which leaves that case's queued answer unused.
        ASSERT_EQ(dialogs.boxes.size(), c.dirty ? 1 : 0);
        if (c.dirty) {
            EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Store Voice"));
            EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Store the modified voice?"));
        }
        EXPECT_EQ(services.opens, c.opens);
        EXPECT_EQ(document.calls.contains(QStringLiteral("loadToEditBuffer(1,4,true)")), c.loads);
        // Both calls belong to a load: they come together or not at all.
        EXPECT_EQ(document.calls.contains(QStringLiteral("initPluginBoardData()")), c.loads);
    }
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AMinimisedVoiceEditWindowIsRestored)
{
    auto made = std::make_unique<QWidget>();
    made->setWindowTitle(QStringLiteral("Common"));
    QWidget* voiceEdit = services.installEditor(VoiceEditModule::guid, 1, std::move(made));
    QMdiSubWindow* voiceEditFrame = workspace->addSubWindow(voiceEdit);
    voiceEditFrame->showMinimized();
    window->OnOpenVoiceEditor(1, 4);
    EXPECT_FALSE(voiceEditFrame->isMinimized());
    // Taken out of the frame before the frame is deleted; otherwise the frame would delete the
    // widget and the fake would delete it a second time.
    workspace->removeSubWindow(voiceEdit); // the fake owns the window
    delete voiceEditFrame;
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AWindowDestroyedDuringTheStoreDialogLoadsNothing)
{
    RecordingDialogs dialogs;
    dialogs.answers = {QMessageBox::Yes};
    document.editBufferDirty = true;
    // The frame and the window in it die while OnOpenVoiceEditor is still running. The buffer is
    // made clean first, so only the window's own disappearance can stop the load.
    services.onOpen = [&](const QUuid&, int) {
        document.editBufferDirty = false;
        delete frame;
    };
    // Turns null when the window is destroyed, so it can still be asked when the plain pointer may
    // not be used.
    const QPointer<QWidget> guard(window);
    window->OnOpenVoiceEditor(1, 4);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(document.calls.contains(QStringLiteral("loadToEditBuffer(1,4,true)")));
    // The voice edit window is not opened either: nothing happens after the Store dialog.
    EXPECT_EQ(services.opens, QList<EditorKey>({kStoreDialog}));
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AChosenVoiceIsMonitoredOnlyInMonitorMode)
{
    // Monitor mode is off to begin with, so the choice has no effect.
    window->OnMonitorVoice(1, 3);
    EXPECT_TRUE(services.opens.isEmpty());
    document.monitor = true;
    window->OnMonitorVoice(1, 3);
    EXPECT_EQ(services.opens, QList<EditorKey>({kMonitorDialogKey}));
    EXPECT_EQ(document.monitorBank, 1);
    EXPECT_EQ(document.monitorVoiceIndex, 3);
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AnotherWindowActivatedMonitorsTheEditBufferOnce)
{
    QMdiSubWindow* other = addWindow(QStringLiteral("Voice A"));
    QMdiSubWindow* third = addWindow(QStringLiteral("Voice B"));
    // The library window has to be the active one first, so that the next activation leads away
    // from it.
    workspace->setActiveSubWindow(frame);
    document.monitorBank = 1;
    document.monitorVoiceIndex = 3;
    services.opens.clear();
    // Neither the loss of every active window nor the library window's own activation may touch
    // the monitored voice.
    window->OnWindowChanged(nullptr);
    window->OnWindowChanged(window);
    EXPECT_TRUE(services.opens.isEmpty());
    EXPECT_EQ(document.monitorBank, 1);

    workspace->setActiveSubWindow(other); // monitor mode off: still the edit buffer
    EXPECT_EQ(services.opens, QList<EditorKey>({kMonitorDialogKey}));
    // Bank -1 with voice 0 stands for the edit buffer.
    EXPECT_EQ(document.monitorBank, -1);
    EXPECT_EQ(document.monitorVoiceIndex, 0);
    // The edit buffer is monitored already, so a further change of window opens no second dialog.
    workspace->setActiveSubWindow(third);
    EXPECT_EQ(services.opens.size(), 1);
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheImportWindowKeepsTheMonitoredVoice)
{
    document.monitorBank = 1;
    document.monitorVoiceIndex = 3;
    ImportDialog importWindow;
    // Any other window would switch the monitor to the edit buffer, bank -1; for this one bank 1
    // stays.
    window->OnWindowChanged(&importWindow);
    EXPECT_EQ(document.monitorBank, 1);
    EXPECT_TRUE(services.opens.isEmpty());
}

TEST_F(VoiceLibraryIEditorExtensionsTest, AnActivatedWindowsFrameGetsATitleBarRelease)
{
    QMdiSubWindow* other = addWindow(QStringLiteral("Voice A"));
    // Delivers what showing the window has posted before the counter is installed, or that release
    // would be counted too.
    QCoreApplication::sendPostedEvents(other, QEvent::MouseButtonRelease); // its activation when shown
    ReleaseCounter counter;
    other->installEventFilter(&counter);
    // The inner widget is passed, but the release goes to the frame around it, which is where the
    // counter listens.
    window->OnWindowChanged(other->widget());
    EXPECT_EQ(counter.releases, 0) << "posted, not sent";
    QCoreApplication::sendPostedEvents(other, QEvent::MouseButtonRelease);
    EXPECT_EQ(counter.releases, 1);
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheUserCannotCloseTheWindow)
{
    // Both ways in are tried: the widget's own close and that of its frame.
    window->close();
    frame->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frame->isVisible());
    const QPointer<QMdiSubWindow> other(addWindow(QStringLiteral("Voice A")));
    workspace->closeAllSubWindows();
    // A closed frame is deleted only when its deferred delete event is delivered. No event loop
    // runs here, so without this line the other window would still exist below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(other.isNull()) << "the others close";
}

// The window stays open whatever the user does, and says so: its frame has
// no close box, and Windows ▸ Close (Ctrl+W) is disabled while it is active.
TEST_F(VoiceLibraryIEditorExtensionsTest, NoCloseIsOfferedThatWouldDoNothing)
{
    // An ordinary window for comparison: it has a close box, so an empty one for the library frame
    // is not due to how the box is measured.
    QMdiSubWindow* other = addWindow(QStringLiteral("Voice A"));
    EXPECT_TRUE(closeBox(*frame).isEmpty());
    EXPECT_FALSE(closeBox(*other).isEmpty());

    // Makes the Close item follow the active window and the opening of the menu.
    window->connectFromMenu();
    QAction* close = item(kWindowsMenuId, kCloseItemId);
    workspace->setActiveSubWindow(frame);
    EXPECT_FALSE(close->isEnabled());
    // The window server enables Close for any shown window as the menu opens.
    close->setEnabled(true);
    // The rule has to disable Close again on opening, because the item was just enabled from
    // outside without any change of window.
    emit menu(kWindowsMenuId)->aboutToShow();
    EXPECT_FALSE(close->isEnabled());
    // Close must come back for the others, or they could not be closed from the menu either.
    workspace->setActiveSubWindow(other);
    EXPECT_TRUE(close->isEnabled());
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheFormsRequestsOpenTheDialogsCommandsAndCloseAll)
{
    // The form only emits signals; the window turns them into requests to the window server,
    // logged in the order of emission.
    emit window->saveLibrary();
    emit window->resetLibrary();
    emit window->launchStoreDialog();
    EXPECT_EQ(services.opens,
              QList<EditorKey>({{QUuid(DialogsModule::guid), 15}, {QUuid(DialogsModule::guid), 12}, kStoreDialog}));
    emit window->closeAllMDI();
    // Closing all windows is asked for as a close of the null window.
    EXPECT_EQ(services.closes, QList<QWidget*>({nullptr}));
}

TEST_F(VoiceLibraryIEditorExtensionsTest, TheGoingWindowLeavesTheItemsTheVoiceEditWindowAllows)
{
    // The items start in the opposite of what is expected, the four enabled, Store and Compare
    // disabled, so each result must come from the window's destruction.
    for (const int itemId : {kCopyItemId, kPasteItemId, kInitializeItemId, kEditItemId})
        item(kEditMenuId, itemId)->setEnabled(true);
    item(kEditMenuId, kStoreItemId)->setEnabled(false);
    item(kEditMenuId, kCompareItemId)->setEnabled(false);
    services.installEditor(VoiceEditModule::guid, 1);
    // Store and Compare come back only for the sake of the voice edit window, so it has to be open
    // and not just installed.
    services.markOpen(VoiceEditModule::guid, 1);
    delete frame;
    for (const int itemId : {kCopyItemId, kPasteItemId, kInitializeItemId, kEditItemId})
        EXPECT_FALSE(enabled(itemId)) << itemId;
    EXPECT_TRUE(enabled(kStoreItemId));
    EXPECT_TRUE(enabled(kCompareItemId));
    EXPECT_TRUE(enabled(kImportItemId));
    EXPECT_FALSE(item(kSetupMenuId, kMonitorItemId)->isEnabled());
}

TEST_F(VoiceLibraryIEditorExtensionsTest, MonitorCommandTogglesTheModeAndTheToolbarButtonFollows)
{
    auto toolBar = std::make_unique<QToolBar>();
    // The button sits one level below the tool bar, so it is found only by a search through all
    // descendants.
    auto* holder = new QWidget(toolBar.get());
    auto* button = new QToolButton(holder);
    button->setObjectName(QStringLiteral("MonitorButton"));
    // A button that is not checkable ignores setChecked, and the checks below could not succeed.
    button->setCheckable(true);
    services.installEditor(DialogsModule::guid, 11, std::move(toolBar));
    services.markOpen(DialogsModule::guid, 11);
    addOn->GP_create(kMonitorCommand, nullptr);
    EXPECT_TRUE(document.monitor);
    EXPECT_TRUE(button->isChecked());
    addOn->GP_create(kMonitorCommand, nullptr);
    EXPECT_FALSE(document.monitor);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(VoiceLibraryIEditorExtensionsTest, EditPasteAndInitializeCommandsActOnTheSelectedVoice)
{
    addOn->GP_create(kEditCommand, nullptr);
    EXPECT_TRUE(services.opens.isEmpty()) << "nothing selected";
    select(5);
    addOn->GP_create(kEditCommand, nullptr);
    EXPECT_EQ(services.opens, QList<EditorKey>({kVoiceEdit}));
    EXPECT_TRUE(document.calls.contains(QStringLiteral("loadToEditBuffer(0,5,true)")));
    // Must exist before the paste, whose message box it answers and records in place of a real
    // one.
    RecordingDialogs dialogs;
    addOn->GP_create(kPasteCommand, nullptr);
    // The document is asked even though the clipboard is empty; the explanation follows from its
    // refusal.
    EXPECT_TRUE(document.calls.contains(QStringLiteral("pasteFromClipboard(0,5)")));
    EXPECT_EQ(dialogs.boxes.size(), 1) << "the empty clipboard's refusal is explained";
    addOn->GP_create(kInitializeCommand, nullptr);
    EXPECT_TRUE(document.calls.contains(QStringLiteral("initVoice(0,5)")));
}

TEST_F(VoiceLibraryIEditorExtensionsTest, BindingAgainLeavesOneConnectionPerDocumentSignal)
{
    const char* signal = SIGNAL(voiceLibraryModified());
    // One receiver is the measure: with two, every change of the library would be handled twice.
    EXPECT_EQ(document.receivers(signal), 1);
    // Binding to the same interface again, once through the extension and once directly, must not
    // add a connection.
    window->EX_postInitialize(api.get());
    window->connectMemAPI();
    EXPECT_EQ(document.receivers(signal), 1);

    std::unique_ptr<FakeMemAPI, ApiReleaser> other{new FakeMemAPI};
    auto* otherDocument = new HostDocument;
    other->setQSelf(otherDocument);
    window->EX_postInitialize(other.get());
    // Binding to another interface lets go of the old document first, so its changes no longer
    // reach the window.
    EXPECT_EQ(document.receivers(signal), 0);
    EXPECT_EQ(otherDocument->receivers(signal), 1);
    // Null unbinds. It comes before the second interface goes out of scope, so the window is not
    // left holding it.
    window->EX_postInitialize(nullptr);
    EXPECT_EQ(window->memapi(), nullptr);
    EXPECT_EQ(otherDocument->receivers(signal), 0);
}

TEST_F(VoiceLibraryIEditorExtensionsTest, ExtensionsAnswerTheOwnerAndNoExecution)
{
    // The cast is needed because the interface is one base of several and may lie at another
    // address than the window.
    EXPECT_EQ(addOn->GP_extension(window, nullptr), static_cast<IEditorExtensions*>(window));
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(window->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());
    // With nowhere to put the owner the call fails and writes nothing.
    EXPECT_EQ(window->EX_module(nullptr), E_FAIL);
    EXPECT_EQ(window->EX_execute(), E_NOTIMPL);
    EXPECT_EQ(window->GetOwnerModule(), addOn.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Voice Library"));
}
