#include "core/memapi/CImportFiles.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Voices per bank slot of the import formats (rows: format codes 0 to 2, the
// last the library's own). Slots without voices in the library's format have
// no bank in the model.
constexpr int kSlotCount = 7;
constexpr int kSlotVoices[3][kSlotCount] = {
    {128, 0, 0, 16, 64, 64, 64},
    {128, 0, 0, 16, 64, 64, 64},
    {128, 128, 0, 32, 64, 64, 0},
};
constexpr const int (&kLibrarySlots)[kSlotCount] = kSlotVoices[std::size(kSlotVoices) - 1];

// Calls work(bank, voices of the format, voices of the library) for each
// slot that is a bank of the model.
template <typename Work>
void forEachBank(int code, Work work)
{
    short bank = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int libraryVoices = kLibrarySlots[slot];
        if (libraryVoices == 0)
            continue;
        work(bank, kSlotVoices[code][slot], libraryVoices);
        ++bank;
    }
}

// Where a bank's voice images hold the name; -1 when they hold none.
qint64 nameOffset(CPrmCtrl& hub, short bank)
{
    CDizMem& voices = hub.GetDizMem();
    const VCEMEM_INFO* info = voices.GetCategory(bank);
    int firstSize = 0;
    unsigned char* first = voices.GetVoiceMem(bank, 0, &firstSize);
    unsigned char* name = nullptr;
    unsigned char length = 0;
    short repeat = 0;
    if (!info || !first
        || !voices.GetData(bank,
                           0,
                           reinterpret_cast<const unsigned char*>(info->nameAdrs.constData()),
                           name,
                           length,
                           repeat,
                           false,
                           0))
        return -1;
    return name - first;
}

// A voice's directory record as the library's own directory has it: the
// bytes from its name on, as many as a record holds (zeros past the image).
QByteArray directoryRecord(CPrmCtrl& hub, short bank, const unsigned char* image, int size, int recordSize)
{
    const qint64 offset = nameOffset(hub, bank);
    if (recordSize <= 0 || offset < 0 || offset >= size)
        return QByteArray();
    QByteArray record(recordSize, '\0');
    std::memcpy(record.data(), image + offset, size_t(std::min<qint64>(size - offset, recordSize)));
    return record;
}

// The name a voice image holds, up to its first zero, trailing blanks off.
QString voiceName(CPrmCtrl& hub, short bank, const unsigned char* image, int size)
{
    const qint64 offset = nameOffset(hub, bank);
    const VCEMEM_INFO* info = hub.GetDizMem().GetCategory(bank);
    if (!info || offset < 0 || offset >= size)
        return QString();
    QByteArray name(reinterpret_cast<const char*>(image + offset), std::min<qint64>(info->nameLen, size - offset));
    if (const qsizetype end = name.indexOf('\0'); end >= 0)
        name.truncate(end);
    return QString::fromLatin1(name).trimmed();
}

// The live import files of every document of the process.
std::vector<CLibraryFile*>& liveFiles()
{
    static std::vector<CLibraryFile*> files;
    return files;
}

void forget(const CLibraryFile* file)
{
    std::erase(liveFiles(), file);
}

} // namespace

CImportFiles::CImportFiles() = default;

CImportFiles::~CImportFiles()
{
    for (const auto& file : m_files)
        forget(file.get());
}

CImportFiles::ImportFile CImportFiles::open(CSynthMemory& memory, const QString& path, int code, QString& failure)
{
    std::unique_ptr<CLibraryFile> file(memory.GetVoiceImportLibrary(path, &failure));
    if (!file)
        return nullptr;
    if (code != kLibraryFormat)
        fillMissingVoices(memory, *file, code);
    liveFiles().push_back(file.get());
    m_files.push_back(std::move(file));
    return m_files.back().get();
}

CLibraryFile* CImportFiles::find(ImportFile importFile) const
{
    if (!importFile)
        return nullptr;
    const auto found = std::find_if(
        m_files.begin(), m_files.end(), [importFile](const auto& file) { return file.get() == importFile; });
    return found == m_files.end() ? nullptr : found->get();
}

CLibraryFile* CImportFiles::findAnywhere(ImportFile importFile)
{
    if (!importFile)
        return nullptr;
    const auto found = std::find(liveFiles().begin(), liveFiles().end(), importFile);
    return found == liveFiles().end() ? nullptr : *found;
}

bool CImportFiles::close(ImportFile importFile)
{
    CLibraryFile* file = find(importFile);
    if (!file)
        return false;
    forget(file);
    std::erase_if(m_files, [file](const auto& live) { return live.get() == file; });
    return true;
}

void CImportFiles::fillMissingVoices(CSynthMemory& memory, CLibraryFile& file, int code)
{
    int missed = 0;
    forEachBank(code, [&](short bank, int formatVoices, int libraryVoices) {
        for (short voice = short(formatVoices); voice < libraryVoices; ++voice)
            missed += writeInitialVoice(memory, file, bank, voice) ? 0 : 1;
    });
    if (missed > 0)
        qCWarning(talvoMemApiLog) << missed << "voices of the import file got no initial voice";
}

// The initial voice is a voice-memory image: a flat record takes it only
// when it is exactly one image long, a container takes it block by block.
bool CImportFiles::writeInitialVoice(CSynthMemory& memory, CLibraryFile& file, short bank, short voice)
{
    CPrmCtrl* hub = memory.GetLibraryPrmCtrl();
    unsigned long size = 0;
    const auto* initial = static_cast<const unsigned char*>(memory.GetInitVoiceData(bank, size));
    if (!hub || !initial
        || !file.SetVoiceImage(bank, voice, initial, int(size), voiceName(*hub, bank, initial, int(size))))
        return false;
    const QByteArray directory = directoryRecord(*hub, bank, initial, int(size), file.GetDirectoryRecordSize());
    if (!directory.isEmpty())
        file.SetVoiceDirectory(bank, voice, reinterpret_cast<const unsigned char*>(directory.constData()));
    return true;
}

bool CImportFiles::copyVoice(CSynthMemory& memory, CLibraryFile& file, short srcBank, short srcVoice, short dstBank,
                             short dstVoice)
{
    if (srcVoice < 0 || srcVoice >= file.GetDirectorySize(srcBank))
        return false;
    IVoiceLibraryHub* previous = file.AttachPrmCtrl(memory.GetMainPrmCtrl());
    file.CopyVoiceDataToLibrary(srcBank, srcVoice, dstBank, dstVoice, false);
    file.AttachPrmCtrl(previous);
    return true;
}

bool CImportFiles::importAll(CSynthMemory& memory, const QString& path, int code, QString& failure,
                             QStringList& refused)
{
    std::unique_ptr<CLibraryFile> file(memory.GetVoiceImportLibrary(path, &failure));
    if (!file)
        return false;
    refused = file->RefusedVoices();
    forEachBank(code, [&](short bank, int formatVoices, int) {
        for (short voice = 0; voice < formatVoices; ++voice)
            copyVoice(memory, *file, bank, voice, bank, voice);
    });
    return true;
}
