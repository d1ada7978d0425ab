#include "core/memapi/CDocumentTransfers.h"

#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/voicememory/CLibraryFile.h"
#include "core/voicememory/CWaitCursor.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TransmitInterval.h"
#include "utilities/SystemUtilities.h"

#include <QTimer>
#include <QVariant>

#include <utility>

namespace {

constexpr int kSendComplete = 100;

} // namespace

CDocumentTransfers::CDocumentTransfers(TalvoIMemAPIQObject& doc) : m_doc(doc), m_bulkTimer(new QTimer(&doc))
{
    m_bulkTimer->setSingleShot(true);
    // A coarse timer could stretch the pacing the transmit interval sets.
    m_bulkTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_bulkTimer, &QTimer::timeout, &doc, &TalvoIMemAPIQObject::bulkTimer);
    m_transmitInterval = readTransmitInterval();
}

void CDocumentTransfers::holdTransfer(CSynthMemory& synth, int answer, bool sends)
{
    if (!answer)
        return;
    m_transfer = synth.currentBulkTransfer();
    m_transferSends = sends;
    m_receiveRunning = !sends;
}

void CDocumentTransfers::requestPresetVoiceBulk()
{
    if (CSynthMemory* synth = m_doc.memory())
        holdTransfer(*synth, synth->requestPresetVoiceBulk(&m_doc), false);
}

void CDocumentTransfers::requestMultiBulk()
{
    if (CSynthMemory* synth = m_doc.memory())
        holdTransfer(*synth, synth->requestMultiBulk(&m_doc), false);
}

void CDocumentTransfers::requestUserVoiceBulk(int bank)
{
    if (CSynthMemory* synth = m_doc.memory())
        holdTransfer(*synth, synth->requestUserVoiceBulk(bank, &m_doc), false);
}

// Voices that arrived before the cancel stay.
void CDocumentTransfers::cancelBulkReceive()
{
    m_receiveRunning = false;
    stopTransfer();
    keepReceived();
}

void CDocumentTransfers::keepReceived()
{
    const QString summary = receivedSummary();
    if (summary.isEmpty())
        return;
    m_doc.setVoiceLibraryDirty(true);
    {
        CWaitCursor wait;
        emit m_doc.voiceLibraryModified();
    }
    emit m_doc.bulkReceiveKept(summary);
}

QString CDocumentTransfers::receivedSummary() const
{
    CSynthMemory* synth = m_doc.memory();
    return synth ? synth->receivedSummary(synth->receivedBanks(m_transfer)) : QString();
}

// Progress comes from the thread that delivers MIDI when the receiver is
// called directly; the completion always runs in the GUI thread.
void CDocumentTransfers::onRcvProgressChanged(int percent)
{
    emit m_doc.bulkProgressChanged(percent);
    if (percent < 100 || !m_doc.m_api)
        return;
    m_receiveRunning = false;
    if (NS_Utilities::mainThreadRunning())
        onReceiveCompleted();
    else
        m_doc.post(new ReceiveCompleted);
}

void CDocumentTransfers::onRcvBankChanged(int category)
{
    QString name;
    if (CSynthMemory* synth = m_doc.memory(); synth && synth->GetBankName(category, name) && !name.isEmpty())
        emit m_doc.bulkReceivingBank(name);
}

// A newer transfer replaced this object's: the dialog waiting on it hears the
// end at once, a send as stopped (0), a receive as cancelled, with what came
// before kept as a cancel keeps it.
void CDocumentTransfers::onBulkTransferCancelled(int transfer)
{
    if (transfer == 0 || transfer != m_transfer)
        return;
    if (m_transferSends) {
        m_transfer = 0;
        m_doc.stopTimer(m_bulkTimer);
        m_lastSendProgress = 0;
        emit m_doc.bulkProgressChanged(0);
        endSend(false);
        return;
    }
    m_receiveRunning = false;
    keepReceived();
    m_transfer = 0;
    emit m_doc.bulkRcvErrorOccurred(CBulk::kCancelled);
}

void CDocumentTransfers::onReceiveCompleted()
{
    if (!m_doc.m_api)
        return;
    IPrefsQuery* prefs = m_doc.m_api->MAPI_prefs();
    CSynthMemory* synth = m_doc.memory();
    if (prefs && synth)
        prefs->setProperty(NS_Preferences::kPresetLoaded, synth->GetLibraryPrmCtrl()->GetPresetDataLoaded());
    m_doc.m_dirty = 1;
    {
        CWaitCursor wait;
        emit m_doc.voiceLibraryModified();
    }
    stopBulkRequest();
    m_doc.NotifyAll();
}

bool CDocumentTransfers::startSend(const std::function<int(CSynthMemory&)>& prepare)
{
    CSynthMemory* synth = m_doc.memory();
    if (!synth)
        return false;
    // A send that reports only its end must still be heard after a send that
    // ended the same way.
    m_lastSendProgress = 0;
    const int answer = prepare(*synth);
    holdTransfer(*synth, answer, true);
    if (!answer)
        return false;
    m_sendRunning = true;
    m_transmitInterval = readTransmitInterval();
    m_doc.startTimer(m_bulkTimer, m_transmitInterval);
    return true;
}

void CDocumentTransfers::sendMultiBulk()
{
    startSend([this](CSynthMemory& synth) { return synth.sendMultiBulk(&m_doc); });
}

void CDocumentTransfers::sendUserVoiceBulk(int bank)
{
    startSend([this, bank](CSynthMemory& synth) { return synth.sendUserVoiceBulk(bank, &m_doc); });
}

void CDocumentTransfers::onSendProgressChanged(int percent)
{
    if (percent == m_lastSendProgress)
        return;
    m_lastSendProgress = percent;
    if (percent != kSendComplete) {
        emit m_doc.bulkProgressChanged(percent);
        return;
    }
    // Completed before the stop, which would report the send as stopped.
    const bool running = std::exchange(m_sendRunning, false);
    stopBulkRequest();
    emit m_doc.bulkProgressChanged(percent);
    if (running)
        emit m_doc.bulkSendEnded(true);
}

bool CDocumentTransfers::monitorVoice(short bank, short voice)
{
    return startSend([this, bank, voice](CSynthMemory& synth) { return synth.BulkDumpVoice(bank, voice, &m_doc); });
}

void CDocumentTransfers::monitorImportVoice(ImportFile importFile, short bank, short voice)
{
    CLibraryFile* document = m_doc.m_importFiles.find(importFile);
    if (!document)
        return;
    startSend([this, document, bank, voice](CSynthMemory& synth) {
        return synth.BulkDumpImportLibraryVoice(document, bank, voice, &m_doc);
    });
}

// Sent whatever the edit's origin: a caller asks when the device plays
// another voice, and one that stands for an edit of no stored place (a
// project's, or the first of a run) is the only copy the device can get.
void CDocumentTransfers::monitorEditBuffVoice(short bank)
{
    if (!m_doc.memory())
        return;
    startSend([this, bank](CSynthMemory& synth) { return synth.BulkDumpEditBuffer(&m_doc, bank); });
}

int CDocumentTransfers::readTransmitInterval() const
{
    IPrefsQuery* prefs = m_doc.m_api ? m_doc.m_api->MAPI_prefs() : nullptr;
    const int stored = prefs ? prefs->getProperty(NS_Preferences::kTransmitInterval).toInt() : 0;
    return NS_Preferences::transmitInterval(stored);
}

// A send the port stopped ends here and says why; the engine has reported
// its progress as stopped.
void CDocumentTransfers::bulkTimer()
{
    CSynthMemory* synth = m_doc.memory();
    if (!synth)
        return;
    if (synth->continueBulkSend(m_transfer) == 1)
        m_doc.startTimer(m_bulkTimer, m_transmitInterval);
    else if (synth->sendRefused(m_transfer))
        endSend(false, CBulk::ErrorText(CBulk::kPortRefused));
}

// A receive stopped before its end keeps what came, as a cancel does.
void CDocumentTransfers::stopBulkRequest()
{
    const bool receiving = std::exchange(m_receiveRunning, false);
    stopTransfer();
    if (receiving)
        keepReceived();
}

// This object's own transfer only: a dialog's stop never ends a transfer
// another caller started since.
void CDocumentTransfers::stopTransfer()
{
    if (CSynthMemory* synth = m_doc.memory())
        synth->stopBulkTransfer(m_transfer);
    endSend(false);
}

void CDocumentTransfers::endSend(bool completed, const QString& failure)
{
    if (!std::exchange(m_sendRunning, false))
        return;
    if (CSynthMemory* synth = m_doc.memory(); synth && !completed) {
        if (const QString summary = synth->sentSummary(synth->sentBanks(m_transfer)); !summary.isEmpty())
            emit m_doc.bulkSendKept(summary);
    }
    if (!failure.isEmpty())
        emit m_doc.bulkSendFailed(failure);
    emit m_doc.bulkSendEnded(completed);
}
