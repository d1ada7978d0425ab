#pragma once

#include "core/console_global.h"
#include "core/control/CBulkReceiver.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>

class CBulk;
class CLibraryFile;
class CSynthMemory;
class QObject;

// Bulk requests and sends with their receivers, the bulk lists' names and
// incoming bulk replies. Each start ends the running transfer as
// cancelled, then connects the engine's signals to the receiver's slots
// "onRcvProgressChanged(int)" and "OnRcvErrorOccured(int)" (and
// "onRcvBankChanged(int)" where the receiver has it), or
// "onSendProgressChanged(int,int)", and "onBulkTransferCancelled(int)" where
// the receiver has it; it answers 0, connecting nothing new, when the engine
// refuses it.
class CONSOLE_EXPORT CSynthMemoryBulk {
public:
    explicit CSynthMemoryBulk(CSynthMemory& memory);
    CSynthMemoryBulk(const CSynthMemoryBulk&) = delete;
    CSynthMemoryBulk& operator=(const CSynthMemoryBulk&) = delete;

    bool GetVoiceBulkReceiveName(int row, QString& name);
    bool GetVoiceBulkSendName(int row, QString& name);
    int requestPresetVoiceBulk(QObject* receiver);
    int requestMultiBulk(QObject* receiver);
    int requestEditBuffBulk(QObject* receiver);
    int requestUserVoiceBulk(int row, QObject* receiver);
    void stopBulkRequest();
    int sendMultiBulk(QObject* receiver);
    int sendUserVoiceBulk(int category, QObject* receiver);
    int sendEditBufferBulk(QObject* receiver);
    int sendMultipleBulkHeader(QObject* receiver);
    int sendMultipleBulkFooter(QObject* receiver);
    // 1 while more messages remain. The forms with a number act only while
    // that transfer is the engine's: a caller's timer never drives another's.
    int continueBulkSend();
    int continueBulkSend(int transfer);
    void stopBulkTransfer(int transfer);
    // The number of the engine's latest transfer; 0 before the first.
    int currentBulkTransfer() const;
    // What the receive `transfer` stored, by bank (CBulkReceiver::ReceivedBanks).
    std::vector<BankVoices> receivedBanks(int transfer) const;
    // What the send `transfer` put out whole, by bank (CBulkSender::SentBanks).
    std::vector<BankVoices> sentBanks(int transfer) const;
    // Whether the send `transfer` stopped because the port did not take one
    // of its messages.
    bool sendRefused(int transfer) const;
    // "Normal User 1: 51 of 128 voices received; the rest unchanged" for the
    // banks given, a line a bank; empty when there are none.
    QString receivedSummary(const std::vector<BankVoices>& banks);
    // The same for a send: "... voices sent; the rest unchanged on the device".
    QString sentSummary(const std::vector<BankVoices>& banks);
    int BulkDumpVoice(short category, short voice, QObject* receiver);
    int BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver);
    int BulkDumpEditBuffer(QObject* receiver, short category);
    // Incoming system-exclusive messages, in the thread that delivers MIDI.
    void parseBulkResponse(const void* bytes, int length, bool prependF0);

private:
    // The engine of the main or of the library slot; null without a model.
    CBulk* Bulk() const;
    CBulk* LibraryBulk() const;
    // The name of a row of the request list (receive) or of the bulk-out list.
    bool ListName(int row, bool receive, QString& name);
    using Connections = QList<QMetaObject::Connection>;
    static Connections ConnectReceive(CBulk& bulk, QObject* receiver);
    static Connections ConnectSend(CBulk& bulk, QObject* receiver);
    using Connect = Connections (*)(CBulk&, QObject*);
    static int StartTransfer(CBulk& bulk, QObject* receiver, Connect connect, const std::function<int()>& start);
    bool StageMulti(CBulk& bulk);
    QString summary(const std::vector<BankVoices>& banks, const char* bankLine, const char* rest);
    // A refused start keeps no connection it made.
    static int Started(int answer, const Connections& made);

    CSynthMemory& m_memory;
};
