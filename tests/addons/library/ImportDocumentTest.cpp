// The import window on the document built on the shipped set: files the
// document saved or an older editor wrote are listed, a file it cannot read
// leaves the file shown before, and voices dragged from the import list land in the
// library byte for byte.
#include "addons/library/ImportIEditorExtensions.h"
#include "addons/library/VListView.h"
#include "tests/addons/dialogs/ShippedDocumentFixture.h"
#include "tests/addons/library/LiveVoiceDrag.h"
#include "tests/addons/library/ViewTestSupport.h"
#include "tests/support/KbxMaker.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr short kNormalUser1 = 0;
constexpr short kNormalUser2 = 1;
constexpr int kVoicesPerBank = 128;

struct ImportDocumentTest : ShippedDocumentFixture<> {
    void SetUp() override
    {
        ShippedDocumentFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(folder.isValid());
        window =
            std::make_unique<ImportIEditorExtensions>(nullptr, &cs, nullptr, nullptr, Qt::WindowFlags(), QString(), 1);
        ASSERT_EQ(window->EX_postInitialize(api), 0);
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(startFolder);
        ShippedDocumentFixture::TearDown();
    }

    // A path in a folder of its own, so each file moves the current folder.
    QString path(const char* subfolder, const char* name) const
    {
        EXPECT_TRUE(QDir(folder.path()).mkpath(QLatin1String(subfolder)));
        return QDir(folder.filePath(QLatin1String(subfolder))).filePath(QLatin1String(name));
    }
    // The library as the document saves it.
    void saveLibrary(const QString& file) const
    {
        doc->fileSave(file);
        ASSERT_TRUE(QFile::exists(file));
    }
    void open(const QString& file, const char* filter = "")
    {
        dialogs.chosenFile = file;
        dialogs.chosenFilter = QLatin1String(filter);
        window->findChild<QPushButton*>(QStringLiteral("OpenButton"))->click();
    }

    QString fileName() const { return window->findChild<QLabel*>(QStringLiteral("FilenameLabel"))->text(); }
    QStringList banks() const
    {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("ImportBankList"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }
    VListView& voices() const { return *window->voiceList(); }
    QByteArray voiceBytes(short bank, short first, short last) const
    {
        QByteArray bytes;
        EXPECT_TRUE(doc->getVoiceData(bank, first, last, bytes));
        return bytes;
    }
    static QByteArray fileBytes(const QString& file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    static QString canonical(const QString& folderPath) { return QFileInfo(folderPath).canonicalFilePath(); }

    RecordingDialogs dialogs;
    QTemporaryDir folder;
    const QString startFolder = QDir::currentPath();
    std::unique_ptr<ImportIEditorExtensions> window;
};

// The names bank 0 of the file holds, blanks trimmed as the list may show them.
using NameOf = QString (*)(int voice);

TEST_F(ImportDocumentTest, AFileOfThisEditorOrAnOlderOneListsItsUserBanksAndBank0)
{
    for (short voice = 0; voice < kVoicesPerBank; ++voice)
        ASSERT_TRUE(doc->setVoiceName(kNormalUser1, voice, QStringLiteral("Saved %1").arg(voice)));
    const QString library = path("saved", "lib.vxr");
    saveLibrary(library);
    // The document moves on; the list shows what the file holds.
    ASSERT_TRUE(doc->setVoiceName(kNormalUser1, 0, QStringLiteral("Changed")));
    const QString older = path("older", "old.kbx");
    ASSERT_TRUE(KbxMaker().save(older));

    // The older file's made-up voices hold values outside their ranges: one
    // box names them, and the file is listed all the same.
    struct Case {
        QString file;
        const char* shown;
        NameOf name;
        qsizetype boxes;
    } const cases[] = {
        {library, "lib.vxr", [](int voice) { return QStringLiteral("Saved %1").arg(voice); }, 0},
        {older,
         "old.kbx",
         [](int voice) { return QString::fromLatin1(KbxMaker::name(KbxMaker::kNormal, voice)).trimmed(); },
         1},
    };
    const QStringList userBanks = {QStringLiteral("Normal User 1"),
                                   QStringLiteral("Normal User 2"),
                                   QStringLiteral("Drum User"),
                                   QStringLiteral("Plugin User 1"),
                                   QStringLiteral("Plugin User 2")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        dialogs.boxes.clear();
        open(c.file);
        EXPECT_EQ(dialogs.boxes.size(), c.boxes);
        ASSERT_NE(window->importFile(), nullptr);
        EXPECT_EQ(fileName(), QLatin1String(c.shown));
        EXPECT_EQ(banks(), userBanks);
        ASSERT_EQ(voices().topLevelItemCount(), kVoicesPerBank);
        for (int voice : {0, 1, 9, 99, 127}) {
            const QTreeWidgetItem* item = voices().topLevelItem(voice);
            EXPECT_EQ(item->text(0), QStringLiteral("%1").arg(voice + 1, 3)) << voice;
            EXPECT_EQ(item->text(1).trimmed(), c.name(voice)) << voice;
        }
        EXPECT_EQ(voices().importFile, window->importFile());
        EXPECT_EQ(voices().bank, kNormalUser1);
        EXPECT_EQ(canonical(QDir::currentPath()), canonical(QFileInfo(c.file).path()));
    }
}

// A file that does not open, whatever its kind, leaves the file shown before
// listed and held, and the box says why.
TEST_F(ImportDocumentTest, AFileThatDoesNotOpenLeavesTheShownFileListed)
{
    const QString library = path("saved", "lib.vxr");
    saveLibrary(library);
    open(library);
    const ITalvoVoiceData::ImportFile first = window->importFile();
    ASSERT_NE(first, nullptr);
    const QStringList shownBanks = banks();

    KbxMaker kbx;
    const QString whole = path("older", "whole.kbx");
    ASSERT_TRUE(kbx.save(whole));
    QFile older(whole);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QString cut = path("older", "cut.kbx");
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(older.read(100000));
    cutFile.close();
    const QString text = path("notes", "notes.txt");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Not a voice file.\n");
    notes.close();

    const struct {
        QString file;
        const char* filter;
        QString why;
    } cases[] = {
        {cut, "", QStringLiteral("cut.kbx: cut short: 100000 of %1 bytes").arg(KbxMaker::kSize)},
        {text, "All files (*.*)", QStringLiteral("notes.txt: not a voice file type")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        dialogs.boxes.clear();
        open(c.file, c.filter);
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes.first().text, QStringLiteral("Error opening file"));
        EXPECT_EQ(dialogs.boxes.first().informativeText, c.why);
        EXPECT_EQ(window->importFile(), first);
        EXPECT_FALSE(doc->importVoiceName(first, kNormalUser1, 0).isNull());
        EXPECT_EQ(fileName(), QStringLiteral("lib.vxr"));
        EXPECT_EQ(banks(), shownBanks);
        EXPECT_EQ(voices().topLevelItemCount(), kVoicesPerBank);
        EXPECT_EQ(voices().importFile, first);
        // Only a file that opened moves the start folder of the next dialog.
        EXPECT_EQ(canonical(QDir::currentPath()), canonical(QFileInfo(library).path()));
    }
}

// Voices 2-4 of the file's bank 0 dropped on voice 10 of Normal User 2 of the
// library window: copied from the file, which stays as it was.
TEST_F(ImportDocumentTest, VoicesDraggedFromTheImportListAreCopiedFromTheFile)
{
    for (short voice = 2; voice <= 4; ++voice)
        ASSERT_TRUE(doc->setVoiceName(kNormalUser1, voice, QStringLiteral("Import %1").arg(voice)));
    const QByteArray fileRun = voiceBytes(kNormalUser1, 2, 4);
    const QString library = path("saved", "lib.vxr");
    saveLibrary(library);
    const QByteArray savedFile = fileBytes(library);
    // Neither the document's own voices nor the places dropped on match the file.
    for (short voice = 2; voice <= 4; ++voice)
        ASSERT_TRUE(doc->setVoiceName(kNormalUser1, voice, QStringLiteral("Document")));
    for (short voice = 10; voice <= 12; ++voice)
        ASSERT_TRUE(doc->setVoiceName(kNormalUser2, voice, QStringLiteral("Other")));
    ASSERT_NE(voiceBytes(kNormalUser2, 10, 12).mid(4), fileRun.mid(4));
    open(library);
    ASSERT_NE(window->importFile(), nullptr);

    ViewOwnerWindow libraryWindow(api);
    libraryWindow.resize(616, 900);
    libraryWindow.CreateVoiceLists();
    libraryWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&libraryWindow));
    auto* target = libraryWindow.page<VListView>(kNormalUser2);
    ASSERT_NE(target, nullptr);
    doc->setVoiceLibraryDirty(false);
    doc->m_dirty = 0;

    for (int voice = 2; voice <= 4; ++voice)
        voices().topLevelItem(voice)->setSelected(true);
    int first = 0;
    int last = 0;
    voices().getSelectedRange(first, last);
    ASSERT_EQ(first, 2);
    ASSERT_EQ(last, 4);
    LiveVoiceDrag drag(voices(), first, last);
    const QPoint onto = target->visualItemRect(target->topLevelItem(10)).center();
    ASSERT_TRUE(ViewFixture::drops(*target, drag.data.get(), drag.data.get(), onto));

    const QByteArray copied = voiceBytes(kNormalUser2, 10, 12);
    ASSERT_EQ(copied.size(), fileRun.size());
    // The runs' leading bytes name their own bank and places; the voices match.
    EXPECT_EQ(copied.mid(4), fileRun.mid(4));
    for (int voice = 10; voice <= 12; ++voice)
        EXPECT_EQ(target->topLevelItem(voice)->text(0), QStringLiteral("Import %1").arg(voice - 8));
    EXPECT_EQ(fileBytes(library), savedFile);
    EXPECT_EQ(doc->importVoiceName(window->importFile(), kNormalUser1, 2).trimmed(), QStringLiteral("Import 2"));
    // The project holds the library: the drop is an edit of it, and so is a
    // move of voices within the page.
    EXPECT_TRUE(doc->isVoiceLibraryDirty());
    EXPECT_TRUE(doc->DSL_documentDirty());
    doc->m_dirty = 0;
    LiveVoiceDrag move(*target, 10, 12);
    const QPoint further = target->visualItemRect(target->topLevelItem(20)).center();
    ASSERT_TRUE(ViewFixture::drops(*target, move.data.get(), move.data.get(), further));
    EXPECT_TRUE(doc->DSL_documentDirty());
}

} // namespace
