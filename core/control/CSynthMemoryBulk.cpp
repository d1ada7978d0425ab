/*
 * Starts, feeds, stops and reports on bulk transfers, which are carried out by the CBulk engine
 * that belongs to a hub. A start picks the engine, hands StartTransfer a callable and the matching
 * connect function, and returns the engine's answer, where 0 means nothing was started. Progress
 * then reaches the receiver through Qt signals, while incoming MIDI bytes enter through
 * parseBulkResponse. A multiple bulk is the exception to one call per transfer: a header, then
 * banks, then a footer. The calls that reach an engine hold a TMemApiLocker while they do so.
 */
#include "core/control/CSynthMemoryBulk.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "memapi/TMemApiLocker.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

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

CSynthMemoryBulk::CSynthMemoryBulk(CSynthMemory& memory) : m_memory(memory)
{
}

// Goes through Hub(), so it is null while the library slot is empty, even if a main hub exists.
// Callers turn that null into 0, false or an empty list.
CBulk* CSynthMemoryBulk::Bulk() const
{
    CPrmCtrl* hub = m_memory.Hub();
    return hub ? &hub->GetBulk() : nullptr;
}

// Uses the library slot directly. A result that is not null also proves GetLibraryPrmCtrl() is not
// null, which callers rely on when they read categories afterwards.
CBulk* CSynthMemoryBulk::LibraryBulk() const
{
    return m_memory.GetLibraryPrmCtrl() ? &m_memory.GetLibraryPrmCtrl()->GetBulk() : nullptr;
}

namespace {

// Only receivers that keep a transfer of their own hear its cancel.
void connectCancel(CBulk& bulk, QObject* receiver, QList<QMetaObject::Connection>& made)
{
    // indexOfSlot gives -1 for a slot the receiver's class does not declare. Connecting by name
    // without this test would fail at run time with a Qt warning for each receiver that lacks the
    // slot.
    if (receiver->metaObject()->indexOfSlot("onBulkTransferCancelled(int)") >= 0)
        made << QObject::connect(
            &bulk, SIGNAL(bulkTransferCancelled(int)), receiver, SLOT(onBulkTransferCancelled(int)), kConnection);
}

// Only receivers that name the bank being received hear of it.
void connectBank(CBulk& bulk, QObject* receiver, QList<QMetaObject::Connection>& made)
{
    if (receiver->metaObject()->indexOfSlot("onRcvBankChanged(int)") >= 0)
        made << QObject::connect(
            &bulk, SIGNAL(bulkRcvBankChanged(int)), receiver, SLOT(onRcvBankChanged(int)), kConnection);
}

} // namespace

// Returns the connections it tried to make, so that Started can take them back. Without a receiver
// the list is empty and the transfer simply runs unheard. The slots are matched by their text at
// run time, so a receiver must declare them with exactly these spellings, including
// "OnRcvErrorOccured"; the compiler does not notice a mismatch.
CSynthMemoryBulk::Connections CSynthMemoryBulk::ConnectReceive(CBulk& bulk, QObject* receiver)
{
    Connections made;
    if (!receiver)
        return made;
    made << QObject::connect(
        &bulk, SIGNAL(bulkRcvProgressChanged(int)), receiver, SLOT(onRcvProgressChanged(int)), kConnection);
    made << QObject::connect(
        &bulk, SIGNAL(bulkRcvErrorOccurred(int)), receiver, SLOT(OnRcvErrorOccured(int)), kConnection);
    connectBank(bulk, receiver, made);
    connectCancel(bulk, receiver, made);
    return made;
}

// The counterpart for sends: progress carries two numbers here, and there is no error or bank
// signal to connect.
CSynthMemoryBulk::Connections CSynthMemoryBulk::ConnectSend(CBulk& bulk, QObject* receiver)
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
int CSynthMemoryBulk::StartTransfer(CBulk& bulk, QObject* receiver, Connect connect, const std::function<int()>& start)
{
    // The callback holds a reference to the engine and a bare receiver pointer, so it must not
    // outlive this call. It is cleared again right after the start; left in place after a refused
    // start, it would connect this receiver to some later transfer.
    bulk.ConnectOnStart([&bulk, receiver, connect] { connect(bulk, receiver); });
    const int answer = start();
    bulk.ConnectOnStart(nullptr);
    return answer;
}

// A receiver of a refused start must not hear the operation that runs.
int CSynthMemoryBulk::Started(int answer, const Connections& made)
{
    if (!answer) {
        // Because the connections are unique, connecting a pair that is already connected yields
        // an invalid handle, and disconnecting that does nothing. So only what this call added is
        // undone, and a receiver already listening to the running operation keeps its signals.
        for (const QMetaObject::Connection& connection : made)
            QObject::disconnect(connection);
    }
    return answer;
}

bool CSynthMemoryBulk::GetVoiceBulkReceiveName(int row, QString& name)
{
    return ListName(row, true, name);
}

bool CSynthMemoryBulk::GetVoiceBulkSendName(int row, QString& name)
{
    return ListName(row, false, name);
}

bool CSynthMemoryBulk::ListName(int row, bool receive, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    name.clear();
    CBulk* bulk = LibraryBulk();
    // Without an engine there are 0 rows, so the range test below rejects any row before the null
    // pointer could be used.
    const int rows = !bulk ? 0 : receive ? bulk->GetBulkReqCategorySize() : bulk->GetBulkOutCategorySize();
    if (row < 0 || row >= rows)
        return false;
    name = receive ? bulk->GetBulkReqCategoryName(row) : bulk->GetBulkOutCategoryName(row);
    return true;
}

int CSynthMemoryBulk::requestPresetVoiceBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->PresetBulkReq(0); }) : 0;
}

// The multi travels through its own category, never a user voice: the
// edit buffer goes there first, so a send carries it and a receive gives
// back what its reply leaves out. The running transfer ends first, so no
// reply lands there meanwhile. False, with nothing copied, when the lists
// name no multi.
bool CSynthMemoryBulk::StageMulti(CBulk& bulk)
{
    // A negative category means the lists have none; it is tested before the cancel, so in that
    // case a running transfer goes on undisturbed.
    const int multi = bulk.GetMultiCategory();
    if (multi < 0) {
        qCWarning(controlLog) << "the bulk lists name no multi setup";
        return false;
    }
    bulk.CancelTransfer();
    // Hub() needs no null test here, since both callers got their engine from Bulk(), which has
    // already checked it under the same lock.
    m_memory.Hub()->CopyFromEditBuff(short(multi), 0);
    return true;
}

int CSynthMemoryBulk::requestMultiBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    if (!bulk || !StageMulti(*bulk))
        return 0;
    // Reached only once staging has succeeded, so a request that cannot be made leaves the solo
    // and mute mode as it was.
    m_memory.Hub()->ResetSoloMuteMode();
    return StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->MultiReq(); });
}

int CSynthMemoryBulk::requestEditBuffBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk] { return bulk->TalvoEditBuffBulkReq(); }) : 0;
}

int CSynthMemoryBulk::requestUserVoiceBulk(int row, QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(*bulk, receiver, ConnectReceive, [bulk, row] { return bulk->BulkReq(row); }) : 0;
}

// Asks each hub slot by itself instead of going through Bulk(), so the main hub's requests are
// stopped even while the library slot is empty.
void CSynthMemoryBulk::stopBulkRequest()
{
    TMemApiLocker locker(m_memory.m_memApi);
    if (m_memory.GetMainPrmCtrl())
        m_memory.GetMainPrmCtrl()->GetBulk().StopRequests();
    if (m_memory.GetLibraryPrmCtrl())
        m_memory.GetLibraryPrmCtrl()->GetBulk().StopRequests();
}

int CSynthMemoryBulk::sendMultiBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    if (!bulk || !StageMulti(*bulk))
        return 0;
    return StartTransfer(*bulk, receiver, ConnectSend, [bulk] { return bulk->BulkOutMulti(); });
}

int CSynthMemoryBulk::sendUserVoiceBulk(int category, QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk)
        return 0;
    // A bank of a multiple bulk joins the transfer being built.
    if (bulk->IsBuildingMultipleBulk())
        return Started(bulk->BulkOutCategory(category, 0), ConnectSend(*bulk, receiver));
    return StartTransfer(*bulk, receiver, ConnectSend, [bulk, category] { return bulk->BulkOutCategory(category, 0); });
}

// The edit buffer goes out as a voice of the first category of its kind.
int CSynthMemoryBulk::sendEditBufferBulk(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    if (!bulk)
        return 0;
    // A negative kind is treated as kind 0.
    const int kind = std::max(0, bulk->GetEditBuffKind());
    for (int category = 0; category < m_memory.GetLibraryPrmCtrl()->GetLibCateNum(); ++category) {
        // With kind 2 and categories of templates 0, 0, 2 and 2, category 2 is chosen and the
        // search ends. BulkDumpEditBuffer takes the lock a second time on this thread, so the
        // locker has to allow nesting.
        if (m_memory.GetLibraryPrmCtrl()->GetLibCateInfo(category).templateNo == kind)
            return BulkDumpEditBuffer(receiver, short(category));
    }
    qCWarning(controlLog) << "edit buffer of kind" << kind << "not sent: no category holds that kind";
    return 0;
}

// The receiver is not used: nothing is connected for the header. It gets its connections from the
// sendUserVoiceBulk and sendMultipleBulkFooter calls that follow.
int CSynthMemoryBulk::sendMultipleBulkHeader(QObject* /*receiver*/)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? bulk->BulkOutMultipleBulkHeader() : 0;
}

int CSynthMemoryBulk::sendMultipleBulkFooter(QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    // Like a joined bank, the footer belongs to the transfer already being built, so it is
    // connected directly and not through StartTransfer.
    return bulk ? Started(bulk->BulkOutMultipleBulkFooter(), ConnectSend(*bulk, receiver)) : 0;
}

int CSynthMemoryBulk::continueBulkSend()
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->ContinueSend() : 0;
}

// Names the transfer to go on with, using a number such as currentBulkTransfer returns; the form
// without an argument leaves that choice to the engine.
int CSynthMemoryBulk::continueBulkSend(int transfer)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->ContinueSend(transfer) : 0;
}

void CSynthMemoryBulk::stopBulkTransfer(int transfer)
{
    TMemApiLocker locker(m_memory.m_memApi);
    if (CBulk* bulk = Bulk())
        bulk->StopTransfer(transfer);
}

int CSynthMemoryBulk::currentBulkTransfer() const
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->GetTransferId() : 0;
}

std::vector<BankVoices> CSynthMemoryBulk::receivedBanks(int transfer) const
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->ReceivedBanks(transfer) : std::vector<BankVoices>();
}

std::vector<BankVoices> CSynthMemoryBulk::sentBanks(int transfer) const
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk ? bulk->SentBanks(transfer) : std::vector<BankVoices>();
}

bool CSynthMemoryBulk::sendRefused(int transfer) const
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    return bulk && bulk->SendRefused(transfer);
}

QString CSynthMemoryBulk::receivedSummary(const std::vector<BankVoices>& banks)
{
    // The macro only marks the texts for the translation tools and passes them on unchanged; the
    // translation happens in summary. The context given here must stay the same as the one used
    // there, or the translated text is not found.
    return summary(banks,
                   QT_TRANSLATE_NOOP("CSynthMemoryBulk", "%1: %2 of %3 voices received"),
                   QT_TRANSLATE_NOOP("CSynthMemoryBulk", "%1; the rest unchanged"));
}

QString CSynthMemoryBulk::sentSummary(const std::vector<BankVoices>& banks)
{
    return summary(banks,
                   QT_TRANSLATE_NOOP("CSynthMemoryBulk", "%1: %2 of %3 voices sent"),
                   QT_TRANSLATE_NOOP("CSynthMemoryBulk", "%1; the rest unchanged on the device"));
}

// One bank named "A" with 3 of 128 voices received gives "A: 3 of 128 voices received; the rest
// unchanged". Several banks are joined by a semicolon and a line break, with the closing words
// once at the end.
QString CSynthMemoryBulk::summary(const std::vector<BankVoices>& banks, const char* bankLine, const char* rest)
{
    QStringList lines;
    for (const BankVoices& bank : banks) {
        QString name;
        m_memory.GetBankName(bank.category, name);
        lines << QCoreApplication::translate("CSynthMemoryBulk", bankLine).arg(name).arg(bank.voices).arg(bank.total);
    }
    // Without banks the result is an empty string, so the closing words do not appear on their
    // own.
    if (lines.isEmpty())
        return {};
    return QCoreApplication::translate("CSynthMemoryBulk", rest).arg(lines.join(QStringLiteral(";\n")));
}

int CSynthMemoryBulk::BulkDumpVoice(short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    return bulk ? StartTransfer(
               *bulk, receiver, ConnectSend, [bulk, category, voice] { return bulk->BulkOutLibDiz(category, voice); })
                : 0;
}

int CSynthMemoryBulk::BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    // The lambda copies the document pointer, not the document. It runs inside StartTransfer, so
    // the document must be valid at least until this call returns.
    return bulk ? StartTransfer(
               *bulk, receiver, ConnectSend, [=] { return bulk->BulkOutLibFileDiz(document, category, voice); })
                : 0;
}

int CSynthMemoryBulk::BulkDumpEditBuffer(QObject* receiver, short category)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = LibraryBulk();
    // The category is checked here because the next step reads its table entry. The library
    // pointer needs no test of its own, as the engine came from it.
    if (!bulk || category < 0 || category >= m_memory.GetLibraryPrmCtrl()->GetLibCateNum())
        return 0;
    // The engine is given the category's template number as its row and the category itself as the
    // last argument.
    const short row = m_memory.GetLibraryPrmCtrl()->GetLibCateInfo(category).templateNo;
    return StartTransfer(*bulk, receiver, ConnectSend, [=] { return bulk->BulkOutEditBufDiz(row, 0, 0, category); });
}

void CSynthMemoryBulk::parseBulkResponse(const void* bytes, int length, bool prependF0)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CBulk* bulk = Bulk();
    // Empty or missing input is dropped here, which also keeps a negative length away from the
    // size calculation and the copy below.
    if (!bulk || !bytes || length <= 0)
        return;
    if (!prependF0) {
        bulk->MidiRecieve(static_cast<const unsigned char*>(bytes), length);
        return;
    }
    // For callers whose bytes come without the leading status byte. The array is filled with F0
    // and then overwritten from its second byte on, so 01 02 F7 with length 3 becomes the four
    // bytes F0 01 02 F7. The size is widened before 1 is added, so that the sum cannot overflow an
    // int.
    QByteArray message(qsizetype(length) + 1, kSysExStart);
    std::memcpy(message.data() + 1, bytes, size_t(length));
    bulk->MidiRecieve(reinterpret_cast<const unsigned char*>(message.constData()), int(message.size()));
}
