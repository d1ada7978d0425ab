#include "core/control/CSynthMemoryFiles.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/voicememory/CLibraryFile.h"
#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "platform/zix/IStream.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Written as a C string: its length counts the terminating zero.
constexpr char kEditBufferTag[] = "DIZ_EDIT_BUF";
constexpr quint32 kEditBufferTagLength = sizeof(kEditBufferTag);
const QString kStreamSaveName = QStringLiteral("saveViaStream");
const QString kStreamLoadName = QStringLiteral("loadViaStream");

unsigned char* bytesOf(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

void refreshRemote(CPrmCtrl& hub)
{
    if (CPrmCtrl::IsRemoteCtrlMode())
        hub.RefreshRemoteCtrl(CRemoteCtrlMng::kFullRefresh);
}

} // namespace

StreamVoicesRefused::StreamVoicesRefused(const QStringList& voices)
    : QEvent(static_cast<QEvent::Type>(kType)), voices(voices)
{
}

CSynthMemoryFiles::CSynthMemoryFiles(CSynthMemory& memory) : m_memory(memory)
{
}

bool CSynthMemoryFiles::loadFile(const QString& path, QString* failure, QStringList* refused)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return false;
    CLibraryFile document(hub, path);
    if (document.LibraryLoad()) {
        if (refused)
            *refused = document.RefusedVoices();
        hub->CopyToEditBuff(0, 0, false);
        hub->GetBulk().SetEditBuffVoice(0, 0);
        hub->ResetLink();
        refreshRemote(*hub);
        if (!document.IsMuteSoloLoaded())
            hub->ResetSoloMuteMode();
        hub->ClearIrrelevantStatus();
        return true;
    }
    if (!document.IsLibraryLoad()) {
        if (failure)
            *failure = document.FailureReason();
        return false;
    }
    refreshRemote(*hub);
    return true;
}

int CSynthMemoryFiles::saveFile(const QString& path, QString* failure)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return 0;
    CLibraryFile document(hub, path);
    const int result = document.LibrarySaveAs();
    if (!result && failure)
        *failure = document.FailureReason();
    return result;
}

int CSynthMemoryFiles::saveViaStream(QDataStream& stream)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return 0;
    const int result = CLibraryFile(hub, kStreamSaveName).LibrarySave(&stream);
    // The rest is written even when the image was not, so a reader finds
    // the edit buffer where it expects it.
    stream.writeBytes(kEditBufferTag, kEditBufferTagLength);
    stream << qint32(EditBufferKind(*hub));
    QByteArray editBuffer;
    hub->GetDizMem().cacheEditBuffer(&editBuffer, false);
    // Counted explicitly: Qt writes a null array's length as 0xFFFFFFFF.
    stream << quint32(editBuffer.size());
    stream.writeRawData(editBuffer.constData(), int(editBuffer.size()));
    return result;
}

qsizetype CSynthMemoryFiles::FindStreamRecord(const QByteArray& bytes, qsizetype from)
{
    QByteArray tag(sizeof(quint32), '\0');
    qToBigEndian(kEditBufferTagLength, tag.data());
    tag.append(kEditBufferTag, kEditBufferTagLength);
    for (qsizetype at = std::max<qsizetype>(from, 0); at + qsizetype(sizeof(quint32)) <= bytes.size(); ++at) {
        const qint64 tagAt = at + qint64(sizeof(quint32)) + qFromBigEndian<quint32>(bytes.constData() + at);
        if (tagAt + tag.size() <= bytes.size() && QByteArrayView(bytes).sliced(tagAt, tag.size()) == tag)
            return at;
    }
    return -1;
}

// Nothing changes unless the image and the edit-buffer record after it are
// both whole and well formed: a damaged project keeps the editor as it was.
int CSynthMemoryFiles::loadViaStream(QDataStream& stream)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return 0;
    CLibraryFile document(hub, kStreamLoadName);
    const int result = document.OpenLibraryStream(&stream);
    if (!result) {
        // In the user's words, last: the host shows it as why the state was refused.
        const QString why = document.FailureReason();
        qCWarning(controlLog).noquote() << (why.isEmpty() ? QStringLiteral("the voice library is damaged") : why);
        return 0;
    }
    EditBufferRecord record;
    const bool hasRecord = stream.device() && !stream.atEnd();
    if (hasRecord && !ReadEditBufferRecord(stream, *hub, record))
        return 0;
    document.LoadHeldImage();
    if (record.usable)
        ApplyEditBufferRecord(*hub, record);
    ReportRefusedVoices(document.RefusedVoices());
    return result;
}

void CSynthMemoryFiles::ReportRefusedVoices(const QStringList& voices) const
{
    QObject* document = m_memory.m_memApi ? m_memory.m_memApi->MAPI_qself() : nullptr;
    if (!document)
        return;
    QCoreApplication::removePostedEvents(document, StreamVoicesRefused::kType);
    if (!voices.isEmpty())
        QCoreApplication::postEvent(document, new StreamVoicesRefused(voices));
}

// Every length is compared with what it must be before anything is read
// or allocated after it.
bool CSynthMemoryFiles::ReadEditBufferRecord(QDataStream& stream, CPrmCtrl& hub, EditBufferRecord& out)
{
    quint32 tagLength = 0;
    stream >> tagLength;
    char tag[kEditBufferTagLength];
    if (stream.status() != QDataStream::Ok || tagLength != kEditBufferTagLength
        || stream.readRawData(tag, int(kEditBufferTagLength)) != int(kEditBufferTagLength)
        || std::memcmp(tag, kEditBufferTag, kEditBufferTagLength) != 0) {
        qCWarning(controlLog) << "the edit buffer record of the stream is damaged; nothing loaded";
        return false;
    }
    qint32 kind = -1;
    quint32 length = 0;
    stream >> kind >> length;
    if (!IsKnownKind(hub, kind))
        kind = -1;
    QByteArray current;
    hub.GetDizMem().cacheEditBuffer(&current, false);
    // A buffer of another voice type than the current one (a drum voice
    // read by an editor that has just started on a normal one) takes a
    // category of its own type, else its bytes would be lost; so does one
    // recorded with another kind, which the buffer's size decides.
    const bool fits = length == quint32(current.size()) && kind == EditBufferKind(hub);
    const int category = fits ? -1 : CategoryForEditBuffer(hub, kind, length);
    if (stream.status() != QDataStream::Ok)
        return CutShort();
    if (!fits && category < 0)
        return SkipEditBuffer(stream, length, out);
    QByteArray editBuffer(int(length), '\0');
    if (stream.readRawData(editBuffer.data(), int(length)) != int(length))
        return CutShort();
    out = {kind, category, editBuffer, true};
    return true;
}

// A buffer no voice type can hold is passed over whole, so what the stream
// carries after it (the window layout) is still read.
bool CSynthMemoryFiles::SkipEditBuffer(QDataStream& stream, quint32 length, EditBufferRecord& out)
{
    if (length > quint32(std::numeric_limits<int>::max()) || stream.skipRawData(int(length)) != int(length))
        return CutShort();
    qCWarning(controlLog) << "the stored edit buffer of" << length
                          << "bytes fits no voice type; the edit buffer is left as it was";
    out = {};
    return true;
}

bool CSynthMemoryFiles::CutShort()
{
    qCWarning(controlLog) << "the stored edit buffer is cut short; nothing loaded";
    return false;
}

void CSynthMemoryFiles::ApplyEditBufferRecord(CPrmCtrl& hub, const EditBufferRecord& record)
{
    int kind = record.kind;
    if (record.category >= 0) {
        // Where the buffer was stored is not recorded: it is now unstored.
        kind = hub.GetLibCateInfo(record.category).templateNo;
        hub.GetBulk().SetEditBuffVoice(-1, -1);
    }
    hub.GetBulk().SetEditBuffKind(kind);
    hub.GetDizMem().restoreEditBuffer(&record.bytes, false);
    m_memory.SetOpenWindowVoiceType(kind);
    hub.ResetLink();
}

int CSynthMemoryFiles::EditBufferKind() const
{
    CPrmCtrl* hub = m_memory.Hub();
    return hub ? EditBufferKind(*hub) : -1;
}

int CSynthMemoryFiles::EditBufferKind(CPrmCtrl& hub)
{
    short kind = -1, category = 0, voice = 0;
    if (hub.GetEditBufferInfo(kind, category, voice) == 0 && category >= 0 && category < hub.GetLibCateNum())
        return hub.GetLibCateInfo(category).templateNo;
    return kind;
}

// The first category whose voices are length bytes, one of the kind given
// before any other: the recorded kind is stale when a library voice was
// loaded after the last edit-buffer dump.
int CSynthMemoryFiles::CategoryForEditBuffer(CPrmCtrl& hub, int kind, quint32 length)
{
    int sameSize = -1;
    for (int c = 0; c < hub.GetLibCateNum(); ++c) {
        const VCEMEM_INFO* info = hub.GetDizMem().GetCategory(c);
        if (!info || quint32(info->voiceSize) != length)
            continue;
        if (info->templateNo == kind)
            return c;
        if (sameSize < 0)
            sameSize = c;
    }
    return sameSize;
}

// -1 (nothing recorded) or the template number of some category.
bool CSynthMemoryFiles::IsKnownKind(CPrmCtrl& hub, int kind)
{
    if (kind == -1)
        return true;
    for (int c = 0; c < hub.GetLibCateNum(); ++c) {
        if (hub.GetLibCateInfo(c).templateNo == kind)
            return true;
    }
    return false;
}

bool CSynthMemoryFiles::loadIStream(IStream* stream)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return false;
    CLibraryFile document(hub, kStreamLoadName);
    const int size = document.GetFileSize();
    QByteArray image(std::max(0, size), '\0');
    ULONG done = 0;
    // Only the whole image counts: a short count is a failure.
    const bool read =
        stream && size > 0 && stream->Read(image.data(), ULONG(size), &done) == S_OK && done == ULONG(size);
    if (read)
        document.LibraryLoad(bytesOf(image));
    hub->CopyToEditBuff(0, 0, false);
    hub->GetBulk().SetEditBuffVoice(0, 0);
    hub->ResetLink();
    refreshRemote(*hub);
    hub->ResetSoloMuteMode();
    return read;
}

CLibraryFile* CSynthMemoryFiles::GetVoiceImportLibrary(const QString& path, QString* failure)
{
    TMemApiLocker locker(m_memory.m_memApi);
    if (!m_memory.GetLibraryPrmCtrl())
        return nullptr;
    auto document = std::make_unique<CLibraryFile>(m_memory.GetLibraryPrmCtrl(), path);
    if (document->OpenLibraryFile2())
        return document.release();
    if (failure)
        *failure = document->FailureReason();
    return nullptr;
}
