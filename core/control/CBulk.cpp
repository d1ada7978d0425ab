/*
 * Keeps the state that the receiving and sending sides of a bulk transfer share, and decides when
 * one transfer ends and the next begins. BeginTransfer cancels what is running, takes the next
 * number and then runs the connections saved by ConnectOnStart. Transfers are ended through
 * StopRequests, which stops both sides and drops the receivers. The lock is recursive because
 * these methods call one another while holding it.
 */
#include "core/control/CBulk.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <utility>

QString CBulk::ErrorText(int code)
{
    // kCancelled has no entry here, so it gives an empty string like an unknown code.
    const char* text = code == kCheckSumError    ? QT_TRANSLATE_NOOP("@default", "Bulk Data Checksum Error!")
                       : code == kByteCountError ? QT_TRANSLATE_NOOP("@default", "Bulk Data Byte Count Error!")
                       : code == kDataSetError   ? QT_TRANSLATE_NOOP("@default", "Bulk Data Number Error!")
                       : code == kPortRefused    ? QT_TRANSLATE_NOOP("@default", "MIDI Port Write Error!")
                                                 : nullptr;
    return text ? QCoreApplication::translate("@default", text) : QString();
}

CBulk::CBulk() = default;

CBulk::~CBulk() = default;

void CBulk::InitSet(CPrmCtrl* ctrl, CEditorBlk* blocks, CDizMem* voices, CMidiFormat* formats)
{
    m_ctrl = ctrl;
    m_blocks = blocks;
    m_voices = voices;
    m_formats = formats;
}

int CBulk::GetEditBuffKind() const
{
    return m_editBuffKind;
}

void CBulk::SetEditBuffKind(int kind)
{
    m_editBuffKind = kind;
}

short CBulk::GetEditBuffCategory() const
{
    return m_editBuffCategory;
}

short CBulk::GetEditBuffVoice() const
{
    return m_editBuffVoice;
}

void CBulk::SetEditBuffVoice(short category, short voice)
{
    m_editBuffCategory = category;
    m_editBuffVoice = voice;
}

int CBulk::GetState() const
{
    QMutexLocker lock(&m_lock);
    return m_state;
}

bool CBulk::IsIdle() const
{
    // Both are tested because m_state is kIdle between the parts of a multiple bulk, while that
    // transfer is still running.
    return m_state == kIdle && !m_sender.IsMultipleBulk();
}

int CBulk::GetTransferId() const
{
    QMutexLocker lock(&m_lock);
    return m_transferId;
}

bool CBulk::IsBuildingMultipleBulk() const
{
    QMutexLocker lock(&m_lock);
    return m_sender.IsMultipleBulk() && m_state == kIdle;
}

// The receivers of the running transfer hear the end before they are
// disconnected, so none waits for a time-out; they are called in the
// starting thread and may stop their transfer from the slot.
bool CBulk::CancelTransfer()
{
    QMutexLocker lock(&m_lock);
    if (IsIdle())
        return false;
    qCInfo(controlLog) << "bulk transfer" << m_transferId << "in state" << m_state << "cancelled";
    emit bulkTransferCancelled(m_transferId);
    StopRequests();
    return true;
}

void CBulk::StopTransfer(int transfer)
{
    QMutexLocker lock(&m_lock);
    // 0 is the number before the first transfer, so it never names one.
    if (transfer != 0 && transfer == m_transferId)
        StopRequests();
}

void CBulk::ConnectOnStart(std::function<void()> connect)
{
    QMutexLocker lock(&m_lock);
    m_connectOnStart = std::move(connect);
}

void CBulk::BeginTransfer()
{
    // Must come before the new connections are made: StopRequests disconnects every receiver and
    // would drop them too.
    CancelTransfer();
    ++m_transferId;
    // The member is emptied before the function runs, so the function serves one start only.
    if (m_connectOnStart)
        std::exchange(m_connectOnStart, nullptr)();
}

void CBulk::StopRequests()
{
    QMutexLocker lock(&m_lock);
    m_state = kIdle;
    m_receiver.Stop();
    m_sender.FlushSendRequestList();
    disconnect();
    m_sender.EndMultipleBulk();
}
