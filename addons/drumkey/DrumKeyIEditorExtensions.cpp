/*
 * Joins the drum key window to its host. EX_postInitialize stores the memory interface that
 * memapi() then returns, which brings the base window's slots to life, and binds the window to it.
 * In the other direction, the window's three request signals end in openEditor, which asks the
 * client services for another add-on's editor. The window saves and loads no state of its own.
 */
#include "addons/drumkey/DrumKeyIEditorExtensions.h"

#include "addons/drumkey/DrumKeyAddOn.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QUuid>

namespace {

// The editors the window asks for; they follow the current drum key
// themselves, so the ids are fixed.
enum DialogsEditor { kVoiceSelect = 17, kDrumKeyWaveSelect = 38 };
enum DetailEditor { kDrumKeyDetail = 21 };

} // namespace

// While the base constructor runs, virtual calls still reach DrumKey's versions. Its
// languageChange therefore sets the texts, although the override in this class is empty.
DrumKeyIEditorExtensions::DrumKeyIEditorExtensions(DrumKeyAddOn* addOn, IClientServices* services, QWidget* parent,
                                                   const char* name, Qt::WindowFlags flags)
    : DrumKey(parent, name, flags), m_addOn(addOn), m_services(services)
{
    connect(this, &DrumKey::openWaveSelect, this, &DrumKeyIEditorExtensions::OnOpenWaveSelect);
    connect(this, &DrumKey::openVoiceSelect, this, &DrumKeyIEditorExtensions::OnOpenVoiceSelect);
    connect(this, &DrumKey::detailClick, this, &DrumKeyIEditorExtensions::OnDetailButtonClicked);
}

IMemAPI* DrumKeyIEditorExtensions::memapi() const
{
    return m_memApi;
}

void DrumKeyIEditorExtensions::languageChange()
{
}

HRESULT DrumKeyIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT DrumKeyIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT DrumKeyIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    // A repeated call with the same interface must not bind again, since that would replace the
    // notifiers and refill the lists.
    if (memApi == m_memApi)
        return S_OK;
    // Stored before the binding, because connectMemAPI fetches the interface through memapi().
    m_memApi = memApi;
    // The lists are filled once the window is bound to the current key.
    connectMemAPI();
    initComboBoxesFromMemAPI();
    return S_OK;
}

HRESULT DrumKeyIEditorExtensions::EX_execute()
{
    return E_NOTIMPL;
}

HRESULT DrumKeyIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    // A null out pointer fails before anything is written. A missing add-on is still written as
    // null, together with the failure result.
    if (!out)
        return E_FAIL;
    *out = m_addOn;
    return m_addOn ? S_OK : E_FAIL;
}

HRESULT DrumKeyIEditorExtensions::startWidget(const QUuid& module, int editorId, QWidget** out)
{
    if (!m_addOn || !m_services)
        return E_FAIL;
    return m_services->CS_openEditor(module, editorId, out, nullptr, false);
}

// Unlike startWidget, it passes true as the last argument and drops both the result and the window
// pointer, so a failed opening goes unreported.
void DrumKeyIEditorExtensions::openEditor(const QUuid& module, int editorId)
{
    if (!m_services)
        return;
    QWidget* window = nullptr;
    m_services->CS_openEditor(module, editorId, &window, nullptr, true);
}

void DrumKeyIEditorExtensions::OnOpenWaveSelect()
{
    openEditor(DialogsModule::guid, kDrumKeyWaveSelect);
}

void DrumKeyIEditorExtensions::OnOpenVoiceSelect()
{
    openEditor(DialogsModule::guid, kVoiceSelect);
}

void DrumKeyIEditorExtensions::OnDetailButtonClicked()
{
    openEditor(DetailDialogsModule::guid, kDrumKeyDetail);
}
