#include "core/memapi/CMonitorVoice.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QUuid>

namespace {

const QUuid kVoiceLibraryModule = VoiceLibraryModule::guid;
constexpr int kMonitorDialog = 3;
constexpr int kOutputRow = 1;

} // namespace

CMonitorVoice::CMonitorVoice(TalvoIMemAPIQObject& doc) : m_doc(doc)
{
}

void CMonitorVoice::setMonitorMode(bool on)
{
    const bool ending = m_monitorMode && !on;
    m_monitorMode = on;
    // The device still holds the last voice monitored while the windows show
    // the edit buffer, which the next parameter change edits: it goes back.
    if (ending && m_monitorBank >= 0)
        monitorEditBuffer(false);
}

bool CMonitorVoice::monitorMode() const
{
    return m_monitorMode;
}

bool CMonitorVoice::setMonitorVoice(int bank, int voice, ImportFile importFile, bool force)
{
    if (!force && bank == m_monitorBank && voice == m_monitorVoice && importFile == m_monitorImportFile)
        return false;
    // Back to the edit buffer when no other voice went to the device since
    // the start or the last return: there is nothing to take back, and a
    // window coming to the front sends nothing.
    const bool nothingToTakeBack = !force && bank == -1 && !m_anotherVoiceMonitored;
    m_monitorBank = bank;
    m_monitorVoice = voice;
    m_monitorImportFile = importFile;
    if (bank >= 0)
        m_anotherVoiceMonitored = true;
    else if (bank == -1)
        m_anotherVoiceMonitored = false;
    return bank != -2 && !nothingToTakeBack;
}

void CMonitorVoice::getMonitorVoice(int& bank, int& voice, ImportFile& importFile) const
{
    bank = m_monitorBank;
    voice = m_monitorVoice;
    importFile = m_monitorImportFile;
}

void CMonitorVoice::monitorEditBuffer(bool force)
{
    TalvoIMemAPI* api = m_doc.m_api;
    if (!setMonitorVoice(-1, 0, nullptr, force) || !api || !api->MAPI_cs())
        return;
    // With no port the device gets the edit when one is connected.
    if (!api->MAPI_ioProxy(0)) {
        m_editBufferOwed = true;
        return;
    }
    m_editBufferOwed = false;
    QWidget* window = nullptr;
    api->MAPI_cs()->CS_openEditor(kVoiceLibraryModule, kMonitorDialog, &window, nullptr, true);
}

// Nobody asked for this send: with no output port chosen it waits for one
// rather than fail with a port error.
void CMonitorVoice::sendOwedEditBuffer()
{
    if (m_editBufferOwed && m_doc.m_api && m_doc.m_api->connected_port(0, kOutputRow))
        monitorEditBuffer(true);
}

void CMonitorVoice::forgetImportFile(ImportFile importFile)
{
    if (m_monitorImportFile == importFile)
        setMonitorVoice(-2, -1, nullptr, true);
}
