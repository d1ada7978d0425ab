#include "addons/library/MonitorIEditorExtensions.h"

#include "addons/library/VoiceLibraryAddOn.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

namespace {

constexpr int kEditBuffer = -1;

ITalvoVoiceData* documentOf(IMemAPI* memApi)
{
    return memApi ? dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself()) : nullptr;
}

// The dialog sends the edit buffer when the device plays another voice (a
// library replaced the edit, or monitoring ended), so it goes whatever its
// origin: laid out as a voice of the bank the document names for it, its
// own or the first of its kind.
int sendEditBuffer(ITalvoVoiceData& document)
{
    short bank = kEditBuffer, voice = 0;
    bool notStored = false;
    document.getEditBufferVoice(bank, voice, notStored);
    if (bank < 0)
        return 0;
    document.monitorEditBuffVoice(bank, voice);
    return 1;
}

} // namespace

MonitorIEditorExtensions::MonitorIEditorExtensions(VoiceLibraryAddOn* owner, IClientServices* services, QWidget* parent,
                                                   const char* name, Qt::WindowFlags flags, const QString& /*caption*/,
                                                   int)
    : TransmittingDialog(parent, name, true, flags), m_ownerModule(owner), m_clientServices(services)
{
    setFixedSize(size());
}

HRESULT MonitorIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT MonitorIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT MonitorIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    m_memApi = memApi;
    return S_OK;
}

HRESULT MonitorIEditorExtensions::EX_execute()
{
    transmit();
    return S_OK;
}

HRESULT MonitorIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = m_ownerModule;
    return m_ownerModule ? S_OK : E_FAIL;
}

IMemAPI* MonitorIEditorExtensions::memapi() const
{
    return m_memApi;
}

int MonitorIEditorExtensions::startTransmit()
{
    int bank = 0, voice = 0;
    ITalvoVoiceData::ImportFile importFile = nullptr;
    if (m_ownerModule)
        m_ownerModule->GetMonitorVoice(bank, voice, importFile);
    ITalvoVoiceData* document = documentOf(m_memApi);
    if (!document)
        return 0;
    if (bank == kEditBuffer)
        return sendEditBuffer(*document);
    if (importFile)
        document->monitorImportVoice(importFile, static_cast<short>(bank), static_cast<short>(voice));
    else if (!document->monitorVoice(static_cast<short>(bank), static_cast<short>(voice)))
        return 0;
    return 1;
}
