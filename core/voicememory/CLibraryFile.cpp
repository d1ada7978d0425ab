/*
 * Loads, checks, converts and saves a library document: one fixed-size byte image with header
 * texts, a directory of names and rows of voice records, at places that a description file gives.
 * MakeData reads those places and CheckLayout marks the rows that fit the image; the copying code
 * relies on these marks. A load or save takes a temporary image with NewTempBuff, fills it from a
 * file, a stream, a converter or the hub's voice memory, and releases it with DelTempBuff. The
 * Open calls leave the image held on success, until LoadHeldImage or CloseLibraryFile ends it. If
 * the description names the container format, m_container exists and the calls that check for it
 * are passed on.
 */
#include "core/voicememory/CLibraryFile.h"

#include "core/description/CBlkAdrs.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibFileVSFC.h"
#include "core/voicememory/CTalvoFileConverter.h"
#include "core/voicememory/CVoiceValueRanges.h"
#include "core/voicememory/CWaitCursor.h"
#include "core/voicememory/IVoiceLibraryHub.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

const QByteArray kContainerFormat = QByteArrayLiteral("VSFC");
// Longer names are not names: the directory text stays empty.
constexpr int kMaxDirectoryName = 1024;
constexpr int kParts = 16;

// The non-const data() gives the array its own copy of shared bytes first, so writing through the
// pointer changes this array alone.
unsigned char* bytesOf(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

// A row of key "n"; false when it is missing.
bool readRow(CIniFileJob& job, int n, char* value)
{
    return job.GetItem(RowKey(n), value) != 0;
}

QByteArray firstField(CIniFileJob& job, const char* value)
{
    // The token buffer is as large as the value buffers the callers pass, so a token cut from such
    // a value fits.
    char token[kIniValueSize];
    job.Get1stStrToken(value, kIniFieldDelimiters, token);
    return QByteArray(token);
}

} // namespace

CLibraryFile::CLibraryFile(IVoiceLibraryHub* hub, const QString& path) : m_hub(hub), m_path(path)
{
    MakeData();
    CTalvoFileConverter::initialise();
}

// Skips MakeData: no description is read, no container is created and the fit marks stay empty
// until MakeData or CheckLayout runs.
CLibraryFile::CLibraryFile(IVoiceLibraryHub* hub, const QString& path, NoLayout) : m_hub(hub), m_path(path)
{
}

CLibraryFile::~CLibraryFile()
{
    DeleteData();
}

// writeBytes puts a 32-bit length before the image bytes; ReadStreamImage takes the two apart
// again in the same order.
int CLibraryFile::LibrarySave(QDataStream* stream)
{
    if (m_container)
        return m_container->LibrarySave(stream);
    if (!stream || !NewTempBuff())
        return 0;
    ComposeImage();
    stream->writeBytes(m_image.constData(), qsizetype(m_image.size()));
    DelTempBuff();
    return 1;
}

// Reads an image from the stream without touching voice memory; the result tells only whether the
// header was recognised. The copy is filled even when the header is not, and it must have room for
// the whole image, not just for the bytes the stream held.
int CLibraryFile::LibraryLoad(QDataStream* stream, unsigned char* copy)
{
    if (m_container)
        return m_container->LibraryLoad(stream, copy);
    if (!TakeStreamImage(stream))
        return 0;
    const int result = CheckFileHeader(false) ? 1 : 0;
    if (copy)
        std::memcpy(copy, m_image.constData(), size_t(m_image.size()));
    DelTempBuff();
    return result;
}

// On success the image stays held, so that the caller can finish with LoadHeldImage or drop it
// with CloseLibraryFile. On failure nothing is held.
int CLibraryFile::OpenLibraryStream(QDataStream* stream)
{
    if (m_container)
        return m_container->OpenLibraryStream(stream);
    if (!TakeStreamImage(stream))
        return 0;
    // A project's image is written over the library's file by the next save:
    // one a file would be refused for never loads.
    if (CheckFileHeader(false) && CheckVoices())
        return 1;
    DelTempBuff();
    return 0;
}

// Second half of a load that OpenLibraryStream or OpenLibraryFile2 began. With no image held the
// header check fails and the answer is 0; after success the image is gone, so a second call
// answers 0 too.
int CLibraryFile::LoadHeldImage()
{
    if (m_container)
        return m_container->LoadHeldImage();
    if (!CheckFileHeader(false))
        return 0;
    CopyAllBankToLibrary();
    DelTempBuff();
    return 1;
}

// Leaves the image held only when the whole stored block was read. Mute and solo are cleared after
// that, so a failed read leaves them as they were.
bool CLibraryFile::TakeStreamImage(QDataStream* stream)
{
    if (!stream || !NewTempBuff())
        return false;
    if (ReadStreamImage(*stream)) {
        ClearMuteSoloStatus();
        return true;
    }
    DelTempBuff();
    return false;
}

// The source carries no length: it must hold at least GetFileSize() bytes, since the whole image
// is copied from it before the header is looked at.
int CLibraryFile::LibraryLoad(unsigned char* source)
{
    if (m_container)
        return m_container->LibraryLoad(source);
    if (!source || !NewTempBuff())
        return 0;
    std::memcpy(m_image.data(), source, size_t(m_image.size()));
    const int result = CheckFileHeader(false) ? 1 : 0;
    if (result)
        CopyAllBankToLibrary();
    DelTempBuff();
    return result;
}

int CLibraryFile::GetFileSize() const
{
    return m_container ? m_container->GetFileSize() : m_layout.fileSize;
}

bool CLibraryFile::IsLibraryLoad() const
{
    return m_container ? m_container->IsLibraryLoad() : false;
}

bool CLibraryFile::IsVSFCFormat() const
{
    return m_container != nullptr;
}

// Tries the file as this editor's own document first and hands it to the converters only when it
// cannot be read or its header is not recognised. Voice memory is written last, after every check
// has passed, so a refused document leaves the voices unchanged.
int CLibraryFile::LibraryLoad()
{
    if (m_container)
        return m_container->LibraryLoad();
    if (OpenLibraryFile() && CheckFileHeader(false)) {
        // A document with a known header that fails here is not offered to the converters: their
        // refusal would replace the more exact reason in m_failure.
        if (CutShort() || !CheckVoices()) {
            DelTempBuff();
            return 0;
        }
        CopyAllBankToLibrary();
        DelTempBuff();
        return 1;
    }
    // The bytes read so far are dropped, and conversion starts on a newly taken image.
    DelTempBuff();
    if (!NewTempBuff())
        return 0;
    int result = 0;
    {
        CWaitCursor wait;
        // What the converter leaves alone loads the voices that were there.
        ComposeImage();
        // The order counts: ConvertData sets m_converter, and CheckVoices uses it to judge just
        // the voices the converted document brought.
        result = ConvertData() && CheckVoices() ? 1 : 0;
        if (result)
            CopyAllBankToLibrary();
    }
    DelTempBuff();
    return result;
}

int CLibraryFile::LibrarySaveAs()
{
    if (m_container)
        return m_container->LibrarySaveAs();
    if (!NewTempBuff())
        return 0;
    // The image is built from voice memory as it is now; nothing of the file at m_path is read, as
    // that file is replaced.
    ComposeImage();
    const int result = WriteFile(GetTempBuff(), m_path, static_cast<unsigned long>(m_image.size()));
    DelTempBuff();
    return result;
}

// Opens the document for browsing or picking voices: it checks or converts like LibraryLoad but
// copies nothing to voice memory. The image stays held on success, and CloseLibraryFile releases
// it.
int CLibraryFile::OpenLibraryFile2()
{
    if (m_container)
        return m_container->OpenLibraryFile2();
    if (m_layout.fileSize <= 0)
        return 0;
    QByteArray work(m_layout.fileSize, '\0');
    // Reading goes to a separate zeroed buffer first. If it fails, NewTempBuff is not called and
    // an image that was already held stays. A short file leaves zeros behind its last byte.
    if (!ReadFile(bytesOf(work), static_cast<unsigned long>(work.size())) || !NewTempBuff())
        return 0;
    std::memcpy(m_image.data(), work.constData(), size_t(work.size()));
    if (CheckFileHeader(bytesOf(work), false)) {
        // CutShort compares with the size of m_image, so the image must have been taken before
        // this point.
        if (!CutShort() && CheckVoices())
            return 1;
        DelTempBuff();
        return 0;
    }
    CWaitCursor wait;
    // The voice records stay as the file had them; the converter writes
    // over what it carries.
    SetFileHeader();
    SetVoiceHeader();
    SetVoiceDirectory();
    if (ConvertData() && CheckVoices())
        return 1;
    DelTempBuff();
    return 0;
}

// Only takes an image and reads into it; the header is not checked. When reading fails the image
// is still held, so the caller must release it in either case.
int CLibraryFile::OpenLibraryFile()
{
    if (m_container)
        return m_container->OpenLibraryFile();
    return NewTempBuff() && ReadFile(GetTempBuff(), static_cast<unsigned long>(m_image.size())) ? 1 : 0;
}

void CLibraryFile::CloseLibraryFile()
{
    if (m_container) {
        m_container->CloseLibraryFile();
        return;
    }
    DelTempBuff();
}

// Clears the rows together with the marks and places that are indexed by them, so none outlives
// the rows it describes. The offsets, header texts and the container stay.
void CLibraryFile::DeleteData()
{
    m_layout.directory.clear();
    m_layout.voiceData.clear();
    m_layout.exHeaders.clear();
    m_layout.exExtensions.clear();
    m_directoryFits.clear();
    m_voiceDataFits.clear();
    m_recordBlocks.clear();
    m_voicePlaces.clear();
    DelTempBuff();
}

// Reads at most length bytes, so what a longer file holds beyond the image is ignored. The count
// goes to m_readLength, where CutShort finds it.
int CLibraryFile::ReadFile(unsigned char* buffer, unsigned long length)
{
    if (m_container)
        return m_container->ReadFile(buffer, length);
    m_muteSoloLoaded = false;
    QFile file(m_path);
    if (!buffer)
        return 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_failure = file.errorString();
        return 0;
    }
    // A shorter file fills the start; the rest stays as it was.
    m_readLength = file.read(reinterpret_cast<char*>(buffer), qint64(length));
    return m_readLength >= 0 ? 1 : 0;
}

// A document with its header but not all of its image would load silent
// voices for the rest, and a later save would lose them for good.
bool CLibraryFile::CutShort()
{
    // Uses the count of the last ReadFile. With an image of 1000 bytes, a read of 400 is refused
    // as "400 of 1000 bytes", while a read of 1000 passes.
    if (m_readLength >= m_image.size())
        return false;
    RefuseCutShort(m_readLength, m_image.size());
    return true;
}

// Serves both the editor's own documents and cut sources of the converters. The translated text in
// m_failure is for the user, the untranslated one for the log.
void CLibraryFile::RefuseCutShort(qint64 length, qint64 whole)
{
    m_failure = QCoreApplication::translate("CLibraryFile", "cut short: %1 of %2 bytes").arg(length).arg(whole);
    qCWarning(voicememoryLog).noquote() << QStringLiteral(
                                               "the library document %1 is cut short: %2 of %3 bytes; refused")
                                               .arg(m_path)
                                               .arg(length)
                                               .arg(whole);
}

void CLibraryFile::RefuseNonDataBytes(short category)
{
    const QString bank = m_hub ? QString::fromLatin1(m_hub->GetLibCateInfo(category).name) : QString();
    m_failure = QCoreApplication::translate("CLibraryFile",
                                            "the library is damaged: bank %1 holds bytes that are not voice data")
                    .arg(bank);
    qCWarning(voicememoryLog).noquote()
        << QStringLiteral("the library document %1 holds bytes of 0x80 or more in bank %2; refused").arg(m_path, bank);
}

// A byte of 0x80 or more would end the message that carries the voice to
// the device: no voice holds one, so a document that does is damaged.
bool CLibraryFile::CheckVoices()
{
    // The list describes the last document checked, so what an earlier one left is dropped first.
    ClearRefusedVoices();
    for (qsizetype row = 0; row < m_layout.voiceData.size(); ++row) {
        // Asking for slot 0 also skips a row with a count of zero, which makes the count at least
        // 1 below.
        if (!VoiceRowUsable(short(row), 0))
            continue;
        // In a whole-bank check the row index also serves as the voice memory category.
        const std::vector<VoicePlace>& places = VoicePlaces(short(row), short(row));
        const int voices = DocumentVoices(short(row), m_layout.voiceData.at(row).count);
        for (short slot = 0; slot < voices; ++slot) {
            const CVoiceValueRanges::EVerdict verdict = VoiceVerdict(short(row), slot, places);
            // One byte that is not voice data refuses the whole document, so the list of single
            // voices gathered so far is pointless and is emptied.
            if (verdict == CVoiceValueRanges::EVerdict::kNoData) {
                ClearRefusedVoices();
                RefuseNonDataBytes(short(row));
                return false;
            }
            // Values outside their ranges do not stop the load: the voice is listed for the user
            // and checking goes on.
            if (verdict == CVoiceValueRanges::EVerdict::kRefused)
                NoteRefusedVoice(short(row), slot, GetDirectryName(short(row), slot));
        }
    }
    LogRefusedVoices();
    return true;
}

// Judges a slot of the held image against the value ranges, block by block. The verdict so far
// goes into each Judge call, so the result covers the whole record.
CVoiceValueRanges::EVerdict CLibraryFile::VoiceVerdict(short row, short slot, const std::vector<VoicePlace>& places)
{
    const unsigned char* voice = m_hub->GetDizMem().GetVoiceMem(row, slot, nullptr);
    const CVoiceValueRanges& ranges = m_hub->GetValueRanges();
    auto verdict = CVoiceValueRanges::EVerdict::kTaken;
    VisitRecord(
        row, slot, places, row, slot, [&](const unsigned char* record, const unsigned char* image, size_t size) {
            // The difference is the block's offset inside the voice image. If the category has no
            // such voice, VisitRecord makes no call, the null pointer is not used and the verdict
            // stays kTaken.
            verdict = ranges.Judge(verdict, row, image - voice, record, size);
        });
    return verdict;
}

// A converted document may bring fewer voices than the row holds. For a row of 128, a bank size of
// 64 gives 64, 200 gives 128 and -1 gives 0. Without a converter the full row counts.
int CLibraryFile::DocumentVoices(short category, int voices) const
{
    return m_converter ? std::clamp(m_converter->GetBankSize(category), 0, voices) : voices;
}

void CLibraryFile::ClearRefusedVoices()
{
    m_refused.clear();
}

// Needs the hub; CheckVoices gets here only for rows that VoiceRowUsable accepted, which includes
// that test. Voices are counted from 0 inside and from 1 for the user, so slot 0 reads as voice 1.
void CLibraryFile::NoteRefusedVoice(short category, short voice, const QString& name)
{
    m_refused.append(QCoreApplication::translate("CLibraryFile", "%1, voice %2 \"%3\"")
                         .arg(QString::fromLatin1(m_hub->GetLibCateInfo(category).name))
                         .arg(voice + 1)
                         .arg(name.trimmed()));
}

void CLibraryFile::LogRefusedVoices() const
{
    // The log gives the full number but names five at most, so a badly matching document does not
    // flood it. The complete list stays in m_refused.
    constexpr int kNamed = 5;
    if (!m_refused.isEmpty())
        qCWarning(voicememoryLog).noquote() << QStringLiteral("the library document %1 holds %2 voices with values "
                                                              "outside their ranges, among them %3")
                                                   .arg(m_path)
                                                   .arg(m_refused.size())
                                                   .arg(m_refused.mid(0, kNamed).join(QStringLiteral("; ")));
}

// The file is replaced whole or not at all; why not is kept for the user.
int CLibraryFile::WriteFile(const unsigned char* data, const QString& path, unsigned long length)
{
    if (!data)
        return 0;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() puts it in place. If opening, writing or
    // committing fails, or fewer bytes were written than asked, the old file is left as it was.
    if (file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(data), qint64(length)) == qint64(length) && file.commit())
        return 1;
    m_failure = file.errorString();
    qCWarning(voicememoryLog) << "the library document" << path << "could not be written:" << m_failure;
    return 0;
}

int CLibraryFile::ConvertData()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_failure = file.errorString();
        return 0;
    }
    // No converter takes more, so nothing larger is read or allocated.
    if (file.size() > CTalvoFileConverter::LargestSourceSize()) {
        qCWarning(voicememoryLog) << "the document" << m_path << "is larger than any convertible file; refused";
        m_failure = NotALibraryFile();
        return 0;
    }
    QByteArray source = file.read(file.size());
    // Fewer bytes than the file's size mean a failed read, and part of a source is not given to
    // the converters.
    if (source.size() != file.size())
        return 0;
    return ConvertData(bytesOf(source), static_cast<unsigned long>(source.size()));
}

// Converts a source in memory into the held image, so NewTempBuff must have run before. The length
// is bounded because the converters take it as an int.
int CLibraryFile::ConvertData(unsigned char* source, unsigned long length)
{
    if (!source || m_image.isNull() || length > unsigned(std::numeric_limits<int>::max()))
        return 0;
    CTalvoFileConverter* used = nullptr;
    // The converter that did the work is remembered for DocumentVoices; NewTempBuff forgets it
    // again.
    if (CTalvoFileConverter::ConvertFile(source, int(length), GetTempBuff(), int(m_image.size()), used) && used) {
        m_converter = used;
        return 1;
    }
    RefuseUnconverted(source, int(length));
    return 0;
}

// A nonzero whole size means that the source was recognised but ends early, and the user is told
// how much is there. Zero gives the general refusal.
void CLibraryFile::RefuseUnconverted(const unsigned char* source, int length)
{
    if (const int whole = CTalvoFileConverter::WholeSizeOfCutSource(source, length))
        RefuseCutShort(length, whole);
    else
        m_failure = NotALibraryFile();
}

// Neither this editor's header nor a format any converter reads.
QString CLibraryFile::NotALibraryFile()
{
    return QCoreApplication::translate("CLibraryFile", "not a library file");
}

// Looks at the last three characters in lower case, so "Bank.PZU" and a plain "pzu" both give 1.
// Several endings share a code, and an unlisted ending gives -1.
int CLibraryFile::GetFormatCode(const QString& name)
{
    static const struct {
        const char* ending;
        int code;
    } kCodes[] = {{"kbx", 0},
                  {"pzu", 1},
                  {"vxr", 2},
                  {"dfo", 2},
                  {"hsz", 2},
                  {"jhm", 3},
                  {"nwa", 3},
                  {"lpu", 3},
                  {"gyc", 4},
                  {"rci", 4},
                  {"xog", 5},
                  {"bwy", 5}};
    const QString ending = name.right(3).toLower();
    for (const auto& entry : kCodes) {
        if (ending == QLatin1String(entry.ending))
            return entry.code;
    }
    return -1;
}

// The block places belong to the hub they were found on.
IVoiceLibraryHub* CLibraryFile::AttachPrmCtrl(IVoiceLibraryHub* hub)
{
    // The previous hub is returned so that the caller can put it back. For a different hub
    // CheckLayout runs again, which drops the cached blocks and places; attaching the same hub
    // costs nothing more.
    IVoiceLibraryHub* previous = std::exchange(m_hub, hub);
    if (m_container)
        m_container->AttachPrmCtrl(hub);
    else if (hub != previous)
        CheckLayout();
    return previous;
}

QString CLibraryFile::FailureReason() const
{
    return m_container ? m_container->FailureReason() : m_failure;
}

QStringList CLibraryFile::RefusedVoices() const
{
    return m_container ? m_container->RefusedVoices() : m_refused;
}

void CLibraryFile::ClearMuteSoloStatus()
{
    if (!m_hub)
        return;
    for (int part = 0; part < kParts; ++part) {
        m_hub->SetMuteStatus(part, false, false);
        m_hub->SetSoloStatus(part, false, false);
    }
}

// Writes everything the editor stores into an image that must already be held. Bytes between the
// regions, and rows that do not fit, keep what the buffer contained.
void CLibraryFile::ComposeImage()
{
    SetFileHeader();
    SetVoiceHeader();
    SetVoiceDirectory();
    SetVoiceData();
}

// Reads what LibrarySave wrote: the length, then the bytes. A block shorter than the image fills
// its start and leaves the rest; an empty one succeeds without changing anything, and the header
// check of the caller then decides.
bool CLibraryFile::ReadStreamImage(QDataStream& stream)
{
    quint32 stored = 0;
    stream >> stored;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Qt writes a null array with this length.
    const qint64 length = stored == 0xFFFFFFFFu ? 0 : qint64(stored);
    // An image that is too large is skipped rather than left in the stream, so that whatever
    // follows it is read from the right position. The skip takes an int, hence the bound.
    if (length > m_image.size()) {
        qCWarning(voicememoryLog) << "a stored library image of" << length << "bytes exceeds the image size; skipped";
        stream.skipRawData(int(std::min<qint64>(length, std::numeric_limits<int>::max())));
        return false;
    }
    // Fewer bytes than announced, or -1 for an error, differ from the length and count as failure.
    return stream.readRawData(m_image.data(), int(length)) == length;
}

int CLibraryFile::MakeData()
{
    return MakeData(m_hub ? m_hub->GetDescriptionFile() : QString());
}

// The old container goes first, then the layout is read and checked. CheckLayout runs even after a
// failed read, because the marks must match whatever rows were read.
int CLibraryFile::MakeData(const QString& descriptionFile)
{
    m_container.reset();
    const int result = ReadLayout(descriptionFile);
    CheckLayout();
    if (m_layout.vsfc) {
        // The container reads its own keys and template, and its result is
        // not looked at.
        m_container = std::make_unique<CLibFileVSFC>(m_hub, m_path);
        // The constructor is not given this description's name, so a description other than the
        // hub's has to be passed on explicitly.
        if (!m_hub || descriptionFile != m_hub->GetDescriptionFile())
            m_container->MakeData(descriptionFile);
    }
    return result;
}

// Starts from an empty layout so that nothing of an earlier description remains. A failure in a
// section ends the reading with the job's error code, and what was read up to then stays in the
// layout.
int CLibraryFile::ReadLayout(const QString& descriptionFile)
{
    m_layout = Layout();
    CIniFileJob job(descriptionFile);
    return job.Run("CLibraryFile::MakeData", [&] {
        if (!job.Opened() || !ReadCommon(job))
            return job.FileJobErr();
        // The container arrives with its own layout; the flat lists stay empty.
        if (m_layout.vsfc)
            return 1;
        return ReadHeaders(job) && ReadDirectory(job) && ReadVoiceData(job) ? 1 : job.FileJobErr();
    });
}

// The extension, both filters and the file size are required. The list of further extensions and
// the file format may be missing, but once a list size is given, each of its rows must be there.
int CLibraryFile::ReadCommon(CIniFileJob& job)
{
    char value[kIniValueSize];
    if (!job.GetSection("libraryfile_Com") || !job.GetItem("file_extension", value))
        return 0;
    m_layout.extension = QString::fromLatin1(value);
    if (!job.GetItem("file_filter_w", value))
        return 0;
    m_layout.filterWrite = QString::fromLatin1(value);
    if (!job.GetItem("file_filter_r", value))
        return 0;
    m_layout.filterRead = QString::fromLatin1(value);
    if (!job.GetItem("fileSize", value))
        return 0;
    m_layout.fileSize = job.Get1stNumToken(value, kIniFieldDelimiters);
    m_layout.exExtensions.clear();
    int count = 0;
    if (job.GetListSize("ex_extensions_size", count)) {
        for (int i = 0; i < count; ++i) {
            if (!readRow(job, i, value))
                return 0;
            m_layout.exExtensions.append(QString::fromLatin1(firstField(job, value)));
        }
    }
    // Without this item, or with another value, the document is a flat image and the container is
    // not used.
    m_layout.vsfc = job.GetItem("fileFormat", value) && QByteArray(value) == kContainerFormat;
    return 1;
}

// Reads the text that marks a document, the other texts accepted in its place, and the voice
// header. The alternatives are used for recognising documents only; saving writes the main text.
int CLibraryFile::ReadHeaders(CIniFileJob& job)
{
    char value[kIniValueSize];
    if (!job.GetSection("libraryfile_Header") || !job.GetItem("mem_offset", m_layout.header.offset)
        || !job.GetItem("mem_size", m_layout.header.size) || !job.GetItem("header", value))
        return 0;
    m_layout.header.text = firstField(job, value);
    m_layout.exHeaders.clear();
    int count = 0;
    if (job.GetListSize("ex_header_size", count)) {
        for (int i = 0; i < count; ++i) {
            if (!readRow(job, i, value))
                return 0;
            m_layout.exHeaders.append(QString::fromLatin1(firstField(job, value)));
        }
    }
    if (!job.GetSection("libraryfile_VoiceHeader") || !job.GetItem("mem_offset", m_layout.voiceHeader.offset)
        || !job.GetItem("mem_size", m_layout.voiceHeader.size) || !job.GetItem("header", value))
        return 0;
    m_layout.voiceHeader.text = firstField(job, value);
    return 1;
}

// Record positions are relative to the directory's own start, and the record size is common to all
// rows.
int CLibraryFile::ReadDirectory(CIniFileJob& job)
{
    int count = 0;
    if (!job.GetSection("libraryfile_Directory") || !job.GetItem("mem_offset", m_layout.directoryStart)
        || !job.GetItem("mem_size", m_layout.directoryRegionSize) || !job.GetItem("directorySize", m_layout.recordSize)
        || !job.GetListSize("size", count))
        return 0;
    m_layout.directory = QList<_DIRCTORY_INFO>(count);
    char value[kIniValueSize];
    for (int i = 0; i < count; ++i) {
        if (!readRow(job, i, value))
            return 0;
        _DIRCTORY_INFO& row = m_layout.directory[i];
        // The first call starts on the row's text and the later ones continue in it, so their
        // order is the column order. A row of 3, 128 and 4096 means category 3, 128 records,
        // offset 4096.
        row.category = static_cast<short>(job.Get1stNumToken(value, kIniFieldDelimiters));
        row.count = static_cast<short>(job.Get2ndNumToken());
        row.offset = job.Get2ndNumToken();
    }
    return 1;
}

int CLibraryFile::ReadVoiceData(CIniFileJob& job)
{
    int count = 0;
    if (!job.GetSection("library_Voice_Data") || !job.GetItem("mem_offset", m_layout.voiceStart)
        || !job.GetItem("mem_size", m_layout.voiceRegionSize) || !job.GetListSize("size", count))
        return 0;
    // Rows are addressed with a short throughout, so the count is brought into that range and a
    // negative one gives an empty list.
    m_layout.voiceData = QList<VOICEDATA_DATA>(std::max<short>(0, static_cast<short>(count)));
    char value[kIniValueSize];
    for (qsizetype i = 0; i < m_layout.voiceData.size(); ++i) {
        if (!readRow(job, int(i), value))
            return 0;
        VOICEDATA_DATA& row = m_layout.voiceData[i];
        // The columns are category, count, offset, voice size and block layout, taken in exactly
        // this order.
        row.category = static_cast<short>(job.Get1stNumToken(value, kIniFieldDelimiters));
        row.count = static_cast<short>(job.Get2ndNumToken());
        row.offset = job.Get2ndNumToken();
        row.voiceSize = job.Get2ndNumToken();
        row.layout = job.Get2ndNumToken();
    }
    return 1;
}

// Tells whether a range lies wholly inside the image. With a file size of 1000, 10 bytes at 990
// fit and 11 do not. The 64-bit arguments keep the sum of large description values from
// overflowing, provided that callers widen before they add or multiply.
bool CLibraryFile::Fits(qint64 position, qint64 length) const
{
    return position >= 0 && length >= 0 && position + length <= m_layout.fileSize;
}

// Lists the blocks of one record in file order, each with the gap before it and its length. A
// block the editor does not know ends the list and leaves complete unset: the blocks before it can
// still be copied. A negative gap or length makes the record invalid, and CheckLayout then refuses
// its rows.
CLibraryFile::RecordBlocks CLibraryFile::FindRecordBlocks(int layout) const
{
    RecordBlocks record;
    if (!m_hub) {
        record.valid = false;
        return record;
    }
    for (int i = 0; i < m_hub->GetBlkAdrs().GetBlkAdrsSize(layout); ++i) {
        const LIBVCEDATA_ADRS block = GetDizDataFileBlk(layout, i);
        BLK blk;
        BLKPRM prm;
        if (!m_hub->GetEditorBlk().GetBlkPrm(block.type, ByteData(block.address), blk, prm))
            return record;
        if (prm.offset < 0 || blk.rowCount < 0) {
            record.valid = false;
            return record;
        }
        record.blocks.push_back({block.address, prm.offset, blk.rowCount});
        // Each block takes its gap and its length: a gap of 2 and a length of 10 add 12 bytes.
        record.length += qint64(prm.offset) + blk.rowCount;
    }
    record.complete = true;
    return record;
}

// Decides once which header texts and rows lie inside the image, so that the copying code need not
// repeat the arithmetic. It must run again whenever the layout or the hub changes.
void CLibraryFile::CheckLayout()
{
    m_headerFits = Fits(m_layout.header.offset, m_layout.header.text.size());
    m_voiceHeaderFits = Fits(m_layout.voiceHeader.offset, m_layout.voiceHeader.text.size());
    if (!m_headerFits || !m_voiceHeaderFits)
        qCWarning(voicememoryLog) << "a library header text lies outside the image of" << m_layout.fileSize << "bytes";
    m_directoryFits.assign(size_t(m_layout.directory.size()), false);
    for (qsizetype i = 0; i < m_layout.directory.size(); ++i) {
        const _DIRCTORY_INFO& row = m_layout.directory.at(i);
        // With a start of 100, an offset of 50 and 10 records of 20 bytes, the row ends at 350, so
        // the image needs at least 350 bytes.
        m_directoryFits[size_t(i)] =
            m_layout.recordSize >= 0 && row.count >= 0 && row.offset >= 0
            && Fits(qint64(m_layout.directoryStart) + row.offset, qint64(row.count) * m_layout.recordSize);
        if (!m_directoryFits[size_t(i)])
            qCWarning(voicememoryLog) << "library directory row" << i << "lies outside the image; refused";
    }
    m_voiceDataFits.assign(size_t(m_layout.voiceData.size()), false);
    // Both caches were built for the old rows or the old hub, and row numbers may now mean
    // something else.
    m_recordBlocks.clear();
    m_voicePlaces.clear();
    for (qsizetype i = 0; i < m_layout.voiceData.size(); ++i) {
        const VOICEDATA_DATA& row = m_layout.voiceData.at(i);
        // The hub's store is asked by layout number, with the search passed along for a layout it
        // has no record of. Without a hub the search itself gives an invalid record.
        m_recordBlocks.push_back(
            m_hub ? m_hub->GetLibraryPlaces().Record(row.layout, [&] { return FindRecordBlocks(row.layout); })
                  : FindRecordBlocks(row.layout));
        const RecordBlocks& record = m_recordBlocks.back();
        // A record longer than the voice size would run into the next slot, or past the row's end
        // in the last one. The product is computed in 64 bits before Fits sees it.
        m_voiceDataFits[size_t(i)] =
            row.count >= 0 && row.offset >= 0 && row.voiceSize >= 0 && record.valid && record.length <= row.voiceSize
            && Fits(qint64(m_layout.voiceStart) + row.offset, qint64(row.count) * row.voiceSize);
        if (!m_voiceDataFits[size_t(i)])
            qCWarning(voicememoryLog) << "library voice row" << i << "does not fit its records or the image; refused";
    }
}

// Begins work on a document. A size of zero or less releases any held image and answers 0.
int CLibraryFile::NewTempBuff()
{
    if (m_container)
        return m_container->NewTempBuff();
    if (m_layout.fileSize <= 0) {
        DelTempBuff();
        return 0;
    }
    // An earlier conversion must not limit the number of voices that CheckVoices looks at in the
    // next document.
    m_converter = nullptr;
    // A fresh image costs a page fault a page: the hub keeps the last one.
    m_image = m_hub ? m_hub->GetLibraryPlaces().TakeImage(m_layout.fileSize) : QByteArray(m_layout.fileSize, '\0');
    return 1;
}

// May be called when nothing is held: a null m_image means just that, and the call ends there.
void CLibraryFile::DelTempBuff()
{
    if (m_container)
        m_container->DelTempBuff();
    if (m_image.isNull())
        return;
    // The exchange empties m_image as the buffer goes to the hub, so this object keeps no
    // reference to bytes that may be handed out again.
    if (m_hub)
        m_hub->GetLibraryPlaces().GiveBackImage(std::exchange(m_image, QByteArray()));
    else
        m_image = QByteArray();
}

// The pointer is good until the image is released or a new one is taken; it is null when none is
// held.
unsigned char* CLibraryFile::GetTempBuff()
{
    return m_image.isNull() ? nullptr : reinterpret_cast<unsigned char*>(m_image.data());
}

// Copies the length of the text, which is the length the fit mark was computed for, not the size
// of the region. The remaining bytes of the region are left alone.
void CLibraryFile::WriteText(const Region& region, bool fits)
{
    if (fits && !m_image.isNull())
        std::memcpy(m_image.data() + region.offset, region.text.constData(), size_t(region.text.size()));
}

void CLibraryFile::SetFileHeader()
{
    WriteText(m_layout.header, m_headerFits);
}

void CLibraryFile::SetVoiceHeader()
{
    WriteText(m_layout.voiceHeader, m_voiceHeaderFits);
}

// At most the row's count of records: a category may hold more voices than
// the row has room for.
void CLibraryFile::SetVoiceDirectory()
{
    if (m_image.isNull() || !m_hub)
        return;
    CDizMem& voices = m_hub->GetDizMem();
    for (qsizetype r = 0; r < m_layout.directory.size(); ++r) {
        if (!m_directoryFits[size_t(r)])
            continue;
        const _DIRCTORY_INFO& row = m_layout.directory.at(r);
        const VCEMEM_INFO* info = voices.GetCategory(row.category);
        if (!info)
            continue;
        char* destination = m_image.data() + m_layout.directoryStart + row.offset;
        // For 200 voices in memory and a row count of 128, 128 records are written. With fewer
        // voices than records, the surplus records stay as they were.
        const int count = std::min<int>(info->voices.size(), row.count);
        // The destination advances in the loop header, so a voice skipped with continue leaves its
        // own record unchanged and does not shift the following ones.
        for (int v = 0; v < count; ++v, destination += m_layout.recordSize) {
            int imageSize = 0;
            const unsigned char* image = voices.GetVoiceMem(row.category, short(v), &imageSize);
            unsigned char* name = nullptr;
            unsigned char size = 0;
            short repeat = 0;
            // GetData takes a writable address, so each voice gets its own copy and the category's
            // nameAdrs cannot be altered.
            QByteArray address = info->nameAdrs;
            if (!image
                || !voices.GetData(row.category,
                                   short(v),
                                   reinterpret_cast<unsigned char*>(address.data()),
                                   name,
                                   size,
                                   repeat,
                                   false,
                                   0))
                continue;
            // The name points into the voice image, and the copy must not read past its end. With
            // an image of 100 bytes, a name at 90 and records of 16, just 10 bytes are copied.
            const qint64 remaining = imageSize - (name - image);
            std::memcpy(destination, name, size_t(std::clamp<qint64>(remaining, 0, m_layout.recordSize)));
        }
    }
}

// Writes one directory record from a source of at least recordSize bytes. The call is silently
// ignored when no image is held or the row or voice is out of range.
void CLibraryFile::SetVoiceDirectory(short row, short voice, const unsigned char* source)
{
    if (m_image.isNull() || !source || row < 0 || row >= m_layout.directory.size() || !m_directoryFits[size_t(row)]
        || voice < 0 || voice >= m_layout.directory.at(row).count)
        return;
    // With a start of 100, a row offset of 32 and records of 16 bytes, voice 3 lies at 180.
    const qint64 at =
        qint64(m_layout.directoryStart) + m_layout.directory.at(row).offset + qint64(voice) * m_layout.recordSize;
    std::memcpy(m_image.data() + at, source, size_t(m_layout.recordSize));
}

// Replaces one whole voice record in the held image. The size must equal the row's voice size
// exactly, otherwise nothing is written. The name matters only to the container; here the
// directory is left to SetVoiceDirectory.
bool CLibraryFile::SetVoiceImage(short row, short slot, const unsigned char* image, int size, const QString& name)
{
    if (m_container)
        return m_container->SetVoiceImage(row, slot, image, size, name);
    int layout = 0;
    unsigned char* record = GetVoiceAddress(row, slot, layout);
    if (!record || !image || GetVoiceRecordSize(row) != size)
        return false;
    std::memcpy(record, image, size_t(size));
    return true;
}

// Copies the voices of category i to row i for each row that fits; the other rows are passed over
// and the result is still 1.
int CLibraryFile::SetVoiceData()
{
    for (qsizetype i = 0; i < m_layout.voiceData.size(); ++i) {
        if (!VoiceRowUsable(short(i), 0))
            continue;
        const std::vector<VoicePlace>& places = VoicePlaces(short(i), short(i));
        for (int j = 0; j < m_layout.voiceData.at(i).count; ++j)
            CopyRecord(short(i), short(j), places, short(i), short(j), true);
    }
    return 1;
}

// The gate before any access to a voice record. The row is compared with its bounds before it is
// used as an index, and a true answer also means that the hub and the image are there.
bool CLibraryFile::VoiceRowUsable(short row, short slot) const
{
    return !m_image.isNull() && m_hub && row >= 0 && row < m_layout.voiceData.size() && m_voiceDataFits[size_t(row)]
           && slot >= 0 && slot < m_layout.voiceData.at(row).count;
}

// A block lies at the same place in every voice of a category, so it is
// found once for all of them.
std::vector<CLibraryFile::VoicePlace> CLibraryFile::FindVoicePlaces(const RecordBlocks& record, short category) const
{
    std::vector<const unsigned char*> addresses;
    addresses.reserve(record.blocks.size());
    for (const BlockPlace& block : record.blocks)
        addresses.push_back(ByteData(block.address));
    // The answers are matched to the blocks by index, so the addresses are passed in the order of
    // the blocks.
    const std::vector<std::optional<CDizMem::Placement>> found = m_hub->GetDizMem().PlaceAll(category, addresses);
    std::vector<VoicePlace> places(record.blocks.size());
    for (size_t i = 0; i < places.size(); ++i) {
        // The smaller size wins, so neither side is overrun: a block of 10 bytes with 4 in the
        // voice copies 4. A block without a placement keeps its default place.
        if (found[i] && found[i]->repeatSize >= 0)
            places[i] = {found[i]->offset, std::min<int>(found[i]->repeatSize, record.blocks[i].length)};
    }
    return places;
}

// Looks in this object's own map first and then asks the hub, which keeps places by layout and
// category. Needs a hub and a valid row, so callers test VoiceRowUsable beforehand.
const std::vector<CLibraryFile::VoicePlace>& CLibraryFile::VoicePlaces(short row, short category)
{
    const auto key = std::make_pair(row, category);
    auto found = m_voicePlaces.find(key);
    if (found == m_voicePlaces.end())
        found = m_voicePlaces
                    .emplace(key,
                             m_hub->GetLibraryPlaces().VoicePlaces(
                                 m_layout.voiceData.at(row).layout,
                                 category,
                                 [&] { return FindVoicePlaces(m_recordBlocks[size_t(row)], category); }))
                    .first;
    return found->second;
}

// Nothing outside the record or the voice image is visited.
template <typename Visit>
void CLibraryFile::VisitRecord(short row, short slot, const std::vector<VoicePlace>& places, short category,
                               short voice, Visit visit)
{
    // Shared walk for checking and copying: it pairs each block of a slot with its place in the
    // voice image and lets visit do the work. The caller must have checked row and slot.
    int imageSize = 0;
    unsigned char* image = m_hub->GetDizMem().GetVoiceMem(category, voice, &imageSize);
    if (!image)
        return;
    const VOICEDATA_DATA& data = m_layout.voiceData.at(row);
    // Slots lie voiceSize bytes apart. With a voice start of 1000, a row offset of 200 and a size
    // of 50, slot 3 begins at 1350.
    unsigned char* p = GetTempBuff() + m_layout.voiceStart + data.offset + qint64(data.voiceSize) * slot;
    const RecordBlocks& record = m_recordBlocks[size_t(row)];
    for (size_t i = 0; i < record.blocks.size() && i < places.size(); ++i) {
        const BlockPlace& block = record.blocks[i];
        const VoicePlace& place = places[i];
        if (place.offset >= 0 && place.offset + place.size <= imageSize)
            visit(p + block.gap, image + place.offset, size_t(place.size));
        // Advances past skipped blocks as well, otherwise the later ones would be read from the
        // wrong bytes. For blocks with gap 2, length 10 and gap 0, length 4, the data starts at 2
        // and 12.
        p += block.gap + block.length;
    }
}

// Answers how many of the record's bytes were held to a data byte's range on
// their way into voice memory.
int CLibraryFile::CopyRecord(short row, short slot, const std::vector<VoicePlace>& places, short category, short voice,
                             bool toImage)
{
    int held = 0;
    VisitRecord(row, slot, places, category, voice, [&](unsigned char* record, unsigned char* image, size_t size) {
        // Bytes going to the image are copied as they are. Only the way into voice memory goes
        // through CopyDataBytes, whose count of changed bytes is added up for the warning.
        if (toImage)
            std::memcpy(record, image, size);
        else
            held += CDizMem::CopyDataBytes(image, record, size);
    });
    return held;
}

// Copies from voice memory into the held image; CopyVoiceDataToLibrary goes the other way. The
// voice may come from a category other than the row's, so the places are looked up for that pair.
void CLibraryFile::CopyLibraryToVoiceData(short category, short voice, short row, short slot)
{
    if (category < 0 || category >= m_layout.voiceData.size() || !VoiceRowUsable(row, slot))
        return;
    CopyRecord(row, slot, VoicePlaces(row, category), category, voice, true);
}

void CLibraryFile::CopyVoiceDataToLibrary(short row, short slot, short category, short voice, bool uniqueName)
{
    if (m_container) {
        // The name check is done here and not asked of the container, after its copy has put the
        // new name into voice memory.
        m_container->CopyVoiceDataToLibrary(row, slot, category, voice);
        if (uniqueName)
            CheckVoiceName(category, voice);
        return;
    }
    if (!VoiceRowUsable(row, slot))
        return;
    const RecordBlocks& record = m_recordBlocks[size_t(row)];
    WarnHeldBytes(CopyRecord(row, slot, VoicePlaces(row, category), category, voice, false), category);
    // A voice that stopped at an unknown block keeps its name as loaded.
    if (uniqueName && record.complete)
        CheckVoiceName(category, voice);
}

// Loads each slot of a row into the category of the same number. The held bytes are added up so
// that a damaged bank gives one warning and not one for each voice.
void CLibraryFile::CopyBankToLibrary(short row)
{
    if (!VoiceRowUsable(row, 0))
        return;
    const std::vector<VoicePlace>& places = VoicePlaces(row, row);
    int held = 0;
    for (int j = 0; j < m_layout.voiceData.at(row).count; ++j)
        held += CopyRecord(row, short(j), places, row, short(j), false);
    WarnHeldBytes(held, row);
}

void CLibraryFile::WarnHeldBytes(int held, short category) const
{
    if (held > 0)
        qCWarning(voicememoryLog) << "the document" << m_path << "held" << held << "bytes of 0x80 or more in category"
                                  << category << "(loaded as 0x7F)";
}

// Rows that did not fit the image are skipped by CopyBankToLibrary, and their voices in memory
// stay as they are.
void CLibraryFile::CopyAllBankToLibrary()
{
    CWaitCursor wait;
    for (qsizetype i = 0; i < m_layout.voiceData.size(); ++i)
        CopyBankToLibrary(short(i));
}

// Gives the voice another name when its category already has this one. The name is written back
// only if ChangeVoiceName succeeds within the category's name length; otherwise it stays as
// loaded.
void CLibraryFile::CheckVoiceName(short category, short voice)
{
    if (!m_hub)
        return;
    CDizMem& voices = m_hub->GetDizMem();
    QString name = voices.GetVoiceName(category, voice);
    if (voices.FindVoiceName(category, name, voice)
        && voices.ChangeVoiceName(category, name, voices.GetVoiceMemCategoryInfo(category).nameLen))
        voices.SetVoiceName(category, voice, name);
}

// The records are found by the counts of the rows before, not by the row's
// offset column.
int CLibraryFile::GetDirBankData(short category, _DIRCTORY_INFO& row, unsigned char*& records)
{
    // With no image or no matching row the answer is 0 and both outputs are left untouched.
    if (m_image.isNull() || category < 0 || category >= m_layout.directory.size())
        return 0;
    qint64 before = 0;
    for (qsizetype r = 0; r < m_layout.directory.size(); ++r) {
        const _DIRCTORY_INFO& candidate = m_layout.directory.at(r);
        if (m_directoryFits[size_t(r)] && candidate.category == category) {
            // After rows of 128 and 64 records, the third row starts at record 192. CheckLayout
            // tested the position from the offset column, so this one needs its own test.
            const qint64 at = m_layout.directoryStart + before * m_layout.recordSize;
            if (!Fits(at, qint64(candidate.count) * m_layout.recordSize))
                return 0;
            row = candidate;
            records = GetTempBuff() + at;
            return 1;
        }
        // Rows that were passed over count too, including refused ones, since the position depends
        // on all rows before.
        before += candidate.count;
    }
    return 0;
}

int CLibraryFile::GetDirectorySize(short category)
{
    if (m_container)
        return m_container->GetDirectorySize(category);
    _DIRCTORY_INFO row;
    unsigned char* records = nullptr;
    return GetDirBankData(category, row, records) ? row.count : 0;
}

// Reads a name from the directory of the held image, not from voice memory. No hub, no image or a
// voice outside the row gives an empty string.
QString CLibraryFile::GetDirectryName(short category, short voice)
{
    if (m_container)
        return m_container->GetDirectryName(category, voice);
    _DIRCTORY_INFO row;
    unsigned char* records = nullptr;
    if (!m_hub || !GetDirBankData(category, row, records) || voice < 0 || voice >= row.count)
        return QString();
    const int length = m_hub->GetLibCateInfoAll(category).nameLen;
    if (length > kMaxDirectoryName)
        return QString();
    const unsigned char* record = records + qint64(voice) * m_layout.recordSize;
    // The name length comes from the hub and not from the layout, so it is limited to what is left
    // of the image.
    const qint64 available = GetTempBuff() + m_image.size() - record;
    const QByteArray bytes(reinterpret_cast<const char*>(record), std::min<qint64>(length, available));
    // The name ends at its first zero byte, or fills the whole field when there is none.
    return QString::fromLatin1(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
}

// The layout is set only when an address is returned. The address points into the held image and
// becomes invalid when that is released.
unsigned char* CLibraryFile::GetVoiceAddress(short row, short slot, int& layout)
{
    if (m_container)
        return m_container->GetVoiceAddress(row, slot, layout);
    if (!VoiceRowUsable(row, slot))
        return nullptr;
    const VOICEDATA_DATA& data = m_layout.voiceData.at(row);
    layout = data.layout;
    return GetTempBuff() + m_layout.voiceStart + data.offset + qint64(data.voiceSize) * slot;
}

LIBVCEDATA_ADRS CLibraryFile::GetDizDataFileBlk(int layout, int i) const
{
    if (m_container)
        return m_container->GetDizDataFileBlk(layout, i);
    return m_hub ? m_hub->GetBlkAdrs().GetDizDataFileBlk(layout, i) : LIBVCEDATA_ADRS();
}

// Answers -1 for a row that is out of range or refused. Unlike VoiceRowUsable it needs no held
// image, so the size can be asked for before a document is opened.
qint64 CLibraryFile::GetVoiceRecordSize(short row) const
{
    if (m_container)
        return m_container->GetVoiceRecordSize(row);
    const bool usable = row >= 0 && row < m_layout.voiceData.size() && size_t(row) < m_voiceDataFits.size()
                        && m_voiceDataFits[size_t(row)];
    return usable ? m_layout.voiceData.at(row).voiceSize : -1;
}

// Main and alternative texts are compared at the same offset, each over its own length. The Fits
// test comes first so that a long alternative is not compared beyond the buffer's end.
bool CLibraryFile::HeaderAt(const unsigned char* buffer, const QByteArray& text) const
{
    return Fits(m_layout.header.offset, text.size())
           && std::memcmp(buffer + m_layout.header.offset, text.constData(), size_t(text.size())) == 0;
}

bool CLibraryFile::CheckFileHeader(bool ignored) const
{
    return m_image.isNull() ? false
                            : CheckFileHeader(reinterpret_cast<const unsigned char*>(m_image.constData()), ignored);
}

// The buffer is laid out like the image, so it is as long as the image.
bool CLibraryFile::CheckFileHeader(const unsigned char* buffer, bool) const
{
    if (!buffer)
        return false;
    // The main text is tried first, then the alternatives in the order of the description; one
    // match is enough.
    if (HeaderAt(buffer, m_layout.header.text))
        return true;
    for (const QString& alternative : m_layout.exHeaders) {
        if (HeaderAt(buffer, alternative.toLatin1()))
            return true;
    }
    return false;
}
