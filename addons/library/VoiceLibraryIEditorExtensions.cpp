/*
 * Ties the voice library form to its host: it answers the form's signals, looks up the host's
 * menus by id, and reaches other editors through the client services. Most work starts from an
 * event: a menu about to open refreshes its items from the document, an activated frame redirects
 * the monitored voice, and a chosen voice is loaded once the edit buffer is settled. Services,
 * workspace, document and menus can each be absent, so the methods test for them and then do
 * nothing. The document arrives through EX_postInitialize and the menu hooks through
 * connectFromMenu, both after construction.
 */
#include "addons/library/VoiceLibraryIEditorExtensions.h"

#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/UserDialogs.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

using namespace VoiceLibraryEditorTable;

namespace {

// Editors of the application dialogs add-on.
enum DialogsEditor { kNewCommand = 12, kSaveCommand = 15, kStoreDialog = kStoreDialogEditor, kAppToolBar = 11 };

constexpr int kFileMenuId = 1040;
constexpr int kSaveLibraryItemId = 1115;
constexpr int kSaveLibraryAsItemId = 1116;
// The window server's Windows ▸ Close.
constexpr int kCloseItemId = 82;

// Windows with fixed items of their own in the Windows menu.
const QLatin1String kLibraryCaption("Voice Library");
// Both captions are matched as substrings when the Windows menu is rebuilt, so a longer title that
// contains one is left out too.
const QLatin1String kCommonCaption("Common");

// An item the menu doesn't hold is passed over quietly, so callers can set a whole group without
// testing each one.
void setItemEnabled(QMenu* menu, int itemId, bool enabled)
{
    if (QAction* item = NS_TalvoUtils::menuItem(menu, itemId))
        item->setEnabled(enabled);
}

void setItemChecked(QMenu* menu, int itemId, bool checked)
{
    if (QAction* item = NS_TalvoUtils::menuItem(menu, itemId)) {
        // An action that isn't checkable shows no mark, so this has to come with the state.
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

// A cross-cast from the document object to its voice interface; null when the document is null or
// doesn't implement it.
ITalvoVoiceData* voiceDataOf(QObject* document)
{
    return dynamic_cast<ITalvoVoiceData*>(document);
}

// The workspace frame around an editor window; null for a window outside it.
QMdiSubWindow* frameOf(QWidget* window)
{
    // The search begins at the parent and climbs all the way, because the window may sit several
    // levels below its frame.
    for (QObject* parent = window->parent(); parent; parent = parent->parent())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parent))
            return frame;
    return nullptr;
}

} // namespace

// Wires the form's signals before any document is bound, so each slot has to cope with a missing
// one. A null workspace is accepted; frame changes are then not followed. The lambdas use this
// window as context, which ends their connections with it.
VoiceLibraryIEditorExtensions::VoiceLibraryIEditorExtensions(VoiceLibraryAddOn* owner, QMdiArea* workspace,
                                                             IClientServices* services, QWidget* parent,
                                                             const char* name, Qt::WindowFlags flags, const QString&,
                                                             int)
    : VoiceLibrary(parent, name, flags), ownerModule(owner), clientServices(services)
{
    connect(this, &VoiceLibrary::OpenVoiceEditor, this, &VoiceLibraryIEditorExtensions::OnOpenVoiceEditor);
    connect(this, &VoiceLibrary::MonitorVoice, this, &VoiceLibraryIEditorExtensions::OnMonitorVoice);
    if (workspace) {
        connect(workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
            // Qt reports a null frame when no subwindow is active any more; Close and the
            // monitored voice then stay as they were.
            if (!frame)
                return;
            // Has to run for this window too, whereas OnWindowChanged returns at once when the
            // library itself is in front.
            showCloseRefused(frame);
            OnWindowChanged(frame->widget());
        });
    }
    // Paste follows the clipboard, which any window or program may fill.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateUI(false); });
    connect(this, &VoiceLibrary::saveLibrary, this, &VoiceLibraryIEditorExtensions::OnSaveLibrary);
    connect(this, &VoiceLibrary::resetLibrary, this, &VoiceLibraryIEditorExtensions::OnResetLibrary);
    connect(this, &VoiceLibrary::launchStoreDialog, this, &VoiceLibraryIEditorExtensions::OnLaunchStoreDialog);
    connect(this, &VoiceLibrary::closeAllMDI, this, &VoiceLibraryIEditorExtensions::OnCloseAllMDI);
}

VoiceLibraryIEditorExtensions::~VoiceLibraryIEditorExtensions()
{
    // The user's closes never reach OnClose; the teardown does.
    OnClose(nullptr);
    // The menus belong to the host and outlive this window, so their items must be set while
    // services and visibility can still be read here.
    leaveMenusBehind();
}

// Without the library window its items fall back to what the voice edit
// window alone allows; nothing is removed from the menus.
void VoiceLibraryIEditorExtensions::leaveMenusBehind()
{
    if (!clientServices)
        return;
    const bool voiceEditorOpen = IsVoiceEditorOpen();
    if (QMenu* edit = hostMenu(kEditMenuId)) {
        // These three act on a selection or copy target in the library's lists, so without the
        // window they have nothing to work on.
        for (const int itemId : {kCopyItemId, kPasteItemId, kInitializeItemId})
            setItemEnabled(edit, itemId, false);
        setItemEnabled(edit, kStoreItemId, voiceEditorOpen);
        setItemEnabled(edit, kCompareItemId, voiceEditorOpen);
        setItemEnabled(edit, kImportItemId, !isHidden());
        setItemEnabled(edit, kEditItemId, false);
    }
    if (QMenu* setup = hostMenu(kSetupMenuId))
        setItemEnabled(setup, kMonitorItemId, false);
}

IMemAPI* VoiceLibraryIEditorExtensions::memapi() const
{
    return memApi;
}

VoiceLibraryAddOn* VoiceLibraryIEditorExtensions::GetOwnerModule()
{
    return ownerModule;
}

// Asks for the toolbar each time instead of keeping a pointer, so a toolbar that has gone is never
// handed out. A null window passes through the cast as null.
QToolBar* VoiceLibraryIEditorExtensions::GetAppToolBar()
{
    if (!clientServices)
        return nullptr;
    QWidget* window = nullptr;
    clientServices->CS_isEditorOpened(DialogsModule::guid, kAppToolBar, &window);
    return qobject_cast<QToolBar*>(window);
}

bool VoiceLibraryIEditorExtensions::IsVoiceEditorOpen() const
{
    if (!clientServices)
        return false;
    // The window pointer alone decides, not the call's result, so it must start as null.
    QWidget* window = nullptr;
    clientServices->CS_isEditorOpened(VoiceEditModule::guid, kVoiceEditWindow, &window);
    return window != nullptr;
}

HRESULT VoiceLibraryIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT VoiceLibraryIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

// Binds the window to a document, or unbinds it when the interface is null. A repeated call with
// the same one changes nothing, which avoids connecting the signals twice. The old document is
// disconnected before memApi is overwritten, since afterwards it could not be reached.
HRESULT VoiceLibraryIEditorExtensions::EX_postInitialize(IMemAPI* api)
{
    if (api == memApi)
        return S_OK;
    // A window bound before follows the new document only.
    if (memApi && memApi->MAPI_qself())
        disconnect(memApi->MAPI_qself(), nullptr, this, nullptr);
    memApi = api;
    if (!memApi)
        return S_OK;
    // From here memapi() already returns the new interface, so the form's connectMemAPI must not
    // be called before the assignment above.
    memApi->MAPI_assignServer(this, 0);
    connectMemAPI();
    return S_OK;
}

HRESULT VoiceLibraryIEditorExtensions::EX_execute()
{
    return E_NOTIMPL;
}

// A null out pointer fails without a write. Without an owner the caller gets null together with
// E_FAIL, so the pointer is defined either way.
HRESULT VoiceLibraryIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = ownerModule;
    return ownerModule ? S_OK : E_FAIL;
}

void VoiceLibraryIEditorExtensions::closeEvent(QCloseEvent* event)
{
    // An ignored close event makes QWidget::close() return false and leaves the window standing.
    // Deleting the window sends no such event, so teardown still works.
    event->ignore();
}

// The frame is reached through the parent chain, which need not exist at construction, so the
// change waits until the window is shown. Testing the hint first leaves the flags alone on later
// shows.
void VoiceLibraryIEditorExtensions::showEvent(QShowEvent* event)
{
    VoiceLibrary::showEvent(event);
    // A frame draws its close box, and offers its menu with Close, only with
    // the system menu hint; its title and its other buttons stay.
    QMdiSubWindow* frame = frameOf(this);
    if (frame && frame->windowFlags().testFlag(Qt::WindowSystemMenuHint))
        frame->setWindowFlags((frame->windowFlags() & ~Qt::WindowSystemMenuHint) | Qt::WindowTitleHint);
}

// Also switches Close back on when another window becomes active. A null frame leaves the item as
// it is.
void VoiceLibraryIEditorExtensions::showCloseRefused(const QMdiSubWindow* active)
{
    QMenu* windows = hostMenu(kWindowsMenuId);
    QAction* close = windows ? NS_TalvoUtils::menuItem(windows, kCloseItemId) : nullptr;
    if (close && active)
        close->setEnabled(active->widget() != this);
}

// Gives null without services or when the server sets no menu for the id; callers check for this
// rather than keep the pointer.
QMenu* VoiceLibraryIEditorExtensions::hostMenu(int menuId) const
{
    QMenu* menu = nullptr;
    if (clientServices)
        clientServices->CS_menuObjectFromID(menuId, &menu);
    return menu;
}

QMdiArea* VoiceLibraryIEditorExtensions::workspace() const
{
    return memApi ? memApi->MAPI_workspace(nullptr) : nullptr;
}

void VoiceLibraryIEditorExtensions::connectFromMenu()
{
    struct Hook {
        int menuId;
        void (VoiceLibraryIEditorExtensions::*slot)();
    };
    // The table holds member function pointers because Qt::UniqueConnection can't recognise a
    // repeated lambda.
    static constexpr Hook kHooks[] = {
        {kSetupMenuId, &VoiceLibraryIEditorExtensions::OnPopupSetupMenu},
        {kWindowsMenuId, &VoiceLibraryIEditorExtensions::OnPopupWindowsMenu},
        {kEditMenuId, &VoiceLibraryIEditorExtensions::OnPopupEditMenu},
        {kFileMenuId, &VoiceLibraryIEditorExtensions::OnPopupFileMenu},
    };
    // The add-on may be told twice that the windows stand; one call per opening.
    for (const Hook& hook : kHooks)
        if (QMenu* menu = hostMenu(hook.menuId))
            connect(menu, &QMenu::aboutToShow, this, hook.slot, Qt::UniqueConnection);
    keepInitializeKeyHere();
}

// Del initialises voices without a question: its key acts only while this
// window or one of its lists has the focus, so a Del meant for another
// window never reaches the library. Chosen from the menu, the item still
// acts on the library's selection from anywhere.
void VoiceLibraryIEditorExtensions::keepInitializeKeyHere()
{
    QMenu* edit = hostMenu(kEditMenuId);
    QAction* initialize = edit ? NS_TalvoUtils::menuItem(edit, kInitializeItemId) : nullptr;
    if (!initialize)
        return;
    // With this context a shortcut answers only to the focus of widgets that hold the action, so
    // it must also be added to this window below.
    initialize->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the same action again is harmless: QWidget keeps it just once.
    addAction(initialize);
}

// The mark is read from the document at each opening, so a monitor mode changed elsewhere shows
// correctly.
void VoiceLibraryIEditorExtensions::OnPopupSetupMenu()
{
    QMenu* menu = hostMenu(kSetupMenuId);
    ITalvoVoiceData* data = voiceData();
    if (menu && data)
        setItemChecked(menu, kMonitorItemId, data->monitorMode());
}

// Runs when the menu opens, and also directly from the form, for instance after forgetPages clears
// the copy target, so Copy doesn't stay enabled for a list that is about to be deleted. Without a
// document the items keep their state.
void VoiceLibraryIEditorExtensions::OnPopupEditMenu()
{
    QMenu* menu = hostMenu(kEditMenuId);
    ITalvoVoiceData* data = voiceData();
    if (!menu || !data)
        return;
    const VVoiceItem* selected = getFirstSelVoiceItem();
    const bool comparing = data->compareMode();
    setItemEnabled(menu, kCopyItemId, ownerModule && ownerModule->GetCopyTarget());
    setItemEnabled(menu, kPasteItemId, CanPasteOn(selected));
    // Both parts are needed: with no selection there is no bank to ask about, and a bank that
    // isn't editable must not be initialised.
    setItemEnabled(menu, kInitializeItemId, selected && data->isBankEditable(static_cast<short>(selected->bank)));
    // Store is off during a comparison, while Compare stays on so that the comparison can be
    // ended.
    setItemEnabled(menu, kStoreItemId, !comparing);
    setItemEnabled(menu, kCompareItemId, true);
    setItemEnabled(menu, kImportItemId, true);
    setItemEnabled(menu, kEditItemId, CanEditSelectedVoice());
    setItemChecked(menu, kCompareItemId, comparing);
}

void VoiceLibraryIEditorExtensions::OnPopupFileMenu()
{
    QMenu* menu = hostMenu(kFileMenuId);
    ITalvoVoiceData* data = voiceData();
    if (!menu || !data)
        return;
    // Save needs a visible window and unsaved changes; Save As needs only the visible window. With
    // the window hidden both are off.
    setItemEnabled(menu, kSaveLibraryItemId, !isHidden() && data->isVoiceLibraryDirty());
    setItemEnabled(menu, kSaveLibraryAsItemId, !isHidden());
}

// Rebuilds the list of open windows at every opening. Given the library at position 0, a voice
// edit window at 1 and a hidden frame at 2, it adds the separator and a single entry, which
// carries index 1.
void VoiceLibraryIEditorExtensions::OnPopupWindowsMenu()
{
    QMenu* menu = hostMenu(kWindowsMenuId);
    if (!menu || !voiceData())
        return;
    removeWindowEntries();
    // The separator is recorded like an entry, otherwise each opening would leave another one
    // behind.
    windowEntries.append(menu->addSeparator());
    QMdiArea* area = workspace();
    if (!area)
        return;
    // The window server has just enabled Close for any shown window.
    if (area->activeSubWindow() && area->activeSubWindow()->widget() == this)
        showCloseRefused(area->activeSubWindow());
    // OnWindowsMenuActivated reads the list in the same default order, which is what gives the
    // stored index its meaning.
    const QList<QMdiSubWindow*> frames = area->subWindowList();
    for (int i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames.at(i);
        const QString caption = frame->windowTitle();
        if (frame->isHidden() || caption.contains(kLibraryCaption) || caption.contains(kCommonCaption))
            continue;
        // Passes the position in the full list, not the number of entries so far, so skipped
        // frames don't shift the index.
        addWindowEntry(menu, frame, i, frame == area->activeSubWindow());
    }
}

// Deleting an action takes it out of its menu. An action already destroyed with its menu reads as
// null here, and deleting null does nothing.
void VoiceLibraryIEditorExtensions::removeWindowEntries()
{
    for (const QPointer<QAction>& entry : std::as_const(windowEntries))
        delete entry.data();
    windowEntries.clear();
}

void VoiceLibraryIEditorExtensions::addWindowEntry(QMenu* menu, QMdiSubWindow* frame, int index, bool active)
{
    QAction* entry = menu->addAction(frame->windowTitle());
    entry->setCheckable(true);
    entry->setChecked(active);
    // Captures the index instead of the frame pointer, so an entry never holds on to a frame that
    // has been deleted.
    connect(entry, &QAction::triggered, this, [this, index] { OnWindowsMenuActivated(index); });
    windowEntries.append(entry);
}

// Fetches the frames afresh and checks the range, because the list may have become shorter since
// the entry was made. The frame is restored from a minimised state before it is activated and
// given the focus.
void VoiceLibraryIEditorExtensions::OnWindowsMenuActivated(int index)
{
    QMdiArea* area = workspace();
    if (!area)
        return;
    const QList<QMdiSubWindow*> frames = area->subWindowList();
    if (index < 0 || index >= frames.size())
        return;
    QMdiSubWindow* frame = frames.at(index);
    frame->showNormal();
    area->setActiveSubWindow(frame);
    frame->setFocus();
}

// Loads a chosen voice and brings the voice edit window forward. The edit buffer is settled first,
// since loading replaces its content.
void VoiceLibraryIEditorExtensions::OnOpenVoiceEditor(int bank, int voice)
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    // The question and the store dialog run event loops in which the document can be deleted; the
    // guarded pointer notices. When settleEditBuffer returns false, neither data nor this window
    // may be touched again.
    const QPointer<QObject> document(memApi->MAPI_qself());
    if (!settleEditBuffer(document))
        return;
    data->initPluginBoardData();
    // Loading with the send on has the monitor dialog send the voice.
    data->loadToEditBuffer(static_cast<short>(bank), static_cast<short>(voice), true);
    // The voice is loaded by now, so without services only the opening of its editor is skipped.
    if (!clientServices)
        return;
    QWidget* window = nullptr;
    clientServices->CS_openEditor(VoiceEditModule::guid, kVoiceEditWindow, &window, nullptr, true);
    if (!window)
        return;
    // A minimised voice edit window is its frame minimised.
    QMdiSubWindow* frame = frameOf(window);
    (frame ? static_cast<QWidget*>(frame) : window)->showNormal();
}

// Expects a live document that implements the voice interface, as the caller has checked. A clean
// buffer or the answer No lets the load go ahead, No giving up the changes. Cancel stops it, and
// Yes lets it go ahead only if the buffer is clean afterwards.
bool VoiceLibraryIEditorExtensions::settleEditBuffer(const QPointer<QObject>& document)
{
    if (!voiceDataOf(document)->isEditBufferDirty())
        return true;
    // Guards against this window being deleted while the message box is open; the raw this pointer
    // would not show it.
    const QPointer<QWidget> self(this);
    const QMessageBox::StandardButton answer = NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning,
        this,
        QCoreApplication::translate("@default", "Store Voice"),
        QCoreApplication::translate("@default", "Store the modified voice?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes);
    // Comes before any use of a member, because OnLaunchStoreDialog below needs the window to be
    // alive.
    if (!self || !document || answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // The store dialog is modal: either may be gone when it returns.
    OnLaunchStoreDialog();
    // The dialog returns no result here, so the dirty flag tells whether the voice was stored: a
    // cancelled dialog leaves it set and the load is refused.
    return self && document && !voiceDataOf(document)->isEditBufferDirty();
}

// Passes the voice on only while the document's monitor mode is on; otherwise selecting a voice
// has no effect on the device.
void VoiceLibraryIEditorExtensions::OnMonitorVoice(int bank, int voice)
{
    ITalvoVoiceData* data = voiceData();
    if (data && data->monitorMode() && clientServices && ownerModule)
        ownerModule->SetMonitorVoice(bank, voice, nullptr, false);
}

void VoiceLibraryIEditorExtensions::OnWindowChanged(QWidget* window)
{
    // The library and its import dialog leave the monitored voice alone. The dialog is recognised
    // by its class name, so its type need not be known here.
    if (!window || window == this || window->inherits("ImportDialog"))
        return;
    // Another window in front: the device plays the edit buffer again.
    if (ownerModule)
        ownerModule->SetMonitorVoice(-1, 0, nullptr, false);
    // A modal monitor dialog may have taken the mouse from the frame's title
    // bar mid-press; the release lets the frame stop following the pointer.
    if (QMdiSubWindow* frame = frameOf(window))
        QCoreApplication::postEvent(frame,
                                    new QMouseEvent(QEvent::MouseButtonRelease,
                                                    QPointF(0, 0),
                                                    QPointF(0, 0),
                                                    Qt::LeftButton,
                                                    Qt::LeftButton,
                                                    Qt::NoModifier));
}

// Shared by the commands below. The window pointer is there for the call's sake and isn't read
// afterwards, so a failed opening passes silently.
void VoiceLibraryIEditorExtensions::openDialogsEditor(int editorId)
{
    if (!clientServices)
        return;
    QWidget* window = nullptr;
    clientServices->CS_openEditor(DialogsModule::guid, editorId, &window, nullptr, true);
}

void VoiceLibraryIEditorExtensions::OnSaveLibrary()
{
    openDialogsEditor(kSaveCommand);
}

void VoiceLibraryIEditorExtensions::OnResetLibrary()
{
    openDialogsEditor(kNewCommand);
}

// settleEditBuffer depends on this call coming back only after the dialog has closed, since it
// reads the dirty flag straight after.
void VoiceLibraryIEditorExtensions::OnLaunchStoreDialog()
{
    openDialogsEditor(kStoreDialog);
}

// The window server does the closing; the library stays open through its own closeEvent.
void VoiceLibraryIEditorExtensions::OnCloseAllMDI()
{
    if (clientServices)
        clientServices->CS_closeEditor(nullptr);
}
