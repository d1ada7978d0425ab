#pragma once

#include "core/console_global.h"
#include "core/control/CBulkLists.h"
#include "core/control/CBulkReceiver.h"
#include "core/control/CBulkSender.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <functional>
#include <vector>

class CDizMem;
class CEditorBlk;
class CLibraryFile;
class CMidiFormat;
class CPrmCtrl;

// The bulk dump engine of the hub: the lists of what it requests from the
// device and what it sends, read from the main description, its request
// side and its send side. It keeps the links, the running transfer, the
// operation state both sides share and the edit-buffer information; the
// operations callers name forward to the part that does them.
class CONSOLE_EXPORT CBulk : public QObject {
    Q_OBJECT

public:
    CBulk();
    ~CBulk() override;

    void InitSet(CPrmCtrl* ctrl, CEditorBlk* blocks, CDizMem* voices, CMidiFormat* formats);
    int MakeList(const QString& path) { return m_lists.MakeList(path, m_formats); }

    int GetBulkReqCategorySize() const { return m_lists.GetBulkReqCategorySize(); }
    QString GetBulkReqCategoryName(int row) const { return m_lists.GetBulkReqCategoryName(row); }
    int GetBulkOutCategorySize() const { return m_lists.GetBulkOutCategorySize(); }
    QString GetBulkOutCategoryName(int row) const { return m_lists.GetBulkOutCategoryName(row); }
    // Null for a category or position outside the lists.
    const BULKOUTITEM* GetBulkOutItemInfo(short category, short position) const
    {
        return m_lists.GetBulkOutItemInfo(category, position);
    }
    short GetBulkOutItemNum(short category) const { return m_lists.GetBulkOutItemNum(category); }
    const BULKOUTITEM* GetBulkOutEditBuffItemInfo(short index) const
    {
        return m_lists.GetBulkOutEditBuffItemInfo(index);
    }
    bool IsBulkStrageHeader(int category) const { return m_lists.IsBulkStrageHeader(category); }
    bool IsBulkStrageFooter(int category) const { return m_lists.IsBulkStrageFooter(category); }
    HEADERCTR GetBulkStrageHeaderInfo(int category) const { return m_lists.GetBulkStrageHeaderInfo(category); }
    HEADERCTR GetBulkStrageFooterInfo(int category) const { return m_lists.GetBulkStrageFooterInfo(category); }
    int NewBULKADRSINFO(std::vector<BULKADRSINFO>& out, short count) const
    {
        return m_lists.NewBULKADRSINFO(out, count);
    }

    const std::vector<HEADERCTR>& GetHeaderList() const { return m_lists.GetHeaderList(); }
    const std::vector<HEADERCTR>& GetFooterList() const { return m_lists.GetFooterList(); }
    const std::vector<BULKREQ>& GetBulkReqList() const { return m_lists.GetBulkReqList(); }
    const std::vector<BULKREQ>& GetPresetBulkReqList() const { return m_lists.GetPresetBulkReqList(); }
    const std::vector<EDITBUFFSEL>& GetEditBuffSelList() const { return m_lists.GetEditBuffSelList(); }
    int GetEditBuffSelMode() const { return m_lists.GetEditBuffSelMode(); }
    bool IsPresetMode() const { return m_lists.IsPresetMode(); }
    const BULKHELD& GetHeldValues() const { return m_lists.GetHeldValues(); }

    // Where the edit buffer's contents came from; -1 = none recorded.
    int GetEditBuffKind() const;
    void SetEditBuffKind(int kind);
    short GetEditBuffCategory() const;
    short GetEditBuffVoice() const;
    void SetEditBuffVoice(short category, short voice);

    // Operation states.
    enum EState { kSendMulti = 0, kSend = 1, kReqBank = 2, kReqMulti = 3, kReqPreset = 4, kReqEditBuff = 5, kIdle = 6 };

    // Receive error codes; a transfer ended by a newer one is cancelled, one
    // whose request the port did not take is refused.
    enum EReceiveError { kCheckSumError = 1, kByteCountError = 2, kDataSetError = 3, kCancelled = 4, kPortRefused = 5 };
    // The text the user reads for an error code, translated in the shared
    // context; empty for a code without one.
    static QString ErrorText(int code);

    // Transfers: every start that is accepted begins a new one, numbered
    // from 1, and first ends the running one as cancelled (a staged data set
    // is dropped whole, its receivers hear bulkTransferCancelled and are
    // disconnected). A multiple bulk is one transfer from its header to its
    // footer. The calls that take a number act only on that transfer.
    int GetTransferId() const;
    bool IsBuildingMultipleBulk() const;
    bool CancelTransfer();
    void StopTransfer(int transfer);
    int ContinueSend(int transfer) { return m_sender.ContinueSend(transfer); }
    // Run by the next start that is accepted, once the running transfer has
    // ended, so the receivers it connects hear nothing of that one.
    void ConnectOnStart(std::function<void()> connect);

    // Request and receive. Starts answer 0 and change nothing for an
    // argument outside the lists.
    int BulkReq(int row) { return m_receiver.BulkReq(row); }
    int MultiReq() { return m_receiver.MultiReq(); }
    int PresetBulkReq(int row) { return m_receiver.PresetBulkReq(row); }
    int TalvoEditBuffBulkReq() { return m_receiver.TalvoEditBuffBulkReq(); }
    void StopRequests();
    // Non-zero when refused because a receive error is pending.
    int MidiRecieve(const unsigned char* message, int length) { return m_receiver.MidiRecieve(message, length); }
    void SetBulkReqReady(bool ready) { m_receiver.SetBulkReqReady(ready); }
    std::vector<BankVoices> ReceivedBanks(int transfer) const { return m_receiver.ReceivedBanks(transfer); }
    int GetBulkReqTotalNum(short row) const { return m_lists.GetBulkReqTotalNum(row); }
    int GetPresetVoiceBulkReqTotalNum(short row) const { return m_lists.GetPresetVoiceBulkReqTotalNum(row); }
    int GetState() const;
    // The voice category that holds the multi setup; -1 when the lists name none.
    int GetMultiCategory() const { return m_lists.GetMultiCategory(); }

    // Send.
    void SendEditBuffSelPrmChng(short list, int unused, short value)
    {
        m_sender.SendEditBuffSelPrmChng(list, unused, value);
    }
    void SetBulkOutMidiHeaderFooter(const unsigned char* address) { m_sender.SetBulkOutMidiHeaderFooter(address); }
    int BulkOutLibDiz(short category, short voice) { return m_sender.BulkOutLibDiz(category, voice); }
    int BulkOutMulti() { return m_sender.BulkOutMulti(); }
    int BulkOutEditBufDiz(short row, int unused1, int unused2, int category)
    {
        return m_sender.BulkOutEditBufDiz(row, unused1, unused2, category);
    }
    // One voice of a library document's image, sent at its bank's template.
    int BulkOutLibFileDiz(CLibraryFile* document, short category, short voice)
    {
        return m_sender.BulkOutLibFileDiz(document, category, voice);
    }
    int BulkOutCategory(int category, int unused) { return m_sender.BulkOutCategory(category, unused); }
    int BulkOutMultipleBulkHeader() { return m_sender.BulkOutMultipleBulkHeader(); }
    int BulkOutMultipleBulkFooter() { return m_sender.BulkOutMultipleBulkFooter(); }
    int ContinueSend() { return m_sender.ContinueSend(); }
    void FlushSendRequestList() { m_sender.FlushSendRequestList(); }
    int GetSendMessageCount() const { return m_sender.GetSendMessageCount(); }
    std::vector<BankVoices> SentBanks(int transfer) const { return m_sender.SentBanks(transfer); }
    bool SendRefused(int transfer) const { return m_sender.SendRefused(transfer); }

signals:
    void bulkRcvProgressChanged(int percent);
    void bulkSendProgressChanged(int percent, int section);
    void bulkRcvErrorOccurred(int code);
    // The first voice of a bank a request asked for has been stored.
    void bulkRcvBankChanged(int category);
    void bulkTransferCancelled(int transfer);

private:
    // The parts reach the links and the shared state.
    friend class CBulkReceiver;
    friend class CBulkSender;

    // Ends the running transfer and numbers the one that starts.
    void BeginTransfer();
    bool IsIdle() const;

    CPrmCtrl* m_ctrl = nullptr;
    CEditorBlk* m_blocks = nullptr;
    CDizMem* m_voices = nullptr;
    CMidiFormat* m_formats = nullptr;

    int m_editBuffKind = -1;
    short m_editBuffCategory = -1;
    short m_editBuffVoice = -1;

    // Guards the state below and both parts. Lock order: the
    // memory-interface lock first, then m_lock, then the send list's guard.
    // Every request starts with the memory-interface lock held
    // (CSynthMemory's requests take it); Debug builds check that on entry.
    mutable QRecursiveMutex m_lock;
    int m_state = kIdle;
    int m_transferId = 0;
    std::function<void()> m_connectOnStart;

    CBulkLists m_lists;
    CBulkReceiver m_receiver{*this};
    CBulkSender m_sender{*this};
};
