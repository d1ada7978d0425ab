// The editor's page leaving the host window with the focus in it: the
// library's pages renewed behind a question while one of them had the focus,
// then the project replaced from the host's menu.
#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/LibraryPages.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace demo;

// Answers every question with the first of the buttons given that it offers
// and every file dialog with the file, as a user does, for its lifetime; the
// real dialogs run, so the host window is inactive behind them. A window it
// cannot answer is ended at the deadline and fails the test.
class ModalAnswers {
public:
    ModalAnswers(QMessageBox::StandardButtons answers, const QString& file)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answers, file] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                for (QAbstractButton* button : box->buttons())
                    if (box->standardButton(button) & answers)
                        return button->click();
                ADD_FAILURE() << "unanswerable: " << box->text().toStdString();
                box->reject();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, &QDialog::accept);
            }
        });
        m_poll.start();
    }

    QStringList questions;

private:
    QTimer m_poll;
    modal::Watch m_watch{kDeadline};
};

class HostPageFocus : public HostDemonstration {
protected:
    static QTreeWidget* libraryPage()
    {
        auto* library = shown<QWidget>("VoiceLibrary", "VoiceLibraryIEditorExtensions");
        auto* tabs = library ? library->findChild<QTabWidget*>() : nullptr;
        return tabs ? qobject_cast<QTreeWidget*>(tabs->currentWidget()) : nullptr;
    }

    // A voice stored into the library, as the store dialog stores it: the
    // library and the project are marked.
    void changeLibrary() const
    {
        ASSERT_TRUE(document->loadToEditBuffer(0, 0, false));
        ASSERT_TRUE(document->storeEditBuffer(0, 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return document->isVoiceLibraryDirty(); }, kDeadline));
    }

    // The host window active again, as the window manager makes it once
    // the window in front of it has gone.
    void activateHost() const
    {
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    void choose(const char* menu, const char* item) const
    {
        for (QMenuBar* bar : host->findChildren<QMenuBar*>())
            for (QAction* title : bar->actions())
                if (title->text() == QString::fromUtf8(menu) && title->menu())
                    emit title->menu()->aboutToShow();
        QAction* action = menuAction(*host, QString::fromUtf8(menu), QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }

    // Project > Open (the project chosen) or Project > New, the changes
    // discarded; the new page is up, its library window shown. A widget of
    // the old page read after it went is what the sanitizer build reports.
    void replaceProject(const char* item, const QString& project)
    {
        {
            ModalAnswers discard(QMessageBox::Discard, project);
            choose("&Project", item);
            EXPECT_EQ(discard.questions, QStringList{QStringLiteral("Save changes to the project?")});
        }
        const bool opened = QString::fromUtf8(item) == QStringLiteral("&Open…");
        EXPECT_EQ(host->projectPath(), opened ? project : QString());
        ASSERT_TRUE(host->session().isOpen());
        reachEditor();
        ASSERT_TRUE(idle());
        EXPECT_NE(libraryPage(), nullptr);
    }
};

// The library renewed from its list with the window behind the question:
// the focus comes back to the library's page, and the project replaced then
// opens its own page.
TEST_F(HostPageFocus, AProjectReplacesThePageAfterTheLibraryWasRenewedFromItsList)
{
    QTemporaryDir folder;
    const QString libraryFile = folder.filePath(QStringLiteral("mybank.vxr"));
    const QString project = folder.filePath(QStringLiteral("p1.vornprj"));
    {
        ModalAnswers save(QMessageBox::No, libraryFile);
        choose("&File", "Save Library &As...");
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentLabelText() == libraryFile; }, kDeadline));
    }
    ASSERT_TRUE(host->saveProject(project));
    const struct {
        const char* name;
        Qt::Key libraryKey; // Ctrl+N renews the library, Ctrl+O opens its file
        const char* projectItem;
    } cases[] = {
        {"library New, then Project Open", Qt::Key_N, "&Open…"},
        {"library New, then Project New", Qt::Key_N, "&New"},
        {"library Open, then Project Open", Qt::Key_O, "&Open…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeLibrary();
        activateHost();
        QTreeWidget* list = libraryPage();
        ASSERT_NE(list, nullptr);
        clickRow(list, 3);
        ASSERT_TRUE(list->hasFocus());
        {
            ModalAnswers no(QMessageBox::No, libraryFile);
            QTest::keyClick(list, c.libraryKey, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isVoiceLibraryDirty(); }, kDeadline));
            EXPECT_TRUE(no.questions.contains(QStringLiteral("Save the modified Voice Library?")))
                << no.questions.join(QLatin1Char('|')).toStdString();
        }
        activateHost();
        EXPECT_EQ(QApplication::focusWidget(), libraryPage());
        replaceProject(c.projectItem, project);
    }
}

// The host window left for another and back with nothing in it focused: Qt
// gives the focus to the first widget of its tab order, the page toolbar's
// Open button, which lies outside the workspace.
TEST_F(HostPageFocus, AProjectReplacesThePageWhileItsToolbarHasTheFocus)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("p1.vornprj"));
    ASSERT_TRUE(host->saveProject(project));
    for (const char* item : {"&Open…", "&New"}) {
        SCOPED_TRACE(item);
        changeLibrary();
        // As when the widget with the focus went while the window was inactive.
        if (QWidget* focus = host->focusWidget())
            focus->clearFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        activateHost();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("OpenButton"));
        replaceProject(item, project);
    }
}

} // namespace
