/*
 * Keeps a voice library document as one image of fixed size, divided into chunks, and moves names
 * and voice data between that image and the hub's voice memory. MakeData comes first: it reads the
 * keys, chunk pairs and category rows and takes the image size from the template file. Saving
 * composes an image from the template and voice memory and writes it out. Loading fills an image
 * from a file, stream or buffer, compares its header with the template's, and copies the voices'
 * blocks into voice memory; a file with another header goes through a converter first. These paths
 * share m_image, which NewTempBuff creates and DelTempBuff gives up, so the reading and copying
 * methods need an image held in between.
 */
#include "core/voicememory/CLibFileVSFC.h"

#include "core/description/CBlkAdrs.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CTalvoFileConverter.h"
#include "core/voicememory/CVoiceValueRanges.h"
#include "core/voicememory/CWaitCursor.h"
#include "core/voicememory/IVoiceLibraryHub.h"
#include "platform/carbon/Carbon.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr int kEntrySize = 32;
// The root chunk has a second 32-byte header before its first entry.
constexpr int kRootHeader = 32;
constexpr int kNameField = 16;
constexpr int kNameAt = 16;
constexpr int kDataOffsetAt = 8;
constexpr int kTableEntry = 8;
constexpr int kIdentifierSize = 4;
constexpr quint32 kNoChunk = 0xFFFFFFFF;
// Qt 6 writes a null byte array with this length; it holds no bytes.
constexpr quint32 kNullArrayLength = 0xFFFFFFFF;
constexpr int kItemColumn = 2;
constexpr int kNameColumn = 0;
constexpr OSType kFileType = fourCharCode("TQL_");
constexpr OSType kCreator = fourCharCode("!KJ4");

// The whole value of the key; false when it is missing.
bool readText(CIniFileJob& job, const char* key, QString& text)
{
    char value[kIniValueSize];
    if (!job.GetItem(key, value))
        return false;
    text = QString::fromLatin1(value);
    return true;
}

// Whether the file at path is absent or begins with the bytes given.
bool absentOrStartsWith(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.exists())
        return true;
    return file.open(QIODevice::ReadOnly) && file.read(bytes.size()) == bytes;
}

// Skips length bytes, as far as the stream holds them.
void skipBytes(QDataStream& stream, quint32 length)
{
    // A stored length can exceed the largest int, so the skip goes in steps: 3,000,000,000 bytes
    // become 2,147,483,647 and then 852,516,353. A step that comes up short means the stream has
    // ended, and the loop stops there.
    qint64 left = length;
    while (left > 0) {
        const int step = int(std::min<qint64>(left, std::numeric_limits<int>::max()));
        if (stream.skipRawData(step) != step)
            return;
        left -= step;
    }
}

} // namespace

CLibFileVSFC::CLibFileVSFC(IVoiceLibraryHub* hub, const QString& path)
    : CLibraryFile(hub, path, NoLayout()), m_hub(hub), m_path(path)
{
    // The answer is not needed here: when the description or the template fails, m_size stays 0
    // and NewTempBuff then refuses to make an image.
    MakeData();
}

CLibFileVSFC::~CLibFileVSFC() = default;

IVoiceLibraryHub* CLibFileVSFC::AttachPrmCtrl(IVoiceLibraryHub* hub)
{
    IVoiceLibraryHub* previous = std::exchange(m_hub, hub);
    // The block places and pair lengths were worked out from the previous hub's blocks and voice
    // memory, so they are dropped and measured anew. The keys and the template stay as they were
    // read.
    m_blockPlaces.clear();
    MeasurePairs();
    return previous;
}

int CLibFileVSFC::MakeData()
{
    return MakeData(m_hub ? m_hub->GetDescriptionFile() : QString());
}

int CLibFileVSFC::MakeData(const QString& descriptionFile)
{
    // Everything read earlier goes first, because the readers append their rows: without the
    // reset, a second call would double the chunk and category lists, and cached places could
    // belong to other pairs.
    m_keys = Keys();
    m_pairLengths.clear();
    m_blockPlaces.clear();
    m_headerTemplate = QByteArray();
    m_size = 0;
    m_folder = QFileInfo(descriptionFile).absolutePath() + QLatin1Char('/');
    CIniFileJob job(descriptionFile);
    return job.Run("CLibFileVSFC::MakeData", [&] {
        if (!job.Opened() || !ReadKeys(job) || !ReadChunkInfo(job) || !ReadDataInfo(job))
            return CIniFileJob::FileJobErr();
        // One length is measured per chunk pair, so this has to follow ReadChunkInfo. The template
        // comes last, and its result is the answer of the whole call.
        MeasurePairs();
        return ReadTemplate();
    });
}

int CLibFileVSFC::ReadKeys(CIniFileJob& job)
{
    return job.GetSection("libraryfile_Com") && readText(job, "file_extension", m_keys.extension)
           && readText(job, "file_filter_w", m_keys.filterWrite) && readText(job, "file_filter_r", m_keys.filterRead)
           && job.GetSection("VSFC_Format") && readText(job, "DataFile", m_keys.dataFile)
           && readText(job, "DuplicateFile", m_keys.duplicateFile) && job.GetItem("FileHeaderSize", m_keys.headerSize)
           && job.GetItem("ChunkInformationSize", m_keys.chunkInfoSize);
}

int CLibFileVSFC::ReadChunkInfo(CIniFileJob& job)
{
    char value[kIniValueSize];
    if (!job.GetSection("VSFC_CHUNK_INFO") || !job.GetItem("root", value))
        return 0;
    job.Get1stStrToken(value, kIniFieldDelimiters, m_keys.rootText);
    job.Get2ndStrToken(m_keys.rootChunk);
    m_keys.itemPosition = job.Get2ndNumToken();
    // The item byte belongs in the entry's first 16 bytes, before the name.
    if (m_keys.itemPosition < 0 || m_keys.itemPosition >= kEntrySize) {
        qCWarning(voicememoryLog) << "container item position" << m_keys.itemPosition
                                  << "lies outside an entry; no item is written";
        // SetRootChunk takes 0 to mean that there is no item byte.
        m_keys.itemPosition = 0;
    }
    int count = 0;
    if (!job.GetListSize("size", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), value))
            return 0;
        VSFC_CHUNK chunk;
        job.Get1stStrToken(value, kIniFieldDelimiters, chunk.entryChunk);
        job.Get2ndStrToken(chunk.dataChunk);
        m_keys.chunks.append(chunk);
    }
    // The order of the rows matters: a category row names its pair by index in this list, and the
    // same number selects the pair's blocks in the hub.
    return 1;
}

int CLibFileVSFC::ReadDataInfo(CIniFileJob& job)
{
    char value[kIniValueSize];
    int count = 0;
    if (!job.GetSection("VSFC_DATA_INFO") || !job.GetListSize("size", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), value))
            return 0;
        VSFC_DATA row;
        row.pair = static_cast<short>(job.Get1stNumToken(value, kIniFieldDelimiters));
        row.firstEntry = static_cast<short>(job.Get2ndNumToken());
        m_keys.data.append(row);
    }
    return 1;
}

int CLibFileVSFC::ReadTemplate()
{
    QFile file(m_folder + m_keys.dataFile);
    // m_size is an int and the image positions are checked against it, so a larger template is
    // refused.
    if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<int>::max()) {
        qCWarning(voicememoryLog) << "container template" << file.fileName() << "does not open";
        return 0;
    }
    m_size = int(file.size());
    // Added as 64-bit numbers so that two large sizes from the description cannot overflow. The
    // header template is kept only when the file is longer than this sum; otherwise it stays
    // empty, CheckFileHeader answers false for whatever it is given, and the template file can
    // still serve for composing.
    const qint64 header = qint64(m_keys.headerSize) + m_keys.chunkInfoSize;
    if (m_keys.headerSize >= 0 && m_keys.chunkInfoSize >= 0 && m_size > header) {
        m_headerTemplate = file.read(header);
        if (m_headerTemplate.size() != header)
            m_headerTemplate = QByteArray();
    }
    return 1;
}

int CLibFileVSFC::NewTempBuff()
{
    // The old image is released and the converter of the last conversion forgotten before the size
    // is tested, so after a failure no image is held. A spare buffer of the right size is cleared
    // and used again; the clearing matters, since a short file or a failed template read leaves
    // the rest of the image as it finds it.
    DelTempBuff();
    SetConverter(nullptr);
    if (m_size <= 0)
        return 0;
    if (m_spareImage.size() == m_size) {
        m_image = std::exchange(m_spareImage, QByteArray());
        m_image.fill('\0');
        return 1;
    }
    try {
        m_image = QByteArray(m_size, '\0');
    } catch (const std::bad_alloc&) {
        qCWarning(voicememoryLog) << "no memory for a container image of" << m_size << "bytes";
        return 0;
    }
    return 1;
}

void CLibFileVSFC::DelTempBuff()
{
    // Only a real image replaces the spare, so releasing twice in a row does not lose the buffer.
    // Pointers from GetTempBuff or GetVoiceAddress must not be used after this, because the next
    // image may take over the same bytes.
    if (!m_image.isNull())
        m_spareImage = std::exchange(m_image, QByteArray());
}

void CLibFileVSFC::CloseLibraryFile()
{
    DelTempBuff();
}

unsigned char* CLibFileVSFC::GetTempBuff()
{
    return m_image.isEmpty() ? nullptr : reinterpret_cast<unsigned char*>(m_image.data());
}

int CLibFileVSFC::OpenLibraryFile()
{
    // A file shorter than the image counts as read, and the bytes after its end stay zero from
    // NewTempBuff. After a failed read the empty image is still held, so the caller has to release
    // it.
    return NewTempBuff() && ReadFile(GetTempBuff(), static_cast<unsigned long>(m_size)) ? 1 : 0;
}

int CLibFileVSFC::ReadFile(unsigned char* buffer, unsigned long length)
{
    return ReadInto(m_path, buffer, qint64(std::min<unsigned long>(length, std::numeric_limits<int>::max())));
}

int CLibFileVSFC::ReadInto(const QString& path, unsigned char* buffer, qint64 length) const
{
    QFile file(path);
    if (!buffer || !file.open(QIODevice::ReadOnly))
        return 0;
    // Only a read error, reported as -1, is a failure; fewer bytes than asked for are accepted.
    return file.read(reinterpret_cast<char*>(buffer), length) >= 0 ? 1 : 0;
}

// The file is replaced whole or not at all; the Finder type and creator
// follow the committed file, and a file system without them is no failure.
int CLibFileVSFC::WriteFile(const unsigned char* data, const QString& path, unsigned long length)
{
    if (!CLibraryFile::WriteFile(data, path, length))
        return 0;
    FSSpec location;
    FInfo info;
    // The present information is read first because FSpSetFInfo writes the whole record back: only
    // the type and creator change, and the other Finder fields keep their values.
    if (qt_mac_create_fsspec(path, &location) != noErr || FSpGetFInfo(&location, &info) != noErr) {
        qCInfo(voicememoryLog) << "no Finder information for" << path;
        return 1;
    }
    info.fdType = kFileType;
    info.fdCreator = kCreator;
    if (FSpSetFInfo(&location, &info) != noErr)
        qCInfo(voicememoryLog) << "Finder information of" << path << "not set";
    return 1;
}

bool CLibFileVSFC::CheckFileHeader(bool ignored) const
{
    return !m_image.isEmpty() && CheckFileHeader(reinterpret_cast<const unsigned char*>(m_image.constData()), ignored);
}

// The buffer is laid out like the image, so it is S bytes long.
bool CLibFileVSFC::CheckFileHeader(const unsigned char* buffer, bool) const
{
    // The comparison stays inside the buffer because ReadTemplate keeps a header template only
    // when it is shorter than the image.
    return buffer && !m_headerTemplate.isEmpty()
           && std::memcmp(buffer, m_headerTemplate.constData(), size_t(m_headerTemplate.size())) == 0;
}

unsigned int CLibFileVSFC::CnvByteData(const unsigned char* p)
{
    // The bytes are widened to unsigned before shifting, since a first byte of 0x80 or more would
    // otherwise be shifted into the sign of an int. The bytes 00 00 01 20 give 288.
    return unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | unsigned(p[3]);
}

// The table starts one byte after the file header. Its last entry may reach
// past the chunk information; it is read from the image, which holds it.
int CLibFileVSFC::GetChunkAddress(const QString& identifier) const
{
    if (m_image.isEmpty() || m_keys.headerSize < 0 || m_keys.chunkInfoSize < 0)
        return -1;
    const QByteArray wanted = identifier.toLatin1();
    const auto* image = reinterpret_cast<const unsigned char*>(m_image.constData());
    const qint64 end = qint64(m_keys.headerSize) + m_keys.chunkInfoSize;
    // With a file header of 96 bytes and 256 bytes of chunk information, for instance, the entries
    // start at 97, 105 and so on up to 345. That last one ends with byte 352, the first byte after
    // the chunk information, which is why the second condition tests against the image size.
    for (qint64 p = qint64(m_keys.headerSize) + 1; p < end && p + kTableEntry <= m_size; p += kTableEntry) {
        const char* at = m_image.constData() + p;
        // An identifier of four characters has no terminator and a shorter one ends at its first
        // zero byte, so the length is bounded at four. The first entry that matches decides: if
        // its offset is unusable the answer is -1, and later entries are not tried.
        if (QByteArray(at, qsizetype(strnlen(at, kIdentifierSize))) != wanted)
            continue;
        const quint32 offset = CnvByteData(image + p + kIdentifierSize);
        if (offset == kNoChunk || qint64(offset) + kEntrySize > m_size)
            return -1;
        // The result points past the chunk's 32-byte header. It fits an int because the line above
        // has checked it against m_size.
        return int(offset) + kEntrySize;
    }
    return -1;
}

qint64 CLibFileVSFC::EntryAt(qint64 first, qint64 entry) const
{
    const qint64 at = first + entry * kEntrySize;
    return first >= 0 && entry >= 0 && at + kEntrySize <= m_size ? at : -1;
}

qint64 CLibFileVSFC::EntryPosition(int chunk, const VSFC_DATA& row, int voice) const
{
    // For a chunk whose first entry is at 4128 and a category that starts at entry 128, voice 2 is
    // entry 130 and lies at 4128 + 130 * 32 = 8288. A chunk that was not found passes its -1 on.
    return chunk < 0 ? -1 : EntryAt(chunk, qint64(row.firstEntry) + voice);
}

const VSFC_DATA* CLibFileVSFC::DataRow(int row) const
{
    return row >= 0 && row < m_keys.data.size() ? &m_keys.data.at(row) : nullptr;
}

const VSFC_CHUNK* CLibFileVSFC::ChunkPair(int pair) const
{
    return pair >= 0 && pair < m_keys.chunks.size() ? &m_keys.chunks.at(pair) : nullptr;
}

void CLibFileVSFC::MeasurePairs()
{
    m_pairLengths.clear();
    for (int pair = 0; pair < m_keys.chunks.size(); ++pair)
        m_pairLengths.append(PairLength(pair));
}

qint64 CLibFileVSFC::PairLength(int pair) const
{
    // The answer -1 means that no length is known, and VoiceDataPosition then refuses the pair's
    // voices. A negative block length gives -1 as well, which keeps VisitBlocks from walking
    // backwards. An unknown block merely ends the sum, so the blocks before it remain usable.
    if (!m_hub)
        return -1;
    qint64 length = 0;
    for (int k = 0; k < m_hub->GetBlkAdrs().GetBlkAdrsSize(pair); ++k) {
        const LIBVCEDATA_ADRS block = GetDizDataFileBlk(pair, k);
        BLK blk;
        BLKPRM prm;
        if (!m_hub->GetEditorBlk().GetBlkPrm(block.type, ByteData(block.address), blk, prm))
            return length;
        if (blk.rowCount < 0)
            return -1;
        length += blk.rowCount;
    }
    return length;
}

qint64 CLibFileVSFC::VoiceDataPosition(const VSFC_DATA& row, int slot) const
{
    const VSFC_CHUNK* pair = ChunkPair(row.pair);
    const int chunk = pair ? GetChunkAddress(pair->dataChunk) : -1;
    const qint64 entry = EntryPosition(chunk, row, slot);
    if (entry < 0)
        return -1;
    const auto* image = reinterpret_cast<const unsigned char*>(m_image.constData());
    // The offset in a data entry counts from the chunk's header, while GetChunkAddress answers the
    // place after it, so the 32 bytes are taken off again. With a chunk address of 4128 and a
    // stored offset of 288 the data starts at 4096 + 288 = 4384. The position is good only if the
    // pair's full length fits behind it, and the block walks rely on that.
    const qint64 at = chunk - kEntrySize + qint64(CnvByteData(image + entry + kDataOffsetAt));
    const qint64 length = m_pairLengths.value(row.pair, -1);
    return length >= 0 && at + length <= m_size ? at : -1;
}

// The position must come from EntryAt, whose check of a whole 32-byte entry covers this 16-byte
// field. The field is cleared, cut to 16 characters and padded with spaces up to nameLength: Pad
// with a length of 10 becomes three letters, seven spaces and six zero bytes.
void CLibFileVSFC::WriteNameField(qint64 position, const QString& name, int nameLength)
{
    char* field = m_image.data() + position;
    std::memset(field, 0, kNameField);
    const QByteArray bytes = name.toLatin1().left(kNameField);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    const int padded = std::clamp(nameLength, 0, kNameField);
    if (bytes.size() < padded)
        std::memset(field + bytes.size(), ' ', size_t(padded - bytes.size()));
}

CLibFileVSFC::BlockPlaces CLibFileVSFC::FindBlockPlaces(int pair, short category) const
{
    BlockPlaces places;
    CDizMem& voices = m_hub->GetDizMem();
    int voiceSize = 0;
    // Voice 0 stands for the whole category: a block's offset is its address in that voice less
    // the start of the voice. If voice memory has no voice 0, the blocks keep their lengths but
    // have the offset -1, so they are stepped over and not copied.
    const unsigned char* first = voices.GetVoiceMem(category, 0, &voiceSize);
    for (int k = 0; k < m_hub->GetBlkAdrs().GetBlkAdrsSize(pair); ++k) {
        const LIBVCEDATA_ADRS block = GetDizDataFileBlk(pair, k);
        BLK blk;
        BLKPRM prm;
        // The walk has to stop at the same block as PairLength, because VoiceDataPosition checks
        // only that length against the image and VisitBlocks moves by the lengths collected here.
        if (!m_hub->GetEditorBlk().GetBlkPrm(block.type, ByteData(block.address), blk, prm)) {
            places.complete = false;
            return places;
        }
        BlockPlace place{blk.rowCount, -1};
        unsigned char* at = nullptr;
        short repeat = 0;
        unsigned char size = 0;
        if (first && voices.GetAdrsPos(category, 0, ByteData(block.address), at, repeat, size) && at >= first)
            place.offset = at - first;
        places.blocks.push_back(place);
    }
    return places;
}

const CLibFileVSFC::BlockPlaces& CLibFileVSFC::Places(int pair, short category)
{
    // The key needs both numbers: the pair gives the order and length of the blocks in the image,
    // the category their places in voice memory. A std::map keeps references valid when entries
    // are added, so callers may hold the result through a loop, until AttachPrmCtrl or MakeData
    // clears the map.
    const auto key = std::make_pair(pair, category);
    auto found = m_blockPlaces.find(key);
    if (found == m_blockPlaces.end())
        found = m_blockPlaces.emplace(key, FindBlockPlaces(pair, category)).first;
    return found->second;
}

// The position must come from VoiceDataPosition. The image pointer moves on by the full block
// length even when a block has no place or is cut, so that the next block is read from its own
// bytes. A block of 40 bytes at offset 280 of a 300-byte voice is visited with 20 bytes, but the
// pointer still advances 40.
template <typename Visit>
void CLibFileVSFC::VisitBlocks(const BlockPlaces& places, qint64 position, int voiceSize, Visit visit)
{
    auto* p = reinterpret_cast<unsigned char*>(m_image.data()) + position;
    for (const BlockPlace& place : places.blocks) {
        if (place.offset >= 0)
            visit(p, place.offset, size_t(std::clamp<qint64>(voiceSize - place.offset, 0, place.length)));
        p += place.length;
    }
}

bool CLibFileVSFC::CopyBlocks(const BlockPlaces& places, qint64 position, short category, short voice, bool toImage)
{
    int voiceSize = 0;
    unsigned char* voiceImage = m_hub->GetDizMem().GetVoiceMem(category, voice, &voiceSize);
    // A voice that voice memory does not have is skipped and answers true, so that
    // SetDataChunkData goes on with the category's next voice.
    if (!voiceImage)
        return true;
    if (toImage) {
        WriteBlocks(places, position, voiceImage, voiceSize);
        return places.complete;
    }
    VisitBlocks(places, position, voiceSize, [&](const unsigned char* record, qint64 offset, size_t size) {
        m_heldBytes += CDizMem::CopyDataBytes(voiceImage + offset, record, size);
    });
    return places.complete;
}

void CLibFileVSFC::WriteBlocks(const BlockPlaces& places, qint64 position, const unsigned char* voiceImage,
                               int voiceSize)
{
    VisitBlocks(places, position, voiceSize, [&](unsigned char* record, qint64 offset, size_t size) {
        std::memcpy(record, voiceImage + offset, size);
    });
}

// As the flat image: a byte of 0x80 or more is no voice data.
bool CLibFileVSFC::CheckVoices()
{
    // Notes from an earlier document are cleared first, and again when a byte that is no voice
    // data turns up, so a document refused as a whole leaves no list of single voices. Voices that
    // are merely out of range are noted and the answer is still true. Callers run this before
    // copying, so a refusal leaves voice memory untouched.
    ClearRefusedVoices();
    for (int i = 0; m_hub && i < m_keys.data.size(); ++i) {
        for (int j = 0; j < DocumentVoices(short(i), m_hub->GetLibCateInfo(i).voiceNum); ++j) {
            const CVoiceValueRanges::EVerdict verdict = VoiceVerdict(short(i), j);
            if (verdict == CVoiceValueRanges::EVerdict::kNoData) {
                ClearRefusedVoices();
                RefuseNonDataBytes(short(i));
                return false;
            }
            if (verdict == CVoiceValueRanges::EVerdict::kRefused)
                NoteRefusedVoice(short(i), short(j), GetDirectryName(short(i), short(j)));
        }
    }
    LogRefusedVoices();
    return true;
}

// The category must be a valid row and the hub must be set; CheckVoices sees to both. The verdict
// so far is handed to Judge with the next block, which folds the blocks into one result. A voice
// without a record in the image or without voice memory keeps the starting verdict, kTaken.
CVoiceValueRanges::EVerdict CLibFileVSFC::VoiceVerdict(short category, int voice)
{
    const VSFC_DATA& row = m_keys.data.at(category);
    const qint64 at = VoiceDataPosition(row, voice);
    int voiceSize = 0;
    const CVoiceValueRanges& ranges = m_hub->GetValueRanges();
    auto verdict = CVoiceValueRanges::EVerdict::kTaken;
    if (at >= 0 && m_hub->GetDizMem().GetVoiceMem(category, short(voice), &voiceSize))
        VisitBlocks(
            Places(row.pair, category), at, voiceSize, [&](const unsigned char* record, qint64 offset, size_t size) {
                verdict = ranges.Judge(verdict, category, offset, record, size);
            });
    return verdict;
}

void CLibFileVSFC::Compose()
{
    // The template has to come first: it overwrites the whole image, and the three steps after it
    // find their places through the chunk table and entries it brings in.
    SetDataFile();
    SetRootChunk();
    SetEntryChunk();
    SetDataChunk();
}

void CLibFileVSFC::SetDataFile()
{
    if (!m_image.isEmpty())
        ReadInto(m_folder + m_keys.dataFile, GetTempBuff(), m_size);
}

// One root entry per voice of every category, in category order.
void CLibFileVSFC::SetRootChunk()
{
    const int root = GetChunkAddress(m_keys.rootChunk);
    if (root < 0 || !m_hub)
        return;
    int entry = 0;
    for (int i = 0; i < m_keys.data.size(); ++i) {
        const VCEMEM_CATEGORYINFO info = m_hub->GetLibCateInfo(i);
        // The entry number runs on across categories, and it is raised in the loop header so that
        // a skipped entry still counts. After a first category of 128 voices, voice 0 of the next
        // is entry 128, at root + 32 + 4096. The entry and data chunks differ: there the row's
        // firstEntry says where a category begins.
        for (int j = 0; j < info.voiceNum; ++j, ++entry) {
            const qint64 at = EntryAt(root + kRootHeader, entry);
            if (at < 0)
                continue;
            unsigned char item[kEntrySize] = {};
            // Only the first byte of the item is stored, whatever length the hub delivers into the
            // zeroed buffer.
            if (m_keys.itemPosition > 0 && m_hub->GetLibItemData(info.templateNo, i, kItemColumn, j, item, sizeof item))
                m_image[at + m_keys.itemPosition] = char(item[0]);
            WriteNameField(at + kNameAt, m_hub->GetLibItemName(info.templateNo, i, kNameColumn, j), info.nameLen);
        }
    }
}

void CLibFileVSFC::SetEntryChunk()
{
    for (int i = 0; m_hub && i < m_keys.data.size(); ++i)
        SetEntryChunkData(m_keys.data.at(i), m_hub->GetLibCateInfo(i), i);
}

void CLibFileVSFC::SetEntryChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category)
{
    const VSFC_CHUNK* pair = ChunkPair(row.pair);
    const int chunk = pair ? GetChunkAddress(pair->entryChunk) : -1;
    if (chunk < 0 || !m_hub)
        return;
    for (int j = 0; j < info.voiceNum; ++j) {
        const qint64 at = EntryPosition(chunk, row, j);
        // The name fills the first 16 bytes of an entry here, whereas in the root chunk it starts
        // at byte 16. GetDirectryName reads it back from this place.
        if (at >= 0)
            WriteNameField(at, m_hub->GetLibItemName(info.templateNo, category, kNameColumn, j), info.nameLen);
    }
}

void CLibFileVSFC::SetDataChunk()
{
    for (int i = 0; m_hub && i < m_keys.data.size(); ++i)
        SetDataChunkData(m_keys.data.at(i), m_hub->GetLibCateInfo(i), i);
}

// A block the editor does not know ends the category.
void CLibFileVSFC::SetDataChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category)
{
    if (!m_hub || m_image.isEmpty())
        return;
    const BlockPlaces& places = Places(row.pair, short(category));
    for (int j = 0; j < info.voiceNum; ++j) {
        const qint64 at = VoiceDataPosition(row, j);
        // The voice that meets the unknown block has had its earlier blocks written; the voices
        // after it keep the template's data.
        if (at >= 0 && !CopyBlocks(places, at, short(category), short(j), true))
            return;
    }
}

void CLibFileVSFC::CopyAllBankToLibrary()
{
    CWaitCursor wait;
    for (int i = 0; m_hub && i < m_keys.data.size(); ++i)
        CopyChunkData(m_keys.data.at(i), m_hub->GetLibCateInfo(i), i);
}

void CLibFileVSFC::CopyChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category)
{
    if (!m_hub || m_image.isEmpty())
        return;
    const BlockPlaces& places = Places(row.pair, short(category));
    for (int j = 0; j < info.voiceNum; ++j) {
        const qint64 at = VoiceDataPosition(row, j);
        if (at >= 0)
            CopyBlocks(places, at, short(category), short(j), false);
    }
    // The count is reported and reset once per category, so the next category's warning starts
    // from zero.
    WarnHeldBytes(short(category));
}

void CLibFileVSFC::CopyVoiceDataToLibrary(short row, short slot, short category, short voice)
{
    const VSFC_DATA* data = DataRow(row);
    if (!data || !m_hub || m_image.isEmpty())
        return;
    const qint64 at = VoiceDataPosition(*data, slot);
    // Source and target are separate: row and slot choose the record in the image, category and
    // voice the destination. The blocks therefore follow the source's pair, while their offsets
    // are those of the target category.
    if (at >= 0)
        CopyBlocks(Places(data->pair, category), at, category, voice, false);
    WarnHeldBytes(category);
}

bool CLibFileVSFC::SetVoiceImage(short row, short slot, const unsigned char* image, int size, const QString& name)
{
    const VSFC_DATA* data = DataRow(row);
    const qint64 at = data && m_hub && image && !m_image.isEmpty() ? VoiceDataPosition(*data, slot) : -1;
    if (at < 0)
        return false;
    // Only the held image changes, not voice memory. The name is written afterwards if the slot
    // has an entry for it; without one the answer is still true, since the voice data is in place.
    WriteBlocks(Places(data->pair, row), at, image, size);
    const VSFC_CHUNK* pair = ChunkPair(data->pair);
    const qint64 entry = pair ? EntryPosition(GetChunkAddress(pair->entryChunk), *data, slot) : -1;
    if (entry >= 0)
        WriteNameField(entry, name, m_hub->GetLibCateInfo(row).nameLen);
    return true;
}

void CLibFileVSFC::WarnHeldBytes(short category)
{
    if (m_heldBytes > 0)
        qCWarning(voicememoryLog) << "the document" << m_path << "held" << m_heldBytes
                                  << "bytes of 0x80 or more in category" << category << "(loaded as 0x7F)";
    m_heldBytes = 0;
}

int CLibFileVSFC::GetDirectorySize(short category)
{
    return m_image.isEmpty() || !m_hub ? 0 : m_hub->GetLibCateInfo(category).voiceNum;
}

QString CLibFileVSFC::GetDirectryName(short category, short voice)
{
    const VSFC_DATA* row = DataRow(category);
    const VSFC_CHUNK* pair = row ? ChunkPair(row->pair) : nullptr;
    if (m_image.isEmpty() || !pair || !m_hub)
        return QString();
    const qint64 at = EntryPosition(GetChunkAddress(pair->entryChunk), *row, voice);
    if (at < 0)
        return QString();
    // The name ends at the first zero byte or at the category's name length, at most 16. Spaces
    // that WriteNameField added as padding stay part of it.
    const int length = std::min<int>(m_hub->GetLibCateInfo(category).nameLen, kNameField);
    const QByteArray field(m_image.constData() + at, length);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

unsigned char* CLibFileVSFC::GetVoiceAddress(short row, short slot, int& layout)
{
    const VSFC_DATA* data = DataRow(row);
    const qint64 at = data && !m_image.isEmpty() ? VoiceDataPosition(*data, slot) : -1;
    if (at < 0)
        return nullptr;
    // The layout is set only on success; it is the number to pass to GetDizDataFileBlk for the
    // blocks of this record. The pointer leads into the held image, and GetVoiceRecordSize gives
    // the number of bytes that belong to it.
    layout = data->pair;
    return GetTempBuff() + at;
}

qint64 CLibFileVSFC::GetVoiceRecordSize(short row) const
{
    const VSFC_DATA* data = DataRow(row);
    return data ? m_pairLengths.value(data->pair, -1) : -1;
}

LIBVCEDATA_ADRS CLibFileVSFC::GetDizDataFileBlk(int layout, int i) const
{
    return m_hub ? m_hub->GetBlkAdrs().GetDizDataFileBlk(layout, i) : LIBVCEDATA_ADRS();
}

// Composed from voice memory first, so categories a converted document does
// not carry load back the voices they had.
int CLibFileVSFC::LibraryLoad()
{
    if (!OpenLibraryFile()) {
        DelTempBuff();
        return 0;
    }
    CWaitCursor wait;
    int result = 1;
    // A file with the expected header is used as read. For another one Compose overwrites the
    // image, so ConvertData reads the source from the file again and the converter works on top of
    // the composed bytes.
    if (!CheckFileHeader(false)) {
        Compose();
        result = ConvertData();
        if (!result)
            m_image.fill('\0');
    }
    if (result && !CheckVoices())
        result = 0;
    if (result)
        CopyAllBankToLibrary();
    DelTempBuff();
    return result;
}

int CLibFileVSFC::LibrarySaveAs()
{
    if (!NewTempBuff())
        return 0;
    int result = 0;
    {
        CWaitCursor wait;
        Compose();
        result = WriteFile(GetTempBuff(), m_path, static_cast<unsigned long>(m_size));
    }
    DelTempBuff();
    // The companion follows only a document that was written, and its own result does not change
    // the answer.
    if (result)
        SaveDuplicateFile();
    return result;
}

// A file of that name that is not a companion (another document, say) is
// left alone.
int CLibFileVSFC::SaveDuplicateFile()
{
    if (m_keys.duplicateFile.isEmpty())
        return 0;
    QFile source(m_folder + m_keys.duplicateFile);
    if (!source.open(QIODevice::ReadOnly))
        return 0;
    DelTempBuff();
    const QByteArray companion = source.readAll();
    const QFileInfo document(m_path);
    // The companion takes the document's base name and the last three characters of the duplicate
    // file's name: Extra.dat beside Songs.lib becomes Songs.dat. One saved earlier begins with the
    // same bytes and may be replaced.
    const QString path = document.absolutePath() + QLatin1Char('/') + document.baseName() + QLatin1Char('.')
                         + m_keys.duplicateFile.right(3);
    if (!absentOrStartsWith(path, companion)) {
        qCWarning(voicememoryLog) << "companion" << path << "is another file; left as it is";
        return 0;
    }
    return WriteFile(reinterpret_cast<const unsigned char*>(companion.constData()),
                     path,
                     static_cast<unsigned long>(companion.size()));
}

int CLibFileVSFC::OpenLibraryFile2()
{
    QByteArray buffer;
    try {
        buffer = QByteArray(m_size, '\0');
    } catch (const std::bad_alloc&) {
        return 0;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    // The file goes into a buffer of its own, and NewTempBuff is the last condition, so a file
    // that cannot be read leaves the image held so far in place. Past this point the old image is
    // gone, and a failure leaves none.
    if (m_size <= 0 || !ReadFile(bytes, static_cast<unsigned long>(m_size)) || !NewTempBuff())
        return 0;
    std::memcpy(m_image.data(), buffer.constData(), size_t(m_size));
    bool read = CheckFileHeader(bytes, false);
    if (!read) {
        CWaitCursor wait;
        Compose();
        read = ConvertData();
    }
    if (read && CheckVoices())
        return 1;
    DelTempBuff();
    return 0;
}

// A source larger than any converter takes is refused before it is read.
int CLibFileVSFC::ConvertData()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (file.size() > CTalvoFileConverter::LargestSourceSize()) {
        qCInfo(voicememoryLog) << m_path << "is larger than any converter takes";
        return 0;
    }
    QByteArray source = file.readAll();
    return ConvertData(reinterpret_cast<unsigned char*>(source.data()), static_cast<unsigned long>(source.size()));
}

int CLibFileVSFC::ConvertData(unsigned char* source, unsigned long length)
{
    // An image must already be held, normally a composed one, because the converter writes into
    // it. The length is tested because ConvertFile takes an int.
    if (!source || m_image.isEmpty() || length > unsigned(std::numeric_limits<int>::max()))
        return 0;
    CTalvoFileConverter* used = nullptr;
    if (CTalvoFileConverter::ConvertFile(source, int(length), GetTempBuff(), m_size, used)) {
        SetConverter(used);
        return 1;
    }
    RefuseUnconverted(source, int(length));
    return 0;
}

int CLibFileVSFC::LibrarySave(QDataStream* stream)
{
    if (!stream || !NewTempBuff())
        return 0;
    Compose();
    *stream << quint32(m_size);
    // A 32-bit length followed by the bytes is also how QDataStream stores a QByteArray;
    // TakeStreamImage reads the same form.
    const bool written = stream->writeRawData(m_image.constData(), m_size) == m_size;
    DelTempBuff();
    return written && stream->status() == QDataStream::Ok ? 1 : 0;
}

// Another length than S is refused and its bytes skipped, so the rest of
// the stream stays readable.
int CLibFileVSFC::LibraryLoad(QDataStream* stream, unsigned char* copy)
{
    if (!TakeStreamImage(stream))
        return 0;
    const int result = CheckFileHeader(false) ? 1 : 0;
    // The copy must have room for GetFileSize bytes, and it is filled even when the header does
    // not match. Voice memory is not changed by this form.
    if (copy)
        std::memcpy(copy, m_image.constData(), size_t(m_size));
    DelTempBuff();
    return result;
}

int CLibFileVSFC::OpenLibraryStream(QDataStream* stream)
{
    if (!TakeStreamImage(stream))
        return 0;
    if (CheckFileHeader(false) && CheckVoices())
        return 1;
    DelTempBuff();
    return 0;
}

int CLibFileVSFC::LoadHeldImage()
{
    // This also answers 0 when no image is held. The voices are not judged again, since the
    // opening methods keep an image only after CheckVoices has accepted it.
    if (!CheckFileHeader(false))
        return 0;
    CopyAllBankToLibrary();
    DelTempBuff();
    return 1;
}

bool CLibFileVSFC::TakeStreamImage(QDataStream* stream)
{
    if (!stream || !NewTempBuff())
        return false;
    quint32 length = 0;
    *stream >> length;
    if (stream->status() == QDataStream::Ok && length != quint32(m_size)) {
        qCInfo(voicememoryLog) << "a stored container image of" << length << "bytes is not one of" << m_size;
        // The null marker has no bytes behind it; skipping its value as a length would use up the
        // rest of the stream.
        if (length != kNullArrayLength)
            skipBytes(*stream, length);
    } else if (stream->status() == QDataStream::Ok && stream->readRawData(m_image.data(), m_size) == m_size) {
        return true;
    }
    DelTempBuff();
    return false;
}

int CLibFileVSFC::LibraryLoad(unsigned char* source)
{
    if (!source || !NewTempBuff())
        return 0;
    // The source must hold at least GetFileSize bytes. It must not point into the image held
    // before the call, because NewTempBuff may have cleared and reused that very buffer.
    std::memcpy(m_image.data(), source, size_t(m_size));
    const int result = CheckFileHeader(false) ? 1 : 0;
    if (result)
        CopyAllBankToLibrary();
    DelTempBuff();
    return result;
}
