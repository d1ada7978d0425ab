/*
 * Carries out the library's menu commands and keeps the host's Edit menu in step with them.
 * GP_create hands editor ids that open no window to runCommand, which acts on the open library
 * window, on the document or through the window server. Window, menu and document are looked up
 * afresh on each use, so a command whose target is absent does nothing. The copy target is the
 * state kept between calls: SetCopyTarget records it and OnCopy reads it back through
 * GetCopyTarget.
 */
#include "addons/library/IVoiceList.h"
#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "addons/library/VoiceLibraryIEditorExtensions.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

using namespace VoiceLibraryEditorTable;

namespace {

// Event numbers from the host that GP_uiEvent acts on; other values are ignored and still answer
// S_OK.
enum UiEvent { kMenusBuilt = 0, kWindowsReopened = 2 };

const QLatin1String kMonitorButtonName("MonitorButton");

} // namespace

HRESULT VoiceLibraryAddOn::GP_uiEvent(unsigned int event)
{
    switch (event) {
    case kMenusBuilt:
        setFirstEditStates();
        break;
    case kWindowsReopened:
        if (VoiceLibraryIEditorExtensions* window = libraryWindow())
            window->connectFromMenu();
        break;
    default:
        break;
    }
    return S_OK;
}

// Copy, Paste, Initialize and Edit start disabled, whatever the document holds. Store follows the
// document instead: enabled outside compare mode, disabled in it, and left as it was when there is
// no document.
void VoiceLibraryAddOn::setFirstEditStates()
{
    QMenu* menu = editMenu();
    if (!menu || !m_memoryAPI)
        return;
    for (const int itemId : {kCopyItemId, kPasteItemId, kInitializeItemId, kEditItemId})
        if (QAction* item = NS_TalvoUtils::menuItem(menu, itemId))
            item->setEnabled(false);
    ITalvoVoiceData* data = document();
    QAction* store = NS_TalvoUtils::menuItem(menu, kStoreItemId);
    if (data && store)
        store->setEnabled(!data->compareMode());
}

// The window stays null without a window server, and the cast of null is null, so callers need a
// single check.
VoiceLibraryIEditorExtensions* VoiceLibraryAddOn::libraryWindow() const
{
    QWidget* window = nullptr;
    if (m_services)
        m_services->CS_isEditorOpened(guid, kLibraryWindow, &window);
    return dynamic_cast<VoiceLibraryIEditorExtensions*>(window);
}

// Paste, Initialize, Monitor and Edit need the open library window and do nothing without it.
// Copy, Common, Store and Compare run without one, and an unknown id is ignored.
void VoiceLibraryAddOn::runCommand(int editorId)
{
    VoiceLibraryIEditorExtensions* library = libraryWindow();
    switch (editorId) {
    case kCopyCommand:
        OnCopy();
        break;
    case kPasteCommand:
        if (library)
            library->OnPaste();
        break;
    case kInitializeCommand:
        if (library)
            library->OnInitVoice();
        break;
    case kMonitorCommand:
        if (library)
            toggleMonitor(library);
        break;
    case kEditCommand:
        if (library)
            editSelectedVoice(library);
        break;
    case kCommonCommand:
        openCommon();
        break;
    case kStoreCommand:
        OnStore();
        break;
    case kCompareCommand:
        OnCompare();
        break;
    default:
        break;
    }
}

void VoiceLibraryAddOn::toggleMonitor(VoiceLibraryIEditorExtensions* library)
{
    IMemAPI* api = library->memapi();
    auto* data = api ? dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself()) : nullptr;
    if (!data)
        return;
    // Ending monitor mode may run the monitor dialog, inside which the
    // library window can close.
    const QPointer<VoiceLibrary> alive(library);
    data->setMonitorMode(!data->monitorMode());
    if (!alive)
        return;
    QToolBar* toolBar = library->GetAppToolBar();
    if (!toolBar)
        return;
    const QList<QToolButton*> buttons =
        toolBar->findChildren<QToolButton*>(kMonitorButtonName, Qt::FindChildrenRecursively);
    // The mode is read again from the document, so the button shows what the document now reports
    // and not what was requested.
    if (!buttons.isEmpty())
        buttons.first()->setChecked(data->monitorMode());
}

void VoiceLibraryAddOn::editSelectedVoice(VoiceLibraryIEditorExtensions* library)
{
    if (const VVoiceItem* item = library->getFirstSelVoiceItem())
        library->OnOpenVoiceEditor(item->bank, item->voice);
}

void VoiceLibraryAddOn::openCommon()
{
    if (!m_services)
        return;
    QWidget* window = nullptr;
    m_services->CS_openEditor(VoiceEditModule::guid, kVoiceEditWindow, &window, nullptr, true);
}

ITalvoVoiceData* VoiceLibraryAddOn::document() const
{
    return m_memoryAPI ? dynamic_cast<ITalvoVoiceData*>(m_memoryAPI->MAPI_qself()) : nullptr;
}

QMenu* VoiceLibraryAddOn::editMenu() const
{
    QMenu* menu = nullptr;
    if (m_services)
        m_services->CS_menuObjectFromID(kEditMenuId, &menu);
    return menu;
}

// The target is recorded before the menu is looked up, so Copy works even when there is no menu
// entry to enable. Passing null clears both members and disables the entry.
void VoiceLibraryAddOn::SetCopyTarget(IVoiceList* list)
{
    m_copyTarget = list;
    // Both members must be set together: the guarded pointer turns null when the widget is
    // destroyed, while the raw one would keep its old address.
    m_copyTargetObject = list ? list->listObject() : nullptr;
    QMenu* menu = editMenu();
    if (!menu || !document())
        return;
    if (QAction* copy = NS_TalvoUtils::menuItem(menu, kCopyItemId))
        copy->setEnabled(GetCopyTarget() != nullptr);
}

IVoiceList* VoiceLibraryAddOn::GetCopyTarget() const
{
    // The list may have gone since it was set: a mode switch or a refresh
    // rebuilds the pages.
    return m_copyTargetObject ? m_copyTarget : nullptr;
}

void VoiceLibraryAddOn::OnCopy()
{
    IVoiceList* source = GetCopyTarget();
    ITalvoVoiceData* data = document();
    if (!source || !data)
        return;
    int first = 0;
    int last = 0;
    source->getSelectedRange(first, last);
    // A -1 at either end means there is nothing to copy: 3 and 7 go on to the clipboard call, -1
    // and -1 stop here.
    if (first == -1 || last == -1)
        return;
    data->copyToClipboard(source->bank, static_cast<short>(first), static_cast<short>(last), source->importFile);
}

void VoiceLibraryAddOn::OnStore()
{
    if (!m_services)
        return;
    // A modal dialog: the call returns once it has closed.
    QWidget* window = nullptr;
    m_services->CS_openEditor(DialogsModule::guid, kStoreDialogEditor, &window, nullptr, true);
}

void VoiceLibraryAddOn::OnCompare()
{
    if (ITalvoVoiceData* data = document())
        data->setCompareMode(!data->compareMode());
}

// Without a document the three arguments keep the values they came with, so the caller has to
// initialise them.
void VoiceLibraryAddOn::GetMonitorVoice(int& bank, int& voice, ITalvoVoiceData::ImportFile& importFile)
{
    if (ITalvoVoiceData* data = document())
        data->getMonitorVoice(bank, voice, importFile);
}

void VoiceLibraryAddOn::SetMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile importFile, bool force)
{
    ITalvoVoiceData* data = document();
    // The order matters: the document takes the voice even without a window server, and the dialog
    // opens only when setMonitorVoice answers true.
    if (!data || !data->setMonitorVoice(bank, voice, importFile, force) || !m_services)
        return;
    // The monitor dialog is modal: the window server runs it and deletes it.
    QWidget* window = nullptr;
    m_services->CS_openEditor(guid, kMonitorDialog, &window, nullptr, true);
}
