/*
 * Runs the dialogs and file handling around saving and loading a document, while the derived class
 * reads and writes the contents through its stream operations. A save settles the name, writes
 * through a QSaveFile and commits it. A load first deals with unsaved changes, then asks for a
 * file, tests it, erases the old contents and reads the new ones. Both finish in streamFinished,
 * which sets the flags after a failure or hands the name to the derived class. The kind passed
 * around is an index into the registered extensions, and m_saved decides whether DSL_save asks for
 * a name.
 */
#include "utilities/TDocuSaveLoad.h"

#include "platform/carbon/Carbon.h"
#include "platform/zix/ZixResult.h"
#include "utilities/SystemUtilities.h"
#include "utilities/UserDialogs.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace NS_Utilities {

namespace {

// The English literal is itself the lookup key, so rewording one at a call site loses its
// translation. Without a translation the literal comes back unchanged.
QString text(const char* source)
{
    return QCoreApplication::translate("@default", source);
}

QString fileErrorText(const QFileDevice& file)
{
    return QCoreApplication::translate("QFile", file.errorString().toUtf8().constData());
}

// The info counts as filled only when the answer is true; a file that does not exist yet gives
// false.
bool readFinderInfo(const QString& fileName, FInfo* info)
{
    FSSpec fileSpec;
    return qt_mac_create_fsspec(fileName, &fileSpec) == noErr && FSpGetFInfo(&fileSpec, info) == noErr;
}

// Saved documents carry the editor's creator code. The type stays as it is:
// the file replaced by the save hands its type on to the new one.
bool setCreator(const QString& fileName, bool replaced, FInfo info)
{
    // When no file was replaced, the info passed in holds nothing usable, so it is read from the
    // file just written. Otherwise the old file's info is used, because the committed file is a
    // new one without it.
    FSSpec fileSpec;
    if (!replaced && !readFinderInfo(fileName, &info))
        return false;
    // Only the creator changes; the other fields go back as they were read.
    info.fdCreator = fourCharCode("!KJ4");
    return qt_mac_create_fsspec(fileName, &fileSpec) == noErr && FSpSetFInfo(&fileSpec, &info) == noErr;
}

} // namespace

int32_t TDocuSaveLoad::DSL_save(QWidget* parent, int)
{
    QWidget* owner = dialogParent(parent);
    QString name = DSL_documentName();
    QString selectedFilter;
    // A document that already has its file is written there without a question.
    if (!DSL_documentSaved()) {
        const QString answer = UserDialogs::instance().saveFileName(
            name, DSL_prompt(), text("Choose a filename to save under"), &selectedFilter);
        // Cancelling returns before any flag is touched, so the document stays as modified as it
        // was.
        if (answer.isEmpty())
            return E_ABORT;
        name = answer;
        // The extension goes on before the overwrite question, so the question is about the file
        // really written: "Song" typed for ".vxr" is checked as "Song.vxr".
        DSL_appendExt(name, selectedFilter);
        if (!overwriteAllowed(name, owner)) {
            showCritical(owner, text("Document \"%1\" not saved.").arg(name));
            // The empty name makes the check below return E_FAIL, before any file is opened.
            name.clear();
        }
    }
    if (name.isEmpty())
        return E_FAIL;
    // Needed for the kind, and for a document saved before, which skipped the dialog. There the
    // filter is null, so kind 0 and its extension apply. A name that already has the right
    // extension is left alone.
    const int kind = DSL_appendExt(name, selectedFilter);

    // Written beside the old document and renamed over it only when complete,
    // so a failed save never loses the document on disk.
    FInfo oldInfo;
    const bool replacing = readFinderInfo(name, &oldInfo);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        showCritical(owner, text("Could not open '%1' for writing: %2").arg(name, fileErrorText(file)));
        return E_FAIL;
    }
    int32_t result;
    {
        QDataStream stream(&file);
        result = DSL_saveViaStream(stream, kind);
    }
    // QSaveFile remembers write errors, so a full disk that the stream operation did not report
    // still makes commit() fail here.
    if (result != 0) {
        file.cancelWriting();
    } else if (!file.commit()) {
        showCritical(owner, text("Could not write '%1': %2").arg(name, fileErrorText(file)));
        result = E_FAIL;
    } else if (!setCreator(name, replacing, oldInfo)) {
        // Expected on file systems without extended attributes.
        qCDebug(utilitiesLog) << "No creator code recorded for" << name;
    }

    return streamFinished(result, kind, name);
}

// Leaves the file open for DSL_load, which puts its streams on it. An override has to do the same
// when it answers 0.
int32_t TDocuSaveLoad::DSL_okToLoad(QWidget* parent, int, QFile& file)
{
    if (file.open(QIODevice::ReadOnly))
        return 0;
    showCritical(dialogParent(parent),
                 text("Could not open '%1' for reading: %2").arg(file.fileName(), fileErrorText(file)));
    return E_FAIL;
}

int32_t TDocuSaveLoad::DSL_load(QWidget* parent, int flags)
{
    QWidget* owner = dialogParent(parent);
    const bool wasDirty = DSL_documentDirty();
    // Comes before the file dialog and can run a complete save. Anything but 0, such as Cancel or
    // a failed save, ends the load with the document untouched.
    int32_t result = DSL_discardCurrentDocument(parent, flags);
    if (result != 0)
        return result;

    QString selectedFilter;
    QString name =
        UserDialogs::instance().openFileName(DSL_prompt(), text("Choose a document to load"), &selectedFilter);
    if (name.isEmpty()) {
        // Answering No has cleared both flags, but the document is still there once the file
        // dialog is cancelled: wasDirty true and m_saved 0 mark it modified again. If m_saved is
        // set, the mark stays 0.
        m_dirty = wasDirty && !DSL_documentSaved();
        return E_ABORT;
    }
    const int kind = DSL_appendExt(name, selectedFilter);
    QFile file(name);
    result = DSL_okToLoad(owner, flags, file);
    // Only negative codes stop the load. E_FAIL has its top bit set and so is negative as an
    // int32_t; a positive code from an override lets the load go on.
    if (result < 0) {
        m_dirty = wasDirty;
        return result;
    }

    int32_t test;
    {
        QDataStream stream(&file);
        test = DSL_loadTest(stream, kind);
    }
    // The test may have read any part of the file, and DSL_loadViaStream has to start at the first
    // byte. It also gets a stream of its own, so no error status carries over from the test.
    file.seek(0);
    // Decided before the erase below, so a file of the wrong kind does not cost the user the
    // current document.
    if (test != 0) {
        showCritical(owner, text("Different Kinds of Data!"));
        m_dirty = wasDirty;
        return E_FAIL;
    }

    // From here the old contents are gone. If reading fails now, streamFinished marks what is left
    // as modified and without a file.
    DSL_eraseCurrentDocument(kind);
    // Lets waiting events such as repaints run between erasing and reading. User input is held
    // back so that no click or key reaches the document while it is empty.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    {
        QDataStream stream(&file);
        result = DSL_loadViaStream(stream, kind);
    }
    file.close();
    return streamFinished(result, kind, name);
}

int32_t TDocuSaveLoad::DSL_saveAs(QWidget* parent, int flags)
{
    // With m_saved at 0, DSL_save takes the path that asks for a name.
    m_saved = 0;
    return DSL_save(parent, flags);
}

bool TDocuSaveLoad::DSL_documentDirty() const
{
    return m_dirty != 0;
}

bool TDocuSaveLoad::DSL_documentSaved() const
{
    return m_saved != 0;
}

// Accepts every file without touching the stream. An override answers nonzero to reject the file.
int32_t TDocuSaveLoad::DSL_loadTest(QDataStream&, int)
{
    return 0;
}

QString TDocuSaveLoad::DSL_documentKind() const
{
    return QString();
}

// Answers 0 when the caller may go on to replace the document. The contents are not erased here;
// DSL_load does that later, once the new file has passed its test.
int32_t TDocuSaveLoad::DSL_discardCurrentDocument(QWidget* parent, int)
{
    if (!cancelPopupWidgets())
        return E_ABORT;
    if (!DSL_documentDirty())
        return 0;
    QWidget* owner = dialogParent(parent);
    const QMessageBox::StandardButton answer =
        UserDialogs::instance().message(QMessageBox::Question,
                                        owner,
                                        caption(owner, text("Save Changes...")),
                                        text("Save changes to ") + DSL_documentName() + QLatin1Char('?'),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                        QMessageBox::Yes);
    // The save's own result is passed on, so a save that is cancelled or fails also stops the
    // caller.
    if (answer == QMessageBox::Yes)
        return DSL_save(parent, 0);
    if (answer == QMessageBox::No) {
        m_dirty = 0;
        m_saved = 0;
        return 0;
    }
    return E_ABORT;
}

// The two lists run in parallel and the position is the kind index. The first extension registered
// becomes kind 0, the document's own kind, so the order of the calls matters.
void TDocuSaveLoad::DSL_registerExtension(const QString& extension, const QString& filterName)
{
    m_extensions.append(extension);
    m_filterNames.append(filterName);
}

void TDocuSaveLoad::DSL_replaceExtension(int index, const QString& extension)
{
    if (index >= 0 && index < m_extensions.size())
        m_extensions[index] = extension;
}

// The name is made up on the first request and then kept, so repeated calls give the same
// "Untitled 1". The counter moves on only when m_documentName has been emptied: the next name is
// "Untitled 2".
QString TDocuSaveLoad::DSL_documentName() const
{
    if (m_documentName.isEmpty())
        m_documentName = QStringLiteral("Untitled %1").arg(m_untitledCounter++);
    return m_documentName;
}

// Builds the filter list in the form QFileDialog takes: the name "Song" with ".vxr" gives "Song(
// *.vxr)", and entries are joined by ";;". kindOfFilter later finds the extension again inside the
// chosen entry.
QString TDocuSaveLoad::DSL_prompt() const
{
    QStringList filters;
    for (int i = 0; i < m_extensions.size(); ++i)
        filters.append(m_filterNames.value(i) + QLatin1String("( *") + m_extensions[i] + QLatin1Char(')'));
    return filters.join(QLatin1String(";;"));
}

// Gives the name the extension of the chosen kind and answers that kind. For ".vxr", both "Song"
// and "Song.txt" become "Song.vxr". Extensions are registered with their dot, since the comparison
// starts at the dot.
int TDocuSaveLoad::DSL_appendExt(QString& fileName, const QString& selectedFilter)
{
    const int kind = kindOfFilter(selectedFilter);
    const QString extension = m_extensions.value(kind);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: in "/my.songs/Song" it belongs to the folder, so the
    // extension is appended and nothing is cut off.
    if (dot > fileName.lastIndexOf(QLatin1Char('/'))) {
        // The dialog may hand back "Song.VXR": the name the user chose stays.
        if (QStringView(fileName).mid(dot).compare(extension, Qt::CaseInsensitive) == 0)
            return kind;
        fileName.truncate(dot);
    }
    fileName += extension;
    return kind;
}

// The first kind whose extension the filter names; the document's own kind
// when there is no filter or it names none.
int TDocuSaveLoad::kindOfFilter(const QString& selectedFilter) const
{
    // The extension is searched for anywhere in the filter text, so one that is the beginning of
    // another has to be registered after the longer one.
    if (!selectedFilter.isNull()) {
        for (int i = 0; i < m_extensions.size(); ++i) {
            if (selectedFilter.contains(m_extensions[i], Qt::CaseInsensitive))
                return i;
        }
    }
    return 0;
}

QString TDocuSaveLoad::DSL_defaultExt()
{
    return m_extensions.isEmpty() ? QString() : m_extensions.first();
}

// The tag is a list separated by semicolons whose fourth field is the kind, compared exactly.
// Empty fields are dropped before counting, so they shift the later ones forward.
bool TDocuSaveLoad::DSL_checkFileFormat(const QString& kind, const QVariant& tag) const
{
    const QStringList fields = tag.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return fields.size() >= 4 && fields[3] == kind;
}

bool TDocuSaveLoad::DSL_checkFileFormat(const float& version, const QVariant& tag) const
{
    const QStringList fields = tag.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return fields.size() >= 4 && std::floor(version) == std::floor(fields[1].toFloat());
}

// A failed stream operation leaves the document modified and without a file;
// the derived class learns the name only of a document of its own kind.
int32_t TDocuSaveLoad::streamFinished(int32_t result, int kindIndex, QString& fileName)
{
    if (result != 0) {
        m_dirty = 1;
        m_saved = 0;
    } else if (kindIndex == 0) {
        // Other kinds change neither flag here, so a document written out in a foreign format
        // keeps its modified mark.
        DSL_updateDocumentStatus(fileName);
    }
    return result;
}

// Without a parent, a document that is itself a widget becomes the owner of its dialogs; otherwise
// the cast gives null and they have none.
QWidget* TDocuSaveLoad::dialogParent(QWidget* parent) const
{
    return parent ? parent : dynamic_cast<QWidget*>(const_cast<TDocuSaveLoad*>(this));
}

// A window titled "Editor" and the kind "Song" give "Editor - Song". The fallback is used only
// without a parent; an empty window title leaves just the kind.
QString TDocuSaveLoad::caption(QWidget* parent, const QString& fallback) const
{
    const QString base = parent ? parent->window()->windowTitle() : fallback;
    const QString kind = DSL_documentKind();
    if (base.isEmpty())
        return kind;
    return kind.isEmpty() ? base : base + QLatin1String(" - ") + kind;
}

bool TDocuSaveLoad::overwriteAllowed(const QString& fileName, QWidget* parent) const
{
    if (!QFileInfo::exists(fileName))
        return true;
    // The old file is not deleted here: the save replaces it only once the
    // new contents are completely written.
    return UserDialogs::instance().message(
               QMessageBox::Question,
               parent,
               caption(parent, text("Overwrite File?")),
               text("A file called %1 already exists. Do you want to overwrite it?").arg(fileName),
               QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes)
           == QMessageBox::Yes;
}

void TDocuSaveLoad::showCritical(QWidget* parent, const QString& message) const
{
    UserDialogs::instance().message(
        QMessageBox::Critical, parent, caption(parent, DSL_moduleName()), message, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace NS_Utilities
