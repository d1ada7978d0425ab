#pragma once

#include "core/console_global.h"
#include "core/control/CBulkLists.h"

#include <QByteArray>
#include <QMutex>

#include <vector>

class CBulk;
class CLibraryFile;

// The send side of the bulk engine: each operation prebuilds its whole list
// of messages, then sends one per ContinueSend. The operations take the
// engine's lock (CBulk's); the list has a guard of its own, taken after it.
class CONSOLE_EXPORT CBulkSender {
public:
    explicit CBulkSender(CBulk& bulk);
    CBulkSender(const CBulkSender&) = delete;
    CBulkSender& operator=(const CBulkSender&) = delete;

    void SendEditBuffSelPrmChng(short list, int unused, short value);
    void SetBulkOutMidiHeaderFooter(const unsigned char* address);
    int BulkOutLibDiz(short category, short voice);
    int BulkOutMulti();
    int BulkOutEditBufDiz(short row, int unused1, int unused2, int category);
    int BulkOutLibFileDiz(CLibraryFile* document, short category, short voice);
    int BulkOutCategory(int category, int unused);
    int BulkOutMultipleBulkHeader();
    int BulkOutMultipleBulkFooter();
    // Sends only while that transfer runs.
    int ContinueSend(int transfer);
    int ContinueSend();
    void FlushSendRequestList();
    int GetSendMessageCount() const;

    // The banks whose voices the send `transfer` put out whole, of those it
    // was to send, in list order; empty for any other transfer or a send of
    // no bank. A stop keeps them.
    std::vector<BankVoices> SentBanks(int transfer) const;
    // Whether the send `transfer` stopped because the port did not take one
    // of its messages.
    bool SendRefused(int transfer) const;

    // A multiple bulk is open from its header to its footer; read and ended
    // under the engine's lock.
    bool IsMultipleBulk() const;
    void EndMultipleBulk();

private:
    struct MidiMessage {
        QByteArray bytes;
    };
    // Where in the list a bank's voice ends.
    struct VoiceEnd {
        size_t end = 0;
        int category = -1;
    };

    // The Append steps run under the list guard.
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
    // Counts the voices whose last message has gone out.
    void CountSent();
    void ResendPartVolumes();

    CBulk& m_bulk;

    mutable QMutex m_sendGuard;
    std::vector<MidiMessage> m_sendList;
    size_t m_sendIndex = 0;
    bool m_multipleBulk = false;
    std::vector<int> m_sectionEnds;
    std::vector<VoiceEnd> m_voiceEnds;
    size_t m_nextVoiceEnd = 0;
    // The send whose voices m_sent counts, by bank.
    int m_sentTransfer = 0;
    std::vector<BankVoices> m_sent;
    // The last send the port stopped; 0 when none.
    int m_refusedTransfer = 0;
};
