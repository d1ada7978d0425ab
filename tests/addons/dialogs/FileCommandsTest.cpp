// The document commands: which file each picks, what reaches the document,
// and that each command object is gone afterwards.
#include "addons/dialogs/FileIEditorExtensions.h"

#include "addons/dialogs/DialogsFileFilters.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/RecordingDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = FileIEditorExtensions::SaveType;

// Drives each document command through its whole life against a fake memory interface, a fake
// document and scripted dialogs. A test sets the current file name, the file the dialog will
// answer and the box answers, then calls run(), which creates the command, initializes it,
// executes it and flushes its deletion. What the command did is read back from the calls recorded
// by the document and from the dialogs and boxes recorded by RecordingDialogs. That state lasts
// for the whole test, so loops over several cases clear it or set it anew on each pass.
class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() { m_api->setQSelf(document); }
    ~FileCommandsTest() override { m_api->Release(); }

    // Runs a command as the add-on's timer does and lets it go; answers
    // whether the object was deleted.
    bool run(Kind kind, IMemAPI* memApi)
    {
        // QPointer turns null when the object is deleted, which is how the last line can tell that
        // the command is gone.
        QPointer<FileIEditorExtensions> command = new FileIEditorExtensions(kind, nullptr, nullptr);
        command->EX_postInitialize(memApi);
        EXPECT_EQ(command->EX_execute(), S_OK);
        // The connection lived for the one emit only.
        if (command) {
            // A command awaiting deferred deletion can still emit. If its signals were still
            // connected, these two would add calls to the document.
            const qsizetype before = document->calls.size();
            emit command->fileNew();
            emit command->fileSave(QStringLiteral("late"));
            EXPECT_EQ(document->calls.size(), before);
        }
        // No event loop runs here, so deferred deletions would stay queued unless they are asked
        // for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return command.isNull();
    }
    bool run(Kind kind) { return run(kind, m_api); }

    // Keeps the calls whose text starts with "file", so other recorded calls, such as queries to
    // the document, do not disturb the comparison.
    QStringList documentCommands() const
    {
        QStringList commands;
        for (const QString& call : document->calls)
            if (call.startsWith(QLatin1String("file")))
                commands.append(call);
        return commands;
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    FakeMemAPI* m_api = new FakeMemAPI;
    FakeVoiceData* document = new FakeVoiceData;
    RecordingDialogs dialogs;
};

TEST_F(FileCommandsTest, NewReachesTheDocumentOnce)
{
    EXPECT_TRUE(run(Kind::kNew));
    EXPECT_EQ(documentCommands(), QStringList{QStringLiteral("fileNew()")});
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
}

TEST_F(FileCommandsTest, SaveWithACurrentDocumentSavesThereWithoutAsking)
{
    document->currentFileName = path("Bank.vxr");
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The save therefore goes onto an existing file, yet no overwrite box may
    // appear.
    QFile(document->currentFileName).open(QIODevice::WriteOnly);
    EXPECT_TRUE(run(Kind::kSave));
    EXPECT_EQ(documentCommands(), QStringList{QStringLiteral("fileSave(%1)").arg(path("Bank.vxr"))});
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(FileCommandsTest, SaveOfANewDocumentAsksForANameInTheWorkingFolder)
{
    dialogs.chosenFile = path("Pads");
    EXPECT_TRUE(run(Kind::kSave));
    // The recorded entry joins the start location and the filter with a bar. With no current
    // document the start is the working folder, while the save itself goes to the folder that was
    // chosen.
    EXPECT_EQ(dialogs.fileDialogs,
              QStringList{QStringLiteral("save:") + QDir::currentPath() + QLatin1Char('|')
                          + DialogsFileFilters::filter_save});
    EXPECT_EQ(documentCommands(), QStringList{QStringLiteral("fileSave(%1)").arg(path("Pads.vxr"))});
}

TEST_F(FileCommandsTest, SaveAsCompletesTheNameOrRefusesIt)
{
    // A name without a suffix gains .vxr, and a name with one is kept, even .txt. A bare ".vxr"
    // has nothing before the suffix and is refused, and the empty entry stands for a cancelled
    // dialog.
    const struct {
        const char* chosen;
        const char* saved; // null: nothing saved
    } cases[] = {
        {"Pads", "Pads.vxr"},
        {"Pads.txt", "Pads.txt"},
        {"Pads.old.vxr", "Pads.old.vxr"},
        {".vxr", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        document->calls.clear();
        // An empty name must stay an empty string, because path("") would yield the temporary
        // folder instead of a cancelled choice.
        dialogs.chosenFile = *c.chosen ? path(c.chosen) : QString();
        EXPECT_TRUE(run(Kind::kSaveAs)) << c.chosen;
        const QStringList expected =
            c.saved ? QStringList{QStringLiteral("fileSave(%1)").arg(path(c.saved))} : QStringList{};
        EXPECT_EQ(documentCommands(), expected) << c.chosen;
    }
}

TEST_F(FileCommandsTest, SaveAsStartsAtTheCurrentDocument)
{
    document->currentFileName = path("Bank.vxr");
    dialogs.chosenFile.clear();
    EXPECT_TRUE(run(Kind::kSaveAs));
    // The dialog starts at the full path of the current file, not just at its folder.
    EXPECT_EQ(
        dialogs.fileDialogs,
        QStringList{QStringLiteral("save:") + path("Bank.vxr") + QLatin1Char('|') + DialogsFileFilters::filter_save});
    EXPECT_TRUE(documentCommands().isEmpty());
}

TEST_F(FileCommandsTest, SaveAsOntoAnExistingFileAsksFirst)
{
    const QString existing = path("Bank.vxr");
    QFile(existing).open(QIODevice::WriteOnly);
    dialogs.chosenFile = existing;
    const struct {
        QList<QMessageBox::StandardButton> answers; // none: Escape, the box's default
        // With no answer queued the box falls back to its default, which must count as No: nothing
        // is saved.
        bool saved;
    } cases[] = {{{QMessageBox::No}, false}, {{}, false}, {{QMessageBox::Yes}, true}};
    for (const auto& c : cases) {
        document->calls.clear();
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        EXPECT_TRUE(run(Kind::kSaveAs));
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN Editor"));
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Overwrite \n'%1'?").arg(existing));
        EXPECT_EQ(documentCommands(),
                  c.saved ? QStringList{QStringLiteral("fileSave(%1)").arg(existing)} : QStringList{});
    }
}

TEST_F(FileCommandsTest, OpenAndImportHandThePathOn)
{
    // Open and import share one document call and differ in its second argument, false for open
    // and true for import. Import also shows its dialog without a filter, hence the bare "open:".
    const struct {
        Kind kind;
        const char* chosen;
        QString dialog;
        const char* call; // null: nothing emitted
    } cases[] = {
        {Kind::kOpen, "", QStringLiteral("open:") + DialogsFileFilters::filter_open, nullptr},
        {Kind::kOpen, "Bank.vxr", QStringLiteral("open:") + DialogsFileFilters::filter_open, "fileOpen(%1,false)"},
        {Kind::kImport, "Old.kbx", QStringLiteral("open:"), "fileOpen(%1,true)"},
    };
    for (const auto& c : cases) {
        document->calls.clear();
        dialogs.fileDialogs.clear();
        dialogs.chosenFile = *c.chosen ? path(c.chosen) : QString();
        EXPECT_TRUE(run(c.kind)) << c.chosen;
        EXPECT_EQ(dialogs.fileDialogs, QStringList{c.dialog}) << c.chosen;
        const QStringList expected =
            c.call ? QStringList{QString::fromLatin1(c.call).arg(path(c.chosen))} : QStringList{};
        EXPECT_EQ(documentCommands(), expected) << c.chosen;
    }
}

TEST_F(FileCommandsTest, WithoutAMemoryInterfaceNothingRuns)
{
    dialogs.chosenFile = path("Pads");
    // Even with nothing to work on, run() expects EX_execute to answer S_OK and the command to be
    // deleted.
    for (Kind kind : {Kind::kOpen, Kind::kImport, Kind::kSave, Kind::kSaveAs, Kind::kNew})
        EXPECT_TRUE(run(kind, nullptr)) << kind;
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(document->calls.isEmpty());
}

TEST_F(FileCommandsTest, SaveWithoutTheVoiceDataDoesNothing)
{
    auto* api = new FakeMemAPI;
    // A plain QObject takes the document's place, so the command finds an interface but no voice
    // data behind it. It must give up before showing a dialog.
    api->setQSelf(new QObject);
    dialogs.chosenFile = path("Pads");
    for (Kind kind : {Kind::kSave, Kind::kSaveAs})
        EXPECT_TRUE(run(kind, api)) << kind;
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    api->Release();
}

TEST(FileCommands, AnswersItsAddOnAndKeepsNoData)
{
    // The command can live on the stack because EX_execute, which ends in its deletion, is not
    // called here.
    FileIEditorExtensions command(FileIEditorExtensions::kNew, nullptr, nullptr);
    IGenericEditorPluginInterface* out = nullptr;
    EXPECT_EQ(command.EX_module(nullptr), E_FAIL);
    // A valid out pointer fails as well, since the command was built with null pointers and has no
    // add-on to hand out.
    EXPECT_EQ(command.EX_module(&out), E_FAIL);
    EXPECT_EQ(command.memapi(), nullptr);
    QVariant data;
    EXPECT_EQ(command.ppd_save(&data), S_OK);
    EXPECT_FALSE(data.isValid());
    EXPECT_EQ(command.metaObject()->className(), QByteArray("FileIEditorExtensions"));
}

} // namespace
