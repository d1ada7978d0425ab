/*
 * Builds lists of MIDI messages from voice memory, edit buffers or a library file and sends them
 * one per step. Each transfer queues its whole list under the list guard, then StartSending sets
 * up the per-bank counts and sends the first message; each later ContinueSend sends one more until
 * the list is done or the port refuses. A multiple bulk spreads the building over several calls,
 * header, then categories, then footer, and only the footer starts the sending. The engine's lock
 * is taken again while already held, so it must be recursive; the list guard is not, and must be
 * released before StartSending.
 */
#include "core/control/CBulkSender.h"

#include "core/control/CBulk.h"
#include "core/control/CMidiCtrl.h"
#include "core/control/CParamOutput.h"
#include "core/control/CPrmCtrl.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CEditorBlk.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"

#include <QMutexLocker>

#include <algorithm>
#include <functional>

namespace {

// The pointer is borrowed: it holds only while the array lives and stays unchanged.
const unsigned char* bytesOf(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// Steps an address row: the base alone when first and last agree, else each
// differing byte from the last to the first through its values, the bytes
// keeping their last value. visit answers false to stop; so does this.
bool ForEachAddress(const QByteArray& base, const QByteArray& first, const QByteArray& last, int len,
                    const std::function<bool(QByteArray&, int, int)>& visit)
{
    // A row shorter than the address length fails before the first visit, so the caller queues
    // nothing for it.
    if (len < 1 || base.size() < len || first.size() < len || last.size() < len)
        return false;
    QByteArray address = base.left(len);
    // Position -1 tells visit that no byte was stepped, so there is no value to carry over to
    // another address.
    if (first.left(len) == last.left(len))
        return visit(address, -1, 0);
    // The bytes are stepped one after the other, not in all combinations. With base 10 00 00,
    // first 00 00 00 and last 00 01 02, the visits are 10 00 00, 10 00 01, 10 00 02, then 10 00 02
    // and 10 01 02: five, not six. A byte whose first value lies above its last gets no visit.
    for (int i = len - 1; i >= 0; --i) {
        const int lo = uchar(first[i]);
        const int hi = uchar(last[i]);
        if (lo == hi)
            continue;
        for (int v = lo; v <= hi; ++v) {
            address[i] = char(v);
            if (!visit(address, i, v))
                return false;
        }
    }
    return true;
}

} // namespace

CBulkSender::CBulkSender(CBulk& bulk) : m_bulk(bulk)
{
}

bool CBulkSender::IsMultipleBulk() const
{
    return m_multipleBulk;
}

void CBulkSender::EndMultipleBulk()
{
    // Only the flag falls; messages already queued and the section ends stay as they are.
    m_multipleBulk = false;
}

int CBulkSender::GetSendMessageCount() const
{
    // Takes the list guard alone, so a count need not wait for the engine's lock. It covers the
    // whole list, messages already sent included, and drops to 0 at the flush.
    QMutexLocker guard(&m_sendGuard);
    return int(m_sendList.size());
}

void CBulkSender::AppendMessage(const QByteArray& message)
{
    // An empty message adds no entry, so the percentage and the voice ends count only messages
    // with bytes to send.
    if (!message.isEmpty())
        m_sendList.push_back({message});
}

void CBulkSender::SendEditBuffSelPrmChng(short list, int /*unused*/, short value)
{
    // Queues the list's messages without sending them and takes no lock itself; the calls from
    // this class come with the list guard held. An index outside the lists adds nothing.
    if (list < 0 || size_t(list) >= m_bulk.m_lists.GetEditBuffSelList().size())
        return;
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    for (const EDITBUFFSEL_DATA& item : m_bulk.m_lists.GetEditBuffSelList()[size_t(list)].items) {
        const MIDI_FRMT format =
            m_bulk.m_formats->GetMidiFrmtInfo(m_bulk.m_formats->GetMidiTypeInfo(item.type).paramChange);
        QByteArray data = item.data;
        // A program change takes its number from value, cut to the low byte, in place of the
        // list's own data; -1 keeps the list's data. Other kinds of message ignore value.
        if (format.kind == CMidiCtrl::kProgramChange && value != -1)
            data = QByteArray(1, char(value & 0xFF));
        AppendMessage(
            output.FormParamChange(item.type, bytesOf(item.address), bytesOf(data), item.dataLen, item.assignRule));
    }
}

void CBulkSender::SetBulkOutMidiHeaderFooter(const unsigned char* address)
{
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    // The message carries an address and no data, which is how headers and footers are marked.
    AppendMessage(output.FormBulkOut(0, address, nullptr, 0));
}

// The select list by mode: 0 the template row, 1 the category, else none.
void CBulkSender::AppendEditBuffSelect(int row, int category, short value)
{
    if (m_bulk.m_lists.GetEditBuffSelMode() == 0)
        SendEditBuffSelPrmChng(short(row), 0, value);
    else if (m_bulk.m_lists.GetEditBuffSelMode() == 1)
        SendEditBuffSelPrmChng(short(category), 0, value);
}

bool CBulkSender::IsVoiceInRange(short category, short voice) const
{
    const VCEMEM_INFO* info = m_bulk.m_voices ? m_bulk.m_voices->GetCategory(category) : nullptr;
    // The voice must lie below both the category's stated count and the number of voices really
    // held, as the two are kept apart. Without voice memory or without the category the answer is
    // false.
    return info && voice >= 0 && voice < info->voiceNum && voice < info->voices.size();
}

// The template row of a category's voices; -1 when there is none.
int CBulkSender::TemplateRowOf(short category) const
{
    const VCEMEM_INFO* info = m_bulk.m_voices ? m_bulk.m_voices->GetCategory(category) : nullptr;
    // A row is handed out only when its template item exists, so callers may dereference the item
    // after testing for a row below 0.
    return info && m_bulk.m_lists.GetBulkOutEditBuffItemInfo(info->templateNo) ? info->templateNo : -1;
}

// Voice blocks of an item; false when a look-up failed and skipFailed is off.
bool CBulkSender::AppendVoiceBlocks(const std::vector<BULKADRSINFO>& rows, short category, short voice, bool duplicates,
                                    bool skipFailed, bool asParamChange)
{
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    for (const BULKADRSINFO& row : rows) {
        const int len = m_bulk.m_formats->GetAdrLen(row.type);
        // The visitor's answer steers the walk: a failed look-up returns skipFailed, so true
        // passes over that address and false ends the row there. Messages queued before a failure
        // stay in the list.
        const bool whole = ForEachAddress(row.base, row.first, row.last, len, [&](QByteArray& address, int, int) {
            BLK blk;
            BLKPRM prm;
            unsigned char* position = nullptr;
            unsigned char paramSize = 0;
            short repeatSize = 0;
            if (!m_bulk.m_blocks->GetBlkPrm(row.type, bytesOf(address), blk, prm)
                || !m_bulk.m_voices->GetData(
                    category, voice, bytesOf(address), position, paramSize, repeatSize, duplicates, len))
                return skipFailed;
            if (asParamChange) {
                // A parameter change takes the size of the single parameter, a bulk block the
                // repeat size that GetData reported; both go out under the block's sendType, not
                // the row's type.
                AppendMessage(output.FormParamChange(blk.sendType, bytesOf(address), position, prm.size, -1));
            } else {
                AppendMessage(output.FormBulkOut(blk.sendType, bytesOf(address), position, repeatSize));
            }
            return true;
        });
        // With skipFailed on, even a row too short to be walked is passed over and the next row
        // still gets its turn.
        if (!whole && !skipFailed)
            return false;
    }
    return true;
}

void CBulkSender::StartSending(int state)
{
    {
        // The counts must stand before ContinueSend below, which may already finish a voice with
        // the first message. Banks are listed in the order of their first voice: voice ends of
        // categories 2, 2, 0 give bank 2 with a total of 2, then bank 0 with a total of 1.
        QMutexLocker guard(&m_sendGuard);
        m_sentTransfer = m_bulk.m_transferId;
        m_sent.clear();
        m_nextVoiceEnd = 0;
        for (const VoiceEnd& voice : m_voiceEnds) {
            auto bank = std::find_if(
                m_sent.begin(), m_sent.end(), [&](const BankVoices& b) { return b.category == voice.category; });
            if (bank == m_sent.end())
                bank = m_sent.insert(m_sent.end(), {voice.category, 0, 0});
            ++bank->total;
        }
    }
    m_sendIndex = 0;
    m_bulk.m_state = state;
    // The first message goes out inside the starting call; later ones need further calls of
    // ContinueSend. The state is set first because ContinueSend sends nothing in other states.
    ContinueSend();
}

int CBulkSender::BulkOutLibDiz(short category, short voice)
{
    QMutexLocker lock(&m_bulk.m_lock);
    // Both tests come before BeginTransfer, so a refused call answers 0 without beginning a
    // transfer.
    const int row = TemplateRowOf(category);
    if (row < 0 || !IsVoiceInRange(category, voice))
        return 0;
    // The append steps only add to the list, so it has to be empty once the transfer has begun.
    m_bulk.BeginTransfer();
    {
        QMutexLocker guard(&m_sendGuard);
        // A single voice ends no section of an earlier multiple bulk.
        m_sectionEnds.clear();
        const BULKOUTITEM& item = *m_bulk.m_lists.GetBulkOutEditBuffItemInfo(short(row));
        AppendEditBuffSelect(row, category, voice);
        if (item.sendControl)
            SetBulkOutMidiHeaderFooter(bytesOf(item.headerMatch));
        // Here a failed look-up ends the blocks, and the footer and the parameter changes are then
        // left out; what was queued before still goes out.
        if (AppendVoiceBlocks(item.adrs, category, voice, true, false, false)) {
            if (item.sendControl)
                SetBulkOutMidiHeaderFooter(bytesOf(item.footerMatch));
            // The parameter changes follow the footer, outside the framed block data.
            AppendVoiceBlocks(item.prmChng, category, voice, true, false, true);
        }
    }
    StartSending(CBulk::kSend);
    return 1;
}

int CBulkSender::BulkOutMulti()
{
    QMutexLocker lock(&m_bulk.m_lock);
    const int multi = m_bulk.m_lists.GetMultiCategory();
    if (multi < 0 || BulkOutLibDiz(short(multi), 0) != 1)
        return 0;
    // The first message has already been tried by now. If the port refused it the state is idle
    // again and must stay so; only a send still running is marked, which makes ContinueSend resend
    // the part volumes at its end.
    if (m_bulk.m_state == CBulk::kSend)
        m_bulk.m_state = CBulk::kSendMulti;
    return 1;
}

// Edit-buffer blocks at their current data; a stepped address reads its
// repeat, never past the block's memory.
bool CBulkSender::AppendEditBufferBlocks(const BULKOUTITEM& item)
{
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    for (const BULKADRSINFO& row : item.adrs) {
        const int len = m_bulk.m_formats->GetAdrLen(row.type);
        const bool stepped = row.first != row.last;
        const bool whole = ForEachAddress(row.base, row.first, row.last, len, [&](QByteArray& address, int, int) {
            BLK blk;
            BLKPRM prm;
            if (!m_bulk.m_blocks->GetBlkPrm(row.type, bytesOf(address), blk, prm))
                return false;
            // The sum is kept in 64 bits so that a large repeat count cannot overflow before the
            // bounds test. With offset 0, step 32 and repeat 3 the read starts at 96; 32 bytes
            // then just fit a block memory of 128, while repeat 4 starts at 128 and is rejected.
            qint64 offset = prm.offset;
            if (stepped) {
                if (prm.range >= blk.ranges.size())
                    return false;
                const BLKADRINFO& range = blk.ranges.at(prm.range);
                offset += qint64(m_bulk.m_blocks->GetRepeatCount(bytesOf(address), range, len)) * range.step;
            }
            // A block outside its memory ends the whole item, and the caller then queues no
            // footer.
            if (offset < 0 || offset + blk.rowCount > blk.memSize)
                return false;
            AppendMessage(output.FormBulkOut(blk.sendType, bytesOf(address), blk.curData + offset, blk.rowCount));
            return true;
        });
        if (!whole)
            return false;
    }
    return true;
}

int CBulkSender::BulkOutEditBufDiz(short row, int /*unused1*/, int /*unused2*/, int category)
{
    QMutexLocker lock(&m_bulk.m_lock);
    const BULKOUTITEM* item = m_bulk.m_lists.GetBulkOutEditBuffItemInfo(row);
    if (!item || !m_bulk.m_voices->GetCategory(category))
        return 0;
    m_bulk.BeginTransfer();
    {
        QMutexLocker guard(&m_sendGuard);
        m_sectionEnds.clear();
        m_bulk.m_editBuffKind = row;
        AppendEditBuffSelect(row, category, m_bulk.m_editBuffVoice);
        if (item->sendControl)
            SetBulkOutMidiHeaderFooter(bytesOf(item->headerMatch));
        // The order of the operands matters: the blocks must be queued even when the item sends no
        // control messages, so the append has to come before the sendControl test.
        if (AppendEditBufferBlocks(*item) && item->sendControl)
            SetBulkOutMidiHeaderFooter(bytesOf(item->footerMatch));
    }
    StartSending(CBulk::kSend);
    return 1;
}

// A record's blocks follow one another, each after its gap; the device
// expects duplicate addresses at their first. Reads stay inside the record.
bool CBulkSender::AppendFileBlocks(const CLibraryFile& document, int layout, const unsigned char* record,
                                   qint64 recordSize)
{
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    // Counts the record bytes consumed so far; each block's offset is the gap after the block
    // before. A 40-byte block at gap 0 leaves 40, and a 20-byte block at gap 8 then starts at 48
    // and leaves 68, which a 64-byte record would reject.
    qint64 used = 0;
    for (int j = 0; j < m_bulk.m_ctrl->GetBlkAdrs().GetBlkAdrsSize(layout); ++j) {
        const LIBVCEDATA_ADRS block = document.GetDizDataFileBlk(layout, j);
        const int len = m_bulk.m_formats->GetAdrLen(block.type);
        if (len < 1 || block.address.size() < len)
            return false;
        // CheckDuplicateAdrs may rewrite the address, so it works on a copy and the document's
        // layout keeps its own.
        QByteArray address = block.address.left(len);
        auto* bytes = reinterpret_cast<unsigned char*>(address.data());
        m_bulk.m_voices->CheckDuplicateAdrs(block.type, bytes, len, true);
        BLK blk;
        BLKPRM prm;
        if (!m_bulk.m_blocks->GetBlkPrm(block.type, bytes, blk, prm))
            return false;
        const qint64 start = used + prm.offset;
        if (prm.offset < 0 || blk.rowCount < 0 || start + blk.rowCount > recordSize) {
            qCWarning(controlLog) << "library block" << j << "of layout" << layout << "lies outside its record";
            return false;
        }
        // An import document's records are sent as its file had them.
        QByteArray data(blk.rowCount, '\0');
        // MIDI data bytes must stay below 0x80, since a set high bit marks a status byte. Such
        // bytes are logged and replaced, and the send goes on.
        if (CDizMem::CopyDataBytes(reinterpret_cast<unsigned char*>(data.data()), record + start, size_t(blk.rowCount)))
            qCWarning(controlLog) << "library block" << j << "of layout" << layout << "held bytes of 0x80 or more;"
                                  << "sent as 0x7F";
        AppendMessage(output.FormBulkOut(blk.type, bytes, bytesOf(data), blk.rowCount));
        used = start + blk.rowCount;
    }
    return true;
}

int CBulkSender::BulkOutLibFileDiz(CLibraryFile* document, short category, short voice)
{
    QMutexLocker lock(&m_bulk.m_lock);
    int layout = 0;
    // The look-up also fills in the layout that AppendFileBlocks walks. The document is read only
    // while the list is built; sending works from the list alone.
    const unsigned char* record = document ? document->GetVoiceAddress(category, voice, layout) : nullptr;
    const int row = TemplateRowOf(category);
    if (!record || row < 0)
        return 0;
    m_bulk.BeginTransfer();
    {
        QMutexLocker guard(&m_sendGuard);
        m_sectionEnds.clear();
        const BULKOUTITEM& item = *m_bulk.m_lists.GetBulkOutEditBuffItemInfo(short(row));
        // There is no voice number to select here, so -1 keeps the program number stored in the
        // select list.
        AppendEditBuffSelect(row, category, -1);
        if (item.sendControl)
            SetBulkOutMidiHeaderFooter(bytesOf(item.headerMatch));
        const qint64 recordSize = document->GetVoiceRecordSize(category);
        if (AppendFileBlocks(*document, layout, record, recordSize) && item.sendControl)
            SetBulkOutMidiHeaderFooter(bytesOf(item.footerMatch));
    }
    StartSending(CBulk::kSend);
    return 1;
}

// Each voice of the item follows the header's range, framed when the item
// sends its control messages; addresses that fail are skipped.
void CBulkSender::AppendCategoryItem(const BULKOUTITEM& item)
{
    const int len = m_bulk.m_formats->GetAdrLen(item.headerType);
    QByteArray footer = item.footerMatch;
    short voice = 0;
    ForEachAddress(
        item.headerMatch, item.headerRangeLow, item.headerRangeHigh, len, [&](QByteArray& header, int pos, int value) {
            // The footer follows the header byte for byte, so both name the same voice. With the
            // last byte running from 0 to 2, voices 0, 1 and 2 get headers and footers ending in
            // 0, 1 and 2.
            if (pos >= 0 && pos < footer.size())
                footer[pos] = char(value);
            if (item.sendControl)
                SetBulkOutMidiHeaderFooter(bytesOf(header));
            // An address beyond the bank's voices still sends its header and footer, without
            // blocks, and is not counted as a voice.
            const bool inRange = IsVoiceInRange(item.libCategory, voice);
            if (inRange)
                AppendVoiceBlocks(item.adrs, item.libCategory, voice, false, true, false);
            if (item.sendControl)
                SetBulkOutMidiHeaderFooter(bytesOf(footer));
            // Recorded after the footer, so a voice counts as sent only once its closing message
            // has gone out. The value is the number of messages up to and including that one.
            if (inRange)
                m_voiceEnds.push_back({m_sendList.size(), item.libCategory});
            ++voice;
            return true;
        });
}

int CBulkSender::BulkOutCategory(int category, int /*unused*/)
{
    QMutexLocker lock(&m_bulk.m_lock);
    if (category < 0 || category >= m_bulk.m_lists.GetBulkOutCategorySize())
        return 0;
    // Inside a multiple bulk the bank belongs to the transfer being built.
    if (!m_bulk.IsBuildingMultipleBulk())
        m_bulk.BeginTransfer();
    {
        QMutexLocker guard(&m_sendGuard);
        // Inside a multiple bulk the opening message came from BulkOutMultipleBulkHeader, so the
        // category adds none of its own; the closing one is likewise left to the footer call.
        if (!m_multipleBulk && m_bulk.m_lists.IsBulkStrageHeader(category))
            SetBulkOutMidiHeaderFooter(bytesOf(m_bulk.m_lists.GetBulkStrageHeaderInfo(category).match));
        for (short k = 0; k < m_bulk.m_lists.GetBulkOutItemNum(short(category)); ++k) {
            if (const BULKOUTITEM* item = m_bulk.m_lists.GetBulkOutItemInfo(short(category), k))
                AppendCategoryItem(*item);
        }
        if (m_multipleBulk) {
            // Marks the end of this category's section and returns without sending. The number of
            // sections is reported with the final progress signal; a single category clears them
            // and reports 0.
            m_sectionEnds.push_back(int(m_sendList.size()));
            return 1;
        }
        if (m_bulk.m_lists.IsBulkStrageFooter(category))
            SetBulkOutMidiHeaderFooter(bytesOf(m_bulk.m_lists.GetBulkStrageFooterInfo(category).match));
        m_sectionEnds.clear();
    }
    StartSending(CBulk::kSend);
    return 1;
}

int CBulkSender::BulkOutMultipleBulkHeader()
{
    QMutexLocker lock(&m_bulk.m_lock);
    // Opens the list but sends nothing: BulkOutCategory calls add their banks until
    // BulkOutMultipleBulkFooter starts the send.
    m_bulk.BeginTransfer();
    QMutexLocker guard(&m_sendGuard);
    m_sectionEnds.clear();
    m_multipleBulk = true;
    if (m_bulk.m_lists.IsBulkStrageHeader(0))
        SetBulkOutMidiHeaderFooter(bytesOf(m_bulk.m_lists.GetBulkStrageHeaderInfo(0).match));
    return 1;
}

int CBulkSender::BulkOutMultipleBulkFooter()
{
    QMutexLocker lock(&m_bulk.m_lock);
    // Without an open multiple bulk there is no list to close, so the call answers 0 and sends
    // nothing.
    if (!m_bulk.IsBuildingMultipleBulk())
        return 0;
    {
        QMutexLocker guard(&m_sendGuard);
        if (m_bulk.m_lists.IsBulkStrageFooter(0))
            SetBulkOutMidiHeaderFooter(bytesOf(m_bulk.m_lists.GetBulkStrageFooterInfo(0).match));
    }
    // Cleared before the send starts, so later category calls are no longer taken as sections of
    // this bulk.
    m_multipleBulk = false;
    StartSending(CBulk::kSend);
    return 1;
}

// Takes and sends the next message under the list guard; false when the
// list is done. delivered is false when the port did not take it.
bool CBulkSender::SendOne(bool& delivered, int& percent)
{
    // The guard is held through the send itself, because bytes refers into the list and a flush
    // from another thread would leave it dangling.
    QMutexLocker guard(&m_sendGuard);
    if (m_sendIndex >= m_sendList.size())
        return false;
    const QByteArray& bytes = m_sendList[m_sendIndex].bytes;
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    delivered = output.SendExclMsg(bytesOf(bytes), int(bytes.size())) != 0;
    // The index moves on even when the port refused, so the warning in ContinueSend names the
    // message counted from 1.
    ++m_sendIndex;
    // The fraction is cut, not rounded: 3 of 8 messages give 37. Only the last message reaches
    // 100.
    percent = int(double(m_sendIndex) / double(m_sendList.size()) * 100.0);
    if (delivered)
        CountSent();
    return true;
}

void CBulkSender::CountSent()
{
    // Voice ends rise in list order, so one cursor is enough. Several may fall due at once, since
    // a voice that queued no message shares its end with the one before: with ends 3, 6 and 6, the
    // sixth message counts two voices.
    for (; m_nextVoiceEnd < m_voiceEnds.size() && m_voiceEnds[m_nextVoiceEnd].end <= m_sendIndex; ++m_nextVoiceEnd) {
        const int category = m_voiceEnds[m_nextVoiceEnd].category;
        for (BankVoices& bank : m_sent)
            bank.voices += bank.category == category ? 1 : 0;
    }
}

std::vector<BankVoices> CBulkSender::SentBanks(int transfer) const
{
    QMutexLocker lock(&m_bulk.m_lock);
    QMutexLocker guard(&m_sendGuard);
    std::vector<BankVoices> banks;
    // Transfer 0 stands for no send at all, so it must not match the initial value of
    // m_sentTransfer.
    if (transfer == 0 || transfer != m_sentTransfer)
        return banks;
    for (const BankVoices& bank : m_sent) {
        // Banks without a single finished voice are left out. The counts outlive the flush and
        // last until the next StartSending.
        if (bank.voices > 0)
            banks.push_back(bank);
    }
    return banks;
}

bool CBulkSender::SendRefused(int transfer) const
{
    QMutexLocker lock(&m_bulk.m_lock);
    // Just the latest refused transfer is remembered; asking for an earlier one answers false.
    return transfer != 0 && transfer == m_refusedTransfer;
}

int CBulkSender::ContinueSend(int transfer)
{
    QMutexLocker lock(&m_bulk.m_lock);
    // A late call for a transfer that has been replaced sends nothing. The lock spans the test and
    // the send, so the transfer cannot change in between.
    return transfer == m_bulk.m_transferId ? ContinueSend() : 0;
}

int CBulkSender::ContinueSend()
{
    QMutexLocker lock(&m_bulk.m_lock);
    const bool sending = m_bulk.m_state == CBulk::kSend || m_bulk.m_state == CBulk::kSendMulti;
    bool delivered = true;
    int percent = 0;
    // Answers 1 for each message delivered and 0 at the end. The last message sends no progress
    // signal; the next call finds the list done and reports 100. Two messages thus give 50 with
    // the first call, no signal with the second, and 100 with the third.
    if (sending && SendOne(delivered, percent)) {
        if (delivered) {
            if (percent < 100)
                emit m_bulk.bulkSendProgressChanged(percent, 0);
            return 1;
        }
        // Logged before the flush, which resets the index.
        qCWarning(controlLog) << "bulk send stopped: the port did not take message" << m_sendIndex;
        m_refusedTransfer = m_sentTransfer;
        FlushSendRequestList();
        // The state is idle before the signal goes out, as a directly connected slot runs at once,
        // with the engine's lock held.
        m_bulk.m_state = CBulk::kIdle;
        emit m_bulk.bulkSendProgressChanged(0, 0);
        return 0;
    }
    if (!sending) {
        emit m_bulk.bulkSendProgressChanged(0, 0);
        return 0;
    }
    // Reached when a running send has no message left. The flush keeps the section ends, which the
    // last signal below still reports.
    FlushSendRequestList();
    if (m_bulk.m_state == CBulk::kSendMulti)
        ResendPartVolumes();
    m_bulk.m_state = CBulk::kIdle;
    emit m_bulk.bulkSendProgressChanged(100, int(m_sectionEnds.size()));
    return 0;
}

// Each part's volume once, as solo and mute hold it, and the part windows
// refreshed; sending every mute and solo state would burst the device's input.
void CBulkSender::ResendPartVolumes()
{
    m_bulk.m_ctrl->SendVolumeParam();
    m_bulk.m_ctrl->QueueSoloMuteStatus();
}

void CBulkSender::FlushSendRequestList()
{
    QMutexLocker guard(&m_sendGuard);
    // The list and its voice ends go together, since the ends are positions in that list. The
    // per-bank counts stay, so SentBanks can still answer after a stop.
    m_sendList.clear();
    m_voiceEnds.clear();
    m_sendIndex = 0;
}
