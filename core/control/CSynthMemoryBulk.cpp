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

CSynthMemory::Connections CSynthMemory::ConnectReceive(CBulk& bulk, QObject* receiver)
{
    Connections made;
    if (!receiver)
        return made;
    made << QObject::connect(&bulk, SIGNAL(bulkRcvProgressChanged(int)), receiver, SLOT(onRcvProgressChanged(int)),
                             kConnection);
    made << QObject::connect(&bulk, SIGNAL(bulkRcvErrorOccurred(int)), receiver, SLOT(OnRcvErrorOccured(int)),
                             kConnection);
    return made;
}

CSynthMemory::Connections CSynthMemory::ConnectSend(CBulk& bulk, QObject* receiver)
{
    Connections made;
    if (receiver)
        made << QObject::connect(&bulk, SIGNAL(bulkSendProgressChanged(int, int)), receiver,
                                 SLOT(onSendProgressChanged(int, int)), kConnection);
    return made;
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
    return bulk ? Started(bulk->PresetBulkReq(0), ConnectReceive(*bulk, receiver)) : 0;
}

// The edit buffer goes into the multi's own category first, so the parts
// the reply leaves out come back as they were; a user voice is never used.
int CSynthMemory::requestMultiBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    const int multi = bulk ? bulk->GetMultiCategory() : -1;
    if (multi < 0 || bulk->GetState() != CBulk::kIdle)
        return 0;
    Hub()->CopyFromEditBuff(short(multi), 0);
    const Connections made = ConnectReceive(*bulk, receiver);
    Hub()->ResetSoloMuteMode();
    return Started(bulk->MultiReq(), made);
}

int CSynthMemory::requestEditBuffBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? Started(bulk->TalvoEditBuffBulkReq(), ConnectReceive(*bulk, receiver)) : 0;
}

int CSynthMemory::requestUserVoiceBulk(int row, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? Started(bulk->BulkReq(row), ConnectReceive(*bulk, receiver)) : 0;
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
    const int multi = bulk ? bulk->GetMultiCategory() : -1;
    if (multi < 0 || bulk->GetState() != CBulk::kIdle)
        return 0;
    Hub()->CopyFromEditBuff(short(multi), 0);
    return Started(bulk->BulkOutMulti(), ConnectSend(*bulk, receiver));
}

int CSynthMemory::sendUserVoiceBulk(int category, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? Started(bulk->BulkOutCategory(category, 0), ConnectSend(*bulk, receiver)) : 0;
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

int CSynthMemory::BulkDumpVoice(short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? Started(bulk->BulkOutLibDiz(category, voice), ConnectSend(*bulk, receiver)) : 0;
}

int CSynthMemory::BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? Started(bulk->BulkOutLibFileDiz(document, category, voice), ConnectSend(*bulk, receiver)) : 0;
}

int CSynthMemory::BulkDumpEditBuffer(QObject* receiver, short category)
{
    TMemApiLocker locker(m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk || category < 0 || category >= m_libraryHub->GetLibCateNum())
        return 0;
    const short row = m_libraryHub->GetLibCateInfo(category).templateNo;
    return Started(bulk->BulkOutEditBufDiz(row, 0, 0, category), ConnectSend(*bulk, receiver));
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

int CSynthMemory::parseRemoteControl(const void* /*bytes*/, int /*length*/, bool /*flag*/, unsigned char** address)
{
    if (address)
        *address = nullptr;
    return 0;
}

bool CSynthMemory::connectRemoteNotifier(QObject* /*receiver*/, const char* /*slot*/)
{
    return false;
}
