// Bulk requests and sends with their receivers, and incoming bulk replies.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "memapi/TMemApiLocker.h"

#include <QObject>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kSysExStart = char(0xF0);

// Automatic connections: the engine emits in the thread that delivers MIDI,
// and a receiver living in the GUI thread then gets its slots queued into
// its own thread, which is what the receivers need; one in the emitting
// thread is called at once. Unique, so a receiver passed again gets each
// signal once.
constexpr auto kConnection = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);

} // namespace

CBulk* CSynthMemory::Bulk() const
{
    CPrmCtrl* hub = Hub();
    return hub ? &hub->GetBulk() : nullptr;
}

CBulk* CSynthMemory::LibraryBulk() const
{
    return m_libraryHub ? &m_libraryHub->GetBulk() : nullptr;
}

namespace {

// Only receivers that keep a transfer of their own hear its cancel.
void connectCancel(CBulk& bulk, QObject* receiver, QList<QMetaObject::Connection>& made)
{
    if (receiver->metaObject()->indexOfSlot("onBulkTransferCancelled(int)") >= 0)
        made << QObject::connect(
            &bulk, SIGNAL(bulkTransferCancelled(int)), receiver, SLOT(onBulkTransferCancelled(int)), kConnection);
}

} // namespace

CSynthMemory::Connections CSynthMemory::ConnectReceive(CBulk& bulk, QObject* receiver)
{
    Connections made;
    if (!receiver)
        return made;
    made << QObject::connect(
        &bulk, SIGNAL(bulkRcvProgressChanged(int)), receiver, SLOT(onRcvProgressChanged(int)), kConnection);
    made << QObject::connect(
        &bulk, SIGNAL(bulkRcvErrorOccurred(int)), receiver, SLOT(OnRcvErrorOccured(int)), kConnection);
    connectCancel(bulk, receiver, made);
    return made;
}

CSynthMemory::Connections CSynthMemory::ConnectSend(CBulk& bulk, QObject* receiver)
{
    Connections made;
    if (!receiver)
        return made;
    made << QObject::connect(
        &bulk, SIGNAL(bulkSendProgressChanged(int, int)), receiver, SLOT(onSendProgressChanged(int, int)), kConnection);
    connectCancel(bulk, receiver, made);
    return made;
}

// The engine connects the receiver once it has ended the running transfer,
// so the receiver hears nothing of that one; a refused start connects
// nothing and ends nothing.
int CSynthMemory::StartTransfer(CBulk& bulk, QObject* receiver, Connect connect, const std::function<int()>& start)
{
    bulk.ConnectOnStart([&bulk, receiver, connect] { connect(bulk, receiver); });
    const int answer = start();
    bulk.ConnectOnStart(nullptr);
    return answer;
}

// A receiver of a refused start must not hear the operation that runs.
int CSynthMemory::Started(int answer, const Connections& made)
{
    if (!answer) {
        for (const QMetaObject::Connection& connection : made)
            QObject::disconnect(connection);
    }
    return answer;
}

int CSynthMemory::requestPresetVoiceBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->PresetBulkReq(0); }) : 0;
}

// The multi travels through its own category, never a user voice: the
// edit buffer goes there first, so a send carries it and a receive gives
// back what its reply leaves out. The running transfer ends first, so no
// reply lands there meanwhile. False, with nothing copied, when the lists
// name no multi.
bool CSynthMemory::StageMulti(CBulk& bulk)
{
    const int multi = bulk.GetMultiCategory();
    if (multi < 0) {
        qCWarning(controlLog) << "the bulk lists name no multi setup";
        return false;
    }
    bulk.CancelTransfer();
    Hub()->CopyFromEditBuff(short(multi), 0);
    return true;
}

int CSynthMemory::requestMultiBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    if (!bulk || !StageMulti(*bulk))
        return 0;
    Hub()->ResetSoloMuteMode();
    return StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->MultiReq(); });
}

int CSynthMemory::requestEditBuffBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->TalvoEditBuffBulkReq(); }) : 0;
}

int CSynthMemory::requestUserVoiceBulk(int row, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk, row] { return bulk->BulkReq(row); }) : 0;
}

void CSynthMemory::stopBulkRequest()
{
    TMemApiLocker locker(m_memApi);
    if (m_mainHub)
        m_mainHub->GetBulk().StopRequests();
    if (m_libraryHub)
        m_libraryHub->GetBulk().StopRequests();
}

int CSynthMemory::sendMultiBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    if (!bulk || !StageMulti(*bulk))
        return 0;
    return StartTransfer(*bulk, receiver, ConnectSend, [bulk] { return bulk->BulkOutMulti(); });
}

int CSynthMemory::sendUserVoiceBulk(int category, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk)
        return 0;
    // A bank of a multiple bulk joins the transfer being built.
    if (bulk->IsBuildingMultipleBulk())
        return Started(bulk->BulkOutCategory(category, 0), ConnectSend(*bulk, receiver));
    return StartTransfer(*bulk, receiver, ConnectSend, [bulk, category] { return bulk->BulkOutCategory(category, 0); });
}

// The edit buffer goes out as a voice of the first category of its kind.
int CSynthMemory::sendEditBufferBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk)
        return 0;
    const int kind = std::max(0, bulk->GetEditBuffKind());
    for (int category = 0; category < m_libraryHub->GetLibCateNum(); ++category) {
        if (m_libraryHub->GetLibCateInfo(category).templateNo == kind)
            return BulkDumpEditBuffer(receiver, short(category));
    }
    qCWarning(controlLog) << "edit buffer of kind" << kind << "not sent: no category holds that kind";
    return 0;
}

int CSynthMemory::sendMultipleBulkHeader(QObject* /*receiver*/)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? bulk->BulkOutMultipleBulkHeader() : 0;
}

int CSynthMemory::sendMultipleBulkFooter(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? Started(bulk->BulkOutMultipleBulkFooter(), ConnectSend(*bulk, receiver)) : 0;
}

int CSynthMemory::continueBulkSend()
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->ContinueSend() : 0;
}

int CSynthMemory::continueBulkSend(int transfer)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->ContinueSend(transfer) : 0;
}

void CSynthMemory::stopBulkTransfer(int transfer)
{
    TMemApiLocker locker(m_memApi);
    if (CBulk* bulk = Bulk())
        bulk->StopTransfer(transfer);
}

int CSynthMemory::currentBulkTransfer() const
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->GetTransferId() : 0;
}

int CSynthMemory::BulkDumpVoice(short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(
               *bulk, receiver, ConnectSend, [bulk, category, voice] { return bulk->BulkOutLibDiz(category, voice); })
                : 0;
}

int CSynthMemory::BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(
               *bulk, receiver, ConnectSend, [=] { return bulk->BulkOutLibFileDiz(document, category, voice); })
                : 0;
}

int CSynthMemory::BulkDumpEditBuffer(QObject* receiver, short category)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk || category < 0 || category >= m_libraryHub->GetLibCateNum())
        return 0;
    const short row = m_libraryHub->GetLibCateInfo(category).templateNo;
    return StartTransfer(*bulk, receiver, ConnectSend, [=] { return bulk->BulkOutEditBufDiz(row, 0, 0, category); });
}

void CSynthMemory::parseBulkResponse(const void* bytes, int length, bool prependF0)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    if (!bulk || !bytes || length <= 0)
        return;
    if (!prependF0) {
        bulk->MidiRecieve(static_cast<const unsigned char*>(bytes), length);
        return;
    }
    QByteArray message(qsizetype(length) + 1, kSysExStart);
    std::memcpy(message.data() + 1, bytes, size_t(length));
    bulk->MidiRecieve(reinterpret_cast<const unsigned char*>(message.constData()), int(message.size()));
}

int CSynthMemory::parseRemoteControl(const void* bytes, int length, bool /*flag*/, unsigned char** address)
{
    if (!CPrmCtrl::IsRemoteCtrlMode() || !m_mainHub)
        return 0;
    // A short message: missing bytes read as 0.
    unsigned char message[3] = {0, 0, 0};
    if (bytes && length > 0)
        std::memcpy(message, bytes, size_t(std::min(length, 3)));
    return m_mainHub->GetRemoteCtrlMng().SetReceiveMsg(message[0], message[1], message[2], true, address);
}

bool CSynthMemory::connectRemoteNotifier(QObject* receiver, const char* slot)
{
    if (!CPrmCtrl::IsRemoteCtrlMode() || !m_mainHub)
        return false;
    // The surface may ask for a window from the MIDI thread; windows open on
    // the receiver's (GUI) thread.
    return QObject::connect(
        &m_mainHub->GetRemoteCtrlMng(), SIGNAL(openGuiWindow(int, int, int)), receiver, slot, Qt::QueuedConnection);
}
