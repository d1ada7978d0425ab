// The document commands: new, open (or import) and save of the voice
// library, the save prompt and the document's file name.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CLibraryFile.h"
#include "core/voicememory/CWaitCursor.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"
#include "platform/carbon/Carbon.h"
#include "utilities/UserDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <utility>

namespace {

const QUuid kDialogsModule = DialogsModule::guid;
// The dialogs add-on's Save command; it saves through fileSave.
constexpr int kSaveCommand = 15;

constexpr char kErrorSaving[] = "Error saving file";
constexpr OSType kLibraryFileType = fourCharCode("VXR_");
constexpr OSType kLibraryCreator = fourCharCode("!KJ4");

QString translated(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

// The older editor's files come without Finder information; a file system
// without it keeps none, which is no failure of the save.
void markAsLibrary(const QString& path)
{
    FSSpec location;
    FInfo info;
    if (qt_mac_create_fsspec(path, &location) != noErr || FSpGetFInfo(&location, &info) != noErr)
        return;
    info.fdType = kLibraryFileType;
    info.fdCreator = kLibraryCreator;
    FSpSetFInfo(&location, &info);
}

// Only the last suffix goes: "b.voices.kbx" is named "b.voices.vxr".
QString libraryFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.left(dot)) + QStringLiteral(".vxr");
}

} // namespace

void TalvoIMemAPIQObject::showMessage(const char* text, const QString& informativeText) const
{
    NS_Utilities::UserDialogs::instance().detailedMessage(QMessageBox::Information,
                                                          topLevelWidget(),
                                                          translated("TALVO-VORN Editor"),
                                                          translated(text),
                                                          informativeText,
                                                          QMessageBox::Ok,
                                                          QMessageBox::Ok);
}

// The box keeps the text the user knows; which file and why go under it.
void TalvoIMemAPIQObject::showOpenFailure(const QString& path, const QString& reason) const
{
    const QString name = QFileInfo(path).fileName();
    showMessage(kErrorOpening, reason.isEmpty() ? name : name + QStringLiteral(": ") + reason);
}

bool TalvoIMemAPIQObject::refusedFormat(const QString& path, int code) const
{
    if (CImportFiles::acceptedFormat(code))
        return false;
    showOpenFailure(path, translated("not a voice file type"));
    return true;
}

// A shown prompt replaces any command an earlier one left pending: only the
// command the user just chose may run after the save.
void TalvoIMemAPIQObject::promptSaveChanges(TODO_ITEM item)
{
    static const QString caption = translated("Voice Library");
    static const QString text = translated("Save the modified Voice Library?");
    if (!isDocDirty())
        return;
    m_pendingCommand = kNothing;
    const QMessageBox::StandardButton answer =
        NS_Utilities::UserDialogs::instance().message(QMessageBox::Warning,
                                                      topLevelWidget(),
                                                      caption,
                                                      text,
                                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                      QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        IClientServices* cs = m_api ? m_api->MAPI_cs() : nullptr;
        if (!cs)
            return;
        m_pendingCommand = item;
        QWidget* window = nullptr;
        cs->CS_openEditor(kDialogsModule, kSaveCommand, &window, nullptr, true);
    } else if (answer == QMessageBox::No) {
        setDocDirty(false);
    }
}

void TalvoIMemAPIQObject::fileNew()
{
    promptSaveChanges(kNewDocument);
    if (isDocDirty())
        return;
    if (m_api && memory()) {
        CWaitCursor wait;
        m_api->resetSettings();
        NotifyAll();
    }
    setDocDirty(false);
    emit newDoc();
    setCurrentFileName(QString());
}

void TalvoIMemAPIQObject::fileOpen(const QString& path, const bool)
{
    if (!m_api || !memory())
        return;
    m_pendingOpenPath = path;
    promptSaveChanges(kOpenFile);
    if (isDocDirty())
        return;
    m_pendingCommand = kNothing;
    const int code = CLibraryFile::GetFormatCode(path);
    if (refusedFormat(path, code))
        return;
    if (code == CImportFiles::kLibraryFormat)
        openDocument(path);
    else
        importDocument(path, code);
}

void TalvoIMemAPIQObject::openDocument(const QString& path)
{
    bool loaded = false;
    QString failure;
    {
        CWaitCursor wait;
        loaded = memory()->loadFile(path, &failure);
    }
    if (loaded) {
        NotifyAll();
        setCurrentFileName(path);
        emit voiceLibraryOpened();
    } else {
        showOpenFailure(path, failure);
    }
    // Even a failed load may have changed the library: every view reloads.
    flush(false);
    CloseUnwantedEditorWindows();
    emit editBufferLoaded(-1, -1);
}

bool TalvoIMemAPIQObject::saveDocument(const QString& path)
{
    CWaitCursor wait;
    if (!memory() || !memory()->saveFile(path))
        return false;
    markAsLibrary(path);
    return true;
}

// The pending command runs only after a successful save: after a failure it
// would discard the library that could not be saved.
void TalvoIMemAPIQObject::fileSave(const QString& path)
{
    const TODO_ITEM pending = std::exchange(m_pendingCommand, kNothing);
    if (!saveDocument(path)) {
        showMessage(kErrorSaving);
        return;
    }
    setDocDirty(false);
    emit voiceLibrarySaved();
    setCurrentFileName(path);
    if (pending == kNewDocument)
        fileNew();
    else if (pending == kOpenFile)
        fileOpen(m_pendingOpenPath, false);
    m_pendingCommand = kNothing;
}

void TalvoIMemAPIQObject::setCurrentFileName(const QString& path)
{
    QString name = path;
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        QString folder = file.absolutePath();
        QDir::setCurrent(folder);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        name = folder + libraryFileName(file.fileName());
    }
    m_currentFileName = name;
    emit currentFileNameChanged(name);
}

const QString& TalvoIMemAPIQObject::getCurrentFileName() const
{
    return m_currentFileName;
}
