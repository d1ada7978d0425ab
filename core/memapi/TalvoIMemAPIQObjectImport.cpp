// Voice files opened for import: the handles given to the add-ons, their
// voices and names, and the import of a whole file into the library.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CLibraryFile.h"
#include "core/voicememory/CWaitCursor.h"

#include <QGuiApplication>

ITalvoVoiceData::ImportFile TalvoIMemAPIQObject::loadImportFile(QString path)
{
    const int code = CLibraryFile::GetFormatCode(path);
    if (refusedFormat(path, code))
        return nullptr;
    if (!m_api || !memory())
        return nullptr;
    QString failure;
    ImportFile file = m_importFiles.open(*memory(), path, code, failure);
    if (!file) {
        // The caller's wait cursor would otherwise stay over the message.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        showOpenFailure(path, failure);
    }
    return file;
}

// A monitor voice of the closed file would be sent from freed memory.
void TalvoIMemAPIQObject::closeImportFile(ImportFile importFile)
{
    if (!m_importFiles.find(importFile))
        return;
    if (m_monitorImportFile == importFile)
        setMonitorVoice(-2, -1, nullptr, true);
    m_importFiles.close(importFile);
}

// The handle may be another document's: a drop from its import window.
bool TalvoIMemAPIQObject::copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank,
                                           short dstVoice, bool notify)
{
    CLibraryFile* file = CImportFiles::findAnywhere(importFile);
    if (!memory() || !file || !CImportFiles::copyVoice(*memory(), *file, srcBank, srcVoice, dstBank, dstVoice))
        return false;
    if (notify && m_api)
        m_api->notifyAllObservers();
    return true;
}

void TalvoIMemAPIQObject::importDocument(const QString& path, int code)
{
    bool imported = false;
    QString failure;
    {
        CWaitCursor wait;
        imported = CImportFiles::importAll(*memory(), path, code, failure);
    }
    if (!imported) {
        showOpenFailure(path, failure);
        return;
    }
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
    CLibraryFile* file = m_importFiles.find(importFile);
    if (!memory() || !file || voice < 0 || voice >= file->GetDirectorySize(bank))
        return QString();
    return listedName(file->GetDirectryName(bank, voice));
}
