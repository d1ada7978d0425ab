/*
 * Tests the document's file commands: opening, saving and starting a library, and loading another
 * file for import. A command that would discard unsaved work asks first; it then runs at once,
 * waits for the save that follows, or is dropped. The tests queue the answers in dialogs.answers
 * before the call, and read the boxes, the signals, the opened dialogs and the voice memory
 * afterwards. Older files made by KbxMaker go through the same calls as current libraries. Import
 * files are handles that the caller must close. File names can move the process's current folder,
 * so the fixture puts it back.
 */
#include "tests/core/memapi/DocumentFixture.h"

#include "core/voicememory/CDizMem.h"
#include "memapi/ModuleIdentifiers.h"
#include "platform/carbon/Carbon.h"
#include "tests/support/KbxMaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// Both numbers are looked up in cs.opens together with the dialogs module's identifier, since
// another module may use the same number for something else.
constexpr int kSaveCommand = 15;
constexpr int kStoreDialog = 37;
// The library add-on's monitor dialog, which sends the edit buffer.
constexpr int kMonitorDialog = 3;

} // namespace

// The document on the shipped set, a folder for its files, and the process's
// current folder put back afterwards (file names move it).
struct DocumentFilesTest : DocumentTest {
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Put back while the temporary folder still exists: it is removed later, when the
        // fixture's members are destroyed, and must not be the current folder then.
        QDir::setCurrent(startFolder);
        DocumentTest::TearDown();
    }

    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // Trimmed so that a padded name compares equal to the text it was given.
    QString name(short bank, short voice) const { return hub->GetDizMem().GetVoiceName(bank, voice).trimmed(); }
    // Writes to the voice memory past the document, so it does not mark the library as modified: a
    // test may rename and then open a file without meeting the save prompt.
    void rename(short bank, short voice, const char* text)
    {
        hub->GetDizMem().SetVoiceName(bank, voice, QLatin1String(text));
    }
    // The library saved under that name, its state then marked unmodified.
    void saveLibrary(const QString& file)
    {
        doc->fileSave(file);
        // A failed ASSERT leaves this helper, not the calling test, which goes on with the failure
        // recorded.
        ASSERT_TRUE(QFile::exists(file));
        ASSERT_FALSE(doc->isDocDirty());
    }
    // Counts requests to open the dialog. The fake client services only record them, so no save
    // takes place until a test calls fileSave itself.
    int saveCommandsOpened() const { return cs.opens.count({QUuid(DialogsModule::guid), kSaveCommand}); }

    QTemporaryDir folder;
    // Read when the fixture is constructed, before the document has had a chance to move it.
    const QString startFolder = QDir::currentPath();
};

TEST_F(DocumentFilesTest, OpenChoosesByTheFormatCodeOfTheName)
{
    const short bank = bankNamed("Norm");
    rename(bank, 4, "Saved");
    saveLibrary(path("Bank.VXR"));
    // The three files have the same content and differ in their suffix alone, so what differs
    // between the cases comes from the name.
    ASSERT_TRUE(QFile::copy(path("Bank.VXR"), path("X.dfo")));
    ASSERT_TRUE(QFile::copy(path("Bank.VXR"), path("X.hsz")));
    struct Case {
        const char* file;
        const char* named;
    } const cases[] = {{"Bank.VXR", "Bank.vxr"}, {"X.dfo", "X.vxr"}, {"X.hsz", "X.vxr"}};
    for (const Case& c : cases) {
        // Changed again in each pass; otherwise the name loaded by the pass before would satisfy
        // the check.
        rename(bank, 4, "Changed");
        QSignalSpy opened(doc, &TalvoIMemAPIQObject::voiceLibraryOpened);
        QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
        doc->fileOpen(path(c.file), false);
        EXPECT_EQ(name(bank, 4), QStringLiteral("Saved")) << c.file;
        EXPECT_EQ(doc->getCurrentFileName(), path(c.named)) << c.file;
        EXPECT_EQ(opened.count(), 1) << c.file;
        ASSERT_FALSE(loaded.isEmpty());
        // Only the last signal is compared, as an open may emit several. It carries -1 for both
        // bank and voice instead of a slot.
        EXPECT_EQ(loaded.last(), (QVariantList{short(-1), short(-1)})) << c.file;
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // No code: a message, and nothing changes.
    QFile other(path("x.tql"));
    // The file is created, though empty, so that the error cannot come from a missing file.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    rename(bank, 4, "Changed");
    QSignalSpy opened(doc, &TalvoIMemAPIQObject::voiceLibraryOpened);
    QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
    doc->fileOpen(path("x.tql"), false);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).caption, QStringLiteral("TALVO-VORN Editor"));
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Error opening file"));
    EXPECT_EQ(name(bank, 4), QStringLiteral("Changed"));
    // The name of the last library that did open, from the loop above.
    EXPECT_EQ(doc->getCurrentFileName(), path("X.vxr"));
    EXPECT_EQ(opened.count() + loaded.count(), 0);
}

// The box keeps its text; under it, which file and why, for Open and Import.
TEST_F(DocumentFilesTest, AFileThatCannotBeOpenedIsNamedWithTheReason)
{
    saveLibrary(path("whole.vxr"));
    QFile whole(path("whole.vxr"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Makes sure that the first 200000 bytes, taken below, really are a shortened file.
    ASSERT_GT(bytes.size(), 200000);
    const auto write = [this](const char* name, const QByteArray& content) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    };
    write("cut.vxr", bytes.left(200000));
    // As long as the whole library, so it is the content and not the length that gets it refused.
    write("garbage.vxr", QByteArray(bytes.size(), 'Z'));
    write("garbage.kbx", QByteArray(bytes.size(), 'Z'));
    write("notes.tql", "notes");
    KbxMaker kbx;
    ASSERT_TRUE(kbx.save(path("whole.kbx")));
    QFile older(path("whole.kbx"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    // The start of the file is intact here, so the type is recognised and the reason is the
    // missing rest.
    write("cut.kbx", older.read(150000));

    struct Case {
        const char* file;
        QString why;
    } const cases[] = {
        {"cut.vxr", QStringLiteral("cut.vxr: cut short: 200000 of %1 bytes").arg(bytes.size())},
        {"garbage.vxr", QStringLiteral("garbage.vxr: not a library file")},
        {"garbage.kbx", QStringLiteral("garbage.kbx: not a library file")},
        {"cut.kbx", QStringLiteral("cut.kbx: cut short: 150000 of %1 bytes").arg(KbxMaker::kSize)},
        {"notes.tql", QStringLiteral("notes.tql: not a voice file type")},
        {"absent.vxr", QStringLiteral("absent.vxr: No such file or directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this an unsaved library would bring up its save prompt as well, and the count of
        // two boxes below would be wrong.
        doc->setVoiceLibraryDirty(false);
        ASSERT_FALSE(doc->isDocDirty());
        dialogs.boxes.clear();
        doc->fileOpen(path(c.file), false);
        EXPECT_EQ(doc->loadImportFile(path(c.file)), nullptr);
        // One box from fileOpen and one from loadImportFile, with the same text and reason.
        ASSERT_EQ(dialogs.boxes.size(), 2);
        for (const RecordingDialogs::Box& box : dialogs.boxes) {
            EXPECT_EQ(box.icon, QMessageBox::Warning);
            EXPECT_EQ(box.text, QStringLiteral("Error opening file"));
            EXPECT_EQ(box.informativeText, c.why);
        }
    }
}

// A library's header before bytes that cannot be voice data: refused with
// the bank, and the library, the edit buffer and both marks stay, nothing sent.
TEST_F(DocumentFilesTest, ADamagedLibraryIsRefusedAndWhatWasOpenStays)
{
    // The first 128 bytes stay as saved and the length does not change, so neither can be the
    // cause of the refusal.
    constexpr int kHeader = 128;
    const short bank = bankNamed("Norm");
    rename(bank, 4, "Saved");
    saveLibrary(path("good.vxr"));
    QFile good(path("good.vxr"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray damaged = good.readAll();
    // A fixed pattern that repeats on each run and leaves the range of data bytes at once: for i =
    // 128, 1013632 >> 3 is 126704, whose low byte is 0xF0, above 0x7F.
    for (qsizetype i = kHeader; i < damaged.size(); ++i)
        damaged[i] = char((i * 7919) >> 3);
    QFile file(path("damaged.vxr"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(damaged), damaged.size());
    file.close();

    rename(bank, 4, "Kept");
    // Set so that the mark can be seen to survive. It also brings up the save prompt, which the
    // answer No below settles; the error is therefore the second box.
    doc->setVoiceLibraryDirty(true);
    const bool editDirty = doc->isEditBufferDirty();
    const QByteArray library = bankImages(bank);
    QByteArray editBuffer;
    hub->GetDizMem().cacheEditBuffer(&editBuffer, false);
    // Messages sent before the open are dropped, so that an empty list at the end speaks for the
    // refused file alone.
    proxy.clear();
    dialogs.answers = {QMessageBox::No};
    doc->fileOpen(path("damaged.vxr"), false);
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes.at(1).informativeText,
              QStringLiteral("damaged.vxr: the library is damaged: bank Normal User 1 holds bytes that are not voice "
                             "data"));
    EXPECT_TRUE(bankImages(bank) == library);
    QByteArray after;
    hub->GetDizMem().cacheEditBuffer(&after, false);
    EXPECT_TRUE(after == editBuffer);
    EXPECT_TRUE(doc->isVoiceLibraryDirty());
    EXPECT_EQ(doc->isEditBufferDirty(), editDirty);
    EXPECT_EQ(doc->getCurrentFileName(), path("good.vxr"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

// Values outside every range their parameter may have are data: the library
// opens, in the window and for import, and says which voices hold them. A
// library saved without them opens without a word.
TEST_F(DocumentFilesTest, VoicesHoldingValuesOutsideTheirRangesOpenAndAreNamed)
{
    const short bank = bankNamed("Norm");
    rename(bank, 4, "Odd");
    saveLibrary(path("good.vxr"));
    unsigned char* value = nullptr;
    short repeatSize = 0;
    unsigned char size = 0;
    const unsigned char aboveItsRange[] = {0x40, 0x70, 0x31};
    // Delivers a pointer straight into the library's memory. Writing through it skips any range
    // check, which is how the odd value gets into the saved file.
    ASSERT_EQ(hub->GetDizMem().GetAdrsPos(bank, 4, aboveItsRange, value, repeatSize, size), 1);
    *value = 0x7F;
    saveLibrary(path("odd.vxr"));

    // This open also writes the original value back into the library's memory, so the 0x7F found
    // at the end must have been read from odd.vxr.
    doc->fileOpen(path("good.vxr"), false);
    ITalvoVoiceData::ImportFile good = doc->loadImportFile(path("good.vxr"));
    EXPECT_NE(good, nullptr);
    doc->closeImportFile(good);
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    doc->fileOpen(path("odd.vxr"), false);
    ITalvoVoiceData::ImportFile odd = doc->loadImportFile(path("odd.vxr"));
    EXPECT_NE(odd, nullptr);
    doc->closeImportFile(odd);
    // Again one box for opening and one for importing, although both succeed.
    ASSERT_EQ(dialogs.boxes.size(), 2);
    for (const RecordingDialogs::Box& box : dialogs.boxes) {
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.text, QStringLiteral("odd.vxr holds voices with values the device does not take"));
        // The box counts voices from one: index 4 appears as voice 5.
        EXPECT_TRUE(box.informativeText.endsWith(QStringLiteral("\n\nNormal User 1, voice 5 \"Odd\"")))
            << box.informativeText.toStdString();
    }
    EXPECT_EQ(doc->getCurrentFileName(), path("odd.vxr"));
    // The warning does not make the library count as modified, because the values are kept as the
    // file has them.
    EXPECT_FALSE(doc->isVoiceLibraryDirty());
    EXPECT_EQ(*value, 0x7F);
}

TEST_F(DocumentFilesTest, AnUnreadableLibraryKeepsTheNameAndReloadsTheViews)
{
    doc->setCurrentFileName(path("kept.vxr"));
    QSignalSpy loaded(doc, &TalvoIMemAPIQObject::editBufferLoaded);
    doc->fileOpen(path("absent.vxr"), false);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Error opening file"));
    EXPECT_EQ(doc->getCurrentFileName(), path("kept.vxr"));
    ASSERT_FALSE(loaded.isEmpty());
    // A name of a known type whose file cannot be read still reloads the views, unlike a name of
    // unknown type, for which no signal is emitted.
    EXPECT_EQ(loaded.last(), (QVariantList{short(-1), short(-1)}));
}

TEST_F(DocumentFilesTest, TheSavePromptDecidesWhetherAndWhenTheCommandRuns)
{
    // Saved before the spies exist and before the first prompt, so this save can neither be
    // counted nor resume a command.
    saveLibrary(path("other.vxr"));
    QSignalSpy opened(doc, &TalvoIMemAPIQObject::voiceLibraryOpened);
    QSignalSpy created(doc, &TalvoIMemAPIQObject::newDoc);

    // Cancel: the path is only remembered; nothing opens, not even after a save.
    doc->setDocDirty(true);
    dialogs.answers = {QMessageBox::Cancel};
    doc->fileOpen(path("other.vxr"), false);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).caption, QStringLiteral("Voice Library"));
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Save the modified Voice Library?"));
    EXPECT_EQ(saveCommandsOpened(), 0);
    EXPECT_TRUE(doc->isDocDirty());
    // This save would resume the open if the cancelled command were still pending.
    doc->fileSave(path("a.vxr"));
    EXPECT_EQ(opened.count(), 0);

    // Yes: the Save command opens; the save that follows resumes the open.
    doc->setDocDirty(true);
    dialogs.answers = {QMessageBox::Yes};
    doc->fileOpen(path("other.vxr"), false);
    EXPECT_EQ(saveCommandsOpened(), 1);
    EXPECT_EQ(opened.count(), 0);
    doc->fileSave(path("b.vxr"));
    EXPECT_EQ(opened.count(), 1);
    // The open ran after the save, so the document ends up with the opened file's name and not
    // with b.vxr.
    EXPECT_EQ(doc->getCurrentFileName(), path("other.vxr"));

    // An abandoned save leaves New pending; a later prompt replaces it, so
    // after that one is cancelled the next save resumes nothing.
    doc->setDocDirty(true);
    // The answers are used in order: Yes for the prompt of fileNew, Cancel for that of fileOpen.
    dialogs.answers = {QMessageBox::Yes, QMessageBox::Cancel};
    doc->fileNew();
    EXPECT_EQ(created.count(), 0);
    doc->fileOpen(path("other.vxr"), false);
    doc->fileSave(path("c.vxr"));
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(opened.count(), 1);

    // No: the library is given up and the command runs at once.
    doc->setDocDirty(true);
    dialogs.answers = {QMessageBox::No};
    doc->fileOpen(path("other.vxr"), false);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_FALSE(doc->isDocDirty());
}

// Another library, opened or new, replaces the edit buffer: an unstored edit
// is stored, given up or kept with everything else, as before a voice load.
// Once given up, the new edit is unmodified and goes to the device.
TEST_F(DocumentFilesTest, AnUnstoredEditIsSettledBeforeALibraryReplacesIt)
{
    saveLibrary(path("other.vxr"));
    // The outcome depends on the answer and not on the command: No runs it, Yes opens the Store
    // dialog once, and Cancel does neither.
    const struct {
        bool newLibrary;
        QMessageBox::StandardButton answer;
        bool opens;
        int storeDialogs;
    } cases[] = {{false, QMessageBox::Cancel, false, 0},
                 {false, QMessageBox::Yes, false, 1},
                 {false, QMessageBox::No, true, 0},
                 {true, QMessageBox::Cancel, false, 0},
                 {true, QMessageBox::Yes, false, 1},
                 {true, QMessageBox::No, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.newLibrary ? "new" : "open") << ", answer " << c.answer);
        // Only the edit is marked and the library is unmodified, so exactly one prompt is
        // expected.
        doc->setEditBufferDirty(true);
        dialogs.boxes.clear();
        dialogs.answers = {c.answer};
        cs.opens.clear();
        // Either signal can be chosen here because both have the same parameters and so the same
        // pointer type.
        QSignalSpy opened(doc, c.newLibrary ? &TalvoIMemAPIQObject::newDoc : &TalvoIMemAPIQObject::voiceLibraryOpened);
        if (c.newLibrary)
            doc->fileNew();
        else
            doc->fileOpen(path("other.vxr"), false);
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes.at(0).caption, QStringLiteral("Store Voice"));
        EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
        EXPECT_EQ(opened.count(), c.opens ? 1 : 0);
        // After Yes the edit is still modified: the Store dialog is merely requested, and nothing
        // in this test stores the voice.
        EXPECT_EQ(doc->isEditBufferDirty(), !c.opens);
        EXPECT_EQ(cs.opens.count({QUuid(DialogsModule::guid), kStoreDialog}), c.storeDialogs);
        EXPECT_EQ(cs.opens.contains({QUuid(VoiceLibraryModule::guid), kMonitorDialog}), c.opens);
    }
}

// The opened library's first voice is the edit now, and where it comes
// from: its kind and the slot Store proposes are that voice's, not those of
// the edit before.
TEST_F(DocumentFilesTest, AnOpenedLibrarysFirstVoiceIsWhereTheEditComesFrom)
{
    saveLibrary(path("other.vxr"));
    // Gives the edit another origin and another kind first, so that values left over from it would
    // fail the checks for bank 0, voice 0 and Normal.
    ASSERT_TRUE(doc->loadToEditBuffer(bankNamed("Drum"), 5, false));
    doc->fileOpen(path("other.vxr"), false);
    short bank = -1, voice = -1;
    // Starts as the opposite of what is expected, so a call that leaves it unset would be noticed.
    bool notStored = true;
    EXPECT_FALSE(doc->getEditBufferVoice(bank, voice, notStored));
    EXPECT_FALSE(notStored);
    EXPECT_EQ(bank, 0);
    EXPECT_EQ(voice, 0);
    int kind = -1;
    QString kindName;
    doc->getEditVoiceType(kind, kindName);
    EXPECT_EQ(kindName, QStringLiteral("Normal"));
}

// A new library holds its initial voices: its edit, still of the kind it
// was, comes from none of them, and Store proposes no slot of the edit before.
TEST_F(DocumentFilesTest, ANewLibrarysEditComesFromNoSlot)
{
    ASSERT_TRUE(doc->loadToEditBuffer(bankNamed("Drum"), 5, false));
    // The bank and the voice are not compared below, since notStored says that the edit belongs to
    // no slot.
    doc->fileNew();
    short bank = -1, voice = -1;
    bool notStored = false;
    EXPECT_TRUE(doc->getEditBufferVoice(bank, voice, notStored));
    EXPECT_TRUE(notStored);
    int kind = -1;
    QString kindName;
    doc->getEditVoiceType(kind, kindName);
    // The kind of the drum voice loaded before fileNew, although the voice's slot has been
    // forgotten.
    EXPECT_EQ(kindName, QStringLiteral("Drum"));
}

TEST_F(DocumentFilesTest, APromptedNewRunsAfterTheSaveAndStartsAnUnnamedDocument)
{
    const short bank = bankNamed("Norm");
    rename(bank, 0, "Edited");
    doc->setCurrentFileName(path("lib.vxr"));
    doc->setDocDirty(true);
    doc->setEditBufferDirty(true);
    QSignalSpy created(doc, &TalvoIMemAPIQObject::newDoc);
    QSignalSpy named(doc, &TalvoIMemAPIQObject::currentFileNameChanged);
    // The edit is asked about first and given up with No; the Yes then answers the prompt for the
    // library, which makes New wait for the save.
    dialogs.answers = {QMessageBox::No, QMessageBox::Yes};
    doc->fileNew();
    EXPECT_EQ(created.count(), 0);
    doc->fileSave(path("lib.vxr"));
    EXPECT_EQ(created.count(), 1);
    // The edit given up before the save is not asked for again.
    EXPECT_EQ(dialogs.boxes.size(), 2);
    EXPECT_TRUE(doc->getCurrentFileName().isEmpty());
    // The last signal is the one that counts: the new document clears the name after the save.
    EXPECT_EQ(named.last(), QVariantList{QString()});
    // The initial voice has replaced the renamed one.
    EXPECT_NE(name(bank, 0), QStringLiteral("Edited"));
    EXPECT_FALSE(doc->isDocDirty());
}

TEST_F(DocumentFilesTest, AFailedSaveChangesNothingAndDropsThePendingCommand)
{
    doc->setCurrentFileName(path("lib.vxr"));
    doc->setDocDirty(true);
    dialogs.answers = {QMessageBox::Yes};
    // Leaves New pending, waiting for a save. The spies are created after it and see only what the
    // two saves do.
    doc->fileNew();
    QSignalSpy created(doc, &TalvoIMemAPIQObject::newDoc);
    QSignalSpy saved(doc, &TalvoIMemAPIQObject::voiceLibrarySaved);
    // The folder "missing" was never created, so the file cannot be written.
    doc->fileSave(path("missing/lib.vxr"));
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes.at(1).caption, QStringLiteral("TALVO-VORN Editor"));
    EXPECT_EQ(dialogs.boxes.at(1).text, QStringLiteral("Error saving file"));
    EXPECT_TRUE(doc->isDocDirty());
    // Had the failed save taken effect, the document would now be named after the file in the
    // missing folder.
    EXPECT_EQ(doc->getCurrentFileName(), path("lib.vxr"));
    EXPECT_EQ(created.count() + saved.count(), 0);

    // The unsaved library is not discarded by a later save either.
    doc->fileSave(path("lib.vxr"));
    EXPECT_EQ(saved.count(), 1);
    // The second save succeeds, yet New does not run: the failure has already dropped it.
    EXPECT_EQ(created.count(), 0);
}

// The box names the whole path and why it could not be written; the library
// keeps its mark and its name. The tests may run as root, which writes into
// a read-only folder, so each place here fails for every user.
TEST_F(DocumentFilesTest, AFailedSaveNamesTheFileAndTheReason)
{
    // A folder with the name of the wanted file, and below it a plain file used where a folder is
    // needed: two obstacles that do not depend on permissions.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* file;
        const char* why;
    } const cases[] = {
        {"blocker/lib.vxr", "Not a directory"},
        {"missing/lib.vxr", "No such file or directory"},
        {"taken", "Filename refers to a directory"},
    };
    doc->setCurrentFileName(path("lib.vxr"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        doc->setDocDirty(true);
        dialogs.boxes.clear();
        doc->fileSave(path(c.file));
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Error saving file"));
        // A failed save shows the whole path in the platform's notation, where a failed open shows
        // the file's name alone.
        EXPECT_EQ(dialogs.boxes.at(0).informativeText,
                  QDir::toNativeSeparators(path(c.file)) + QStringLiteral(": ") + QLatin1String(c.why));
        EXPECT_TRUE(doc->isDocDirty());
        EXPECT_EQ(doc->getCurrentFileName(), path("lib.vxr"));
        // isFile is false for a folder as well, so the check also holds for "taken", which does
        // exist.
        EXPECT_FALSE(QFileInfo(path(c.file)).isFile());
    }
}

TEST_F(DocumentFilesTest, ARelativeSaveNamesTheDocumentAbsolutelyAndMarksTheFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // The relative name below is resolved against this folder. TearDown returns to the folder the
    // test started in.
    QDir::setCurrent(folder.path());
    doc->setDocDirty(true);
    QSignalSpy saved(doc, &TalvoIMemAPIQObject::voiceLibrarySaved);
    doc->fileSave(QStringLiteral("sub/lib.vxr"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(doc->isDocDirty());
    // Paths are compared in canonical form because the temporary folder may be reached through a
    // symbolic link, which would make two names of one file differ.
    const QString absolute = QDir(folder.path()).canonicalPath() + QStringLiteral("/sub/lib.vxr");
    EXPECT_EQ(QDir(doc->getCurrentFileName()).canonicalPath(), absolute);
    // Saving has moved the current folder to the one that holds the file.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath() + QStringLiteral("/sub"));

    // Where the file system keeps Finder information, the file is a library.
    FSSpec location;
    FInfo info;
    ASSERT_EQ(qt_mac_create_fsspec(absolute, &location), noErr);
    // Where the information cannot be read, the two checks are skipped rather than failed.
    if (FSpGetFInfo(&location, &info) == noErr) {
        EXPECT_EQ(info.fdType, fourCharCode("VXR_"));
        EXPECT_EQ(info.fdCreator, fourCharCode("!KJ4"));
    }
}

TEST_F(DocumentFilesTest, TheDocumentNameLosesOnlyItsLastSuffix)
{
    const QString base = folder.path();
    // Only the text after the last dot is replaced, so "b.voices" survives. A name without a
    // suffix gets one, and an empty name stays empty instead of becoming ".vxr".
    struct Case {
        QString given;
        QString named;
    } const cases[] = {
        {base + QStringLiteral("/a/b.voices.vxr"), base + QStringLiteral("/a/b.voices.vxr")},
        {base + QStringLiteral("/a/X.kbx"), base + QStringLiteral("/a/X.vxr")},
        {base + QStringLiteral("/X.dfo"), base + QStringLiteral("/X.vxr")},
        {base + QStringLiteral("/plain"), base + QStringLiteral("/plain.vxr")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        QSignalSpy named(doc, &TalvoIMemAPIQObject::currentFileNameChanged);
        doc->setCurrentFileName(c.given);
        EXPECT_EQ(doc->getCurrentFileName(), c.named) << c.given.toStdString();
        // One signal for each naming, the empty name included, and it carries the adjusted name
        // rather than the given one.
        ASSERT_EQ(named.count(), 1);
        EXPECT_EQ(named.at(0).at(0).toString(), c.named);
    }
}

TEST_F(DocumentFilesTest, AnOlderVoiceFileIsImportedIntoItsBanks)
{
    ASSERT_TRUE(KbxMaker().save(path("old.kbx")));
    // Bank 1 and the drum voices from 16 on have no counterpart in the older file, so opening it
    // must leave them as they are.
    const QByteArray bank1 = bankImages(1);
    const QByteArray drum16 = image(2, 16);
    QSignalSpy opened(doc, &TalvoIMemAPIQObject::voiceLibraryOpened);
    doc->fileOpen(path("old.kbx"), false);
    EXPECT_EQ(opened.count(), 1);
    // Samples both ends of each bank, and one voice in the middle of the first, to catch an import
    // that is shifted or stops early.
    for (short voice : {0, 77, 127})
        EXPECT_EQ(name(0, voice), QString::fromLatin1(KbxMaker::name(KbxMaker::kNormal, voice)).trimmed());
    for (short voice : {0, 15})
        EXPECT_EQ(name(2, voice), QString::fromLatin1(KbxMaker::name(KbxMaker::kDrum, voice)).trimmed());
    for (short voice : {0, 63}) {
        EXPECT_EQ(name(3, voice), QString::fromLatin1(KbxMaker::name(KbxMaker::kBoard1, voice)).trimmed());
        EXPECT_EQ(name(4, voice), QString::fromLatin1(KbxMaker::name(KbxMaker::kBoard2, voice)).trimmed());
    }
    EXPECT_TRUE(bankImages(1) == bank1);
    EXPECT_TRUE(image(2, 16) == drum16);
    // The document takes a new name, old.vxr, under which nothing has been saved yet, so it counts
    // as modified.
    EXPECT_TRUE(doc->isDocDirty());
    EXPECT_EQ(doc->getCurrentFileName(), path("old.vxr"));
    // The made-up voices hold values outside their ranges: imported, and
    // named, the 272 the file holds and no others.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("old.kbx holds voices with values the device does not take"));
    // The file holds 128 normal, 16 drum and twice 64 board voices, 272 together. Ten are listed
    // by name, which leaves 262.
    EXPECT_TRUE(dialogs.boxes.at(0).informativeText.endsWith(QStringLiteral("\nand 262 more")))
        << dialogs.boxes.at(0).informativeText.toStdString();
}

// A well-formed older file names no voice, whether the import window opens
// it or it is opened as the library, and in either of the older editor's
// formats: the voices it lacks, which the import gives initial voices, are
// none of its own.
TEST_F(DocumentFilesTest, AWellFormedOlderFileOpensWithoutAWarning)
{
    ASSERT_TRUE(KbxMaker(KbxMaker::kPlain).save(path("plain.kbx")));
    // The same bytes under the other suffix, so both formats are tried with one content.
    ASSERT_TRUE(QFile::copy(path("plain.kbx"), path("plain.pzu")));
    for (const char* file : {"plain.kbx", "plain.pzu"}) {
        SCOPED_TRACE(file);
        ITalvoVoiceData::ImportFile imported = doc->loadImportFile(path(file));
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(doc->importVoiceName(imported, 2, 15).trimmed(), QStringLiteral("Drum 15"));
        doc->closeImportFile(imported);
        // Voice 15 is the last drum voice the file holds. Renaming it shows that the open below
        // really reads it, also in the second pass.
        rename(2, 15, "Kept");
        // Nothing to save first: the only box would be the warning.
        doc->setDocDirty(false);
        doc->fileOpen(path(file), false);
        EXPECT_EQ(name(2, 15), QStringLiteral("Drum 15"));
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty()) << dialogs.boxes.value(0).informativeText.toStdString();
}

TEST_F(DocumentFilesTest, AnImportFileHasInitialVoicesWhereItsFormatHasNone)
{
    // Were the gaps in the import file filled from the open library, its voices would be called
    // "Kept".
    for (short voice = 0; voice < 128; ++voice)
        rename(1, voice, "Kept");
    ASSERT_TRUE(KbxMaker().save(path("old.kbx")));
    ITalvoVoiceData::ImportFile file = doc->loadImportFile(path("old.kbx"));
    ASSERT_NE(file, nullptr);
    unsigned long size = 0;
    // The expected record comes from the memory object, which also reports its size; the test does
    // not free it.
    const auto* initial = static_cast<const char*>(api->memory()->GetInitVoiceData(1, size));
    ASSERT_NE(initial, nullptr);
    const QString initialName = doc->importVoiceName(file, 1, 0);
    EXPECT_NE(initialName, QStringLiteral("Kept"));
    for (short voice : {0, 127})
        EXPECT_EQ(doc->importVoiceName(file, 1, voice), initialName);
    EXPECT_EQ(doc->importVoiceName(file, 2, 15).trimmed(),
              QString::fromLatin1(KbxMaker::name(KbxMaker::kDrum, 15)).trimmed());
    // Index 16 is the first one past the file's 16 drum voices, so its name is that of an initial
    // voice.
    EXPECT_NE(doc->importVoiceName(file, 2, 16).trimmed(), QStringLiteral("Drum 16"));

    // The filled record is the initial voice itself.
    ASSERT_TRUE(doc->copyToMainVoices(file, 1, 9, 1, 9, false));
    // Compares the whole record, where the checks above compare names only.
    EXPECT_TRUE(image(1, 9) == QByteArray(initial, int(size)));
    ASSERT_TRUE(doc->copyToMainVoices(file, 2, 20, 2, 20, false));
    unsigned long drumSize = 0;
    const auto* drum = static_cast<const char*>(api->memory()->GetInitVoiceData(2, drumSize));
    EXPECT_TRUE(image(2, 20) == QByteArray(drum, int(drumSize)));
    // Voice 128 is one past the end of a bank with voices 0 to 127.
    EXPECT_FALSE(doc->copyToMainVoices(file, 0, 128, 0, 0, false));
    doc->closeImportFile(file);
}

TEST_F(DocumentFilesTest, ALibraryImportFileIsTakenAsItIs)
{
    rename(1, 5, "Own");
    saveLibrary(path("lib.vxr"));
    ITalvoVoiceData::ImportFile file = doc->loadImportFile(path("lib.vxr"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(doc->importVoiceName(file, 1, 5).trimmed(), QStringLiteral("Own"));
    EXPECT_EQ(doc->importBankName(file, 1), doc->bankName(1));
    EXPECT_EQ(doc->importBankType(file, 1), doc->bankType(1));
    // For a bank that does not exist the name is a null string and the type is -1.
    EXPECT_TRUE(doc->importBankName(file, -1).isNull());
    EXPECT_EQ(doc->importBankType(file, 99), -1);
    doc->closeImportFile(file);
}

TEST_F(DocumentFilesTest, ImportFilesThatCannotBeOpenedAnswerNullWithAMessage)
{
    EXPECT_EQ(doc->loadImportFile(path("x.tql")), nullptr);
    EXPECT_EQ(doc->loadImportFile(path("absent.kbx")), nullptr);
    // One box for each refused file, although import reports the failure through its null result
    // too.
    ASSERT_EQ(dialogs.boxes.size(), 2);
    for (const RecordingDialogs::Box& box : dialogs.boxes) {
        EXPECT_EQ(box.caption, QStringLiteral("TALVO-VORN Editor"));
        EXPECT_EQ(box.text, QStringLiteral("Error opening file"));
    }
}

TEST_F(DocumentFilesTest, AnImportVoiceWithABlankNameIsEmptyAndOnlyPastTheBanksEndIsNull)
{
    rename(1, 6, "");
    saveLibrary(path("blank.vxr"));
    ITalvoVoiceData::ImportFile file = doc->loadImportFile(path("blank.vxr"));
    ASSERT_NE(file, nullptr);
    const QString blank = doc->importVoiceName(file, 1, 6);
    // Null and empty mean different things here: an empty or blank name is still a voice, while
    // null tells the caller that the bank has ended.
    EXPECT_FALSE(blank.isNull());
    EXPECT_TRUE(blank.trimmed().isEmpty());
    EXPECT_FALSE(doc->importVoiceName(file, 1, 127).isNull());
    EXPECT_TRUE(doc->importVoiceName(file, 1, 128).isNull());
    doc->closeImportFile(file);
}

TEST_F(DocumentFilesTest, OnlyLiveImportFilesAreUsedAndClosingForgetsTheMonitorVoice)
{
    ASSERT_TRUE(KbxMaker().save(path("old.kbx")));
    ITalvoVoiceData::ImportFile file = doc->loadImportFile(path("old.kbx"));
    // The same file loaded a second time, so that closing one handle can be shown not to affect
    // the other.
    ITalvoVoiceData::ImportFile other = doc->loadImportFile(path("old.kbx"));
    ASSERT_NE(file, nullptr);
    ASSERT_NE(other, nullptr);
    const QByteArray before = image(0, 0);

    // An address that loadImportFile never returned. Each call must recognise it as unknown and
    // leave what it points to alone.
    int stranger = 0;
    EXPECT_FALSE(doc->copyToMainVoices(&stranger, 0, 0, 0, 0, true));
    EXPECT_TRUE(doc->importVoiceName(&stranger, 0, 0).isNull());
    EXPECT_FALSE(doc->copyToClipboard(0, 0, 0, &stranger));
    doc->closeImportFile(&stranger);
    EXPECT_TRUE(image(0, 0) == before);

    doc->setMonitorVoice(0, 3, file, true);
    // The monitored voice belongs to file, so closing other must not reset it.
    doc->closeImportFile(other);
    int bank = 0, voice = 0;
    void* monitored = nullptr;
    doc->getMonitorVoice(bank, voice, monitored);
    EXPECT_EQ(monitored, file);

    doc->closeImportFile(file);
    doc->getMonitorVoice(bank, voice, monitored);
    // The state without a monitored voice: bank -2, voice -1 and no file. Without the reset, the
    // monitor would keep a handle that has been closed.
    EXPECT_EQ(bank, -2);
    EXPECT_EQ(voice, -1);
    EXPECT_EQ(monitored, nullptr);
    // Closed handles are strangers now: nothing is read or freed twice.
    doc->closeImportFile(file);
    EXPECT_FALSE(doc->copyToMainVoices(file, 0, 0, 0, 0, false));
    EXPECT_TRUE(doc->importVoiceName(file, 0, 0).isNull());
}

// The dialogs add-on reaches the file commands by name only.
TEST_F(DocumentFilesTest, TheFileCommandsAreReachedByName)
{
    QSignalSpy saved(doc, &TalvoIMemAPIQObject::voiceLibrarySaved);
    // Found through its name and argument type at run time, so renaming the slot would still
    // compile and fail only here. The direct connection runs it before the call returns, which is
    // why the signal can be counted at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(doc, "fileSave", Qt::DirectConnection, Q_ARG(QString, path("a.vxr"))));
    EXPECT_EQ(saved.count(), 1);
    const QMetaObject* meta = doc->metaObject();
    // indexOfSlot answers -1 for an unknown signature. The text must be normalized first, because
    // the lookup compares signatures in that form.
    for (const char* slot : {"fileOpen(QString,bool)", "fileSave(QString)", "fileNew()"})
        EXPECT_GE(meta->indexOfSlot(QMetaObject::normalizedSignature(slot).constData()), 0) << slot;
}
