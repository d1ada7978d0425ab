// The host's window as a user works with it: quitting a modified project,
// the menu keys of the host and the editor in one window, a project
// reopened in a new host, and the marks of unsaved and unstored work kept
// through an upload, a reopening and the opening of a library.
#include "host/app/CHostWindow.h"

#include "host/app/CEditorSession.h"
#include "host/app/CRecallDialog.h"
#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/LibraryPages.h"
#include "tests/host/app/NameWrites.h"
#include "tests/host/app/RefusedProjectCopy.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace demo;

// The recall dialog's entry for the edit buffer.
constexpr int kRecallCurrent = 1;

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry with a key of the menus and their submenus.
void collectKeyed(const QMenu& menu, QList<QAction*>& out)
{
    for (QAction* action : menu.actions()) {
        if (action->menu())
            collectKeyed(*action->menu(), out);
        else if (!action->shortcuts().isEmpty())
            out << action;
    }
}

// The window a command's key is kept to, pressed there; null for a key of
// the whole host window.
QWidget* keyedWindow(const QAction& command)
{
    if (command.shortcutContext() != Qt::WidgetWithChildrenShortcut)
        return nullptr;
    for (QObject* object : command.associatedObjects())
        if (auto* window = qobject_cast<QWidget*>(object); window && !qobject_cast<QMenu*>(window))
            return window;
    return nullptr;
}

QStringList g_ambiguous;

void keepAmbiguity(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("Ambiguous shortcut")))
        g_ambiguous << message;
}

class CHostWindowTest : public HostDemonstration {
protected:
    int volume(short element = kNormalVolumeElement, short param = kNormalVolumeParam) const
    {
        return api->MAPI_getIndParam(element, param, 0, false, nullptr);
    }

    // A voice edited as a knob edits it; the value it now has.
    int editVoice(short element = kNormalVolumeElement, short param = kNormalVolumeParam)
    {
        const int value = volume(element, param) == 0x40 ? 0x41 : 0x40;
        EXPECT_EQ(api->MAPI_setIndParam(element, param, 0, value, 0, IMemAPI::kUserEdit), S_OK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return host->isWindowModified(); }, kDeadline));
        return value;
    }

    QAction* projectCommand(const char* text) const
    {
        return menuAction(*host, QStringLiteral("&Project"), QString::fromUtf8(text));
    }
    QAction* fileCommand(const char* text) const
    {
        return menuAction(*host, QStringLiteral("&File"), QString::fromUtf8(text));
    }

    // The library saved under the chosen file, as Save Library As does it.
    void saveLibraryAs(RecordingDialogs& dialogs, const QString& path)
    {
        dialogs.chosenFile = path;
        QAction* saveAs = fileCommand("Save Library &As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == path; }, kDeadline))
            << documentLabelText().toStdString();
    }

    // Quit is asked whether to save, and told to stay.
    void expectQuitAsks()
    {
        BoxAnswer cancel(QMessageBox::RejectRole);
        projectCommand("&Quit")->trigger();
        EXPECT_EQ(cancel.text, QStringLiteral("Save changes to the project?"));
        EXPECT_TRUE(host->isVisible());
    }
};

// From the menu or the window's close box: the user keeps the project open,
// discards the changes, or saves them first.
TEST_F(CHostWindowTest, QuittingAModifiedProjectAsksWhatToDoWithTheChanges)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj1.vornprj"));
    ASSERT_TRUE(host->saveProject(path));
    const struct {
        bool closeBox;
        QMessageBox::ButtonRole answer;
        bool closes;
        bool saves;
    } cases[] = {
        {false, QMessageBox::RejectRole, false, false},
        {true, QMessageBox::RejectRole, false, false},
        {true, QMessageBox::DestructiveRole, true, false},
        {false, QMessageBox::AcceptRole, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "close box " << c.closeBox << ", answer " << c.answer);
        const QByteArray before = contentsOf(path);
        const int edited = editVoice();
        BoxAnswer answer(c.answer);
        if (c.closeBox) {
            host->close();
        } else {
            QAction* quit = projectCommand("&Quit");
            ASSERT_NE(quit, nullptr);
            EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
            quit->trigger();
        }
        EXPECT_EQ(answer.text, QStringLiteral("Save changes to the project?"));
        EXPECT_EQ(answer.buttons.size(), 3) << answer.buttons.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(host->isVisible(), !c.closes);
        EXPECT_EQ(host->session().isOpen(), !c.closes);
        EXPECT_EQ(contentsOf(path) != before, c.saves);
        if (!c.closes) {
            EXPECT_EQ(volume(), edited);
            EXPECT_TRUE(host->isWindowModified());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(reopen(path));
        EXPECT_EQ(volume() == edited, c.saves);
    }
}

// An untitled project is saved as a new file: a cancelled file dialog keeps
// the host open, as a Cancel does.
TEST_F(CHostWindowTest, SavingAnUntitledProjectOnQuitChoosesItsFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj1.vornprj"));
    const int edited = editVoice();
    for (const QString& chosen : {QString(), path}) {
        BoxAnswer save(QMessageBox::AcceptRole);
        const auto fileDialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
        EXPECT_TRUE(modal::answer(
            fileDialog,
            [&] { host->close(); },
            [&](QWidget& dialog) {
                auto& files = static_cast<QFileDialog&>(dialog);
                if (chosen.isEmpty())
                    return files.reject();
                files.selectFile(chosen);
                // QFileDialog's own accept is protected: reached as a QDialog's.
                static_cast<QDialog&>(files).accept();
            },
            kDeadline));
        EXPECT_EQ(host->isVisible(), chosen.isEmpty());
    }
    ASSERT_NO_FATAL_FAILURE(reopen(path));
    EXPECT_EQ(volume(), edited);
}

// A clean project, and a run that nobody watches, close at once: the
// screenshot and test switches never wait for an answer.
TEST_F(CHostWindowTest, NoQuestionWhenNothingIsLostOrNobodyWatches)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj1.vornprj"));
    ASSERT_TRUE(host->saveProject(path));
    CHostOptions screenshot;
    screenshot.screenshot = folder.filePath(QStringLiteral("s.png"));
    CHostOptions saveOnExit;
    saveOnExit.saveOnExit = folder.filePath(QStringLiteral("exit.vornprj"));
    CHostOptions reportWindows;
    reportWindows.reportWindows = true;
    const struct {
        const char* name;
        CHostOptions options;
        bool edit;
    } cases[] = {
        {"clean", {}, false},
        {"screenshot", screenshot, true},
        {"save on exit", saveOnExit, true},
        {"report windows", reportWindows, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(path, c.options);
        if (c.edit)
            editVoice();
        BoxAnswer cancel(QMessageBox::RejectRole);
        host->close();
        EXPECT_TRUE(cancel.text.isEmpty()) << cancel.text.toStdString();
        EXPECT_FALSE(host->isVisible());
    }
}

// The editor's menus keep their keys in the host's window; the project's
// commands take others, so every key reaches its own command alone.
TEST_F(CHostWindowTest, EveryMenuKeyTriggersItsOwnCommand)
{
    QAction* libraryNew = menuAction(*host, QStringLiteral("&File"), QStringLiteral("&New"));
    ASSERT_NE(libraryNew, nullptr);
    EXPECT_EQ(libraryNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QAction* closeWindow = menuAction(*host, QStringLiteral("&Windows"), QStringLiteral("Close"));
    ASSERT_NE(closeWindow, nullptr);
    EXPECT_EQ(closeWindow->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));

    QList<QAction*> commands;
    for (QMenuBar* bar : host->findChildren<QMenuBar*>())
        for (QAction* menu : bar->actions())
            if (menu->menu())
                collectKeyed(*menu->menu(), commands);
    ASSERT_TRUE(commands.contains(libraryNew));
    ASSERT_TRUE(commands.contains(projectCommand("&Save")));
    // Only the key is under test: no command runs.
    QHash<QAction*, int> triggered;
    for (QAction* command : commands) {
        QObject::disconnect(command, &QAction::triggered, nullptr, nullptr);
        QObject::connect(command, &QAction::triggered, [&triggered, command] { ++triggered[command]; });
    }
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // With the focus on the host, and inside an editor window, whose frame
    // has keys of its own; a key kept to one window is pressed in it.
    QMdiSubWindow* editorWindow = nullptr;
    for (QMdiSubWindow* frame : host->findChildren<QMdiSubWindow*>())
        if (frame->isVisible())
            editorWindow = frame;
    ASSERT_NE(editorWindow, nullptr);
    g_ambiguous.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepAmbiguity);
    for (QWidget* windowFocus : {static_cast<QWidget*>(host.get()), static_cast<QWidget*>(editorWindow)}) {
        for (QAction* command : commands) {
            QWidget* focus = keyedWindow(*command) ? keyedWindow(*command) : windowFocus;
            focus->setFocus();
            // Enabled now: the library's refreshes keep its items in step
            // with its selection.
            command->setEnabled(true);
            for (const QKeySequence& key : command->shortcuts()) {
                triggered.clear();
                QTest::keySequence(focus, key);
                EXPECT_EQ(triggered, (QHash<QAction*, int>{{command, 1}}))
                    << command->text().toStdString() << " " << key.toString().toStdString() << " in "
                    << focus->metaObject()->className();
            }
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_ambiguous.isEmpty()) << g_ambiguous.join(QLatin1Char('\n')).toStdString();
}

// Saved with a library file, the project reopens in a new host with the
// voice, the library's name in the toolbar and nothing modified; a library
// changed since its file was saved still shows so.
TEST_F(CHostWindowTest, AReopenedProjectIsAsItWasSaved)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    dialogs.chosenFile = folder.filePath(QStringLiteral("mybank.vxr"));
    // The voice edit window reopens with the project and reloads its page.
    ASSERT_NE(openVoiceEditFromToolbar(kDeadline), nullptr);
    for (const bool libraryChanged : {false, true}) {
        SCOPED_TRACE(libraryChanged ? "library changed since saved" : "library as saved");
        const int edited = editVoice();
        QAction* saveLibraryAs = menuAction(*host, QStringLiteral("&File"), QStringLiteral("Save Library &As..."));
        ASSERT_NE(saveLibraryAs, nullptr);
        saveLibraryAs->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == dialogs.chosenFile; }, kDeadline))
            << documentLabelText().toStdString();
        const QString shown = dialogs.chosenFile + (libraryChanged ? QStringLiteral("*") : QString());
        if (libraryChanged) {
            ASSERT_TRUE(document->storeEditBuffer(0, 1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == shown; }, kDeadline))
                << documentLabelText().toStdString();
        }
        const QString path = folder.filePath(QStringLiteral("proj1.vornprj"));
        ASSERT_TRUE(host->saveProject(path));

        ASSERT_NO_FATAL_FAILURE(reopen(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == shown; }, kDeadline))
            << documentLabelText().toStdString();
        EXPECT_EQ(volume(), edited);
        ASSERT_TRUE(idle());
        QApplication::processEvents();
        EXPECT_FALSE(host->session().isDirty());
        EXPECT_FALSE(host->isWindowModified()) << host->windowTitle().toStdString();
        EXPECT_EQ(document->isVoiceLibraryDirty(), libraryChanged);
    }
}

// An upload sends the edit and changes nothing the project holds: the edit
// is still unsaved.
TEST_F(CHostWindowTest, AnUploadLeavesAnEditUnsaved)
{
    editVoice();
    CRecallDialog dialog(host->session().services(), true, host.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.featureBox()->setCurrentIndex(kRecallCurrent);
    dialog.start();
    // The recall has told the document that it ended once the dialog's
    // worker is done.
    ASSERT_TRUE(modal::completed(modal::waitForRecall(dialog, kDeadline)));
    EXPECT_TRUE(host->session().isDirty());
    expectQuitAsks();
}

// A project saved with an unstored edit reopens with it unstored: another
// voice from the library asks before it replaces the edit.
TEST_F(CHostWindowTest, AReopenedUnstoredEditIsAskedForBeforeAnotherVoiceReplacesIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proj1.vornprj"));
    const int edited = editVoice();
    ASSERT_TRUE(document->isEditBufferDirty());
    ASSERT_TRUE(host->saveProject(path));
    ASSERT_NO_FATAL_FAILURE(reopen(path));
    ASSERT_EQ(volume(), edited);

    RecordingDialogs dialogs;
    dialogs.answers = {QMessageBox::Cancel};
    QWidget* library = shown<QWidget>("VoiceLibrary", "VoiceLibrary");
    ASSERT_NE(library, nullptr);
    auto* page = qobject_cast<QTreeWidget*>(
        library->findChild<QTabWidget*>(QStringLiteral("voiceBankTabWidget"))->currentWidget());
    ASSERT_NE(page, nullptr);
    doubleClickRow(page, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }, kDeadline));
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
    EXPECT_EQ(volume(), edited);
    EXPECT_TRUE(document->isEditBufferDirty());
}

// A project whose state is refused, and the defaults declined: the project
// before comes back as it was, its changes unsaved, its library changed
// since its file and its edit unstored.
TEST_F(CHostWindowTest, DecliningTheDefaultsOfARefusedProjectKeepsThePreviousOneAsItWas)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    saveLibraryAs(dialogs, folder.filePath(QStringLiteral("mybank.vxr")));
    const QString previous = folder.filePath(QStringLiteral("p1.vornprj"));
    ASSERT_TRUE(host->saveProject(previous));
    const QString refused = folder.filePath(QStringLiteral("damaged.vornprj"));
    writeRefusedCopy(previous, refused);
    ASSERT_TRUE(document->storeEditBuffer(0, 1));
    const int edited = editVoice();
    ASSERT_TRUE(document->isVoiceLibraryDirty());
    ASSERT_TRUE(document->isEditBufferDirty());
    {
        BoxAnswer cancel(QMessageBox::RejectRole);
        EXPECT_FALSE(host->openProject(refused));
        EXPECT_EQ(cancel.text, CEditorSession::stateNotLoaded(refused));
    }
    reachEditor();
    EXPECT_EQ(volume(), edited);
    EXPECT_EQ(host->projectPath(), previous);
    EXPECT_TRUE(host->isWindowModified()) << host->windowTitle().toStdString();
    EXPECT_TRUE(document->isVoiceLibraryDirty());
    EXPECT_TRUE(document->isEditBufferDirty());
    expectQuitAsks();
}

// The window fits the first page only: a project opened later, or the one
// before brought back after a refused one, keeps the size the user chose.
TEST_F(CHostWindowTest, TheWindowKeepsTheUsersSizeOverAProjectOpen)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("p1.vornprj"));
    ASSERT_TRUE(host->saveProject(project));
    const QString refused = folder.filePath(QStringLiteral("damaged.vornprj"));
    writeRefusedCopy(project, refused);
    const QSize enlarged = host->size() + QSize(120, 80);
    host->resize(enlarged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->size() == enlarged; }, kDeadline));

    ASSERT_TRUE(host->openProject(project));
    reachEditor();
    EXPECT_EQ(host->size(), enlarged);
    {
        BoxAnswer cancel(QMessageBox::RejectRole);
        EXPECT_FALSE(host->openProject(refused));
        EXPECT_EQ(cancel.text, CEditorSession::stateNotLoaded(refused));
    }
    reachEditor();
    EXPECT_EQ(host->size(), enlarged);
}

// An open that fails leaves the library as it was, modified: the next open
// asks again.
TEST_F(CHostWindowTest, AFailedOpenKeepsTheLibraryModified)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("mybank.vxr"));
    saveLibraryAs(dialogs, library);
    ASSERT_TRUE(document->storeEditBuffer(0, 1));
    const QString modified = library + QStringLiteral("*");
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == modified; }, kDeadline));
    QFile garbage(folder.filePath(QStringLiteral("garbage.vxr")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    ASSERT_EQ(garbage.write(QByteArray(4096, 'Z')), 4096);
    garbage.close();
    dialogs.chosenFile = garbage.fileName();
    QAction* open = fileCommand("&Open Library...");
    ASSERT_NE(open, nullptr);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        dialogs.boxes.clear();
        dialogs.answers = {QMessageBox::No};
        open->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.boxes.size() == 2; }, kDeadline)) << dialogs.boxes.size();
        EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Save the modified Voice Library?"));
        EXPECT_EQ(dialogs.boxes.at(1).text, QStringLiteral("Error opening file"));
        EXPECT_EQ(dialogs.boxes.at(1).icon, QMessageBox::Warning);
        EXPECT_TRUE(document->isVoiceLibraryDirty());
        EXPECT_EQ(documentLabelText(), modified);
    }
}

// Opening a library over an unstored edit asks first: Cancel keeps it all;
// after No the library's first voice is the edit, on the screen, in its
// mark and on the device.
TEST_F(CHostWindowTest, OpeningALibraryOverAnUnstoredEditAsksFirst)
{
    RecordingDialogs dialogs;
    QTemporaryDir folder;
    QWidget* voiceEditWindow = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEditWindow, nullptr);
    const QString library = folder.filePath(QStringLiteral("first.vxr"));
    saveLibraryAs(dialogs, library);
    ASSERT_TRUE(document->loadToEditBuffer(0, 0, true));
    const int firstVoice = volume();
    ASSERT_TRUE(deviceByteSoon(kNormalVolumeAt, firstVoice));
    const int edited = editVoice();
    ASSERT_TRUE(deviceByteSoon(kNormalVolumeAt, edited));
    QAction* open = fileCommand("&Open Library...");
    ASSERT_NE(open, nullptr);

    dialogs.answers = {QMessageBox::Cancel};
    open->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }, kDeadline));
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
    EXPECT_EQ(volume(), edited);
    EXPECT_TRUE(voiceEditWindow->windowTitle().endsWith(QLatin1Char('*')))
        << voiceEditWindow->windowTitle().toStdString();

    dialogs.boxes.clear();
    dialogs.answers = {QMessageBox::No};
    open->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return volume() == firstVoice; }, kDeadline));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
    EXPECT_FALSE(document->isEditBufferDirty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !voiceEditWindow->windowTitle().endsWith(QLatin1Char('*')); }, kDeadline))
        << voiceEditWindow->windowTitle().toStdString();
    EXPECT_TRUE(deviceByteSoon(kNormalVolumeAt, firstVoice));
}

// New over an unstored edit asks as Open Library does: Cancel keeps it all;
// after No the new library's edit is what the window shows, unmarked, and
// what the device plays, and no voice name is written on the way.
TEST_F(CHostWindowTest, ANewLibraryOverAnUnstoredEditAsksFirst)
{
    RecordingDialogs dialogs;
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    QAction* newLibrary = fileCommand("&New");
    ASSERT_NE(newLibrary, nullptr);
    EXPECT_EQ(newLibrary->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The new library keeps the edit's kind: its voice at the edit's place.
    const struct {
        const char* bank;
        int page;
        short element;
        short param;
        DeviceAddress volumeAt;
    } cases[] = {{"Norm", kNormalPage, kNormalVolumeElement, kNormalVolumeParam, kNormalVolumeAt},
                 {"Plugin User", kPluginPage, kPluginVolumeElement, kPluginVolumeParam, kPluginVolumeAt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        loadFirstVoiceOf(c.bank, c.page);
        const auto volume = [&] { return this->volume(c.element, c.param); };
        const int edited = editVoice(c.element, c.param);
        ASSERT_TRUE(document->isEditBufferDirty());
        ASSERT_TRUE(idle());

        dialogs.boxes.clear();
        dialogs.answers = {QMessageBox::Cancel};
        newLibrary->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }, kDeadline));
        EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
        EXPECT_EQ(volume(), edited);
        EXPECT_EQ(pages()->currentIndex(), c.page);
        EXPECT_TRUE(document->isEditBufferDirty());

        dialogs.boxes.clear();
        dialogs.answers = {QMessageBox::No};
        const int logged = int(device->messageLog().size());
        newLibrary->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isEditBufferDirty(); }, kDeadline));
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Store the modified voice?"));
        EXPECT_NE(volume(), edited);
        EXPECT_TRUE(deviceByteSoon(c.volumeAt, volume())) << deviceByte(c.volumeAt) << " on the device";
        EXPECT_EQ(pages()->currentIndex(), c.page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !voiceEdit->windowTitle().endsWith(QLatin1Char('*')); }, kDeadline))
            << voiceEdit->windowTitle().toStdString();
        EXPECT_EQ(nameWrites(device->map(), editsSince(logged)), 0);
    }
}

} // namespace
