// Bulk receives and sends for the transfer dialogs, monitor transmissions,
// the parts' voice parameter copy and the end of a total recall.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CLibraryFile.h"
#include "core/voicememory/CWaitCursor.h"
#include "memapi/IClientServices.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/PreferenceIds.h"
#include "utilities/SystemUtilities.h"

#include <QTimer>
#include <QUuid>

#include <utility>

namespace {

const QUuid kDialogsModule = DialogsModule::guid;
// The application toolbar of the dialogs add-on.
constexpr int kApplicationToolbar = 11;
constexpr int kSendComplete = 100;

} // namespace

void TalvoIMemAPIQObject::holdTransfer(CSynthMemory& synth, int answer, bool sends)
{
    if (!answer)
        return;
    m_transfer = synth.currentBulkTransfer();
    m_transferSends = sends;
}

void TalvoIMemAPIQObject::requestPresetVoiceBulk()
{
    if (CSynthMemory* synth = memory())
        holdTransfer(*synth, synth->requestPresetVoiceBulk(this), false);
}

void TalvoIMemAPIQObject::requestMultiBulk()
{
    if (CSynthMemory* synth = memory())
        holdTransfer(*synth, synth->requestMultiBulk(this), false);
}

void TalvoIMemAPIQObject::requestUserVoiceBulk(int bank)
{
    if (CSynthMemory* synth = memory())
        holdTransfer(*synth, synth->requestUserVoiceBulk(bank, this), false);
}

// Voices that arrived before the cancel stay, so the library counts as
// changed even when none came.
void TalvoIMemAPIQObject::cancelBulkReceive()
{
    stopBulkRequest();
    CWaitCursor wait;
    setVoiceLibraryDirty(true);
    emit voiceLibraryModified();
}

// Progress comes from the thread that delivers MIDI when the receiver is
// called directly; the completion always runs in the GUI thread.
void TalvoIMemAPIQObject::onRcvProgressChanged(int percent)
{
    emit bulkProgressChanged(percent);
    if (percent < 100 || !m_api)
        return;
    if (NS_Utilities::mainThreadRunning())
        onReceiveCompleted();
    else
        post(new ReceiveCompleted);
}

void TalvoIMemAPIQObject::OnRcvErrorOccured(int code)
{
    emit bulkRcvErrorOccurred(code);
}

// A newer transfer replaced this object's: the dialog waiting on it hears the
// end at once, a send as stopped (0), a receive as cancelled, with what came
// before kept as a cancel keeps it.
void TalvoIMemAPIQObject::onBulkTransferCancelled(int transfer)
{
    if (transfer == 0 || transfer != m_transfer)
        return;
    m_transfer = 0;
    if (m_transferSends) {
        stopTimer(m_bulkTimer);
        m_lastSendProgress = 0;
        emit bulkProgressChanged(0);
        endSend(false);
        return;
    }
    setVoiceLibraryDirty(true);
    emit voiceLibraryModified();
    emit bulkRcvErrorOccurred(CBulk::kCancelled);
}

void TalvoIMemAPIQObject::onReceiveCompleted()
{
    if (!m_api)
        return;
    IPrefsQuery* prefs = m_api->MAPI_prefs();
    CSynthMemory* synth = memory();
    if (prefs && synth)
        prefs->setProperty(NS_Preferences::kPresetLoaded, synth->GetLibraryPrmCtrl()->GetPresetDataLoaded());
    m_dirty = 1;
    {
        CWaitCursor wait;
        emit voiceLibraryModified();
    }
    stopBulkRequest();
    NotifyAll();
}

bool TalvoIMemAPIQObject::startSend(const std::function<int(CSynthMemory&)>& prepare)
{
    CSynthMemory* synth = memory();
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
    startTimer(m_bulkTimer, m_transmitInterval);
    return true;
}

void TalvoIMemAPIQObject::sendMultiBulk()
{
    startSend([this](CSynthMemory& synth) { return synth.sendMultiBulk(this); });
}

void TalvoIMemAPIQObject::sendUserVoiceBulk(int bank)
{
    startSend([this, bank](CSynthMemory& synth) { return synth.sendUserVoiceBulk(bank, this); });
}

void TalvoIMemAPIQObject::onSendProgressChanged(int percent, int)
{
    if (percent == m_lastSendProgress)
        return;
    m_lastSendProgress = percent;
    if (percent != kSendComplete) {
        emit bulkProgressChanged(percent);
        return;
    }
    // Completed before the stop, which would report the send as stopped.
    const bool running = std::exchange(m_sendRunning, false);
    stopBulkRequest();
    emit bulkProgressChanged(percent);
    if (running)
        emit bulkSendEnded(true);
}

bool TalvoIMemAPIQObject::monitorVoice(short bank, short voice)
{
    return startSend([this, bank, voice](CSynthMemory& synth) { return synth.BulkDumpVoice(bank, voice, this); });
}

void TalvoIMemAPIQObject::monitorImportVoice(ImportFile importFile, short bank, short voice)
{
    CLibraryFile* document = m_importFiles.find(importFile);
    if (!document)
        return;
    startSend([this, document, bank, voice](CSynthMemory& synth) {
        return synth.BulkDumpImportLibraryVoice(document, bank, voice, this);
    });
}

// An edit buffer that came from the device has no stored location: there is
// no voice of the bank to stand for, so nothing is sent.
void TalvoIMemAPIQObject::monitorEditBuffVoice(short bank, short)
{
    short storedBank = 0, storedVoice = 0;
    bool notStored = true;
    if (!memory() || getEditBufferVoice(storedBank, storedVoice, notStored))
        return;
    startSend([this, bank](CSynthMemory& synth) { return synth.BulkDumpEditBuffer(this, bank); });
}

void TalvoIMemAPIQObject::getVoiceParameterData()
{
    if (CSynthMemory* synth = memory())
        synth->getVoiceParameterData();
}

void TalvoIMemAPIQObject::resetVoiceParameterData()
{
    CSynthMemory* synth = memory();
    if (!synth)
        return;
    synth->resetVoiceParameterData();
    NotifyAll();
}

void TalvoIMemAPIQObject::deleteVoiceParameterData()
{
    if (CSynthMemory* synth = memory())
        synth->deleteVoiceParameterData();
}

void TalvoIMemAPIQObject::OnRecallComplete(bool bUploading, bool bDocDirty, bool bEditBufferDirty)
{
    if (!m_api)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        post(new RecallCompleted(bUploading, bDocDirty, bEditBufferDirty));
        return;
    }
    m_dirty = (bDocDirty || bEditBufferDirty) ? 1 : 0;
    if (bUploading)
        return;
    if (bDocDirty) {
        setVoiceLibraryDirty(true);
        emit voiceLibraryModified();
    }
    if (!bEditBufferDirty)
        return;
    setEditBufferDirty(true);
    CSynthMemory* synth = memory();
    if (synth)
        synth->SetCompareFlag(0);
    closeEditorsAfterRecall();
    if (CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr)
        hub->ResetLink();
    flush(true);
    emit editBufferLoaded(-2, -2);
    emit enterCompareMode(false);
    NotifyAll();
}

// The editors of another voice kind close now only when the toolbar is
// open; otherwise the reopening of the saved editors (UI event 2) is still
// to come and would bring them back, so the closing waits for it. Without
// client services nothing tells that the toolbar is open.
void TalvoIMemAPIQObject::closeEditorsAfterRecall()
{
    IClientServices* cs = m_api->MAPI_cs();
    QWidget* toolbar = nullptr;
    if (cs)
        cs->CS_isEditorOpened(kDialogsModule, kApplicationToolbar, &toolbar);
    if (toolbar)
        CloseUnwantedEditorWindows();
    else
        m_closeEditorsPending = true;
}
