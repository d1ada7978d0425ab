/*
 * Connects the element window to its host: EX_postInitialize() stores the memory interface and
 * binds the form, while clicks become requests to the client services for other editors. The
 * element number chooses which editor opens, so it has to be set before the window is used.
 */
#include "addons/element/NormalElementIEditorExtensions.h"

#include "addons/element/NormalElementAddOn.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QUuid>

namespace {

// The wave list of element n is editor kWaveSelectBase + n of the dialogs add-on.
constexpr int kWaveSelectBase = 41;

} // namespace

NormalElementIEditorExtensions::NormalElementIEditorExtensions(NormalElementAddOn* addOn, QWidget* parent,
                                                               const char* name, Qt::WindowFlags flags,
                                                               IClientServices* services)
    : NormalElement(parent, name, flags), m_services(services), m_addOn(addOn)
{
    // The override must neither emit detailClick nor call the base version, which emits it: this
    // connection would then run the override again without end.
    connect(this, &NormalElement::detailClick, this, &NormalElementIEditorExtensions::detailButtonClicked);
    connect(this, &NormalElement::openWaveSelect, this, &NormalElementIEditorExtensions::OnOpenWaveSelect);
}

IMemAPI* NormalElementIEditorExtensions::memapi() const
{
    return m_memApi;
}

HRESULT NormalElementIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT NormalElementIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT NormalElementIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    // Being handed the same interface again does nothing. The pointer is stored before
    // connectMemAPI() runs, because that method reads it back through memapi() and returns at once
    // when it is null.
    if (memApi != memapi()) {
        m_memApi = memApi;
        connectMemAPI();
    }
    return S_OK;
}

HRESULT NormalElementIEditorExtensions::EX_execute()
{
    return E_NOTIMPL;
}

HRESULT NormalElementIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = m_addOn;
    return m_addOn ? S_OK : E_FAIL;
}

HRESULT NormalElementIEditorExtensions::startWidget(const QUuid& module, int editorId, QWidget** out)
{
    if (!m_addOn || !m_services)
        return E_FAIL;
    return m_services->CS_openEditor(module, editorId, out, nullptr, false);
}

void NormalElementIEditorExtensions::detailButtonClicked()
{
    openEditor(QUuid(DetailDialogsModule::guid), elementIndex());
}

void NormalElementIEditorExtensions::OnOpenWaveSelect(int element)
{
    // Element 1 opens editor 42 and element 4 opens editor 45.
    openEditor(QUuid(DialogsModule::guid), element + kWaveSelectBase);
}

void NormalElementIEditorExtensions::openEditor(const QUuid& module, int editorId)
{
    if (!m_services)
        return;
    QWidget* window = nullptr;
    m_services->CS_openEditor(module, editorId, &window, nullptr, true);
}

void NormalElementIEditorExtensions::languageChange()
{
}
