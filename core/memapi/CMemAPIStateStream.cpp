#include "core/memapi/CMemAPIStateStream.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/CSynthMemoryFiles.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/voicememory/CLibraryFile.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TMemApiLocker.h"
#include "platform/zix/IStream.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QLoggingCategory>
#include <QUuid>
#include <QtEndian>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSignature[] = "KVTS5800";
constexpr ULONG kSignatureHalf = 4;

// The older layout: a 240-byte header (channel, device number), then the two
// port identifiers, each after 4 unused bytes.
constexpr ULONG kOlderHeaderSize = 240;
constexpr ULONG kUnusedGap = 4;
constexpr ULONG kIdentifierSize = 16;
constexpr uint32_t kLibraryFollows = 1;

// Where the edit buffer was stored: after the window list, where an older
// editor has stopped reading, so its projects and ours open in both.
constexpr char kEditOriginTag[] = "DIZ_EDIT_LOC";
constexpr quint32 kEditOriginTagLength = sizeof(kEditOriginTag);

// False when the stream ends, or holds anything else, where the record goes.
bool readEditOrigin(QDataStream& stream, qint16& category, qint16& voice)
{
    if (!stream.device() || stream.atEnd())
        return false;
    quint32 tagLength = 0;
    stream >> tagLength;
    char tag[kEditOriginTagLength];
    if (stream.status() != QDataStream::Ok || tagLength != kEditOriginTagLength
        || stream.readRawData(tag, int(kEditOriginTagLength)) != int(kEditOriginTagLength)
        || std::memcmp(tag, kEditOriginTag, kEditOriginTagLength) != 0)
        return false;
    stream >> category >> voice;
    return stream.status() == QDataStream::Ok;
}

bool isSlot(CPrmCtrl& hub, int category, int voice)
{
    return category >= 0 && category < hub.GetLibCateNum() && voice >= 0
           && voice < hub.GetLibCateInfo(category).voiceNum;
}

// The project's edit buffer was restored with the kind of its slot's voices.
bool isSlotOfEditKind(CPrmCtrl& hub, int category, int voice)
{
    short kind = -1, derivedCategory = 0, derivedVoice = 0;
    const bool kindKnown = hub.GetEditBufferInfo(kind, derivedCategory, derivedVoice) >= 0;
    return kindKnown && isSlot(hub, category, voice) && hub.GetLibCateInfo(category).templateNo == kind;
}

// The name the host gives its stream (its project's file), for the user.
QString streamName(IStream* stream)
{
    STATSTG stat;
    if (stream->Stat(&stat) != S_OK || !stat.pwcsName)
        return QString();
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(stat.pwcsName));
    std::free(stat.pwcsName);
    return name;
}

QString identifierText(const std::array<char, kIdentifierSize>& bytes)
{
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toString();
}

// The memory model's part of the state stream.
class ModelStateItems : public CMemAPIStateStream::StateItems {
public:
    explicit ModelStateItems(CSynthMemory& memory) : m_memory(memory) {}
    bool save(QDataStream& stream) override { return m_memory.saveViaStream(stream) != 0; }
    bool load(QDataStream& stream) override { return m_memory.loadViaStream(stream) != 0; }
    // Only a whole library image begins the items: the header text alone
    // is no library, and the voices it would leave are zeros.
    qsizetype find(const QByteArray& bytes, qsizetype from) const override
    {
        const quint32 imageSize = quint32(CLibraryFile(m_memory.GetLibraryPrmCtrl(), QString()).GetFileSize());
        qsizetype at = CSynthMemoryFiles::FindStreamRecord(bytes, from);
        while (at >= 0 && qFromBigEndian<quint32>(bytes.constData() + at) != imageSize)
            at = CSynthMemoryFiles::FindStreamRecord(bytes, at + 1);
        return at;
    }

private:
    CSynthMemory& m_memory;
};

} // namespace

// A short write leaves a damaged project, a short read a state that is not
// the one saved: both are failures.
HRESULT write_all(IStream* stream, const void* data, ULONG count)
{
    ULONG done = 0;
    const HRESULT result = stream->Write(data, count, &done);
    if (result != S_OK)
        return result;
    return done == count ? S_OK : E_FAIL;
}

HRESULT read_all(IStream* stream, void* data, ULONG count)
{
    ULONG done = 0;
    const HRESULT result = stream->Read(data, count, &done);
    if (result != S_OK)
        return result;
    return done == count ? S_OK : E_FAIL;
}

HRESULT write_int4(IStream* stream, uint32_t value)
{
    const uint32_t bigEndian = qToBigEndian(value);
    return write_all(stream, &bigEndian, sizeof bigEndian);
}

HRESULT read_int4(IStream* stream, uint32_t& value)
{
    uint32_t bigEndian = 0;
    const HRESULT result = read_all(stream, &bigEndian, sizeof bigEndian);
    if (result == S_OK)
        value = qFromBigEndian(bigEndian);
    return result;
}

HRESULT read_counted(IStream* stream, QByteArray& payload)
{
    uint32_t length = 0;
    const HRESULT result = read_int4(stream, length);
    if (result != S_OK)
        return result;
    if (length > kMaxEditorState) {
        qCWarning(talvoMemApiLog) << "the stream claims an editor state of" << length << "bytes; not loaded";
        return E_FAIL;
    }
    payload = QByteArray(qsizetype(length), '\0');
    return read_all(stream, payload.data(), length);
}

void CMemAPIStateStream::setStateItems(std::unique_ptr<StateItems> items)
{
    m_stateItems = std::move(items);
}

bool CMemAPIStateStream::saveStateItems(QDataStream& stream)
{
    return m_stateItems ? m_stateItems->save(stream) : ModelStateItems(*m_api.m_memory).save(stream);
}

bool CMemAPIStateStream::loadStateItems(QDataStream& stream)
{
    return m_stateItems ? m_stateItems->load(stream) : ModelStateItems(*m_api.m_memory).load(stream);
}

qsizetype CMemAPIStateStream::findStateItems(const QByteArray& bytes, qsizetype from) const
{
    return m_stateItems ? m_stateItems->find(bytes, from) : ModelStateItems(*m_api.m_memory).find(bytes, from);
}

// The library's file name goes with the preferences; a library that never
// had a file adds nothing, so its project's bytes stay as they were.
void CMemAPIStateStream::keepLibraryFile()
{
    using namespace NS_Preferences;
    const TalvoIMemAPIQObject* document = m_api.qself();
    const QString file = document ? document->getCurrentFileName() : QString();
    if (file.isEmpty() && !m_api.m_prefs->getProperty(kLibraryFile).isValid())
        return;
    m_api.m_prefs->setProperty(kLibraryFile, file);
    m_api.m_prefs->setProperty(kLibraryModified, int(!file.isEmpty() && document->isVoiceLibraryDirty()));
}

// Whether the edit buffer holds changes no voice took goes with the
// preferences too, written only once set, so that a project whose edit
// never held any keeps its bytes.
void CMemAPIStateStream::keepEditBufferMark()
{
    const TalvoIMemAPIQObject* document = m_api.qself();
    const bool modified = document && document->isEditBufferDirty();
    if (!modified && !m_api.m_prefs->getProperty(NS_Preferences::kEditBufferModified).isValid())
        return;
    m_api.m_prefs->setProperty(NS_Preferences::kEditBufferModified, int(modified));
}

void CMemAPIStateStream::restoreEditBufferMark()
{
    if (TalvoIMemAPIQObject* document = m_api.qself())
        document->setEditBufferDirty(m_api.m_prefs->getProperty(NS_Preferences::kEditBufferModified).toInt() != 0);
}

void CMemAPIStateStream::restoreLibraryFile()
{
    using namespace NS_Preferences;
    TalvoIMemAPIQObject* document = m_api.qself();
    if (!document)
        return;
    document->setCurrentFileName(m_api.m_prefs->getProperty(kLibraryFile).toString());
    document->setVoiceLibraryDirty(m_api.m_prefs->getProperty(kLibraryModified).toInt() != 0);
}

HRESULT CMemAPIStateStream::saveViaStream(QDataStream& stream)
{
    if (!m_api.m_prefs || !m_api.hasModel())
        return E_UNEXPECTED;
    keepLibraryFile();
    keepEditBufferMark();
    const HRESULT result = m_api.m_prefs->writeToStream(stream);
    if (result != S_OK)
        return result;
    if (!saveStateItems(stream))
        return E_FAIL;
    // The window list is a convenience: a project without it still holds the data.
    m_api.m_prefs->writeUIPrefsToStream(stream);
    saveEditOrigin(stream);
    return S_OK;
}

// Written only for an edit of a known slot, so that the project of any other
// edit keeps the bytes it had.
void CMemAPIStateStream::saveEditOrigin(QDataStream& stream)
{
    // A rebuild of the model sets the library hub under this lock.
    TMemApiLocker locker(&m_api);
    CPrmCtrl* hub = m_api.m_memory->GetLibraryPrmCtrl();
    if (!hub)
        return;
    short kind = -1, category = -1, voice = -1;
    if (hub->GetEditBufferInfo(kind, category, voice) != 0 || !isSlot(*hub, category, voice))
        return;
    stream.writeBytes(kEditOriginTag, kEditOriginTagLength);
    stream << qint16(category) << qint16(voice);
}

// The project replaced the library: an origin it does not bring back is
// unknown, never the slot the edit before came from.
void CMemAPIStateStream::restoreEditOrigin(QDataStream& stream)
{
    qint16 category = -1, voice = -1;
    const bool recorded = readEditOrigin(stream, category, voice);
    // A rebuild of the model sets the library hub under this lock.
    TMemApiLocker locker(&m_api);
    CPrmCtrl* hub = m_api.m_memory->GetLibraryPrmCtrl();
    if (!hub)
        return;
    hub->GetBulk().SetEditBuffVoice(-1, -1);
    if (recorded && isSlotOfEditKind(*hub, category, voice))
        hub->GetBulk().SetEditBuffVoice(category, voice);
}

HRESULT CMemAPIStateStream::loadViaStream(QDataStream& stream)
{
    if (!m_api.m_prefs || !m_api.hasModel())
        return E_UNEXPECTED;
    const qint64 start = stream.device() ? stream.device()->pos() : -1;
    const HRESULT result = m_api.m_prefs->readFromStream(stream);
    // The ports follow the preferences whatever the read gave: a damaged
    // project keeps the preferences it had, and those still name the ports.
    m_api.MAPI_setPortsFromPreferences();
    if (result == S_OK) {
        if (!loadStateItems(stream))
            return E_FAIL;
        restoreLibraryFile();
        restoreEditBufferMark();
    } else if (loadStateItemsAfter(stream, start)) {
        forgetDocumentMarks();
    } else {
        return result;
    }
    m_api.m_prefs->readUIPrefsFromStream(stream);
    restoreEditOrigin(stream);
    m_api.qself()->NotifyAll();
    m_api.qself()->editBufferRestored();
    // Restoring the library's file and flags marks the project: a whole one
    // is as saved, one with damaged preferences is not.
    m_api.qself()->m_dirty = result == S_OK ? 0 : 1;
    return result == S_OK ? S_OK : S_FALSE;
}

// The preferences carry no length of their own, so damaged ones hide where
// they end; the state items after them are found by their own framing and
// read from there. A place that only looks like them loads nothing.
bool CMemAPIStateStream::loadStateItemsAfter(QDataStream& stream, qint64 start)
{
    QIODevice* device = stream.device();
    if (!device || start < 0 || !device->seek(start))
        return false;
    const QByteArray rest = device->readAll();
    for (qsizetype at = findStateItems(rest, 0); at >= 0; at = findStateItems(rest, at + 1)) {
        stream.resetStatus();
        if (device->seek(start + at) && loadStateItems(stream)) {
            qCWarning(talvoMemApiLog) << "the preferences in the project are damaged and were not loaded;"
                                      << "the voice library and the edit buffer after them were";
            return true;
        }
    }
    return false;
}

// With the preferences lost, the library's file is unknown, and so is
// whether the edit was stored: it counts as unstored, so that nothing
// replaces it unasked.
void CMemAPIStateStream::forgetDocumentMarks()
{
    TalvoIMemAPIQObject* document = m_api.qself();
    if (!document)
        return;
    document->setCurrentFileName(QString());
    document->setVoiceLibraryDirty(false);
    document->setEditBufferDirty(true);
}

// The payload is serialised before anything reaches the host's stream, so a
// failed save writes nothing; the document stays modified unless every byte
// was taken.
HRESULT CMemAPIStateStream::saveIStream(IStream* stream)
{
    if (!stream)
        return E_FAIL;
    QByteArray payload;
    {
        QDataStream data(&payload, QIODevice::WriteOnly);
        data.setVersion(QDataStream::Qt_3_3);
        const HRESULT result = m_api.MAPI_saveViaStream(data);
        if (result != S_OK)
            return result;
    }
    if (uint32_t(payload.size()) > kMaxEditorState) {
        qCWarning(talvoMemApiLog) << "the editor state of" << payload.size() << "bytes is too large to be kept";
        return E_FAIL;
    }
    HRESULT result = write_all(stream, kSignature, 2 * kSignatureHalf);
    if (result == S_OK)
        result = write_int4(stream, uint32_t(payload.size()));
    if (result == S_OK)
        result = write_all(stream, payload.constData(), ULONG(payload.size()));
    if (result == S_OK)
        m_api.qself()->m_dirty = 0;
    return result;
}

HRESULT CMemAPIStateStream::loadIStream(IStream* stream)
{
    if (!stream)
        return E_FAIL;
    if (TalvoIMemAPIQObject* document = m_api.qself())
        document->setStateName(streamName(stream));
    char start[kSignatureHalf];
    const HRESULT result = read_all(stream, start, kSignatureHalf);
    if (result != S_OK)
        return result;
    if (std::memcmp(start, kSignature, kSignatureHalf) == 0)
        return loadCurrentLayout(stream);
    return loadOlderLayout(stream, start);
}

HRESULT CMemAPIStateStream::loadCurrentLayout(IStream* stream)
{
    char rest[kSignatureHalf];
    if (read_all(stream, rest, kSignatureHalf) != S_OK
        || std::memcmp(rest, kSignature + kSignatureHalf, kSignatureHalf) != 0)
        return E_FAIL;
    QByteArray payload;
    if (const HRESULT result = read_counted(stream, payload); result != S_OK)
        return result;
    QDataStream data(payload);
    data.setVersion(QDataStream::Qt_3_3);
    return m_api.MAPI_loadViaStream(data);
}

// Everything is read before any preference changes, so a stream cut short
// changes nothing.
HRESULT CMemAPIStateStream::loadOlderLayout(IStream* stream, const char* headerStart)
{
    std::array<char, kOlderHeaderSize> header{};
    std::memcpy(header.data(), headerStart, kSignatureHalf);
    const HRESULT result = read_all(stream, header.data() + kSignatureHalf, kOlderHeaderSize - kSignatureHalf);
    if (result != S_OK)
        return result;
    char gap[kUnusedGap];
    std::array<char, kIdentifierSize> output{};
    std::array<char, kIdentifierSize> input{};
    if (read_all(stream, gap, kUnusedGap) != S_OK || read_all(stream, output.data(), kIdentifierSize) != S_OK
        || read_all(stream, gap, kUnusedGap) != S_OK || read_all(stream, input.data(), kIdentifierSize) != S_OK)
        return E_FAIL;
    // Any stream that does not begin with the signature reads as this
    // layout; only its flag tells one apart from damage, and it is 0 or 1.
    uint32_t flag = 0;
    if (const HRESULT flagRead = read_int4(stream, flag); flagRead != S_OK)
        return flagRead;
    if (flag > kLibraryFollows) {
        qCWarning(talvoMemApiLog) << "the editor state is damaged: no signature, and a library flag of" << flag;
        return E_FAIL;
    }
    if (!m_api.m_prefs || !m_api.hasModel())
        return E_UNEXPECTED;
    using namespace NS_Preferences;
    m_api.m_prefs->setProperty(kInputPort, identifierText(input));
    m_api.m_prefs->setProperty(kOutputPort, identifierText(output));
    m_api.m_prefs->setProperty(kMidiChannel, int(static_cast<unsigned char>(header[0])));
    m_api.m_prefs->setProperty(kDeviceNumber, int(static_cast<unsigned char>(header[1])));
    m_api.MAPI_setPortsFromPreferences();
    if (flag != kLibraryFollows)
        return S_OK;
    if (!m_api.m_memory->loadIStream(stream))
        return E_FAIL;
    m_api.qself()->editBufferRestored();
    return S_OK;
}
