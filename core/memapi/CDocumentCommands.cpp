#include "core/memapi/CDocumentCommands.h"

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
#include <QPointer>
#include <QUuid>

#include <utility>

namespace {

const QUuid kDialogsModule = DialogsModule::guid;
// The dialogs add-on's Save command, which saves through fileSave, and its
// modal store dialog.
constexpr int kSaveCommand = 15;
constexpr int kStoreDialog = 37;

constexpr char kErrorOpening[] = "Error opening file";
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

CDocumentCommands::CDocumentCommands(TalvoIMemAPIQObject& doc) : m_doc(doc)
{
}

void CDocumentCommands::showMessage(const char* text, const QString& informativeText) const
{
    NS_Utilities::UserDialogs::instance().detailedMessage(QMessageBox::Warning,
                                                          m_doc.topLevelWidget(),
                                                          translated("TALVO-VORN Editor"),
                                                          translated(text),
                                                          informativeText,
                                                          QMessageBox::Ok,
                                                          QMessageBox::Ok);
}

// The box keeps the text the user knows; which file and why go under it.
void CDocumentCommands::showFileFailure(const char* text, const QString& file, const QString& reason) const
{
    showMessage(text, reason.isEmpty() ? file : file + QStringLiteral(": ") + reason);
}

void CDocumentCommands::showOpenFailure(const QString& path, const QString& reason) const
{
    showFileFailure(kErrorOpening, QFileInfo(path).fileName(), reason);
}

// The voices load as they are: the user chooses what to do with them, and
// knows beforehand why the device refuses them.
void CDocumentCommands::showRefusedVoices(const QString& path, const QStringList& voices) const
{
    showVoicesRefused(
        translated("%1 holds voices with values the device does not take").arg(QFileInfo(path).fileName()), voices);
}

// The state's library is not the library's file, which may hold other voices.
void CDocumentCommands::showRefusedStateVoices(const QString& stateName, const QStringList& voices) const
{
    showVoicesRefused(
        stateName.isEmpty()
            ? translated("The voice library in the project holds voices with values the device does not take")
            : translated("The voice library in %1 holds voices with values the device does not take").arg(stateName),
        voices);
}

void CDocumentCommands::showVoicesRefused(const QString& text, const QStringList& voices) const
{
    constexpr int kListed = 10;
    if (voices.isEmpty())
        return;
    QStringList lines = voices.mid(0, kListed);
    if (voices.size() > kListed)
        lines.append(translated("and %1 more").arg(voices.size() - kListed));
    const QString informative = translated("They are loaded as they are; the device refuses them when they are sent.")
                                + QStringLiteral("\n\n") + lines.join(u'\n');
    NS_Utilities::UserDialogs::instance().detailedMessage(QMessageBox::Warning,
                                                          m_doc.topLevelWidget(),
                                                          translated("TALVO-VORN Editor"),
                                                          text,
                                                          informative,
                                                          QMessageBox::Ok,
                                                          QMessageBox::Ok);
}

bool CDocumentCommands::refusedFormat(const QString& path, int code) const
{
    if (CImportFiles::acceptedFormat(code))
        return false;
    showOpenFailure(path, translated("not a voice file type"));
    return true;
}

// A shown prompt replaces any command an earlier one left pending: only the
// command the user just chose may run after the save. A No lets the command
// run but leaves the mark to the command: a command that fails keeps it.
bool CDocumentCommands::promptSaveChanges(TODO_ITEM item)
{
    static const QString caption = translated("Voice Library");
    static const QString text = translated("Save the modified Voice Library?");
    if (!m_doc.isDocDirty())
        return true;
    m_pendingCommand = TalvoIMemAPIQObject::kNothing;
    const QMessageBox::StandardButton answer =
        NS_Utilities::UserDialogs::instance().message(QMessageBox::Warning,
                                                      m_doc.topLevelWidget(),
                                                      caption,
                                                      text,
                                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                      QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        IClientServices* cs = m_doc.m_api ? m_doc.m_api->MAPI_cs() : nullptr;
        if (!cs)
            return false;
        m_pendingCommand = item;
        QWidget* window = nullptr;
        cs->CS_openEditor(kDialogsModule, kSaveCommand, &window, nullptr, true);
    }
    return answer == QMessageBox::No;
}

// Before another voice replaces an unstored edit, as a voice load asks: Yes
// runs the modal store dialog and goes on only when the edit was stored.
bool CDocumentCommands::settleEditBuffer()
{
    if (!m_doc.isEditBufferDirty())
        return true;
    const QPointer<TalvoIMemAPIQObject> guard(&m_doc);
    const QMessageBox::StandardButton answer =
        NS_Utilities::UserDialogs::instance().message(QMessageBox::Warning,
                                                      m_doc.topLevelWidget(),
                                                      translated("Store Voice"),
                                                      translated("Store the modified voice?"),
                                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                      QMessageBox::Yes);
    if (!guard || answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    IClientServices* cs = m_doc.m_api ? m_doc.m_api->MAPI_cs() : nullptr;
    if (!cs)
        return false;
    QWidget* window = nullptr;
    cs->CS_openEditor(kDialogsModule, kStoreDialog, &window, nullptr, true);
    return guard && !m_doc.isEditBufferDirty();
}

void CDocumentCommands::fileNew()
{
    if (!settleEditBuffer() || !promptSaveChanges(TalvoIMemAPIQObject::kNewDocument))
        return;
    newDocument();
}

void CDocumentCommands::newDocument()
{
    const bool reset = m_doc.m_api && m_doc.memory();
    if (reset) {
        CWaitCursor wait;
        m_doc.m_api->resetSettings();
        m_doc.NotifyAll();
    }
    m_doc.setDocDirty(false);
    emit m_doc.newDoc();
    nameLibrary(QString());
    if (!reset)
        return;
    reloadViews();
    editBufferReplaced();
}

void CDocumentCommands::fileOpen(const QString& path)
{
    if (!m_doc.m_api || !m_doc.memory())
        return;
    m_pendingOpenPath = path;
    if (!settleEditBuffer() || !promptSaveChanges(TalvoIMemAPIQObject::kOpenFile))
        return;
    openFile(path);
}

void CDocumentCommands::openFile(const QString& path)
{
    m_pendingCommand = TalvoIMemAPIQObject::kNothing;
    const int code = CLibraryFile::GetFormatCode(path);
    if (refusedFormat(path, code))
        return;
    if (code == CImportFiles::kLibraryFormat)
        openDocument(path);
    else
        importDocument(path, code);
}

void CDocumentCommands::openDocument(const QString& path)
{
    bool loaded = false;
    QString failure;
    QStringList refused;
    {
        CWaitCursor wait;
        loaded = m_doc.memory()->loadFile(path, &failure, &refused);
    }
    if (loaded) {
        m_doc.setDocDirty(false);
        m_doc.NotifyAll();
        nameLibrary(path);
        emit m_doc.voiceLibraryOpened();
    } else {
        showOpenFailure(path, failure);
    }
    // Even a failed load may have changed the library: every view reloads.
    reloadViews();
    if (loaded)
        editBufferReplaced();
    showRefusedVoices(path, refused);
}

// The windows follow the library's new voices and edit buffer; those of
// another voice kind close.
void CDocumentCommands::reloadViews()
{
    m_doc.flush(false);
    m_doc.CloseUnwantedEditorWindows();
    m_doc.announceEditBufferLoaded(-1, -1);
}

// The new library's edit buffer is the edit now: it is unmodified, and the
// device plays it as after a voice load.
void CDocumentCommands::editBufferReplaced()
{
    m_doc.dirty(false);
    m_doc.m_monitor.monitorEditBuffer(true);
}

void CDocumentCommands::importDocument(const QString& path, int code)
{
    bool imported = false;
    QString failure;
    QStringList refused;
    {
        CWaitCursor wait;
        imported = CImportFiles::importAll(*m_doc.memory(), path, code, failure, refused);
    }
    if (!imported) {
        showOpenFailure(path, failure);
        return;
    }
    m_doc.setVoiceLibraryDirty(true);
    m_doc.NotifyAll();
    nameLibrary(path);
    // Sent, so that the device plays the new edit as after a voice load.
    m_doc.loadToEditBuffer(0, 0, true);
    emit m_doc.voiceLibraryOpened();
    showRefusedVoices(path, refused);
}

bool CDocumentCommands::saveDocument(const QString& path, QString& failure)
{
    CWaitCursor wait;
    if (!m_doc.memory() || !m_doc.memory()->saveFile(path, &failure))
        return false;
    markAsLibrary(path);
    return true;
}

// The pending command runs only after a successful save: after a failure it
// would discard the library that could not be saved. The whole path is named:
// the folder chosen is as likely the cause as the name.
void CDocumentCommands::fileSave(const QString& path)
{
    const TODO_ITEM pending = std::exchange(m_pendingCommand, TalvoIMemAPIQObject::kNothing);
    QString failure;
    if (!saveDocument(path, failure)) {
        showFileFailure(kErrorSaving, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), failure);
        return;
    }
    m_doc.setDocDirty(false);
    emit m_doc.voiceLibrarySaved();
    nameLibrary(path);
    if (pending == TalvoIMemAPIQObject::kNewDocument)
        newDocument();
    else if (pending == TalvoIMemAPIQObject::kOpenFile)
        openFile(m_pendingOpenPath);
    m_pendingCommand = TalvoIMemAPIQObject::kNothing;
}

// The project keeps the library's voices, its file and whether it was
// saved: a command that ends here changed the project.
void CDocumentCommands::nameLibrary(const QString& path)
{
    m_doc.m_dirty = 1;
    setCurrentFileName(path);
}

void CDocumentCommands::setCurrentFileName(const QString& path)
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
    emit m_doc.currentFileNameChanged(name);
}

const QString& CDocumentCommands::currentFileName() const
{
    return m_currentFileName;
}
