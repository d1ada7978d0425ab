#pragma once

#include "core/console_global.h"
#include "memapi/ITalvoVoiceData.h"

#include <QString>

#include <functional>

class CSynthMemory;
class QTimer;
class TalvoIMemAPIQObject;

// The document's bulk transfers: the receives and sends of the transfer
// dialogs, the monitor transmissions and the transmit timer that paces a
// send. It keeps the one transfer the document started and still owns;
// progress and ends go out through the document's signals, and the model
// connects its reports to the document's slots, so the document is the
// receiver of every transfer.
class CONSOLE_EXPORT CDocumentTransfers {
public:
    using ImportFile = ITalvoVoiceData::ImportFile;

    // Creates the transmit timer as the document's child, its timeout
    // connected to the document's bulkTimer slot.
    explicit CDocumentTransfers(TalvoIMemAPIQObject& doc);
    CDocumentTransfers(const CDocumentTransfers&) = delete;
    CDocumentTransfers& operator=(const CDocumentTransfers&) = delete;

    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);
    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    bool monitorVoice(short bank, short voice);
    void monitorImportVoice(ImportFile importFile, short bank, short voice);
    void monitorEditBuffVoice(short bank);
    void bulkTimer();
    void stopBulkRequest();
    void cancelBulkReceive();
    void onRcvProgressChanged(int percent);
    void onRcvBankChanged(int category);
    void onSendProgressChanged(int percent);
    void onBulkTransferCancelled(int transfer);
    // Run in the GUI thread once a receive reached 100.
    void onReceiveCompleted();

private:
    // Prepares a send on the model, then paces it from a fresh interval: the
    // first message leaves one interval after the start. A refused send arms
    // nothing and answers false.
    bool startSend(const std::function<int(CSynthMemory&)>& prepare);
    // Keeps the number of a transfer this object started; a refused start
    // keeps the one it had.
    void holdTransfer(CSynthMemory& synth, int answer, bool sends);
    int readTransmitInterval() const;
    // Reports the end of the running send, once; one stopped early first
    // says which voices went out, then why it stopped when that was no stop
    // of its caller's.
    void endSend(bool completed, const QString& failure = QString());
    // Stops this object's own transfer in the engine.
    void stopTransfer();
    // What a receive of this object stored before it ended early stays: the
    // library and the project count as changed, the pages refresh and the
    // dialogs hear which voices were replaced. Nothing stored marks nothing.
    void keepReceived();
    // "Normal User 1: 51 of 128 voices received; the rest unchanged" for the
    // voices the receive stored, a line a bank; empty when none came.
    QString receivedSummary() const;

    TalvoIMemAPIQObject& m_doc;
    QTimer* m_bulkTimer;
    int m_transmitInterval = 0;
    int m_lastSendProgress = 0;
    // The bulk transfer this object started and still owns (0: none); its
    // timer, its stop and a cancel act on that one only.
    int m_transfer = 0;
    bool m_transferSends = false;
    // A send of this object has started and not yet reported its end.
    bool m_sendRunning = false;
    // A receive of this object has started and has not reached its 100.
    bool m_receiveRunning = false;
};
