#pragma once

#include "core/console_global.h"
#include "core/control/CBulkLists.h"
#include "core/description/CMidiFormat.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <set>
#include <utility>
#include <vector>

class CBulk;

// The request side of the bulk engine: sends the requests of one operation
// one address at a time and takes in, tests and stores the device's replies.
// Every call runs under the engine's lock (CBulk's), which it takes itself.
class CONSOLE_EXPORT CBulkReceiver {
public:
    explicit CBulkReceiver(CBulk& bulk);
    CBulkReceiver(const CBulkReceiver&) = delete;
    CBulkReceiver& operator=(const CBulkReceiver&) = delete;

    // Starts answer 0 and change nothing for an argument outside the lists.
    int BulkReq(int row);
    int MultiReq();
    int PresetBulkReq(int row);
    int TalvoEditBuffBulkReq();
    // Non-zero when refused because a receive error is pending.
    int MidiRecieve(const unsigned char* message, int length);
    void SetBulkReqReady(bool ready);
    // Drops a staged data set; the next request waits for a start.
    void Stop();
    // The banks whose voices the receive `transfer` stored, in the order
    // their first voice came; empty for any other transfer. What a receive
    // stored stays when it ends early.
    std::vector<BankVoices> ReceivedBanks(int transfer) const;

private:
    // One block of a data set kept aside until its footer closes the set.
    struct StagedBlock {
        short type = 0;
        QByteArray address;
        QByteArray data;
    };

    int StartRequest(const std::vector<BULKREQ>& list, int row, int state);
    bool IsTypeReceivable(short type) const;
    bool MemApiLockHeld() const;
    void ClearReceiveStatus();
    void DropStaged();
    void ContinueRequest();
    void ReportProgress();
    bool EmitPendingError();
    void EndRequest();
    bool StepRequest();
    // A request the port does not take ends the receive.
    void SendRequest(short type, const QByteArray& address);
    // No reply can come to a request the port did not take: the receive
    // fails at once with that reason, reported from the engine's thread
    // once the running call has returned, so a start that met it has handed
    // its transfer to its caller first.
    void PortRefused();
    void ReportPortRefused(int transfer);
    bool IsReceivable(const unsigned char* message, int length) const;
    bool TestBasicFormat(const unsigned char* message, int length) const;
    void RxBulk(const unsigned char* message, int length);
    void RxUnframed(const StagedBlock& block);
    void RxHeader(int category, int number, const unsigned char* address, int len);
    void RxFooter(int category, int number);
    void RxBlock(StagedBlock&& block);
    bool TestCheckSum(const unsigned char* message, int length) const;
    bool TestByteCount(const unsigned char* message, int length) const;
    bool TestDataSetNum(int category) const;
    bool IsWholeVoiceBlock(const StagedBlock& block) const;
    bool IsWholeEditBlock(const StagedBlock& block) const;
    void StoreBlock(const StagedBlock& block);
    // Counts a stored voice set; the first of a bank announces the bank.
    void RecordStored(int category, int number);
    void StoreEditBlock(const StagedBlock& block);
    bool CopiesToEditBuffer(int category) const;
    MIDI_FRMT DumpFormat(short type) const;

    CBulk& m_bulk;

    BULKREQ m_req;
    int m_itemIndex = 0;
    int m_stepCounter = 0;
    int m_stepValue = -1;
    int m_reqSent = 0;
    int m_reqTotal = 0;
    bool m_ready = false;
    bool m_headerExpected = false;
    short m_reqType = 0;
    QByteArray m_reqAddress;
    int m_reportedPercent = 0;
    QElapsedTimer m_progressClock;
    bool m_rcvError = false;
    bool m_checkSumError = false;
    bool m_byteCountError = false;
    bool m_dataSetError = false;
    bool m_portError = false;
    int m_headerState = 0;
    int m_curCategory = -1;
    int m_curNumber = -1;
    int m_lastCategory = -1;
    int m_lastNumber = -1;
    bool m_duplicate = false;
    int m_dataSetCount = 0;
    std::vector<StagedBlock> m_staged;
    // The receive whose stored voices m_stored counts, by bank.
    int m_storedTransfer = 0;
    std::vector<std::pair<int, std::set<int>>> m_stored;
};
