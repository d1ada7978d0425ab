/*
 * Runs one file command on the document and then deletes itself. EX_postInitialize has to supply
 * the memory interface before EX_execute, which otherwise skips the command. Open and import share
 * one route through the file dialog; save turns into save as while the document has no file name,
 * and both saves end in DoSave. The document is reached only through signals that emitToDocument
 * connects around a single emit, apart from asking it for its current file name.
 */
#include "addons/dialogs/FileIEditorExtensions.h"

#include "addons/dialogs/DialogsDocument.h"
#include "addons/dialogs/DialogsFileFilters.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/UserDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

using NS_Utilities::UserDialogs;

namespace {

QString defaultText(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

// The part of the file name before its first dot, and whether a dot follows
// with anything after it.
bool hasBaseName(const QString& fileName)
{
    // For ".vxr" the part before the first dot is empty, so such a name does not count as usable.
    return !fileName.section(QLatin1Char('.'), 0, 0).isEmpty();
}
bool hasExtension(const QString& fileName)
{
    // Takes everything after the first dot: "a.b.vxr" gives "b.vxr", while "voice" gives nothing.
    return !fileName.section(QLatin1Char('.'), 1).isEmpty();
}

} // namespace

FileIEditorExtensions::FileIEditorExtensions(SaveType kind, IGenericEditorPluginInterface* addOn, QWidget* parent)
    : QObject(parent), m_kind(kind), m_addOn(addOn)
{
}

HRESULT FileIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT FileIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT FileIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    m_memApi = memApi;
    return S_OK;
}

HRESULT FileIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = m_addOn;
    return m_addOn ? S_OK : E_FAIL;
}

IMemAPI* FileIEditorExtensions::memapi() const
{
    return m_memApi;
}

HRESULT FileIEditorExtensions::EX_execute()
{
    if (m_memApi) {
        switch (m_kind) {
        case kOpen:
            ExecOpen();
            break;
        case kImport:
            ExecImport();
            break;
        case kSave:
            ExecSave();
            break;
        case kSaveAs:
            ExecSaveAs();
            break;
        case kNew:
            emitToDocument("fileNew()", [this] { emit fileNew(); });
            break;
        }
    }
    // Reached whether the command ran, was cancelled or was skipped. Deletion waits for the event
    // loop, so the object is still valid while this call returns.
    deleteLater();
    return S_OK;
}

void FileIEditorExtensions::ExecOpen()
{
    open(DialogsFileFilters::filter_open, false);
}

void FileIEditorExtensions::ExecImport()
{
    open(DialogsFileFilters::filter_import_voice, true);
}

void FileIEditorExtensions::open(const QString& filter, bool import)
{
    QString selectedFilter;
    const QString path =
        UserDialogs::instance().openFileName(filter, defaultText("Choose a File to Open"), &selectedFilter);
    // An empty path means no file was chosen, and the document hears nothing.
    if (!path.isEmpty())
        emitToDocument("fileOpen(const QString&, const bool)", [&] { emit fileOpen(path, import); });
}

void FileIEditorExtensions::ExecSave()
{
    ITalvoVoiceData* document = voiceData();
    if (!document)
        return;
    QString path = document->getCurrentFileName();
    // Saving back to the document's own file skips the overwrite question; only a newly picked
    // name asks it.
    if (path.isEmpty())
        ExecSaveAs();
    else
        DoSave(path, false);
}

void FileIEditorExtensions::ExecSaveAs()
{
    QString path = getSaveFileName();
    // A cancelled choice arrives as an empty path, which DoSave ignores.
    DoSave(path, true);
}

void FileIEditorExtensions::DoSave(QString& path, bool askOverwrite)
{
    if (path.isEmpty())
        return;
    // The path already carries its added extension here, so the test and the question concern the
    // very file that will be written.
    if (askOverwrite && QFileInfo::exists(path)) {
        const QMessageBox::StandardButton answer =
            UserDialogs::instance().message(QMessageBox::Warning,
                                            qobject_cast<QWidget*>(parent()),
                                            defaultText("TALVO-VORN Editor"),
                                            defaultText("Overwrite \n'%1'?").arg(path),
                                            QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    emitToDocument("fileSave(const QString&)", [&] { emit fileSave(path); });
}

QString FileIEditorExtensions::getSaveFileName()
{
    ITalvoVoiceData* document = voiceData();
    if (!document)
        return {};
    const QString current = document->getCurrentFileName();
    // The dialog starts at the current file, or in the working directory when the document has
    // none.
    const QString start = current.isEmpty() ? QDir::currentPath() : current;
    QString selectedFilter;
    QString path = UserDialogs::instance().saveFileName(
        start, DialogsFileFilters::filter_save, defaultText("Choose a filename to save under"), &selectedFilter);
    // A cancelled dialog gives an empty path and thus an empty file name, which leaves by the same
    // exit as a name without a base.
    const QString fileName = QFileInfo(path).fileName();
    if (!hasBaseName(fileName))
        return {};
    // "song" becomes "song.vxr", while "song.kbx" keeps the extension the user typed.
    if (!hasExtension(fileName))
        path += DialogsFileFilters::file_extension;
    return path;
}

ITalvoVoiceData* FileIEditorExtensions::voiceData() const
{
    return DialogsDocument::voiceData(m_memApi);
}

void FileIEditorExtensions::emitToDocument(const char* member, const std::function<void()>& emitSignal)
{
    // The digits are the prefixes Qt's SLOT() and SIGNAL() macros add, so "fileNew()" becomes
    // "1fileNew()" and "2fileNew()". The text must match the declared signature.
    const QByteArray slot = QByteArray("1") + member;
    const QByteArray signal = QByteArray("2") + member;
    m_memApi->MAPI_slotSignal(slot.constData(), this, signal.constData(), true);
    emitSignal();
    // Uses the same strings as the connection, so that no link outlasts the emit.
    m_memApi->MAPI_slotSignal(slot.constData(), this, signal.constData(), false);
}
