// Bulk pacing, MIDI suppression, the monitor voice and the edit buffer's location.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/IPrefsQuery.h"

#include <QTimer>
#include <QVariant>

#include <utility>

namespace {

constexpr int kTransmitIntervalPref = 516;
constexpr int kDefaultTransmitInterval = 30;

CPrmCtrl* hubOf(CSynthMemory* synth)
{
    return synth ? synth->GetMainPrmCtrl() : nullptr;
}

} // namespace

int TalvoIMemAPIQObject::readTransmitInterval() const
{
    IPrefsQuery* prefs = m_api ? m_api->MAPI_prefs() : nullptr;
    if (!prefs)
        return kDefaultTransmitInterval;
    return qMax(0, prefs->getProperty(kTransmitIntervalPref).toInt());
}

void TalvoIMemAPIQObject::bulkTimer()
{
    if (memory() && memory()->continueBulkSend(m_transfer) == 1)
        startTimer(m_bulkTimer, m_transmitInterval);
}

// Stops this object's own transfer only: a dialog's stop never ends a
// transfer another caller started since.
void TalvoIMemAPIQObject::stopBulkRequest()
{
    if (memory())
        memory()->stopBulkTransfer(m_transfer);
    endSend(false);
}

void TalvoIMemAPIQObject::endSend(bool completed)
{
    if (std::exchange(m_sendRunning, false))
        emit bulkSendEnded(completed);
}

// A negative count (more releases than holds) leaves the hub alone until
// enough holds arrive.
void TalvoIMemAPIQObject::suppressMIDI(bool on)
{
    CPrmCtrl* hub = hubOf(memory());
    if (!hub)
        return;
    m_suppressMidiCount += on ? 1 : -1;
    if (m_suppressMidiCount >= 0)
        hub->SuppressMIDI(m_suppressMidiCount > 0);
}

void TalvoIMemAPIQObject::setMonitorMode(bool on)
{
    const bool ending = m_monitorMode && !on;
    m_monitorMode = on;
    // The device still holds the last voice monitored while the windows show
    // the edit buffer, which the next parameter change edits: it goes back.
    if (ending && m_monitorBank >= 0)
        monitorEditBuffer(false);
}

bool TalvoIMemAPIQObject::monitorMode() const
{
    return m_monitorMode;
}

bool TalvoIMemAPIQObject::setMonitorVoice(int bank, int voice, ImportFile importFile, bool force)
{
    if (!force && bank == m_monitorBank && voice == m_monitorVoice && importFile == m_monitorImportFile)
        return false;
    m_monitorBank = bank;
    m_monitorVoice = voice;
    m_monitorImportFile = importFile;
    return bank != -2;
}

void TalvoIMemAPIQObject::getMonitorVoice(int& bank, int& voice, ImportFile& importFile)
{
    bank = m_monitorBank;
    voice = m_monitorVoice;
    importFile = m_monitorImportFile;
}

bool TalvoIMemAPIQObject::getEditBufferVoice(short& bank, short& voice, bool& notStored)
{
    CPrmCtrl* hub = hubOf(memory());
    if (!hub)
        return false;
    short kind = 0;
    notStored = hub->GetEditBufferInfo(kind, bank, voice) != 0;
    return notStored;
}
