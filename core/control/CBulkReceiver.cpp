/*
 * Receives bulk data from the device: it sends one address request at a time, checks each reply
 * and stores whole voices in the voice memory or the edit buffer. A starter fills the request
 * state under the engine's lock and calls ContinueRequest; from then on each accepted MIDI message
 * goes through MidiRecieve and RxBulk, and ContinueRequest decides whether the next request may go
 * out. Framed sets are staged between header and footer and stored only when the footer proves
 * them complete; unframed blocks are stored directly. An error latches m_rcvError, which turns
 * away further messages until the state is reset. The edit-buffer request differs: it sends three
 * requests at once and ends with the first set stored.
 */
#include "core/control/CBulkReceiver.h"

#include "core/control/CBulk.h"
#include "core/control/CMidiCtrl.h"
#include "core/control/CParamOutput.h"
#include "core/control/CPrmCtrl.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CEditorBlk.h"
#include "core/voicememory/CDizMem.h"
#include "memapi/TMemApiLocker.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr unsigned char kSysExStart = 0xF0;
constexpr unsigned char kSysExEnd = 0xF7;
// Ceiling of the running percent: 128 of 128 requests sent would give 100, but the last reply may
// still be outstanding, so 100 is left to EndRequest.
constexpr int kAtMostRunning = 99;
// Answers report at least this often while the percent stands.
constexpr qint64 kProgressIntervalMs = 500;
// Categories from here on are copied into the edit buffer when received.
constexpr int kFirstEditCopyCategory = 11;

// The edit buffer's three kinds, requested in this order.
const unsigned char kEditBuffRequests[3][3] = {{0x0E, 0x0F, 0x00}, {0x0E, 0x1F, 0x00}, {0x0E, 0x2F, 0x00}};
// Reply address to edit-buffer kind, tried in this order.
struct EditBuffReply {
    unsigned char address[3];
    int kind;
};
// The kind is not the position in kEditBuffRequests: 0E 1F 00 is requested second but has kind 2,
// and 0E 2F 00 is requested third but has kind 1.
const EditBuffReply kEditBuffReplies[3] = {{{0x0E, 0x0F, 0x00}, 0}, {{0x0E, 0x2F, 0x00}, 1}, {{0x0E, 0x1F, 0x00}, 2}};

// A view without a copy; the pointer holds only while the array lives and is not modified.
const unsigned char* bytesOf(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// data() detaches a shared array first, so writing through the pointer leaves other copies of it
// unchanged.
unsigned char* writableBytes(QByteArray& a)
{
    return reinterpret_cast<unsigned char*>(a.data());
}

// Position of the first F7 inside length, or -1.
int endOf(const unsigned char* message, int length)
{
    const unsigned char* end = static_cast<const unsigned char*>(memchr(message, kSysExEnd, size_t(length)));
    return end ? int(end - message) : -1;
}

} // namespace

CBulkReceiver::CBulkReceiver(CBulk& bulk) : m_bulk(bulk)
{
}

// Takes only the engine's lock and leaves the transfer state as it is; clearing m_ready keeps
// ContinueRequest from stepping to another request.
void CBulkReceiver::Stop()
{
    QMutexLocker lock(&m_bulk.m_lock);
    m_ready = false;
    DropStaged();
}

// A missing format table or a type outside it yields a default-constructed template instead of an
// out-of-range lookup.
MIDI_FRMT CBulkReceiver::DumpFormat(short type) const
{
    if (!m_bulk.m_formats || type < 0 || type >= m_bulk.m_formats->GetMidiTypeSize())
        return {};
    return m_bulk.m_formats->GetMidiFrmtInfo(m_bulk.m_formats->GetMidiTypeInfo(type).bulkDump);
}

// Run as a transfer starts: what it stores is counted afresh.
void CBulkReceiver::ClearReceiveStatus()
{
    // Ties the stored counts to the current transfer id, so both starters call BeginTransfer
    // before this method.
    m_storedTransfer = m_bulk.m_transferId;
    m_stored.clear();
    m_rcvError = false;
    // Stages of a data set: 0 none open, or one being ignored; 1 header accepted, blocks are
    // staged; 2 footer accepted and voice stored; 3 an unframed block stored.
    m_headerState = 0;
    m_duplicate = false;
    m_checkSumError = false;
    m_byteCountError = false;
    m_dataSetError = false;
    m_portError = false;
    DropStaged();
}

void CBulkReceiver::DropStaged()
{
    if (!m_staged.empty())
        qCInfo(controlLog) << "bulk data set of category" << m_curCategory << "voice" << m_curNumber << "dropped";
    m_staged.clear();
}

// EndRequest calls this while its caller already holds m_lock, so the lock has to be recursive.
// Clearing readiness also forgets the last voice, so the same voice is not taken for a duplicate
// in the next receive.
void CBulkReceiver::SetBulkReqReady(bool ready)
{
    QMutexLocker lock(&m_bulk.m_lock);
    m_ready = ready;
    if (ready)
        return;
    m_checkSumError = false;
    m_rcvError = false;
    m_headerState = 0;
    m_duplicate = false;
    m_lastCategory = -1;
    m_lastNumber = -1;
}

// A hub built without a memory interface has no lock to take first.
bool CBulkReceiver::MemApiLockHeld() const
{
    const IMemAPI* api = m_bulk.m_ctrl ? m_bulk.m_ctrl->GetMemAPI() : nullptr;
    return !api || TMemApiLocker::heldInThisThread(api);
}

// The tests read the byte count and checksum of every reply; a template
// without them cannot be received safely.
bool CBulkReceiver::IsTypeReceivable(short type) const
{
    const MIDI_FRMT f = DumpFormat(type);
    return f.byte_count_pos >= 0 && f.checksumStart >= 0 && f.formatLen > 0;
}

// Returns 0 when the row does not exist or one of its types cannot be received, and 1 once the
// receive has begun. A port refusal after that point does not change the result; it arrives later
// as an error signal.
int CBulkReceiver::StartRequest(const std::vector<BULKREQ>& list, int row, int state)
{
    // Lock order is the memory interface first, then the engine; ReportPortRefused keeps the same
    // order. Taking them the other way round in one thread could deadlock against the other.
    Q_ASSERT_X(MemApiLockHeld(), "CBulkReceiver::StartRequest", "the memory-interface lock must be taken first");
    QMutexLocker lock(&m_bulk.m_lock);
    if (row < 0 || size_t(row) >= list.size())
        return 0;
    const BULKREQ& req = list[size_t(row)];
    // All types are checked before BeginTransfer, so a refused row leaves the current transfer
    // state untouched.
    for (const BULKREQ_ITEM& item : req.items) {
        if (!IsTypeReceivable(item.type)) {
            qCWarning(controlLog) << "request" << req.name << "refused: type" << item.type
                                  << "has no byte count or checksum";
            return 0;
        }
    }
    m_bulk.BeginTransfer();
    ClearReceiveStatus();
    m_req = req;
    m_bulk.m_state = state;
    m_reqSent = 0;
    m_itemIndex = 0;
    m_stepCounter = 0;
    m_stepValue = -1;
    m_reqTotal = CBulkLists::TotalOf(req);
    // Set before ContinueRequest so the first request goes out at once; later ones wait for a
    // stored reply.
    m_ready = true;
    // A preset receive keeps the current category and number of the receive before it; RxUnframed
    // uses them to choose between the voice memory and the edit buffer.
    if (state != CBulk::kReqPreset) {
        m_curCategory = m_curNumber = -1;
        m_lastCategory = m_lastNumber = -1;
    }
    m_reportedPercent = 0;
    m_progressClock.start();
    ContinueRequest();
    return 1;
}

int CBulkReceiver::BulkReq(int row)
{
    return StartRequest(m_bulk.m_lists.GetBulkReqList(), row, CBulk::kReqBank);
}

// Requests the first row of the ordinary list; the separate state is what makes EndRequest load
// the multi setup into the edit buffer afterwards.
int CBulkReceiver::MultiReq()
{
    return StartRequest(m_bulk.m_lists.GetBulkReqList(), 0, CBulk::kReqMulti);
}

int CBulkReceiver::PresetBulkReq(int row)
{
    return StartRequest(m_bulk.m_lists.GetPresetBulkReqList(), row, CBulk::kReqPreset);
}

// Asks for all three edit-buffer kinds and lets the reply's header tell which one the device has.
// ContinueRequest is not called here, as the requests go out directly.
int CBulkReceiver::TalvoEditBuffBulkReq()
{
    QMutexLocker lock(&m_bulk.m_lock);
    if (!m_bulk.m_ctrl || !IsTypeReceivable(0))
        return 0;
    m_bulk.BeginTransfer();
    ClearReceiveStatus();
    // An empty request with the item index already past its end: ContinueRequest has nothing to
    // step and ends the receive as soon as m_headerState reaches 2, that is, at the first set
    // stored.
    m_req = BULKREQ();
    m_bulk.m_state = CBulk::kReqEditBuff;
    m_ready = false;
    m_bulk.m_editBuffKind = -1;
    m_headerExpected = true;
    m_itemIndex = 1;
    m_reqSent = 1;
    m_reqTotal = 1;
    m_lastCategory = m_lastNumber = -1;
    m_reportedPercent = 0;
    m_progressClock.start();
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    for (const auto& address : kEditBuffRequests) {
        if (!output.BulkRequest(0, address, nullptr, 0)) {
            PortRefused();
            break;
        }
    }
    return 1;
}

// Emits the first pending error kind; the engine then waits to be stopped.
bool CBulkReceiver::EmitPendingError()
{
    int code = 0;
    if (m_checkSumError) {
        m_checkSumError = false;
        code = CBulk::kCheckSumError;
    } else if (m_byteCountError) {
        m_byteCountError = false;
        code = CBulk::kByteCountError;
    } else if (m_dataSetError) {
        m_dataSetError = false;
        code = CBulk::kDataSetError;
    } else if (m_portError) {
        m_portError = false;
        code = CBulk::kPortRefused;
    }
    if (code)
        emit m_bulk.bulkRcvErrorOccurred(code);
    return code != 0 || m_rcvError;
}

// Runs once every item has been requested and a framed last reply has been stored. The multi setup
// is copied to the edit buffer before the controller refreshes from it.
void CBulkReceiver::EndRequest()
{
    if (m_bulk.m_state == CBulk::kReqMulti) {
        const int multi = m_bulk.m_lists.GetMultiCategory();
        if (multi >= 0)
            m_bulk.m_voices->CopyToEditBuff(short(multi), 0, false);
        m_bulk.m_ctrl->CopyParamSet();
        m_bulk.m_ctrl->ResetLink();
        m_bulk.m_ctrl->RefreshRemoteCtrl(CRemoteCtrlMng::kFullRefresh);
        m_bulk.m_ctrl->ResetSoloMuteMode();
    } else if (m_bulk.m_state == CBulk::kReqPreset) {
        m_bulk.m_ctrl->StorePresetVoice();
    }
    m_itemIndex = 0;
    // The state is idle before the signal goes out, so a directly connected slot already sees the
    // receive as ended.
    m_bulk.m_state = CBulk::kIdle;
    SetBulkReqReady(false);
    emit m_bulk.bulkRcvProgressChanged(100);
}

void CBulkReceiver::ContinueRequest()
{
    // The range test relies on the request states being consecutive from kReqBank to kReqEditBuff.
    // The loop repeats only for steps that sent nothing, such as address bytes that do not vary; a
    // step that sent a request leaves it to wait for the reply.
    while (m_bulk.m_state >= CBulk::kReqBank && m_bulk.m_state <= CBulk::kReqEditBuff) {
        if (EmitPendingError())
            return;
        if (m_itemIndex >= m_req.itemCount || size_t(m_itemIndex) >= m_req.items.size()) {
            // The last request is out, but its voice is not stored until the footer is accepted;
            // ending earlier would lose it.
            if (m_headerExpected && m_headerState != 2)
                return;
            EndRequest();
            return;
        }
        ReportProgress();
        if (!m_ready || StepRequest())
            return;
    }
}

// Each new percent at once, so the bar moves with the requests; the same
// percent again after half a second of answers, so the watches on the
// progress hear a device that still answers while one percent of a bank of
// long voices (drum voices at wire speed) takes longer than they wait.
void CBulkReceiver::ReportProgress()
{
    // Counts requests the port took, rounded down: 37 of 128 gives 3700 / 128 = 28. A total of
    // zero reports 0 instead of dividing by it.
    const int percent = m_reqTotal > 0 ? std::min(m_reqSent * 100 / m_reqTotal, kAtMostRunning) : 0;
    if (percent == m_reportedPercent && !m_progressClock.hasExpired(kProgressIntervalMs))
        return;
    m_reportedPercent = percent;
    m_progressClock.restart();
    emit m_bulk.bulkRcvProgressChanged(percent);
}

// One step of the running item; true when a request went out.
bool CBulkReceiver::StepRequest()
{
    m_ready = false;
    const BULKREQ_ITEM& item = m_req.items[size_t(m_itemIndex)];
    // The shorter of the type's address length and the stored base, so a short base is not indexed
    // past its end.
    const int len = std::min<int>(m_bulk.m_formats->GetAdrLen(item.type), int(item.base.size()));
    QByteArray address = item.base.left(len);
    m_headerExpected = item.header;
    if (item.first.left(len) == item.last.left(len)) {
        // The low bound is merged into the base: base 0E 00 00 with first 00 0F 00 requests 0E 0F
        // 00.
        for (int i = 0; i < len && i < item.first.size(); ++i)
            address[i] = char(address[i] | item.first[i]);
        SendRequest(item.type, address);
        m_stepValue = -1;
        ++m_itemIndex;
        m_stepCounter = 0;
        return true;
    }
    bool sent = false;
    const int pos = len - m_stepCounter - 1;
    if (len < 1 || pos < 0) {
        ++m_stepCounter;
        m_stepValue = -1;
        m_ready = true;
    } else {
        const int lo = uchar(item.first[pos]);
        const int hi = uchar(item.last[pos]);
        // -1 marks a byte not yet started; it begins at its low bound.
        if (m_stepValue == -1)
            m_stepValue = lo;
        if (lo != hi) {
            address[pos] = char(m_stepValue);
            SendRequest(item.type, address);
            sent = true;
        }
        // The byte is finished once its high bound has been used. m_ready lets ContinueRequest go
        // straight on to the next byte if nothing was sent; after a send, the true result ends its
        // loop anyway.
        if (++m_stepValue > hi) {
            m_stepValue = -1;
            m_ready = true;
            ++m_stepCounter;
        }
    }
    if (m_stepCounter > len) {
        m_stepCounter = 0;
        m_stepValue = -1;
        ++m_itemIndex;
        m_ready = true;
    }
    return sent;
}

void CBulkReceiver::SendRequest(short type, const QByteArray& address)
{
    // Recorded before sending, because the reply is tested against this type's template and a
    // framed reply's header against this address.
    m_reqType = type;
    m_reqAddress = address;
    CParamOutput& output = m_bulk.m_ctrl->GetParamOutput();
    if (output.BulkRequest(type, bytesOf(address), nullptr, 0))
        ++m_reqSent;
    else
        PortRefused();
}

// Runs under the engine's lock, so the signal is not emitted here but queued to the engine's
// thread. m_rcvError is set at once, so replies arriving in between are already turned away. The
// transfer id travels along to recognise a report that has become stale.
void CBulkReceiver::PortRefused()
{
    qCWarning(controlLog) << "bulk receive stopped: the port did not take the request for" << m_reqAddress.toHex(' ');
    m_ready = false;
    m_rcvError = m_portError = true;
    const int transfer = m_bulk.m_transferId;
    QMetaObject::invokeMethod(
        &m_bulk, [this, transfer] { ReportPortRefused(transfer); }, Qt::QueuedConnection);
}

// Reported as the other errors are: under the memory interface's lock, then
// the engine's; nothing once the receive has ended or another has begun.
void CBulkReceiver::ReportPortRefused(int transfer)
{
    const TMemApiLocker locker(m_bulk.m_ctrl->GetMemAPI());
    QMutexLocker lock(&m_bulk.m_lock);
    if (transfer == m_bulk.m_transferId && m_bulk.m_state != CBulk::kIdle)
        EmitPendingError();
}

// Returns 1 only while an error is latched. A message that is no dump of the requested type gives
// 0 and does not advance the request.
int CBulkReceiver::MidiRecieve(const unsigned char* message, int length)
{
    QMutexLocker lock(&m_bulk.m_lock);
    if (m_rcvError)
        return 1;
    if (!IsReceivable(message, length) || !TestBasicFormat(message, length))
        return 0;
    RxBulk(message, length);
    ContinueRequest();
    return 0;
}

// Long enough for template, count, address, checksum and F7, the F7 inside
// the length, and no status byte between F0 and F7.
bool CBulkReceiver::IsReceivable(const unsigned char* message, int length) const
{
    const MIDI_FRMT f = DumpFormat(m_reqType);
    // Length of everything before the data; the checksum and F7 need at least two more bytes, so a
    // block with no data still passes.
    const int head = f.adrs_pos + f.adrsLen;
    if (!message || length < head + 2 || message[0] != kSysExStart || f.adrsLen <= 0)
        return false;
    const int end = endOf(message, length);
    if (end < head + 1)
        return false;
    return std::all_of(message + 1, message + end, [](unsigned char b) { return b < 0x80; });
}

// Compares the message with the template of the type last requested, byte by byte. A template
// length greater than the message or the stored template is refused before either is read.
bool CBulkReceiver::TestBasicFormat(const unsigned char* message, int length) const
{
    const MIDI_FRMT f = DumpFormat(m_reqType);
    if (f.formatLen > length || f.formatLen > f.format.size())
        return false;
    const unsigned char device = m_bulk.m_ctrl->GetDeviceNumber();
    for (int i = 0; i < f.formatLen; ++i) {
        unsigned char b = message[i];
        if (i == f.device_num_pos) {
            if (b != device && b != 0x7F)
                return false;
            b &= 0xF0;
        }
        if (b != uchar(f.format[i]))
            return false;
    }
    return true;
}

bool CBulkReceiver::TestCheckSum(const unsigned char* message, int length) const
{
    const MIDI_FRMT f = DumpFormat(m_reqType);
    // The checksum is the byte just before F7. The sum runs from checksumStart up to but not
    // including it, and an empty range fails.
    const int at = endOf(message, length) - 1;
    return f.checksumStart < at
           && CMidiCtrl::GetCheckSum(message + f.checksumStart, short(at - f.checksumStart)) == message[at];
}

bool CBulkReceiver::TestByteCount(const unsigned char* message, int length) const
{
    const MIDI_FRMT f = DumpFormat(m_reqType);
    const int count = message[f.byte_count_pos] * 256 + message[f.byte_count_pos + 1];
    return count == endOf(message, length) - (f.adrs_pos + f.adrsLen) - 1;
}

// The blocks counted since the header must equal the number of block addresses in the category's
// template. An unknown category fails as well.
bool CBulkReceiver::TestDataSetNum(int category) const
{
    const VCEMEM_INFO* info = m_bulk.m_voices->GetCategory(category);
    return info && m_dataSetCount == m_bulk.m_ctrl->GetBlkAdrs().GetBlkAdrsSize(info->templateNo);
}

// Both integrity tests come before the address is used. A failure drops the staged set, and
// ContinueRequest, called next by MidiRecieve, reports it.
void CBulkReceiver::RxBulk(const unsigned char* message, int length)
{
    if (m_bulk.m_state == CBulk::kSendMulti || m_bulk.m_state == CBulk::kSend || m_bulk.m_state == CBulk::kIdle)
        return;
    if (!TestCheckSum(message, length)) {
        m_rcvError = m_checkSumError = true;
        DropStaged();
        return;
    }
    if (!TestByteCount(message, length)) {
        m_rcvError = m_byteCountError = true;
        DropStaged();
        return;
    }
    const MIDI_FRMT f = DumpFormat(m_reqType);
    const unsigned char* address = message + f.adrs_pos;
    // What lies between the address and the checksum: with the address at 6, three bytes long, and
    // F7 at index 20, 20 - 9 - 1 = 10 data bytes.
    const int dataLen = endOf(message, length) - (f.adrs_pos + f.adrsLen) - 1;
    // Copies address and data, since a staged block outlives the caller's message buffer.
    StagedBlock block{m_reqType,
                      QByteArray(reinterpret_cast<const char*>(address), f.adrsLen),
                      QByteArray(reinterpret_cast<const char*>(address + f.adrsLen), dataLen)};
    if (!m_headerExpected) {
        RxUnframed(block);
        return;
    }
    int category = -1;
    int number = -1;
    if (m_bulk.m_lists.HeaderCtrl(address, f.adrsLen, category, number))
        RxHeader(category, number, address, f.adrsLen);
    else if (m_bulk.m_lists.FooterCtrl(address, f.adrsLen, category, number))
        RxFooter(category, number);
    else
        RxBlock(std::move(block));
}

// Without a header nothing names the voice, so the current category and number decide; number -1,
// as after the start of a bank receive, means the edit buffer.
void CBulkReceiver::RxUnframed(const StagedBlock& block)
{
    const bool toEditBuffer = m_curCategory == 1 || m_curNumber == -1;
    const bool whole = toEditBuffer ? IsWholeEditBlock(block) : IsWholeVoiceBlock(block);
    if (!whole) {
        qCWarning(controlLog) << "bulk block at" << block.address.toHex() << "of" << block.data.size()
                              << "bytes refused";
        return;
    }
    if (toEditBuffer)
        StoreEditBlock(block);
    else
        m_bulk.m_voices->SetBulk(short(m_curCategory), short(m_curNumber), bytesOf(block.address), bytesOf(block.data));
    m_ready = true;
    m_headerState = 3;
}

void CBulkReceiver::RxHeader(int category, int number, const unsigned char* address, int len)
{
    // A header repeating the voice stored last opens no set, so its blocks are counted but not
    // kept.
    m_duplicate = category == m_lastCategory && number == m_lastNumber;
    m_dataSetCount = 0;
    // Dropped before the current category and number change, because the log line names the set
    // being abandoned.
    DropStaged();
    m_ready = false;
    m_headerState = 0;
    if (m_duplicate)
        return;
    if (m_bulk.m_state == CBulk::kReqEditBuff) {
        // Three requests are outstanding here, so the header is compared with all three possible
        // replies instead of m_reqAddress.
        for (const EditBuffReply& reply : kEditBuffReplies) {
            if (len >= 3 && memcmp(address, reply.address, 3) == 0) {
                m_headerState = 1;
                m_curCategory = category;
                m_curNumber = number;
                m_bulk.m_editBuffKind = reply.kind;
                m_bulk.m_editBuffCategory = m_bulk.m_editBuffVoice = -1;
                return;
            }
        }
        return;
    }
    // Only the answer to the running request opens a set; a header for another address leaves the
    // state at 0 and its blocks are ignored.
    if (len >= m_reqAddress.size() && memcmp(address, m_reqAddress.constData(), size_t(m_reqAddress.size())) == 0) {
        m_headerState = 1;
        m_curCategory = category;
        m_curNumber = number;
    }
}

void CBulkReceiver::RxFooter(int category, int number)
{
    // One refused block costs the whole voice: with 5 blocks in the template and 4 counted, the
    // set is dropped and reported. The test also covers sets being ignored, which is why RxBlock
    // counts their blocks too.
    if (!TestDataSetNum(category)) {
        m_rcvError = m_dataSetError = true;
        DropStaged();
        return;
    }
    // A complete set that was not asked for, or a duplicate, is discarded without an error, and
    // the engine goes on waiting for the right one.
    if (m_headerState != 1 || category != m_curCategory || number != m_curNumber || m_duplicate) {
        m_ready = false;
        DropStaged();
        return;
    }
    // Nothing reaches the memory before this point, so a set that breaks off leaves the stored
    // voice as it was.
    for (const StagedBlock& block : m_staged)
        StoreBlock(block);
    m_staged.clear();
    RecordStored(category, number);
    m_headerState = 2;
    m_lastCategory = category;
    m_lastNumber = number;
    m_ready = true;
    // Comes after the blocks are stored, since the copy is made from the voice memory.
    if (CopiesToEditBuffer(category))
        m_bulk.m_voices->CopyToEditBuff(short(category), short(number), false);
}

// A block of an open set is kept aside; one that is not a whole block of
// the voice or the edit buffer is refused and not counted.
void CBulkReceiver::RxBlock(StagedBlock&& block)
{
    // No block is kept here, but it is counted so that the footer of an ignored set does not raise
    // a data-set error.
    if (m_headerState != 1) {
        ++m_dataSetCount;
        return;
    }
    if (!IsWholeVoiceBlock(block) && !IsWholeEditBlock(block)) {
        qCWarning(controlLog) << "bulk block at" << block.address.toHex() << "of" << block.data.size()
                              << "bytes refused";
        return;
    }
    ++m_dataSetCount;
    m_staged.push_back(std::move(block));
}

// The voice memory is tried first; a block it does not take belongs to the edit buffer. The
// changed flag is not used here.
void CBulkReceiver::StoreBlock(const StagedBlock& block)
{
    bool changed = false;
    if (!m_bulk.m_voices->SetBulk(
            short(m_curCategory), short(m_curNumber), bytesOf(block.address), bytesOf(block.data), changed))
        StoreEditBlock(block);
}

void CBulkReceiver::RecordStored(int category, int number)
{
    auto bank =
        std::find_if(m_stored.begin(), m_stored.end(), [category](const auto& b) { return b.first == category; });
    if (bank == m_stored.end()) {
        m_stored.push_back({category, {}});
        bank = std::prev(m_stored.end());
        // Signalled once per category in a transfer, with the first voice stored in it.
        emit m_bulk.bulkRcvBankChanged(category);
    }
    bank->second.insert(number);
}

// Empty for id 0 and for any transfer but the latest receive, whose counts are the only ones held.
// A category without information reports a total of 0.
std::vector<BankVoices> CBulkReceiver::ReceivedBanks(int transfer) const
{
    QMutexLocker lock(&m_bulk.m_lock);
    std::vector<BankVoices> banks;
    if (transfer == 0 || transfer != m_storedTransfer)
        return banks;
    for (const auto& [category, voices] : m_stored) {
        const VCEMEM_INFO* info = m_bulk.m_voices->GetCategory(category);
        banks.push_back({category, int(voices.size()), info ? int(info->voiceNum) : 0});
    }
    return banks;
}

void CBulkReceiver::StoreEditBlock(const StagedBlock& block)
{
    // Copies, because SetBlkData takes writable pointers while the block is const.
    QByteArray address = block.address;
    QByteArray data = block.data;
    m_bulk.m_ctrl->SetBlkData(block.type, writableBytes(address), writableBytes(data));
}

// The voice places the address at a block's first byte or a repeat's base,
// and the block carries exactly one repeat.
bool CBulkReceiver::IsWholeVoiceBlock(const StagedBlock& block) const
{
    unsigned char* position = nullptr;
    short repeatSize = 0;
    unsigned char paramSize = 0;
    BLK blk;
    BLKPRM prm;
    // A current category or number of -1 stops the test before the voice memory is asked. An
    // offset other than 0 means the address points inside a block, which is refused.
    return m_curCategory >= 0 && m_curNumber >= 0
           && m_bulk.m_voices->GetAdrsPos(
               short(m_curCategory), short(m_curNumber), bytesOf(block.address), position, repeatSize, paramSize)
           && repeatSize == block.data.size()
           && m_bulk.m_blocks->GetBlkPrm(block.type, bytesOf(block.address), blk, prm) && prm.offset == 0;
}

// The edit buffer takes a block only at its first address and whole.
bool CBulkReceiver::IsWholeEditBlock(const StagedBlock& block) const
{
    BLK blk;
    // The range index is checked before ranges.at, which would throw on a bad one. A repeat count
    // of 0 means the address lies in the first repeat.
    BLKPRM prm;
    if (!m_bulk.m_blocks->GetBlkPrm(block.type, bytesOf(block.address), blk, prm) || prm.offset != 0
        || blk.memSize != block.data.size() || prm.range >= blk.ranges.size())
        return false;
    return m_bulk.m_blocks->GetRepeatCount(bytesOf(block.address), blk.ranges.at(prm.range), int(block.address.size()))
           == 0;
}

// Never a board preset: the user's edit buffer is not replaced by one.
bool CBulkReceiver::CopiesToEditBuffer(int category) const
{
    const VCEMEM_INFO* info = m_bulk.m_voices->GetCategory(category);
    // Category 10 is not copied; 11 and above are, unless the category is unknown or a preset.
    return category >= kFirstEditCopyCategory && info && !info->preset;
}
