/*
 * Turns toolbar clicks into opened editors and document mode changes, and keeps buttons and label
 * in line with the document. The launch and show slots lead to openEditor(), which asks the client
 * services for an editor by module and number. The mode slots change the document and then show
 * what it answers. In the other direction, connectDocument() links the document's signals to slots
 * that set the buttons or rebuild the label. Slots reach the document through m_memApi, which
 * EX_postInitialize() sets.
 */
#include "addons/dialogs/ToolbarIEditorExtensions.h"

#include "addons/dialogs/DialogsDocument.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QToolButton>
#include <QUuid>

namespace {

// Editor numbers count within one module, so each enum belongs with its own module identifier in
// openEditor().
enum DialogsEditor { kReceive = 3, kSetup = 5, kTransmit = 6, kOpen = 13, kSave = 15, kStore = 37 };
enum VoiceLibraryEditor { kLibraryWindow = 1, kImport = 2, kEditSelectedVoice = 8 };

} // namespace

ToolbarIEditorExtensions::ToolbarIEditorExtensions(IGenericEditorPluginInterface* addOn, IClientServices* services,
                                                   QMainWindow* window)
    : CVCEToolbar(window, nullptr), m_addOn(addOn), m_services(services)
{
    // The buttons have to exist before their signals can be connected.
    CreateButtons();
    ConnectSignals(this);
}

void ToolbarIEditorExtensions::connectDocument(IMemAPI* memApi)
{
    if (!memApi)
        return;
    // The leading digits are the codes Qt's SIGNAL() and SLOT() macros put before a signature: 2
    // for a signal, 1 for a slot. The signatures must match the declarations, since the compiler
    // does not check these strings.
    memApi->MAPI_signalSlot("2currentFileNameChanged(const QString&)", this, "1SetDisplayString(const QString&)", true);
    memApi->MAPI_signalSlot("2onDirty(bool)", this, "1OnDirty(bool)", true);
    memApi->MAPI_signalSlot("2voiceStored(int,int)", this, "1OnVoiceStored(int,int)", true);
    memApi->MAPI_signalSlot("2enterCompareMode(bool)", this, "1OnEnterCompareMode(bool)", true);
    auto* document = dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself());
    if (!document)
        return;
    // The signals tell of later changes, so the present modes are fetched once here. Store is off
    // while compare mode is on, the same rule OnEnterCompareMode() keeps.
    m_monitorButton->setChecked(document->monitorMode());
    const bool compare = document->compareMode();
    m_compareButton->setChecked(compare);
    m_storeButton->setEnabled(!compare);
}

HRESULT ToolbarIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT ToolbarIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT ToolbarIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    // Must be set before the label is built, because SetDisplayString() finds the document through
    // it.
    m_memApi = memApi;
    SetDisplayString(QString());
    return S_OK;
}

HRESULT ToolbarIEditorExtensions::EX_execute()
{
    return S_OK;
}

HRESULT ToolbarIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = m_addOn;
    // Without an add-on the caller gets a null pointer together with the failure code.
    return m_addOn ? S_OK : E_FAIL;
}

IMemAPI* ToolbarIEditorExtensions::memapi() const
{
    return m_memApi;
}

void ToolbarIEditorExtensions::launchSetup()
{
    openEditor(DialogsModule::guid, kSetup);
}

void ToolbarIEditorExtensions::launchSave()
{
    openEditor(DialogsModule::guid, kSave);
}

void ToolbarIEditorExtensions::launchOpen()
{
    openEditor(DialogsModule::guid, kOpen);
}

void ToolbarIEditorExtensions::launchTransmit()
{
    openEditor(DialogsModule::guid, kTransmit);
}

void ToolbarIEditorExtensions::launchReceive()
{
    openEditor(DialogsModule::guid, kReceive);
}

void ToolbarIEditorExtensions::launchStore()
{
    openEditor(DialogsModule::guid, kStore);
}

void ToolbarIEditorExtensions::OnStore()
{
    launchStore();
}

void ToolbarIEditorExtensions::OnShowEditWindow()
{
    openEditor(VoiceLibraryModule::guid, kEditSelectedVoice);
}

void ToolbarIEditorExtensions::OnImport()
{
    openEditor(VoiceLibraryModule::guid, kImport);
}

void ToolbarIEditorExtensions::OnShowLibraryWindow()
{
    openEditor(VoiceLibraryModule::guid, kLibraryWindow);
}

// The click has already toggled the button; it then shows what the document
// answers, which is not the click's state when the document refuses.
void ToolbarIEditorExtensions::OnMonitor()
{
    ITalvoVoiceData* document = voiceData();
    if (!document) {
        // With no document to change, this takes back the click's own toggle.
        m_monitorButton->toggle();
        return;
    }
    // Ending monitor mode runs the modal monitor dialog, which may outlive the toolbar.
    const QPointer<QToolButton> button(m_monitorButton);
    document->setMonitorMode(!document->monitorMode());
    if (button)
        button->setChecked(document->monitorMode());
}

void ToolbarIEditorExtensions::OnCompare()
{
    ITalvoVoiceData* document = voiceData();
    if (!document) {
        m_compareButton->toggle();
        return;
    }
    document->setCompareMode(!document->compareMode());
    // The Store button is not touched here; it follows in OnEnterCompareMode() when the document
    // signals the change.
    m_compareButton->setChecked(document->compareMode());
}

void ToolbarIEditorExtensions::OnEnterCompareMode(bool on)
{
    // The buttons are looked up by object name, and one that is not found is skipped. setChecked()
    // emits no clicked(), so showing the mode does not act like another click.
    if (QToolButton* compare = findButton("CompareButton"))
        compare->setChecked(on);
    if (QToolButton* store = findButton("StoreButton"))
        store->setEnabled(!on);
}

void ToolbarIEditorExtensions::OnDirty(bool)
{
    // The signal's flag is not used, as the label asks the document for its dirty state itself.
    SetDisplayString(QString());
}

void ToolbarIEditorExtensions::OnVoiceStored(int, int)
{
    SetDisplayString(QString());
}

void ToolbarIEditorExtensions::SetDisplayString(const QString&)
{
    ITalvoVoiceData* document = voiceData();
    // Without a document the label keeps the text it has.
    if (!document)
        return;
    QString text = document->getCurrentFileName();
    if (text.isEmpty())
        text = QCoreApplication::translate("@default", "Untitled");
    // A changed document named "Song" shows as "Song*", and one without a name as "Untitled*".
    if (document->isDocDirty())
        text += QLatin1Char('*');
    // The class name is needed: an unqualified call would run this override again without end.
    CVCEToolbar::SetDisplayString(text);
}

ITalvoVoiceData* ToolbarIEditorExtensions::voiceData() const
{
    return DialogsDocument::voiceData(m_memApi);
}

void ToolbarIEditorExtensions::openEditor(const QUuid& module, int editorId)
{
    if (!m_services)
        return;
    QWidget* window = nullptr;
    // The call hands back the editor's window through the third argument; the toolbar has no use
    // for it.
    m_services->CS_openEditor(module, editorId, &window, nullptr, true);
}

QToolButton* ToolbarIEditorExtensions::findButton(const char* name) const
{
    // Searches nested children too, so a button may sit inside another widget of the toolbar.
    // Answers null if no button has the name.
    return findChild<QToolButton*>(QLatin1String(name), Qt::FindChildrenRecursively);
}
