// Import files, the clipboard and the document's file name. Until the
// document commands are in, each answers as it does without a memory model
// and changes nothing.
#include "core/memapi/TalvoIMemAPIQObject.h"

ITalvoVoiceData::ImportFile TalvoIMemAPIQObject::loadImportFile(QString)
{
    return nullptr;
}

void TalvoIMemAPIQObject::closeImportFile(ImportFile) {}

bool TalvoIMemAPIQObject::copyToMainVoices(ImportFile, short, short, short, short, bool)
{
    return false;
}

QString TalvoIMemAPIQObject::importBankName(ImportFile, short)
{
    return QString();
}

int TalvoIMemAPIQObject::importBankType(ImportFile, short)
{
    return -1;
}

QString TalvoIMemAPIQObject::importVoiceName(ImportFile, short, short)
{
    return QString();
}

bool TalvoIMemAPIQObject::copyToClipboard(short, short, short, ImportFile)
{
    return false;
}

bool TalvoIMemAPIQObject::pasteFromClipboard(short, short)
{
    return false;
}

bool TalvoIMemAPIQObject::canPasteFromClipboard(short, short)
{
    return false;
}

void TalvoIMemAPIQObject::setCurrentFileName(const QString&) {}

const QString& TalvoIMemAPIQObject::getCurrentFileName() const
{
    return m_currentFileName;
}
