/*
 * Drags voices between two live editor documents and checks the bytes that arrive. Each Document
 * joins a memapi on the shipped set to its own library window, and both use the one application
 * server that the fixture holds. The first test drags from a page of A's window to one of B's; the
 * import fixture drags from A's import window, whose voices come from a library file that A saved
 * during setup. The results are read back through getVoiceData and compared without the run's
 * header, and the source is compared whole to show that it did not change. Windows must go before
 * the memapi they were built on, and documents before the server is released.
 */
#include "addons/library/ImportIEditorExtensions.h"
#include "addons/library/VListView.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/addons/library/LiveVoiceDrag.h"
#include "tests/addons/library/ViewTestSupport.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr short kNormalUser1 = 0;
constexpr short kNormalUser2 = 1;

// One editor document on the shipped set with its library window.
struct Document {
    // The memapi is given its proxy, preferences and client services before the window is built on
    // it, and the voice lists exist before the window is shown.
    Document()
    {
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        window = std::make_unique<ViewOwnerWindow>(api);
        window->resize(616, 900);
        window->CreateVoiceLists();
        window->show();
    }
    // Takes things down in reverse. The window goes first because it was built on the memapi; the
    // memapi is then parted from the proxy, preferences and services, which are members and die
    // right after this body; the reference is given up last.
    ~Document()
    {
        window.reset();
        api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        api->Release();
    }
    // Reads the voices first to last, both included, as a four-byte header followed by the voice
    // data. EXPECT is used since ASSERT cannot stand in a function that returns a value; on
    // failure the caller gets whatever bytes were filled in.
    QByteArray voices(short bank, short first, short last) const
    {
        QByteArray bytes;
        EXPECT_TRUE(api->qself()->getVoiceData(bank, first, last, bytes));
        return bytes;
    }

    // Held by reference count and not by a smart pointer: the destructor's Release() pairs with
    // Create().
    TalvoIMemAPI* api = nullptr;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    std::unique_ptr<ViewOwnerWindow> window;
};

// Holds the server for the length of a test and turns on the test mode of QStandardPaths for the
// suite, so that standard locations do not lead to the user's own files.
struct TwoDocumentsDropTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
    void SetUp() override { server = CAppServer::Instance(); }
    void TearDown() override
    {
        // Events still queued by the closed documents are delivered while the server is there.
        QCoreApplication::sendPostedEvents();
        server->release();
    }
    CAppServer* server = nullptr;
};

TEST_F(TwoDocumentsDropTest, VoicesDroppedFromAnotherDocumentAreCopiedByteForByte)
{
    Document a;
    Document b;
    // The pages are addressed by number below, so this first makes sure that the two numbers mean
    // the banks the test is about.
    ASSERT_EQ(a.api->qself()->bankName(kNormalUser1), QStringLiteral("Normal User 1"));
    ASSERT_EQ(b.api->qself()->bankName(kNormalUser2), QStringLiteral("Normal User 2"));
    // Make B's places differ from A's voices first, so the copy shows.
    for (short voice = 10; voice <= 12; ++voice)
        ASSERT_TRUE(b.api->qself()->setVoiceName(kNormalUser2, voice, QStringLiteral("Other")));
    const QByteArray aBefore = a.voices(kNormalUser1, 0, 127);
    const QByteArray aRun = a.voices(kNormalUser1, 3, 5);
    // Without a difference beforehand, a drop that copied nothing would pass. The four header
    // bytes are skipped because they differ in any case.
    ASSERT_NE(b.voices(kNormalUser2, 10, 12).mid(4), aRun.mid(4));

    auto* source = a.window->page<VListView>(kNormalUser1);
    auto* target = b.window->page<VListView>(kNormalUser2);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // Row rectangles are only dependable once the window is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b.window.get()));
    LiveVoiceDrag drag(*source, 3, 5);
    // The drop lands on row 10, so voices 3, 4 and 5 of A go to 10, 11 and 12 of B.
    const QPoint onto = target->visualItemRect(target->topLevelItem(10)).center();
    // The helper takes one payload for the entry and one for the drop; here they are the same
    // drag.
    ASSERT_TRUE(ViewFixture::drops(*target, drag.data.get(), drag.data.get(), onto));

    const QByteArray bRun = b.voices(kNormalUser2, 10, 12);
    ASSERT_EQ(bRun.size(), aRun.size());
    // The runs' headers name their own bank and places; the voices match.
    EXPECT_EQ(bRun.mid(4), aRun.mid(4));
    // The whole source bank is compared, not just the run, because a drop between documents is a
    // copy and not a move.
    EXPECT_EQ(a.voices(kNormalUser1, 0, 127), aBefore);
    EXPECT_EQ(target->topLevelItem(10)->text(0), source->topLevelItem(3)->text(0));
}

// Document A's import window shows a library file A saved, with voices 2-4
// of its first bank named apart; B's places 10-12 of Normal User 2 differ.
struct ImportWindowDropTest : TwoDocumentsDropTest {
    void SetUp() override
    {
        TwoDocumentsDropTest::SetUp();
        a = std::make_unique<Document>();
        b = std::make_unique<Document>();
        // Named before the save, so the file holds these names and a copied voice can be told by
        // its name.
        for (short voice = 2; voice <= 4; ++voice)
            ASSERT_TRUE(a->api->qself()->setVoiceName(kNormalUser1, voice, QStringLiteral("Import %1").arg(voice)));
        // Taken from A's memory just before saving, these are the bytes that the file's voices 2
        // to 4 are expected to yield.
        fileRun = a->voices(kNormalUser1, 2, 4);
        ASSERT_TRUE(folder.isValid());
        const QString library = folder.filePath(QStringLiteral("a.vxr"));
        a->api->qself()->fileSave(library);
        ASSERT_TRUE(QFile::exists(library));
        importWindow = std::make_unique<ImportIEditorExtensions>(
            nullptr, &a->cs, nullptr, nullptr, Qt::WindowFlags(), QString(), 1);
        ASSERT_EQ(importWindow->EX_postInitialize(a->api), 0);
        // The path must be in place before the click, because the open button asks for its file
        // during the click.
        dialogs.chosenFile = library;
        importWindow->findChild<QPushButton*>(QStringLiteral("OpenButton"))->click();
        ASSERT_NE(importWindow->importFile(), nullptr);
        ASSERT_EQ(importWindow->voiceList()->bank, kNormalUser1);

        for (short voice = 10; voice <= 12; ++voice)
            ASSERT_TRUE(b->api->qself()->setVoiceName(kNormalUser2, voice, QStringLiteral("Other")));
        ASSERT_NE(b->voices(kNormalUser2, 10, 12).mid(4), fileRun.mid(4));
        // Renaming is a change too, so the mark is cleared last; from here on only the drop can
        // set it.
        b->api->qself()->setVoiceLibraryDirty(false);
        aLibrary = a->voices(kNormalUser1, 0, 127);
        target = b->window->page<VListView>(kNormalUser2);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b->window.get()));
    }
    // The import window was initialised with A's memapi and so goes before A. The resets also work
    // on null pointers, which matters when an assertion ended SetUp early. The working directory
    // is put back before the temporary folder's destructor removes it.
    void TearDown() override
    {
        importWindow.reset();
        b.reset();
        a.reset();
        QDir::setCurrent(startFolder);
        TwoDocumentsDropTest::TearDown();
    }
    // Drops the drag on the centre of row 10 of B's Normal User 2 and returns whether the drop was
    // taken.
    bool dropOnto10(LiveVoiceDrag& drag) const
    {
        const QPoint onto = target->visualItemRect(target->topLevelItem(10)).center();
        return ViewFixture::drops(*target, drag.data.get(), drag.data.get(), onto);
    }

    // Read when the fixture is constructed, so before SetUp saves or opens anything.
    const QString startFolder = QDir::currentPath();
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    std::unique_ptr<Document> a;
    std::unique_ptr<Document> b;
    std::unique_ptr<ImportIEditorExtensions> importWindow;
    QByteArray fileRun;
    QByteArray aLibrary;
    VListView* target = nullptr;
};

TEST_F(ImportWindowDropTest, VoicesFromTheOtherDocumentsImportWindowAreCopiedFromItsFile)
{
    LiveVoiceDrag drag(*importWindow->voiceList(), 2, 4);
    ASSERT_TRUE(dropOnto10(drag));

    const QByteArray copied = b->voices(kNormalUser2, 10, 12);
    ASSERT_EQ(copied.size(), fileRun.size());
    EXPECT_EQ(copied.mid(4), fileRun.mid(4));
    // Voices 2 to 4 land on 10 to 12, eight places on: row 10 shows Import 2 and row 12 shows
    // Import 4. The shown text is trimmed before it is compared.
    for (int voice = 10; voice <= 12; ++voice)
        EXPECT_EQ(target->topLevelItem(voice)->text(0).trimmed(), QStringLiteral("Import %1").arg(voice - 8));
    EXPECT_TRUE(b->api->qself()->isVoiceLibraryDirty());
    EXPECT_EQ(a->voices(kNormalUser1, 0, 127), aLibrary);
    // A copy that succeeds must not put up a message.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// The source's file went between the drag's start and the drop: nothing can
// be copied, so the drop is refused and B is neither changed nor modified.
TEST_F(ImportWindowDropTest, ADropWhoseFileHasClosedIsRefused)
{
    const QByteArray bBefore = b->voices(kNormalUser2, 0, 127);
    LiveVoiceDrag drag(*importWindow->voiceList(), 2, 4);
    // Closed after the drag was made, so the payload still names a file that A no longer has open.
    a->api->qself()->closeImportFile(importWindow->importFile());
    EXPECT_FALSE(dropOnto10(drag));

    EXPECT_EQ(b->voices(kNormalUser2, 0, 127), bBefore);
    EXPECT_FALSE(b->api->qself()->isVoiceLibraryDirty());
    EXPECT_EQ(target->topLevelItem(10)->text(0).trimmed(), QStringLiteral("Other"));
}

} // namespace
