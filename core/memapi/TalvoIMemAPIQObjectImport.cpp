// Voice files opened for import: the live import files handed to the add-ons,
// their voices and names, and the import of a whole file into the library.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "core/voicememory/CWaitCursor.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <iterator>

Q_DECLARE_LOGGING_CATEGORY(talvoMemApiLog)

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

// A voice's directory record as the library's own directory has it: the
// bytes from its name on, as many as a record holds (zeros past the image).
QByteArray directoryRecord(CPrmCtrl& hub, short bank, const unsigned char* image, int size, int recordSize)
{
    CDizMem& voices = hub.GetDizMem();
    const VCEMEM_INFO* info = voices.GetCategory(bank);
    int firstSize = 0;
    unsigned char* first = voices.GetVoiceMem(bank, 0, &firstSize);
    unsigned char* name = nullptr;
    unsigned char length = 0;
    short repeat = 0;
    if (!info || !first || recordSize <= 0
        || !voices.GetData(bank, 0, reinterpret_cast<const unsigned char*>(info->nameAdrs.constData()), name, length,
                           repeat, false, 0))
        return QByteArray();
    const qint64 offset = name - first;
    if (offset < 0 || offset >= size)
        return QByteArray();
    QByteArray record(recordSize, '\0');
    std::memcpy(record.data(), image + offset, size_t(std::min<qint64>(size - offset, recordSize)));
    return record;
}

} // namespace

CLibraryFile* TalvoIMemAPIQObject::importFileOf(ImportFile importFile) const
{
    if (!importFile)
        return nullptr;
    const auto found = std::find_if(m_importFiles.begin(), m_importFiles.end(),
                                    [importFile](const auto& file) { return file.get() == importFile; });
    return found == m_importFiles.end() ? nullptr : found->get();
}

ITalvoVoiceData::ImportFile TalvoIMemAPIQObject::loadImportFile(QString path)
{
    const int code = CLibraryFile::GetFormatCode(path);
    if (!acceptedFormat(code)) {
        showMessage(kErrorOpening);
        return nullptr;
    }
    if (!m_api || !memory())
        return nullptr;
    std::unique_ptr<CLibraryFile> file(memory()->GetVoiceImportLibrary(path));
    if (!file) {
        // The caller's wait cursor would otherwise stay over the message.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        showMessage(kErrorOpening);
        return nullptr;
    }
    if (code != kLibraryFormat)
        fillMissingVoices(*file, code);
    m_importFiles.push_back(std::move(file));
    return m_importFiles.back().get();
}

// A monitor voice of the closed file would be sent from freed memory.
void TalvoIMemAPIQObject::closeImportFile(ImportFile importFile)
{
    CLibraryFile* file = importFileOf(importFile);
    if (!file)
        return;
    if (m_monitorImportFile == importFile)
        setMonitorVoice(-2, -1, nullptr, true);
    std::erase_if(m_importFiles, [file](const auto& live) { return live.get() == file; });
}

void TalvoIMemAPIQObject::fillMissingVoices(CLibraryFile& file, int code)
{
    int missed = 0;
    forEachBank(code, [&](short bank, int formatVoices, int libraryVoices) {
        for (short voice = short(formatVoices); voice < libraryVoices; ++voice)
            missed += writeInitialVoice(file, bank, voice) ? 0 : 1;
    });
    if (missed > 0)
        qCWarning(talvoMemApiLog) << missed << "voices of the import file got no initial voice";
}

// Only where the file's record is exactly one voice image long: the initial
// voice is a voice-memory image, copied as it is.
bool TalvoIMemAPIQObject::writeInitialVoice(CLibraryFile& file, short bank, short voice)
{
    CPrmCtrl* hub = memory()->GetLibraryPrmCtrl();
    unsigned long size = 0;
    const auto* initial = static_cast<const unsigned char*>(memory()->GetInitVoiceData(bank, size));
    int layout = 0;
    unsigned char* record = file.GetVoiceAddress(bank, voice, layout);
    const QList<VOICEDATA_DATA>& rows = file.GetVoiceDataRows();
    if (!hub || !initial || !record || bank >= rows.size() || rows.at(bank).voiceSize != int(size))
        return false;
    std::memcpy(record, initial, size);
    const QByteArray directory = directoryRecord(*hub, bank, initial, int(size), file.GetDirectoryRecordSize());
    if (!directory.isEmpty())
        file.SetVoiceDirectory(bank, voice, reinterpret_cast<const unsigned char*>(directory.constData()));
    return true;
}

bool TalvoIMemAPIQObject::copyImportVoice(CLibraryFile& file, short srcBank, short srcVoice, short dstBank,
                                          short dstVoice)
{
    if (srcVoice < 0 || srcVoice >= file.GetDirectorySize(srcBank))
        return false;
    IVoiceLibraryHub* previous = file.AttachPrmCtrl(memory()->GetMainPrmCtrl());
    file.CopyVoiceDataToLibrary(srcBank, srcVoice, dstBank, dstVoice, false);
    file.AttachPrmCtrl(previous);
    return true;
}

bool TalvoIMemAPIQObject::copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank,
                                           short dstVoice, bool notify)
{
    CLibraryFile* file = importFileOf(importFile);
    if (!memory() || !file || !copyImportVoice(*file, srcBank, srcVoice, dstBank, dstVoice))
        return false;
    if (notify && m_api)
        m_api->notifyAllObservers();
    return true;
}

void TalvoIMemAPIQObject::importDocument(const QString& path, int code)
{
    std::unique_ptr<CLibraryFile> file;
    {
        CWaitCursor wait;
        file.reset(memory()->GetVoiceImportLibrary(path));
        if (file) {
            forEachBank(code, [&](short bank, int formatVoices, int) {
                for (short voice = 0; voice < formatVoices; ++voice)
                    copyImportVoice(*file, bank, voice, bank, voice);
            });
        }
    }
    if (!file) {
        showMessage(kErrorOpening);
        return;
    }
    file.reset();
    m_voiceLibraryDirty = true;
    NotifyAll();
    setCurrentFileName(path);
    loadToEditBuffer(0, 0, false);
    emit voiceLibraryOpened();
}

// The model's bank of that index, the import file aside: import files have
// the model's banks.
QString TalvoIMemAPIQObject::importBankName(ImportFile, short bank)
{
    return isBankEditable(bank) ? bankName(bank) : QString();
}

int TalvoIMemAPIQObject::importBankType(ImportFile, short bank)
{
    return isBankEditable(bank) ? bankType(bank) : -1;
}

QString TalvoIMemAPIQObject::importVoiceName(ImportFile importFile, short bank, short voice)
{
    CLibraryFile* file = importFileOf(importFile);
    if (!memory() || !file || voice < 0 || voice >= file->GetDirectorySize(bank))
        return QString();
    return file->GetDirectryName(bank, voice);
}
