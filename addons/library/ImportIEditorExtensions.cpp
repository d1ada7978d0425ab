#include "addons/library/ImportIEditorExtensions.h"

#include "addons/library/VoiceLibraryAddOn.h"
#include "memapi/IMemAPI.h"

ImportIEditorExtensions::ImportIEditorExtensions(VoiceLibraryAddOn* owner, IClientServices* services, QWidget* parent,
                                                 const char* name, Qt::WindowFlags flags, const QString& /*caption*/,
                                                 int)
    : ImportDialog(parent, name, flags), m_ownerModule(owner), m_clientServices(services)
{
}

ImportIEditorExtensions::~ImportIEditorExtensions()
{
    closeOnEnd();
}

HRESULT ImportIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT ImportIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT ImportIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    if (memApi == m_memApi)
        return S_OK;
    m_memApi = memApi;
    // The form binds no control to a named address; the server is assigned
    // all the same, as for every editor of the document.
    if (m_memApi)
        m_memApi->MAPI_assignServer(this, 0);
    return S_OK;
}

// The window is not a dialog: there is nothing to run.
HRESULT ImportIEditorExtensions::EX_execute()
{
    return E_NOTIMPL;
}

HRESULT ImportIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out || !m_ownerModule)
        return E_FAIL;
    *out = m_ownerModule;
    return S_OK;
}

IMemAPI* ImportIEditorExtensions::memapi() const
{
    return m_memApi;
}

VoiceLibraryAddOn* ImportIEditorExtensions::GetOwnerModule()
{
    return m_ownerModule;
}

void ImportIEditorExtensions::setMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile file)
{
    if (m_ownerModule)
        m_ownerModule->SetMonitorVoice(bank, voice, file, false);
}
