#pragma once

#include "core/console_global.h"
#include "core/description/CMidiFormat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <functional>
#include <vector>

class CDizMem;
class CEditorBlk;
class CIniFileJob;
class CLibraryFile;
class CMidiFormat;
class CPrmCtrl;

// A message that opens or closes a voice's data set, or a multiple bulk.
struct HEADERCTR {
    unsigned char numberPos = 0;
    unsigned char category = 0;
    QByteArray match;
    QByteArray rangeLow;
    QByteArray rangeHigh;
    short type = 0;
};

// One address range to request.
struct BULKREQ_ITEM {
    QByteArray base;
    QByteArray first;
    QByteArray last;
    short type = 0;
    // The data set of the range comes framed by a header and a footer.
    bool header = false;
};

// A receivable category.
struct BULKREQ {
    QString name;
    short itemCount = 0;
    std::vector<BULKREQ_ITEM> items;
};

// A sendable category: indices into the bulk-out item list. An index is
// kept whole, so a list of more than 256 items is reached entirely.
struct BULKOUT {
    QString name;
    short itemCount = 0;
    std::vector<int> items;
};

// One block address or block address range.
struct BULKADRSINFO {
    QByteArray base;
    QByteArray first;
    QByteArray last;
    short type = 0;
};

// One sendable unit: a voice layout with its header and footer.
struct BULKOUTITEM {
    short libCategory = 0;
    short blkSize = 0;
    short adrsCount = 0;
    // The header and footer messages are sent around the blocks.
    bool sendControl = true;
    QByteArray headerMatch;
    QByteArray headerRangeLow;
    QByteArray headerRangeHigh;
    short headerType = 0;
    QByteArray footerMatch;
    QByteArray footerRangeLow;
    QByteArray footerRangeHigh;
    short footerType = 0;
    std::vector<BULKADRSINFO> adrs;
    short prmChngCount = 0;
    std::vector<BULKADRSINFO> prmChng;
};

// One parameter change that selects the edit buffer.
struct EDITBUFFSEL_DATA {
    short assignRule = -1;
    short type = 0;
    QByteArray address;
    unsigned char dataLen = 0;
    QByteArray data;
};

// One edit-buffer select list.
struct EDITBUFFSEL {
    int waitTime = 0;
    std::vector<EDITBUFFSEL_DATA> items;
};

// Values the description holds that no behaviour depends on; read so that a
// description holding them stays valid.
struct BULKHELD {
    int reqTimeOut = 0;
    int reqWaitTime = 0;
    int multipleBulkWaitTime = 0;
    QString presetFile;
    int explanationNo = 0;
    int presetTimeOut = 0;
    int presetWaitTime = 0;
};

// The bulk dump engine of the hub: the lists of what it requests from the
// device and what it sends, read from the main description.
class CONSOLE_EXPORT CBulk : public QObject {
    Q_OBJECT

public:
    CBulk();
    ~CBulk() override;

    void InitSet(CPrmCtrl* ctrl, CEditorBlk* blocks, CDizMem* voices, CMidiFormat* formats);
    int MakeList(const QString& path);

    int GetBulkReqCategorySize() const;
    QString GetBulkReqCategoryName(int row) const;
    int GetBulkOutCategorySize() const;
    QString GetBulkOutCategoryName(int row) const;
    // Null for a category or position outside the lists.
    const BULKOUTITEM* GetBulkOutItemInfo(short category, short position) const;
    short GetBulkOutItemNum(short category) const;
    const BULKOUTITEM* GetBulkOutEditBuffItemInfo(short index) const;
    bool IsBulkStrageHeader(int category) const;
    bool IsBulkStrageFooter(int category) const;
    HEADERCTR GetBulkStrageHeaderInfo(int category) const;
    HEADERCTR GetBulkStrageFooterInfo(int category) const;
    int NewBULKADRSINFO(std::vector<BULKADRSINFO>& out, short count) const;

    const std::vector<HEADERCTR>& GetHeaderList() const;
    const std::vector<HEADERCTR>& GetFooterList() const;
    const std::vector<BULKREQ>& GetBulkReqList() const;
    const std::vector<BULKREQ>& GetPresetBulkReqList() const;
    const std::vector<EDITBUFFSEL>& GetEditBuffSelList() const;
    int GetEditBuffSelMode() const;
    bool IsPresetMode() const;
    const BULKHELD& GetHeldValues() const;

    // Where the edit buffer's contents came from; -1 = none recorded.
    int GetEditBuffKind() const;
    void SetEditBuffKind(int kind);
    short GetEditBuffCategory() const;
    short GetEditBuffVoice() const;
    void SetEditBuffVoice(short category, short voice);

    // Operation states.
    enum EState { kSendMulti = 0, kSend = 1, kReqBank = 2, kReqMulti = 3, kReqPreset = 4, kReqEditBuff = 5, kIdle = 6 };

    // Receive error codes; a transfer ended by a newer one is cancelled.
    enum EReceiveError { kCheckSumError = 1, kByteCountError = 2, kDataSetError = 3, kCancelled = 4 };

    // Transfers: every start that is accepted begins a new one, numbered
    // from 1, and first ends the running one as cancelled (a staged data set
    // is dropped whole, its receivers hear bulkTransferCancelled and are
    // disconnected). A multiple bulk is one transfer from its header to its
    // footer. The calls that take a number act only on that transfer.
    int GetTransferId() const;
    bool IsBuildingMultipleBulk() const;
    bool CancelTransfer();
    void StopTransfer(int transfer);
    int ContinueSend(int transfer);
    // Run by the next start that is accepted, once the running transfer has
    // ended, so the receivers it connects hear nothing of that one.
    void ConnectOnStart(std::function<void()> connect);

    // Request and receive (CBulkReceive.cpp). Starts answer 0 and change
    // nothing for an argument outside the lists.
    int BulkReq(int row);
    int MultiReq();
    int PresetBulkReq(int row);
    int TalvoEditBuffBulkReq();
    void StopRequests();
    // Non-zero when refused because a receive error is pending.
    int MidiRecieve(const unsigned char* message, int length);
    void SetBulkReqReady(bool ready);
    int GetBulkReqTotalNum(short row) const;
    int GetPresetVoiceBulkReqTotalNum(short row) const;
    int GetState() const;
    // The voice category that holds the multi setup; -1 when the lists name none.
    int GetMultiCategory() const;

    // Send (CBulkSend.cpp).
    void SendEditBuffSelPrmChng(short list, int unused, short value);
    void SetBulkOutMidiHeaderFooter(const unsigned char* address);
    int BulkOutLibDiz(short category, short voice);
    int BulkOutMulti();
    int BulkOutEditBufDiz(short row, int unused1, int unused2, int category);
    // One voice of a library document's image, sent at its bank's template.
    int BulkOutLibFileDiz(CLibraryFile* document, short category, short voice);
    int BulkOutCategory(int category, int unused);
    int BulkOutMultipleBulkHeader();
    int BulkOutMultipleBulkFooter();
    int ContinueSend();
    void FlushSendRequestList();
    int GetSendMessageCount() const;

signals:
    void bulkRcvProgressChanged(int percent);
    void bulkSendProgressChanged(int percent, int section);
    void bulkRcvErrorOccurred(int code);
    void bulkTransferCancelled(int transfer);

private:
    void DeleteList();
    int ReadHeaderList(const char* section, std::vector<HEADERCTR>& list);
    int ReadBulkReqList();
    int ReadBulkOutList();
    int ReadBulkOutItemList();
    int ReadBulkOutCurrentList();
    int ReadEditBuffSelList();
    int ReadMultipleBulkList();
    int ReadPresetBulkReqList();

    int ReadReqList(CIniFileJob& job, const char* section, int& timeOut, int& waitTime, std::vector<BULKREQ>& list);
    int ReadOutItem(CIniFileJob& job, const QByteArray& section, bool withCategory, BULKOUTITEM& item);
    int ReadFrame(CIniFileJob& job, const char* key, short& type, QByteArray& match, QByteArray& rangeLow,
                  QByteArray& rangeHigh);
    int ReadEditBuffSelRow(CIniFileJob& job, const char* name, EDITBUFFSEL_DATA& data);
    int ReadAdrsRows(CIniFileJob& job, int count, int occurrence, std::vector<BULKADRSINFO>& rows);
    int ReadHeaderRow(CIniFileJob& job, const char* key, bool withCategory, HEADERCTR& row);
    int ReadAddress(CIniFileJob& job, int type, QByteArray& address);
    int ReadAddressRange(CIniFileJob& job, int type, QByteArray& base, QByteArray& first, QByteArray& last);
    int CheckBulkOutIndices();
    int CheckCategoryTemplates();

    // One block of a data set kept aside until its footer closes the set.
    struct StagedBlock {
        short type = 0;
        QByteArray address;
        QByteArray data;
    };
    struct MidiMessage {
        QByteArray bytes;
    };

    // Ends the running transfer and numbers the one that starts.
    void BeginTransfer();

    // Receive steps.
    int StartRequest(const std::vector<BULKREQ>& list, int row, int state);
    bool IsIdle() const;
    bool IsTypeReceivable(short type) const;
    bool MemApiLockHeld() const;
    void ClearReceiveStatus();
    void DropStaged();
    void ContinueRequest();
    bool EmitPendingError();
    void EndRequest();
    bool StepRequest();
    void SendRequest(short type, const QByteArray& address);
    bool IsReceivable(const unsigned char* message, int length) const;
    bool TestBasicFormat(const unsigned char* message, int length) const;
    void RxBulk(const unsigned char* message, int length);
    void RxUnframed(const StagedBlock& block);
    void RxHeader(int category, int number, const unsigned char* address, int len);
    void RxFooter(int category, int number);
    void RxBlock(StagedBlock&& block);
    bool HeaderCtrl(const std::vector<HEADERCTR>& list, const unsigned char* address, int len, int& category,
                    int& number) const;
    bool FooterCtrl(const unsigned char* address, int len, int& category, int& number) const;
    bool TestCheckSum(const unsigned char* message, int length) const;
    bool TestByteCount(const unsigned char* message, int length) const;
    bool TestDataSetNum(int category) const;
    bool IsWholeVoiceBlock(const StagedBlock& block) const;
    bool IsWholeEditBlock(const StagedBlock& block) const;
    void StoreBlock(const StagedBlock& block);
    void StoreEditBlock(const StagedBlock& block);
    bool CopiesToEditBuffer(int category) const;
    MIDI_FRMT DumpFormat(short type) const;
    int TotalOf(const BULKREQ& req) const;

    // Send steps; the Append ones run under the list guard.
    void AppendMessage(const QByteArray& message);
    void AppendEditBuffSelect(int row, int category, short value);
    bool AppendVoiceBlocks(const std::vector<BULKADRSINFO>& rows, short category, short voice, bool duplicates,
                           bool skipFailed, bool asParamChange);
    bool AppendEditBufferBlocks(const BULKOUTITEM& item);
    bool AppendFileBlocks(const CLibraryFile& document, int layout, const unsigned char* record, qint64 recordSize);
    void AppendCategoryItem(const BULKOUTITEM& item);
    void StartSending(int state);
    bool IsVoiceInRange(short category, short voice) const;
    int TemplateRowOf(short category) const;
    bool SendOne(bool& delivered, int& percent);
    void ResendPartVolumes();

    CPrmCtrl* m_ctrl = nullptr;
    CEditorBlk* m_blocks = nullptr;
    CDizMem* m_voices = nullptr;
    CMidiFormat* m_formats = nullptr;
    QString m_path;

    std::vector<HEADERCTR> m_headers;
    std::vector<HEADERCTR> m_footers;
    std::vector<BULKREQ> m_reqs;
    std::vector<BULKOUT> m_outs;
    std::vector<BULKOUTITEM> m_outItems;
    std::vector<BULKOUTITEM> m_currentItems;
    std::vector<EDITBUFFSEL> m_editBuffSels;
    std::vector<HEADERCTR> m_multiHeaders;
    std::vector<HEADERCTR> m_multiFooters;
    std::vector<BULKREQ> m_presetReqs;

    BULKHELD m_held;
    int m_editBuffSelMode = 0;
    bool m_presetMode = false;

    int m_editBuffKind = -1;
    short m_editBuffCategory = -1;
    short m_editBuffVoice = -1;

    // Request and receive state, guarded by m_lock. Lock order: the
    // memory-interface lock first, then m_lock, then m_sendGuard. Every
    // request starts with the memory-interface lock held (CSynthMemory's
    // requests take it); Debug builds check that on entry.
    mutable QRecursiveMutex m_lock;
    int m_state = kIdle;
    int m_transferId = 0;
    std::function<void()> m_connectOnStart;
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
    QElapsedTimer m_progressClock;
    bool m_rcvError = false;
    bool m_checkSumError = false;
    bool m_byteCountError = false;
    bool m_dataSetError = false;
    int m_headerState = 0;
    int m_curCategory = -1;
    int m_curNumber = -1;
    int m_lastCategory = -1;
    int m_lastNumber = -1;
    bool m_duplicate = false;
    int m_dataSetCount = 0;
    std::vector<StagedBlock> m_staged;

    // Send state: the list under its guard, taken after m_lock.
    mutable QMutex m_sendGuard;
    std::vector<MidiMessage> m_sendList;
    size_t m_sendIndex = 0;
    bool m_multipleBulk = false;
    std::vector<int> m_sectionEnds;
};
