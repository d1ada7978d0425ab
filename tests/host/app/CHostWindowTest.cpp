// The host's window as a user works with it: quitting a modified project,
// the menu keys of the host and the editor in one window, and a project
// reopened in a new host.
#include "host/app/CHostWindow.h"

#include "tests/host/app/BoxAnswer.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/RecordingDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace demo;

// The common volume of the edit buffer, as a knob sets it.
constexpr short kElement = 0x40;
constexpr short kParam = 0x01;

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

QStringList g_ambiguous;

void keepAmbiguity(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("Ambiguous shortcut")))
        g_ambiguous << message;
}

class CHostWindowTest : public HostDemonstration {
protected:
    int volume() const { return api->MAPI_getIndParam(kElement, kParam, 0, false, nullptr); }

    // A voice edited as a knob edits it; the value it now has.
    int editVoice()
    {
        const int value = volume() == 0x40 ? 0x41 : 0x40;
        EXPECT_EQ(api->MAPI_setIndParam(kElement, kParam, 0, value, 0, IMemAPI::kUserEdit), S_OK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return host->isWindowModified(); }, kDeadline));
        return value;
    }

    QAction* projectCommand(const char* text) const
    {
        return menuAction(*host, QStringLiteral("&Project"), QString::fromUtf8(text));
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
        reopen(path);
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
        bool chose = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            chose = true;
            if (chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        });
        poll.start();
        BoxAnswer save(QMessageBox::AcceptRole);
        host->close();
        EXPECT_TRUE(chose);
        EXPECT_EQ(host->isVisible(), chosen.isEmpty());
    }
    reopen(path);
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
        command->setEnabled(true);
        QObject::connect(command, &QAction::triggered, [&triggered, command] { ++triggered[command]; });
    }
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // With the focus on the host, and inside an editor window, whose frame
    // has keys of its own.
    QMdiSubWindow* editorWindow = nullptr;
    for (QMdiSubWindow* frame : host->findChildren<QMdiSubWindow*>())
        if (frame->isVisible())
            editorWindow = frame;
    ASSERT_NE(editorWindow, nullptr);
    g_ambiguous.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepAmbiguity);
    for (QWidget* focus : {static_cast<QWidget*>(host.get()), static_cast<QWidget*>(editorWindow)}) {
        focus->setFocus();
        for (QAction* command : commands) {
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

        reopen(path);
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

} // namespace
