// A project whose editor state is damaged, opened by a user in the host's
// window: the message names the file, the user goes on with the defaults,
// and a save asks before it replaces the file; damaged settings cost only
// themselves, a damaged library image the whole state, never the library's
// file.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/CSynthMemoryFiles.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/app/CProjectFile.h"
#include "host/kit/CHostKit.h"
#include "memapi/TMemApiLocker.h"
#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/RecordingDialogs.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HostDamagedProject, TheUserGoesOnWithDefaultsAndASaveAsksBeforeItReplacesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("yesterday.vornprj"));
    CHostKit kit(kBundle);
    ASSERT_TRUE(kit.start()) << kit.errorString().toStdString();
    CProjectFile::Contents contents;
    {
        CEditorSession first(kit, false);
        ASSERT_TRUE(first.open(nullptr)) << first.errorString().toStdString();
        ASSERT_TRUE(first.save(contents.state, true));
        contents.classId = first.classId();
    }
    const qsizetype marker = contents.state.indexOf("DIZ_EDIT_BUF");
    ASSERT_GT(marker, 0);
    contents.state[marker] = 'X';
    QString error;
    ASSERT_TRUE(CProjectFile::write(path, contents, &error)) << error.toStdString();
    const QByteArray damaged = contentsOf(path);

    CHostOptions options;
    options.project = path;
    CHostWindow window(kit, options);
    window.show();
    {
        BoxAnswer defaults(QMessageBox::AcceptRole);
        EXPECT_FALSE(window.startUp());
        EXPECT_TRUE(defaults.text.contains(path)) << defaults.text.toStdString();
        EXPECT_TRUE(defaults.text.contains(QLatin1String("voice library"))) << defaults.text.toStdString();
        EXPECT_TRUE(defaults.informative.contains(QLatin1String("0x80000008"))) << defaults.informative.toStdString();
    }
    EXPECT_TRUE(window.session().isOpen());
    EXPECT_EQ(window.projectPath(), path);
    // The page shows the defaults, not what the file holds.
    EXPECT_TRUE(window.isWindowModified()) << window.windowTitle().toStdString();
    {
        BoxAnswer no(QMessageBox::NoRole);
        EXPECT_FALSE(window.saveProject(path));
        EXPECT_EQ(no.text, QStringLiteral("The project was opened with a damaged editor state. Replace it?"));
    }
    EXPECT_EQ(contentsOf(path), damaged);
    {
        BoxAnswer yes(QMessageBox::YesRole);
        EXPECT_TRUE(window.saveProject(path));
    }
    EXPECT_FALSE(window.isWindowModified());
    CProjectFile::Contents saved;
    ASSERT_TRUE(CProjectFile::read(path, saved, &error)) << error.toStdString();
    EXPECT_NE(saved.state, contents.state);
    // Replaced once, the project is whole again: the next save asks nothing.
    EXPECT_TRUE(window.saveProject(path));
    window.close();
}

namespace {

class HostDamagedSettings : public demo::HostDemonstration {
protected:
    int volume() const { return api->MAPI_getIndParam(0x40, 0x01, 0, false, nullptr); }

    // File > Save Library As to the file, as a user chooses it; its bytes.
    QByteArray saveLibraryAs(RecordingDialogs& dialogs, const QString& library)
    {
        dialogs.chosenFile = library;
        QAction* saveAs = menuAction(*host, QStringLiteral("&File"), QStringLiteral("Save Library &As..."));
        EXPECT_NE(saveAs, nullptr);
        if (!saveAs)
            return {};
        saveAs->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == library; }, demo::kDeadline));
        return contentsOf(library);
    }
};

} // namespace

// Garbled bytes inside the settings of a saved project: the voices and the
// edit are the project's, the user is told what was lost, and a save asks
// before it replaces the file.
TEST_F(HostDamagedSettings, TheVoicesAndTheEditSurviveDamagedSettings)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj2.vornprj"));
    ASSERT_TRUE(document->setVoiceName(0, 5, QStringLiteral("Intact")));
    const int edited = volume() == 0x40 ? 0x41 : 0x40;
    ASSERT_EQ(api->MAPI_setIndParam(0x40, 0x01, 0, edited, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(host->saveProject(path));
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(path, contents, &error)) << error.toStdString();
    // The state's framing is 12 bytes; the image's count ends the settings.
    constexpr qsizetype kFraming = 12;
    const qsizetype settingsEnd = kFraming + CSynthMemoryFiles::FindStreamRecord(contents.state.mid(kFraming), 0);
    ASSERT_GT(settingsEnd, 80);
    for (qsizetype i = 40; i < std::min<qsizetype>(440, settingsEnd); ++i)
        contents.state[i] = char(0xA5 ^ i);
    ASSERT_TRUE(CProjectFile::write(path, contents, &error)) << error.toStdString();
    const QByteArray damaged = contentsOf(path);

    EXPECT_TRUE(host->session().close());
    host.reset();
    CHostOptions options;
    options.project = path;
    {
        BoxAnswer told(QMessageBox::AcceptRole);
        startHost(options);
        EXPECT_EQ(told.text, CEditorSession::stateLoadedInPart(path));
    }
    QString category;
    EXPECT_EQ(document->voiceNameCategory(0, 5, category).trimmed(), QStringLiteral("Intact"));
    EXPECT_EQ(volume(), edited);
    EXPECT_TRUE(document->isEditBufferDirty());
    {
        BoxAnswer no(QMessageBox::NoRole);
        EXPECT_FALSE(host->saveProject(path));
        EXPECT_EQ(no.text, QStringLiteral("The project was opened with a damaged editor state. Replace it?"));
    }
    EXPECT_EQ(contentsOf(path), damaged);
}

// The library image of a project keeps its header, but its voices hold
// bytes that are no voice data: the state is refused as a damaged one is,
// the editor before it stays with its library and file name, and once a
// store has modified the library, Save Library writes it, not the damage:
// the file keeps its bytes.
TEST_F(HostDamagedSettings, ADamagedLibraryImageIsRefusedAndTheLibrarysFileKeepsItsBytes)
{
    constexpr qsizetype kFraming = 12;
    constexpr qsizetype kImageHeader = 128;
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("made.vxr"));
    const QByteArray made = saveLibraryAs(dialogs, library);
    ASSERT_FALSE(HasFailure());
    const QString path = folder.filePath(QStringLiteral("made.vornprj"));
    ASSERT_TRUE(host->saveProject(path));
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(path, contents, &error)) << error.toStdString();
    const qsizetype body =
        kFraming + CSynthMemoryFiles::FindStreamRecord(contents.state.mid(kFraming), 0) + 4 + kImageHeader;
    const qsizetype tag = contents.state.indexOf(QByteArray("DIZ_EDIT_BUF", 13)) - 4;
    ASSERT_GT(tag, body);
    for (qsizetype i = body; i < tag; ++i)
        contents.state[i] = char(0x80 + (i - body) % 0x80);
    const QString damaged = folder.filePath(QStringLiteral("damaged.vornprj"));
    ASSERT_TRUE(CProjectFile::write(damaged, contents, &error)) << error.toStdString();

    {
        BoxAnswer cancel(QMessageBox::RejectRole);
        EXPECT_FALSE(host->openProject(damaged));
        EXPECT_EQ(cancel.text, CEditorSession::stateNotLoaded(damaged));
        // The editor's reason in its words, its code after it.
        EXPECT_TRUE(cancel.informative.startsWith(
            QLatin1String("The editor refused the state: the library is damaged: bank Normal User 1 holds bytes that "
                          "are not voice data (it answered 0x80000008).")))
            << cancel.informative.toStdString();
    }
    reachEditor();
    EXPECT_EQ(host->projectPath(), path);
    EXPECT_EQ(documentLabelText(), library);
    // The edit is the library's first voice, stored where it came from.
    ASSERT_TRUE(document->storeEditBuffer(0, 0));
    QAction* save = menuAction(*host, QStringLiteral("&File"), QStringLiteral("&Save Library"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->isEnabled(); }, demo::kDeadline));
    QSignalSpy saved(api->MAPI_qself(), SIGNAL(voiceLibrarySaved()));
    save->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }, demo::kDeadline));
    EXPECT_TRUE(contentsOf(library) == made);
}

// A project whose voices hold values the device does not take: the warning
// names the project that holds them, not the library's file, which holds
// none of them and keeps its bytes.
TEST_F(HostDamagedSettings, TheVoicesOutOfRangeOfAProjectAreNamedAsTheProjects)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("user.vxr"));
    const QByteArray saved = saveLibraryAs(dialogs, library);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(document->setVoiceName(0, 3, QStringLiteral("Outside")));
    {
        CPrmCtrl& hub = *dynamic_cast<TalvoIMemAPI*>(api)->memory()->GetMainPrmCtrl();
        TMemApiLocker locker(api);
        unsigned char* at = nullptr;
        short repeatSize = 0;
        unsigned char size = 0;
        // The low EQ gain of the voice, past its highest value.
        const auto* address = reinterpret_cast<const unsigned char*>("\x40\x70\x31");
        ASSERT_EQ(hub.GetDizMem().GetAdrsPos(0, 3, address, at, repeatSize, size), 1);
        *at = 0x7F;
    }
    const QString project = folder.filePath(QStringLiteral("oor1.vornprj"));
    ASSERT_TRUE(host->saveProject(project));
    dialogs.boxes.clear();

    reopen(project);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }, demo::kDeadline));
    EXPECT_EQ(dialogs.boxes.at(0).text,
              QStringLiteral("The voice library in oor1.vornprj holds voices with values the device does not take"));
    EXPECT_TRUE(dialogs.boxes.at(0).informativeText.endsWith(QStringLiteral("Normal User 1, voice 4 \"Outside\"")))
        << dialogs.boxes.at(0).informativeText.toStdString();
    EXPECT_EQ(contentsOf(library), saved);
}
