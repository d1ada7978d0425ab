/*
 * Makes the application's dialogs, toolbar and file commands by editor id and reacts to the host's
 * user interface events. GP_initialize() stores the two interfaces that the other methods work
 * with, so it has to come first. GP_create() then returns a window, or null for ids that act by
 * themselves or make none. The toolbar and the preset receive dialog are started by events
 * instead, which ask the window server to open them by guid and id.
 */
#include "addons/dialogs/DialogsAddOn.h"

#include "addons/dialogs/AboutDialog.h"
#include "addons/dialogs/DialogsAddOnHelper.h"
#include "addons/dialogs/DialogsEditorTable.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/DialogsImages.h"
#include "addons/dialogs/DialogsPickLists.h"
#include "addons/dialogs/MonitorEditVoiceAction.h"
#include "addons/dialogs/MonitorVoiceAction.h"
#include "addons/dialogs/PresetReceiveDialog.h"
#include "addons/dialogs/ReceiveDialog.h"
#include "addons/dialogs/ReceivingDialog.h"
#include "addons/dialogs/SetupDialog.h"
#include "addons/dialogs/StoreDialog.h"
#include "addons/dialogs/ToolbarIEditorExtensions.h"
#include "addons/dialogs/TransmitDialog.h"
#include "addons/dialogs/TransmitProgressIEditorExtensions.h"
#include "addons/dialogs/TransmittingDialog.h"
#include "addons/dialogs/VoiceListCategory.h"
#include "addons/dialogs/dialogs_global.h"
#include "addons/shared/images/ImagesAtLoad.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IMemAPI.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

namespace {

// Ids that GP_create() handles itself. Numbers left out, such as 10 or 17 to 32, reach its default
// case and are offered to DialogsPickLists. The toolbar and preset receive ids are also passed to
// the window server, so the numbers are part of the interface with the host.
enum Editor {
    kManual = 1,
    kAbout = 2,
    kReceive = 3,
    kReceiving = 4,
    kSetup = 5,
    kTransmit = 6,
    kTransmitting = 7,
    kVoiceListCategory = 8,
    kPresetReceive = 9,
    kToolbar = 11,
    kNew = 12,
    kOpen = 13,
    kImport = 14,
    kSave = 15,
    kClose = 16,
    kSaveAs = 33,
    kMonitorEditVoice = 34,
    kMonitorVoice = 36,
    kStore = 37,
};

// Numbers the host passes to GP_uiEvent(); other events are ignored and still answered with S_OK.
enum UiEvent {
    kPageShown = 0,
    kPageRemoved = 1,
    kWindowsReopened = 2,
};

// The saved windows settle first; the preset receive dialog comes after.
constexpr int kPresetReceiveDelayMs = 250;
// A file command runs once the menu that chose it has closed.
constexpr int kFileCommandDelayMs = 50;

const QString kTransmittingCaption = QStringLiteral("Transmitting");

ImagesAtLoad<DialogsImages> imagesAtLoad;

} // namespace

DialogsImages& DialogsAddOn::images()
{
    return imagesAtLoad.collection();
}

// Helpers that have finished read as null in the list, and deleting null does nothing, so no check
// is needed.
DialogsAddOn::~DialogsAddOn()
{
    // A helper still waiting goes with its timer: it would open nothing now,
    // and the event loop may not run again to let it go by itself.
    for (const QPointer<DialogsAddOnHelper>& helper : std::as_const(m_helpers))
        delete helper.data();
}

HRESULT DialogsAddOn::GP_initialize(IMemAPI* memApi, IClientServices* cs)
{
    // Comes before any window is made here, because toolbar buttons fetch their pictures by name
    // as they are built.
    ImageRegistry::instance().addCollection(&images());
    m_memApi = memApi;
    m_services = cs;
    applyVerticalDialsSetting();
    // The services refresh the port information before the memory interface sets its ports, so
    // both are needed. With either one null the step is skipped and S_OK is still returned.
    if (m_memApi && m_services) {
        m_services->CS_updatePortInformation();
        m_memApi->MAPI_setPortsFromPreferences();
    }
    return S_OK;
}

HRESULT DialogsAddOn::GP_uiEvent(unsigned int event)
{
    switch (event) {
    case kPageShown:
        openToolbar();
        break;
    case kPageRemoved:
        releaseToolbarFilter();
        // A dialog opened while the windows are taken down would hold their
        // removal in its own loop.
        cancelPresetReceive();
        break;
    case kWindowsReopened:
        startPresetReceive();
        break;
    default:
        break;
    }
    return S_OK;
}

int DialogsAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return DialogsEditorTable::kEditorCount;
}

TGP_Information* DialogsAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    setResult(err, S_OK);
    return DialogsEditorTable::makeRecord(guid, editorIndex);
}

QWidget* DialogsAddOn::GP_create(int editorId, HRESULT* err)
{
    setResult(err, S_OK);
    // Null when there is no workspace; the windows below are then made without a parent.
    QWidget* parent = windowParent();
    switch (editorId) {
    case kManual:
        showManual();
        return nullptr;
    case kTransmitting:
        return new DialogsIEditorExtensions<TransmittingDialog>(
            this, m_services, parent, nullptr, kTransmittingCaption);
    case kToolbar:
        return createToolbar(parent);
    case kNew:
        // The file commands return null at once, as their work runs from a timer after this call
        // has ended.
        return runFileCommand(FileIEditorExtensions::kNew, parent);
    case kOpen:
        return runFileCommand(FileIEditorExtensions::kOpen, parent);
    case kImport:
        return runFileCommand(FileIEditorExtensions::kImport, parent);
    case kSave:
        return runFileCommand(FileIEditorExtensions::kSave, parent);
    case kSaveAs:
        return runFileCommand(FileIEditorExtensions::kSaveAs, parent);
    case kMonitorEditVoice:
        // Both monitor ids use the same progress window and differ only in the action handed to
        // it.
        return new TransmitProgressIEditorExtensions(
            this, m_services, new MonitorEditVoiceAction, parent, nullptr, kTransmittingCaption);
    case kMonitorVoice:
        return new TransmitProgressIEditorExtensions(
            this, m_services, new MonitorVoiceAction, parent, nullptr, kTransmittingCaption);
    case kStore:
        return new DialogsIEditorExtensions<StoreDialog>(this, m_services, parent, nullptr, QStringLiteral("Store"));
    case kAbout:
        return new DialogsIEditorExtensions<AboutDialog>(
            this, m_services, parent, "About box", QStringLiteral("About"));
    case kSetup:
        return new DialogsIEditorExtensions<SetupDialog>(this, m_services, parent, nullptr, QStringLiteral("Setup"));
    case kVoiceListCategory:
        return new DialogsIEditorExtensions<VoiceListCategory>(
            this, m_services, parent, nullptr, QStringLiteral("Voice List"));
    case kReceive:
        return new DialogsIEditorExtensions<ReceiveDialog>(
            this, m_services, parent, nullptr, QStringLiteral("Receive"));
    case kReceiving:
        return new DialogsIEditorExtensions<ReceivingDialog>(
            this, m_services, parent, nullptr, QStringLiteral("Receiving"));
    case kTransmit:
        return new DialogsIEditorExtensions<TransmitDialog>(
            this, m_services, parent, nullptr, QStringLiteral("Transmit"));
    case kPresetReceive:
        return new DialogsIEditorExtensions<PresetReceiveDialog>(
            this, m_services, parent, nullptr, QStringLiteral("Preset Receive Dialog"));
    case kClose:
        if (m_services)
            m_services->CS_closeParent();
        return nullptr;
    default:
        // An id is logged only when the pick lists refuse it as well. The caller then gets null
        // while the result still reads S_OK, so it has to check the pointer.
        if (QWidget* list = DialogsPickLists::create(editorId, this, m_services, m_memApi, parent))
            return list;
        qCDebug(dialogsLog) << "editor" << editorId << "makes no window";
        return nullptr;
    }
}

IEditorExtensions* DialogsAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    // A cross-cast from the widget to an interface its class also inherits. It gives null for a
    // null window and for one without the interface; the result stays S_OK.
    return dynamic_cast<IEditorExtensions*>(window);
}

void DialogsAddOn::cancelPresetReceive()
{
    // Cancelled helpers are not deleted here. Each waits for its timer, finds no add-on, opens
    // nothing and then deletes itself.
    for (const QPointer<DialogsAddOnHelper>& helper : std::as_const(m_helpers))
        if (helper)
            helper->cancel();
}

HRESULT DialogsAddOn::do_openPRESETRECEIVEDIALOG() const
{
    // The page is hidden first when the host takes the windows down: a modal
    // dialog opened then would hold their removal in its own loop.
    const QMdiArea* workspace = m_memApi ? m_memApi->MAPI_workspace(nullptr) : nullptr;
    // Only a workspace that exists and is hidden stops the opening; having no workspace at all
    // does not.
    if (!m_services || (workspace && !workspace->isVisible()))
        return E_FAIL;
    QWidget* window = nullptr;
    return m_services->CS_openEditor(guid, kPresetReceive, &window, nullptr, true);
}

QWidget* DialogsAddOn::windowParent() const
{
    QMdiArea* workspace = m_memApi ? m_memApi->MAPI_workspace(nullptr) : nullptr;
    return workspace ? workspace->parentWidget() : nullptr;
}

QWidget* DialogsAddOn::createToolbar(QWidget* parent)
{
    // The window server keeps the one open toolbar.
    if (m_toolbar)
        return nullptr;
    // The cast gives null when the workspace's parent is not a main window, so the toolbar can be
    // made without one.
    auto* toolbar = new ToolbarIEditorExtensions(this, m_services, qobject_cast<QMainWindow*>(parent));
    // Held by a guarded pointer: once the toolbar is destroyed, the check above passes again and a
    // new one can be made.
    m_toolbar = toolbar;
    toolbar->connectDocument(m_memApi);
    return toolbar;
}

QWidget* DialogsAddOn::runFileCommand(FileIEditorExtensions::SaveType kind, QWidget* parent)
{
    auto* command = new FileIEditorExtensions(kind, this, parent);
    // Done here because GP_create() returns null, so no caller gets hold of the command to
    // initialize it. The command is also the timer's context, so deleting it early drops the
    // pending call.
    command->EX_postInitialize(m_memApi);
    // The command deletes itself once it has run.
    QTimer::singleShot(kFileCommandDelayMs, command, &FileIEditorExtensions::EX_execute);
    return nullptr;
}

void DialogsAddOn::showManual() const
{
    // Needs a named variable, as its address is passed below. The manual's file name goes through
    // translate() too, so a translation can name a different file.
    const QString bundle = QStringLiteral(VORN_BUNDLE_IDENTIFIER);
    NS_Utilities::ShowHelpDocumentation(QCoreApplication::translate("@default", "TALVO-VORN Ensemble Editor"),
                                        nullptr,
                                        QCoreApplication::translate("@default", "Manual.pdf"),
                                        &bundle);
}

void DialogsAddOn::openToolbar() const
{
    if (!m_services)
        return;
    // Goes through the window server instead of calling createToolbar(), so that the server knows
    // the toolbar and releaseToolbarFilter() can find it by id.
    QWidget* window = nullptr;
    m_services->CS_openEditor(guid, kToolbar, &window, nullptr, true);
}

void DialogsAddOn::releaseToolbarFilter() const
{
    if (!m_memApi || !m_services)
        return;
    // Stays null when the server reports no open toolbar, and then there is no filter to remove.
    QWidget* toolbar = nullptr;
    m_services->CS_isEditorOpened(guid, kToolbar, &toolbar);
    // The toolbar acts as an event filter on the main window; after this it no longer sees that
    // window's events. Qt ignores the request if the filter was never installed.
    if (QWidget* parent = windowParent(); parent && toolbar)
        parent->removeEventFilter(toolbar);
}

void DialogsAddOn::startPresetReceive()
{
    // Drops the entries of helpers that have gone, so the list does not grow each time the windows
    // are reopened.
    m_helpers.removeAll(nullptr);
    // The helper has no QObject parent: it deletes itself after its run, or the destructor does so
    // through this list.
    auto* helper = new DialogsAddOnHelper(this);
    m_helpers.append(helper);
    // With the helper as context, deleting it before the 250 ms are over also cancels the call.
    QTimer::singleShot(kPresetReceiveDelayMs, helper, &DialogsAddOnHelper::performAction);
}
