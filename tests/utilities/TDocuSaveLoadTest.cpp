/*
 * Drives the save and load protocol of a document base class through a small subclass whose
 * contents are one string. The dialogs are scripted: a test sets the file name, filter and button
 * answers beforehand, calls the protocol, then compares the result code, the files in a temporary
 * folder, the recorded boxes and the document's flags. The larger tests are tables with one row
 * per situation, and each row builds a new document so that flags do not carry over. The helpers
 * that prepare and inspect files use the same stream format as the subclass, so they can stand in
 * for a save or a load.
 */
#include "utilities/TDocuSaveLoad.h"

#include "platform/carbon/Carbon.h"
#include "platform/zix/ZixResult.h"
#include "tests/support/RecordingDialogs.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A document whose contents are one text; it records what the protocol asks.
class Document : public NS_Utilities::TDocuSaveLoad {
public:
    // The order of registration gives the kind index: .vxr is 0 and .txt is 1. The tables below
    // rely on these numbers and on kind 0 being the fallback.
    Document()
    {
        DSL_registerExtension(QStringLiteral(".vxr"), QStringLiteral("Voice Library"));
        DSL_registerExtension(QStringLiteral(".txt"), QStringLiteral("Text"));
    }
    QString DSL_moduleName() const override { return QStringLiteral("Module"); }
    int32_t DSL_newSession() override { return 0; }
    // Writes before it reports streamResult, so a failing save has already put the new contents
    // into the stream. The old file can then survive only if the caller does not commit.
    int32_t DSL_saveViaStream(QDataStream& stream, int kindIndex) override
    {
        stream << contents;
        savedKinds.append(kindIndex);
        // Still answers success: only the final commit can notice.
        if (auto* file = qobject_cast<QSaveFile*>(stream.device()); file && cancelWriting)
            file->cancelWriting();
        return streamResult;
    }
    // Replaces the contents before it reports streamResult, so after a failing load the document
    // already holds the stored text. The "stream fails" row of LoadStates expects just that.
    int32_t DSL_loadViaStream(QDataStream& stream, int kindIndex) override
    {
        stream >> contents;
        loadedKinds.append(kindIndex);
        return streamResult;
    }
    // Reads the string and so moves the stream on. The load that follows gets the right contents
    // only if the caller has put the stream back at its start. Zero accepts the file and 1 refuses
    // it, which the protocol turns into E_FAIL.
    int32_t DSL_loadTest(QDataStream& stream, int) override
    {
        QString head;
        stream >> head;
        return acceptLoad ? 0 : 1;
    }
    // Makes an early erase visible: the rows of LoadStates that stop before reading expect "new
    // contents" to be still there.
    void DSL_eraseCurrentDocument(int) override { contents.clear(); }
    // Keeps each reported name, so that a test can tell no update from an update with the wrong
    // path.
    void DSL_updateDocumentStatus(QString& fileName) override { statusNames.append(fileName); }
    const char* DSL_hostAppName() const override { return "Host"; }
    QString DSL_documentKind() const override { return kind; }

    QString contents = QStringLiteral("new contents");
    // Shared by the save and the load operation; a nonzero value is expected to come back
    // unchanged from DSL_save or DSL_load.
    int32_t streamResult = 0;
    bool cancelWriting = false;
    bool acceptLoad = true;
    QString kind;
    QList<int> savedKinds;
    QList<int> loadedKinds;
    QStringList statusNames;
};

// The ASSERT needs a void function and leaves only this helper when it fails, so the calling test
// is marked as failed but runs on.
void writeDocument(const QString& path, const QString& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    stream << contents;
}

QString readDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<none>");
    QString contents;
    QDataStream stream(&file);
    stream >> contents;
    return contents;
}

constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

// The test framework builds a new fixture for each test, so each one begins with an empty folder,
// which QTemporaryDir removes again at the end.
class TDocuSaveLoadTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    Document document;
};

} // namespace

TEST_F(TDocuSaveLoadTest, FilterTextAndExtensionRule)
{
    // Each kind gives its name followed by its pattern in brackets, and ";;" separates the kinds
    // in order of registration, as Qt's file dialogs expect.
    EXPECT_EQ(document.DSL_prompt(), QStringLiteral("Voice Library( *.vxr);;Text( *.txt)"));
    // A filter that is known decides the kind, even against the typed extension: "Song.VXR" with
    // the Text filter becomes "Song.txt", kind 1. Without a filter a known extension is kept, and
    // an unknown or absent one gives way to that of kind 0, so "song.old" becomes "song.vxr". An
    // unknown filter also falls back to kind 0. Only a dot in the last path part counts:
    // "/a/b.c/song" gains ".vxr" and its folder stays whole.
    const struct {
        const char* name;
        const char* filter; // null: no filter chosen
        const char* expected;
        int kind;
    } cases[] = {
        {"/a/b.c/song", nullptr, "/a/b.c/song.vxr", 0},
        {"/a/b/song.old", nullptr, "/a/b/song.vxr", 0},
        {"song.old", "Text( *.txt)", "song.txt", 1},
        {"/a/b/song", "TEXT( *.TXT)", "/a/b/song.txt", 1},
        {"/a/b/song", "Other( *.abc)", "/a/b/song.vxr", 0},
        // Extensions compare without case; the chosen name stays as it is.
        {"/d/Song.VXR", "Voice Library( *.vxr)", "/d/Song.VXR", 0},
        {"/d/Song.VXR", nullptr, "/d/Song.VXR", 0},
        {"/d/Song.Txt", "Text( *.txt)", "/d/Song.Txt", 1},
        {"/d/Song.VXR", "Text( *.txt)", "/d/Song.txt", 1},
        {"/d/Song.", "Voice Library( *.vxr)", "/d/Song.vxr", 0},
        {"/d.VXR/Song", nullptr, "/d.VXR/Song.vxr", 0},
    };
    for (const auto& c : cases) {
        // DSL_appendExt changes the name in place and returns the kind, so each row needs its own
        // copy and both results are checked.
        QString name = QLatin1String(c.name);
        EXPECT_EQ(document.DSL_appendExt(name, c.filter ? QLatin1String(c.filter) : QString()), c.kind) << c.name;
        EXPECT_EQ(name, QLatin1String(c.expected));
    }

    // With no kinds registered the old extension is still cut off, nothing is added and the kind
    // is 0. The two lists belong together by index, hence both are cleared.
    Document bare;
    bare.m_extensions.clear();
    bare.m_filterNames.clear();
    QString name = QStringLiteral("/a/song.old");
    EXPECT_EQ(bare.DSL_prompt(), QString());
    EXPECT_EQ(bare.DSL_appendExt(name, QStringLiteral("Text( *.txt)")), 0);
    EXPECT_EQ(name, QStringLiteral("/a/song"));

    // Index 5 lies outside the two registered kinds and must change nothing, while index 1
    // replaces ".txt".
    document.DSL_replaceExtension(5, QStringLiteral(".x"));
    document.DSL_replaceExtension(1, QStringLiteral(".dfo"));
    EXPECT_EQ(document.m_extensions, QStringList({".vxr", ".dfo"}));
}

TEST_F(TDocuSaveLoadTest, FormatTags)
{
    // The tag has five fields between semicolons, one of them empty. The name matches in the
    // fifth; "x" is refused although it is the fourth field here, and in "a;2;x" it is refused
    // although it is the last.
    const QVariant tag(QStringLiteral("VORN;2.5;;x;VoiceLibrary"));
    EXPECT_TRUE(document.DSL_checkFileFormat(QStringLiteral("VoiceLibrary"), tag));
    EXPECT_FALSE(document.DSL_checkFileFormat(QStringLiteral("x"), tag));
    // The version is the second field, 2.5. The numbers need not be equal, since 2.9 passes, but
    // 3.0 is refused.
    EXPECT_TRUE(document.DSL_checkFileFormat(2.9f, tag));
    EXPECT_FALSE(document.DSL_checkFileFormat(3.0f, tag));
    EXPECT_FALSE(document.DSL_checkFileFormat(QStringLiteral("x"), QVariant(QStringLiteral("a;2;x"))));
}

// One row per save situation: what the user answers, what the stream
// operation does, and what must come of it on disk and in the flags.
TEST_F(TDocuSaveLoadTest, SaveStates)
{
    const struct {
        const char* label;
        bool saved;         // the document already has its file
        bool oldFile;       // song.vxr exists with "old contents"
        // An empty string makes the scripted dialog return no file, which counts as cancelled. The
        // name may lack its extension; DSL_save completes it, so "song" ends up as song.vxr.
        const char* chosen; // answer of the save dialog, relative to the folder
        const char* filter;
        // Used up by the message boxes; only the question about overwriting needs one here, so
        // rows without that question leave the list empty.
        QList<QMessageBox::StandardButton> answers;
        int32_t streamResult;
        int32_t expected;
        const char* onDisk; // contents of the named file afterwards
        const char* diskFile;
        // The %1 stands for the temporary folder. Only the beginning of the text is compared,
        // because the system's own error message may follow it.
        const char* box; // the one box shown, if any
        // True only where the save succeeds under the kind that was asked for. In "other kind" the
        // Text filter turns song.vxr into song.txt, kind 1, while the call asks for kind 0: the
        // file is written but the status stays as it was.
        bool statusUpdated;
        // It is 1 in each row, even after a successful save, so DSL_save itself does not clear the
        // flag.
        int32_t dirty;
    } cases[] = {
        {"dialog cancelled", false, false, "", "", {}, 0, E_ABORT, "<none>", "song.vxr", nullptr, false, 1},
        {"new file",
         false,
         false,
         "song",
         "Voice Library( *.vxr)",
         {},
         0,
         0,
         "new contents",
         "song.vxr",
         nullptr,
         true,
         1},
        {"other kind",
         false,
         false,
         "song.vxr",
         "Text( *.txt)",
         {},
         0,
         0,
         "new contents",
         "song.txt",
         nullptr,
         false,
         1},
        {"overwrite refused",
         false,
         true,
         "song",
         "Voice Library( *.vxr)",
         {No},
         0,
         E_FAIL,
         "old contents",
         "song.vxr",
         "Document \"%1/song.vxr\" not saved.",
         false,
         1},
        {"overwrite accepted",
         false,
         true,
         "song",
         "Voice Library( *.vxr)",
         {Yes},
         0,
         0,
         "new contents",
         "song.vxr",
         "A file called %1/song.vxr already exists. Do you want to overwrite it?",
         true,
         1},
        {"stream fails",
         false,
         true,
         "song",
         "Voice Library( *.vxr)",
         {Yes},
         7,
         7,
         "old contents",
         "song.vxr",
         "A file called %1/song.vxr already exists. Do you want to overwrite it?",
         false,
         1},
        {"saved again", true, true, "", "", {}, 0, 0, "new contents", "song.vxr", nullptr, true, 1},
        {"folder missing",
         false,
         false,
         "missing/song",
         "",
         {},
         0,
         E_FAIL,
         "<none>",
         "missing/song.vxr",
         "Could not open '%1/missing/song.vxr' for writing: ",
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one folder, so a file left by an earlier row would bring up an overwrite
        // question that the next row does not expect.
        QFile::remove(path(QStringLiteral("song.vxr")));
        QFile::remove(path(QStringLiteral("song.txt")));
        if (c.oldFile)
            writeDocument(path(QStringLiteral("song.vxr")), QStringLiteral("old contents"));
        Document doc;
        doc.m_dirty = 1;
        doc.m_saved = c.saved;
        // A document that has its file is saved to this full path without a dialog; otherwise the
        // empty name leaves the choice to the dialog.
        doc.m_documentName = c.saved ? path(QStringLiteral("song.vxr")) : QString();
        doc.streamResult = c.streamResult;
        dialogs.boxes.clear();
        dialogs.fileDialogs.clear();
        dialogs.answers = c.answers;
        dialogs.chosenFile = *c.chosen ? path(QLatin1String(c.chosen)) : QString();
        dialogs.chosenFilter = QLatin1String(c.filter);

        EXPECT_EQ(doc.DSL_save(nullptr, 0), c.expected);
        EXPECT_EQ(readDocument(path(QLatin1String(c.diskFile))), QLatin1String(c.onDisk));
        // A cancelled dialog counts too, so each unsaved document shows exactly one.
        EXPECT_EQ(dialogs.fileDialogs.size(), c.saved ? 0 : 1);
        if (c.box) {
            // The last box is compared because a refused overwrite shows two: first the question,
            // then the message that the document was not saved.
            ASSERT_GE(dialogs.boxes.size(), 1);
            EXPECT_TRUE(dialogs.boxes.last().text.startsWith(QString::fromLatin1(c.box).arg(dir.path())))
                << dialogs.boxes.last().text.toStdString();
        }
        // No message box at all for a row without a text, two for the refused overwrite and one
        // for the others.
        EXPECT_EQ(dialogs.boxes.size(), c.box ? (c.answers.contains(No) ? 2 : 1) : 0);
        EXPECT_EQ(doc.statusNames, c.statusUpdated ? QStringList(path(QLatin1String(c.diskFile))) : QStringList());
        EXPECT_EQ(doc.m_dirty, c.dirty);
        // The failing row starts with m_saved at 0, so this shows that a failed stream does not
        // set it. The next test covers a document that starts with 1.
        if (c.streamResult != 0) {
            EXPECT_EQ(doc.m_saved, 0);
        }
    }
}

// A failed commit must not pass for a save, and must not cost the old file.
TEST_F(TDocuSaveLoadTest, AFailedCommitKeepsTheOldDocumentAndLeavesNoTemporaryFile)
{
    const QString name = path(QStringLiteral("song.vxr"));
    writeDocument(name, QStringLiteral("old contents"));
    document.m_saved = 1;
    document.m_documentName = name;
    // QSaveFile lets the stream operation succeed after cancelWriting() but then fails in
    // commit(), so only the result of the commit can reveal the loss.
    document.cancelWriting = true;

    EXPECT_EQ(document.DSL_save(nullptr, 0), E_FAIL);
    EXPECT_EQ(readDocument(name), QStringLiteral("old contents"));
    // Hidden files are listed as well, so a leftover temporary file is found even if its name
    // starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("song.vxr")));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("Could not write '%1': ").arg(name)))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(document.statusNames.isEmpty());
    EXPECT_EQ(document.m_dirty, 1);
    // The flag falls from 1 to 0, so the next save asks for a file name instead of writing to the
    // same path again.
    EXPECT_EQ(document.m_saved, 0);
}

// The open dialog hands back the name as it is on disk, whatever the case
// of its extension; a case-sensitive file system finds only that name.
TEST_F(TDocuSaveLoadTest, ADocumentWhoseExtensionDiffersInCaseIsSavedAndOpenedUnderItsOwnName)
{
    // The same scripted answer serves both dialogs: the save below and then the open of the second
    // document.
    dialogs.chosenFile = path(QStringLiteral("Song.VXR"));
    dialogs.chosenFilter = QStringLiteral("Voice Library( *.vxr)");
    document.contents = QStringLiteral("saved contents");
    ASSERT_EQ(document.DSL_save(nullptr, 0), 0);
    // The folder listing gives the name as it was created, so a file written as Song.vxr would
    // fail here even where the file system ignores case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("Song.VXR")));

    Document reader;
    ASSERT_EQ(reader.DSL_load(nullptr, 0), 0);
    EXPECT_EQ(reader.contents, QStringLiteral("saved contents"));
    EXPECT_EQ(reader.statusNames, QStringList(path(QStringLiteral("Song.VXR"))));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(TDocuSaveLoadTest, SavedDocumentsCarryTheCreatorCodeAndKeepTheirType)
{
    const QString name = path(QStringLiteral("probe.vxr"));
    FSSpec fileSpec;
    FInfo info;
    // The file must exist before a type can be set on it, and its empty contents later show that
    // the save really replaced it.
    writeDocument(name, QString());
    qt_mac_create_fsspec(name, &fileSpec);
    // Set before the save to see whether it survives. QSaveFile puts a new file in place of the
    // old one, so the type has to be carried over.
    info.fdType = fourCharCode("VXR_");
    if (FSpSetFInfo(&fileSpec, &info) != noErr)
        GTEST_SKIP() << "no extended attributes on this file system";

    document.m_saved = 1;
    document.m_documentName = name;
    ASSERT_EQ(document.DSL_save(nullptr, 0), 0);
    ASSERT_EQ(readDocument(name), QStringLiteral("new contents"));
    ASSERT_EQ(FSpGetFInfo(&fileSpec, &info), noErr);
    EXPECT_EQ(info.fdCreator, fourCharCode("!KJ4"));
    EXPECT_EQ(info.fdType, fourCharCode("VXR_"));

    // Here there is no earlier file to take a type from, so the type reads 0 while the creator is
    // set all the same.
    document.m_documentName = path(QStringLiteral("fresh.vxr"));
    ASSERT_EQ(document.DSL_save(nullptr, 0), 0);
    qt_mac_create_fsspec(document.m_documentName, &fileSpec);
    ASSERT_EQ(FSpGetFInfo(&fileSpec, &info), noErr);
    EXPECT_EQ(info.fdCreator, fourCharCode("!KJ4"));
    EXPECT_EQ(info.fdType, 0u);
}

TEST_F(TDocuSaveLoadTest, DiscardQuestion)
{
    // A clean document is dropped without a question. Cancel returns E_ABORT and keeps the flag,
    // No clears it and returns 0. Yes goes on to a save, whose own E_ABORT comes back, so the
    // changes are not lost.
    const struct {
        const char* label;
        int32_t dirty;
        QList<QMessageBox::StandardButton> answers;
        int32_t expected;
        int32_t dirtyAfter;
        int boxes;
    } cases[] = {
        {"clean", 0, {}, 0, 0, 0},
        {"cancel", 1, {Cancel}, E_ABORT, 1, 1},
        {"no", 1, {No}, 0, 0, 1},
        {"yes, then save dialog cancelled", 1, {Yes}, E_ABORT, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Document doc;
        doc.m_dirty = c.dirty;
        doc.m_saved = 0;
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        // Only the Yes row gets as far as the file dialog, and the empty name cancels it there.
        dialogs.chosenFile.clear();
        EXPECT_EQ(doc.DSL_discardCurrentDocument(nullptr, 0), c.expected);
        EXPECT_EQ(doc.m_dirty, c.dirtyAfter);
        ASSERT_EQ(dialogs.boxes.size(), c.boxes);
        if (c.boxes) {
            // The number is 1 for each new document in the loop, so the count belongs to the
            // document and is not shared between them.
            EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Save changes to Untitled 1?"));
        }
    }
}

TEST_F(TDocuSaveLoadTest, UntitledNamesCountUpAndCaptionsFollowTheParent)
{
    EXPECT_EQ(document.DSL_documentName(), QStringLiteral("Untitled 1"));
    // The second call returns the stored name; only clearing m_documentName makes the document
    // take the next number.
    EXPECT_EQ(document.DSL_documentName(), QStringLiteral("Untitled 1"));
    document.m_documentName.clear();
    EXPECT_EQ(document.DSL_documentName(), QStringLiteral("Untitled 2"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Editor"));
    // The child has no title of its own, so "Editor" in the captions below must come from its
    // top-level window.
    QWidget child(&window);
    const struct {
        QWidget* parent;
        const char* kind;
        const char* caption;
    } cases[] = {
        {&child, "Voices", "Editor - Voices"},
        {&child, "", "Editor"},
        {nullptr, "Voices", "Save Changes... - Voices"},
        {nullptr, "", "Save Changes..."},
    };
    for (const auto& c : cases) {
        // Without unsaved changes no box would appear, and there would be no caption to compare.
        document.m_dirty = 1;
        document.kind = QLatin1String(c.kind);
        dialogs.boxes.clear();
        dialogs.answers = {Cancel};
        document.DSL_discardCurrentDocument(c.parent, 0);
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].caption, QLatin1String(c.caption));
    }
}

TEST_F(TDocuSaveLoadTest, LoadStates)
{
    // Written once for the whole table, since loading leaves the files as they are.
    writeDocument(path(QStringLiteral("song.vxr")), QStringLiteral("stored contents"));
    writeDocument(path(QStringLiteral("song.txt")), QStringLiteral("text contents"));
    // The current document must survive until the new file has been opened and tested, so the
    // cancelled, missing and refused rows keep "new contents". In "no, then open cancelled" the
    // dirty flag is 1 again, although a No alone clears it in DiscardQuestion: the unsaved changes
    // still exist. "song.old" is completed to song.vxr like a name to be saved. A failed stream
    // leaves the document dirty and without a file, because its contents may be incomplete.
    const struct {
        const char* label;
        int32_t dirty;
        QList<QMessageBox::StandardButton> answers;
        const char* chosen;
        const char* filter;
        bool acceptLoad;
        int32_t streamResult;
        int32_t expected;
        const char* contents;
        const char* box;
        int32_t dirtyAfter;
        int32_t savedAfter;
        // False for "other kind", where the file loads as kind 1 although kind 0 was asked for.
        bool statusUpdated;
    } cases[] = {
        {"discard cancelled", 1, {Cancel}, "song.vxr", "", true, 0, E_ABORT, "new contents", nullptr, 1, 1, false},
        {"no, then open cancelled", 1, {No}, "", "", true, 0, E_ABORT, "new contents", nullptr, 1, 0, false},
        {"clean, open cancelled", 0, {}, "", "", true, 0, E_ABORT, "new contents", nullptr, 0, 1, false},
        {"missing file",
         0,
         {},
         "gone.vxr",
         "",
         true,
         0,
         E_FAIL,
         "new contents",
         "Could not open '%1/gone.vxr' for reading: ",
         0,
         1,
         false},
        {"test refuses",
         0,
         {},
         "song.vxr",
         "",
         false,
         0,
         E_FAIL,
         "new contents",
         "Different Kinds of Data!",
         0,
         1,
         false},
        {"own kind", 0, {}, "song.old", "", true, 0, 0, "stored contents", nullptr, 0, 1, true},
        {"other kind", 0, {}, "song", "Text( *.txt)", true, 0, 0, "text contents", nullptr, 0, 1, false},
        {"stream fails", 0, {}, "song.vxr", "", true, 3, 3, "stored contents", nullptr, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Document doc;
        doc.m_dirty = c.dirty;
        doc.m_saved = 1;
        doc.m_documentName = QStringLiteral("current");
        doc.acceptLoad = c.acceptLoad;
        doc.streamResult = c.streamResult;
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        dialogs.chosenFile = *c.chosen ? path(QLatin1String(c.chosen)) : QString();
        dialogs.chosenFilter = QLatin1String(c.filter);

        EXPECT_EQ(doc.DSL_load(nullptr, 0), c.expected);
        EXPECT_EQ(doc.contents, QLatin1String(c.contents));
        if (c.box) {
            ASSERT_EQ(dialogs.boxes.size(), 1);
            EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
            EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Module"));
            // A text without %1, such as the one about different kinds of data, comes out of arg()
            // unchanged.
            EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QString::fromLatin1(c.box).arg(dir.path())));
        }
        EXPECT_EQ(doc.m_dirty, c.dirtyAfter);
        EXPECT_EQ(doc.m_saved, c.savedAfter);
        EXPECT_EQ(doc.statusNames.size(), c.statusUpdated ? 1 : 0);
    }
}
