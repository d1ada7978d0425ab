/*
 * Runs one editor session inside a main window and keeps the project file, title and indicator in
 * step with it. Starting, opening and making a project lead to startEditor, which opens the
 * session, makes the page, sizes the window and shows the page. Two flags carry what the session
 * does not tell: m_keptModified for unsaved changes, m_damagedState for a file whose state was not
 * fully loaded. The title reads both, and a save asks when the second is set. Questions about
 * unsaved or damaged state do not hold up an unattended run. closeEvent settles the project before
 * it stops the editor.
 */
#include "host/app/CHostWindow.h"

#include "host/app/CPageArea.h"
#include "host/app/CProjectFile.h"
#include "host/app/CRecallDialog.h"
#include "host/kit/CHostKit.h"
#include "platform/zix/IMPServices.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The editor's dirty mark is polled, so the "*" in the title can lag a change by about half a
// second.
constexpr int kDirtyPollMs = 500;
const QString kFilter = QStringLiteral("VORN projects (*.vornprj);;All files (*)");

// Takes over url: the text is copied, then the string is released with std::free, so the caller
// must not use it again. A null url gives a null pixmap, for which updateIndicator shows words
// instead.
QPixmap imageAt(unsigned short* url)
{
    if (!url)
        return {};
    const QUrl parsed(QString::fromUtf16(reinterpret_cast<const char16_t*>(url)), QUrl::TolerantMode);
    std::free(url);
    return QPixmap(parsed.toLocalFile());
}

// Needs text that CHostOptions::parse has accepted, since four parts are indexed unchecked.
// "10,20,300,200" gives a 300 by 200 rectangle at 10,20.
QRect placement(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

} // namespace

// The editor is not started here but in startUp, which leaves time to connect to pageShown before
// it is emitted.
CHostWindow::CHostWindow(CHostKit& kit, const CHostOptions& options)
    : m_options(options),
      m_session(kit, options.workerCalls),
      m_area(new CPageArea(this)),
      m_indicator(new QLabel(this))
{
    setCentralWidget(m_area);
    statusBar()->addPermanentWidget(m_indicator);
    buildMenus();
    connect(m_area, &CPageArea::resized, this, [this](const QSize& size) { m_session.movePage(size); });
    m_dirtyPoll.setInterval(kDirtyPollMs);
    connect(&m_dirtyPoll, &QTimer::timeout, this, &CHostWindow::updateTitle);
    m_dirtyPoll.start();
    updateTitle();
}

// The session is closed while the widgets still exist: stopEditor updates m_indicator, and the
// child widgets are deleted later, by the base class destructor.
CHostWindow::~CHostWindow()
{
    stopEditor();
}

// The editor's menus share the window and keep the keys their add-ons give
// them (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+W among them): the project's commands
// take keys that no editor menu uses, or Qt would refuse both as ambiguous.
void CHostWindow::buildMenus()
{
    QMenu* project = menuBar()->addMenu(tr("&Project"));
    // newProject drops unsaved changes without a word, so the question has to come before it; the
    // same holds for openProject.
    project->addAction(tr("&New"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this, [this] {
        if (maySetProjectAside())
            newProject();
    });
    project->addAction(tr("&Open…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this, &CHostWindow::chooseAndOpen);
    project->addAction(tr("&Save"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, &CHostWindow::save);
    project->addAction(
        tr("Save &As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S), this, &CHostWindow::saveAs);
    project->addSeparator();
    project->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
    QMenu* recall = menuBar()->addMenu(tr("&Recall"));
    recall->addAction(tr("&Download…"), this, [this] { this->recall(false); });
    recall->addAction(tr("&Upload…"), this, [this] { this->recall(true); });
}

bool CHostWindow::interactive() const
{
    return !m_options.unattended();
}

void CHostWindow::report(const QString& text)
{
    qCWarning(hostLog).noquote() << text;
    if (interactive())
        QMessageBox::warning(this, tr("VORN host"), text);
}

bool CHostWindow::startUp()
{
    if (m_options.project.isEmpty())
        return newProject();
    if (openProject(m_options.project))
        return true;
    // A failed open may still have left an editor running, with the defaults for example. Only
    // when none is open, as after an unreadable file, is a new project started; the result stays
    // false because the requested one did not load.
    if (!m_session.isOpen())
        newProject();
    return false;
}

// A null state starts the editor without a project's settings. The result is true only when the
// session opened without error and its page is shown; an error from open alone does not stop the
// page from coming up.
bool CHostWindow::startEditor(const QByteArray* state, const CFUUIDBytes* stateClass, const QString& statePath)
{
    const bool opened = m_session.open(state, stateClass, QFileInfo(statePath).fileName());
    // Copied before the later session calls, so that the text reported at the end is the one from
    // open.
    const QString openError = m_session.errorString();
    loadIndicatorImages();
    updateIndicator();
    if (!m_session.isOpen()) {
        m_area->setMessage(openError);
        return false;
    }
    // A refused state is the caller's to tell, before any page shows.
    if (m_session.stateRefused())
        return false;
    bool shown = m_session.makePage();
    // The first fit adds what surrounds the area to the page's size: a 1000x800 window with a
    // 980x740 area and a 996x716 page becomes 1016x776.
    if (shown) {
        m_area->setPreferredSize(m_session.pageSize());
        // The window fits the first page; later pages keep the size the user
        // has given it since.
        if (!m_fittedToPage && m_area->size() != m_session.pageSize() && !isMaximized())
            resize(size() - m_area->size() + m_session.pageSize());
        m_fittedToPage = true;
        shown = m_session.showPage(m_area->handle(), m_area->size());
    }
    m_area->setMessage(shown ? QString() : m_session.errorString());
    if (!opened)
        report(openError);
    updateTitle();
    // Follows the page alone: one that came up despite an error from open is announced, although
    // the function then returns false.
    if (shown)
        emit pageShown();
    return opened && shown;
}

// Skips a session already closed, so closeEvent and the destructor can both call it. A failed
// close is only logged.
void CHostWindow::stopEditor()
{
    if (m_session.isOpen() && !m_session.close())
        qCWarning(hostLog).noquote() << m_session.errorString();
    updateIndicator();
}

bool CHostWindow::newProject()
{
    stopEditor();
    m_projectPath.clear();
    // Cleared before startEditor, whose updateTitle reads both flags and would otherwise mark the
    // new project as modified.
    m_keptModified = false;
    m_damagedState = false;
    return startEditor(nullptr, nullptr);
}

// The file is read and its class compared while the current editor still runs, so a bad file or
// another editor's project leaves it untouched. Only then is the editor stopped, with its state
// kept in previous for the way back.
bool CHostWindow::openProject(const QString& path)
{
    CProjectFile::Contents contents;
    QString error;
    if (!CProjectFile::read(path, contents, &error)) {
        report(error);
        return false;
    }
    const CFUUIDBytes none{};
    const CFUUIDBytes current = m_session.classId();
    if (!(current == none) && !(contents.classId == current)) {
        report(tr("%1 is a project of another editor.").arg(path));
        return false;
    }
    // The editor's state as it is, to come back to when the project's is refused.
    // Taken first: the editor's save clears its mark.
    const bool modified = projectModified();
    QByteArray previous;
    const bool keep = m_session.isOpen() && m_session.save(previous, false);
    stopEditor();
    if (startEditor(&contents.state, &contents.classId, path)) {
        // Set only after the start succeeded: until then m_projectPath names the earlier project,
        // which the way back below still needs.
        m_projectPath = path;
        m_keptModified = false;
        // What was lost is still in the file: a save asks before it replaces it.
        m_damagedState = m_session.stateLoadedInPart();
        updateTitle();
        if (m_damagedState)
            report(CEditorSession::stateLoadedInPart(path));
        return true;
    }
    // Taken before stopEditor, since closing the session may change what it tells.
    const bool damaged = m_session.stateRefused();
    const QString why = m_session.errorString();
    stopEditor();
    // The defaults are offered only for a refused state. After another failure, or when the user
    // declines, the earlier state is started again, or the defaults when none could be kept.
    if (!damaged || !continueWithDefaults(path, why)) {
        startEditor(keep ? &previous : nullptr, nullptr, m_projectPath);
        // A load counts as saved; the state brought back keeps its changes unsaved.
        if (keep)
            m_keptModified = modified;
        updateTitle();
    }
    // False also when the user went on with the defaults, because the project's own state is not
    // in the editor.
    return false;
}

// The user may go on with the default settings in place of the project's
// state; the project is then marked, so that no save replaces its file
// unasked. A run that nobody watches shows the question without waiting
// for it and goes on with the defaults.
bool CHostWindow::continueWithDefaults(const QString& path, const QString& why)
{
    const QString text = CEditorSession::stateNotLoaded(path);
    qCWarning(hostLog).noquote() << text << why;
    // On the heap because in an unattended run the box outlives this function.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("VORN host"), text, QMessageBox::NoButton, this);
    box->setInformativeText(why + QStringLiteral("\n\n")
                            + tr("Continue with the default settings? A save then asks before it replaces the "
                                 "project file."));
    QPushButton* defaults = box->addButton(tr("Continue with Defaults"), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(defaults);
    if (interactive()) {
        box->exec();
        // Deletion waits for the event loop, so clickedButton can still be asked below.
        box->deleteLater();
        if (box->clickedButton() != defaults)
            return false;
    } else {
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }
    startEditor(nullptr, nullptr);
    // The damaged file becomes the project's path, so a plain save aims at it; m_damagedState then
    // makes confirmReplace ask first.
    m_projectPath = path;
    m_keptModified = false;
    m_damagedState = true;
    updateTitle();
    return true;
}

bool CHostWindow::confirmReplace(const QString& path)
{
    // QFileInfo compares the files rather than the spelling of the paths, so another way of
    // writing the same path still asks. Saving to a different file leaves the damaged one alone
    // and needs no question.
    if (!m_damagedState || QFileInfo(path) != QFileInfo(m_projectPath))
        return true;
    const QString question = tr("The project was opened with a damaged editor state. Replace it?");
    if (!interactive()) {
        qCWarning(hostLog).noquote() << question << path << "was not replaced: nobody was there to answer";
        return false;
    }
    QMessageBox box(QMessageBox::Question, tr("VORN host"), question, QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(path);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool CHostWindow::saveProject(const QString& path)
{
    // Asked before the session's save, which clears the editor's dirty mark; a refusal thus leaves
    // the changes counted as unsaved.
    if (!confirmReplace(path))
        return false;
    CProjectFile::Contents contents;
    contents.classId = m_session.classId();
    QString error;
    if (!m_session.save(contents.state, true)) {
        report(m_session.errorString());
        return false;
    }
    if (!CProjectFile::write(path, contents, &error)) {
        // Without this the title would lose its "*" and closing would not ask, though no file
        // holds the changes.
        m_keptModified = true;
        report(error);
        updateTitle();
        return false;
    }
    m_projectPath = path;
    m_keptModified = false;
    m_damagedState = false;
    updateTitle();
    return true;
}

bool CHostWindow::projectModified() const
{
    return m_keptModified || m_session.isDirty();
}

// Before the project is closed or replaced: its unsaved changes are saved,
// discarded or kept open, as the user answers.
bool CHostWindow::maySetProjectAside()
{
    if (!interactive() || !projectModified())
        return true;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this,
                              tr("VORN host"),
                              tr("Save changes to the project?"),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                              QMessageBox::Save);
    // A save that fails or is cancelled in the file dialog gives false, so the project stays open
    // with its changes.
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void CHostWindow::chooseAndOpen()
{
    if (!maySetProjectAside())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Project"), m_projectPath, kFilter);
    if (!path.isEmpty())
        openProject(path);
}

bool CHostWindow::save()
{
    return m_projectPath.isEmpty() ? saveAs() : saveProject(m_projectPath);
}

bool CHostWindow::saveAs()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Save Project As"), m_projectPath, kFilter);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".vornprj");
    return saveProject(path);
}

void CHostWindow::recall(bool upload)
{
    if (!m_session.services()) {
        report(tr("The editor offers no total recall."));
        return;
    }
    CRecallDialog dialog(m_session.services(), upload, this);
    dialog.exec();
}

void CHostWindow::updateTitle()
{
    const QString name = m_projectPath.isEmpty() ? tr("Untitled") : QFileInfo(m_projectPath).completeBaseName();
    // Qt replaces [*] according to setWindowModified, so the mark needs no text of its own.
    setWindowTitle(tr("%1[*] - VORN host").arg(name));
    // After a damaged state the page shows other settings than the file holds.
    setWindowModified(projectModified() || m_damagedState);
}

void CHostWindow::loadIndicatorImages()
{
    IMPServices* services = m_session.services();
    // Images once loaded serve later sessions too; while m_onImage is null, each start tries
    // again.
    if (!services || !m_onImage.isNull())
        return;
    // Both start as null so that the failure branch can free them even if the call set neither.
    unsigned short* off = nullptr;
    unsigned short* on = nullptr;
    if (SUCCEEDED(services->MPImageURL(&off, &on))) {
        m_offImage = imageAt(off);
        m_onImage = imageAt(on);
    } else {
        std::free(off);
        std::free(on);
    }
}

void CHostWindow::updateIndicator()
{
    const bool connected = m_session.isConnected();
    const QPixmap& image = connected ? m_onImage : m_offImage;
    if (image.isNull())
        m_indicator->setText(connected ? tr("Connected") : tr("Not connected"));
    else
        m_indicator->setPixmap(image);
    m_indicator->setToolTip(connected ? tr("The editor is connected") : tr("The editor is not connected"));
}

void CHostWindow::applyPlacements()
{
    auto* workspace = m_area->findChild<QMdiArea*>();
    if (!workspace)
        return;
    const QList<QMdiSubWindow*> windows = workspace->subWindowList(QMdiArea::CreationOrder);
    int next = 0;
    for (QMdiSubWindow* frame : windows) {
        if (next >= m_options.placements.size())
            break;
        // A hidden window uses up no rectangle, as next advances only below: with the first of
        // three hidden, the second gets the first --place.
        if (frame->isHidden() || !frame->widget())
            continue;
        const QRect rect = placement(m_options.placements[next++]);
        // The rectangle is the frame's place and the editor's own size.
        frame->showNormal();
        frame->move(rect.topLeft());
        // The frame's border is added to the wanted size: a 410x330 frame around a 400x300 editor,
        // asked for 500x350, becomes 510x380.
        frame->resize(frame->size() - frame->widget()->size() + rect.size());
    }
}

void CHostWindow::reportWindows() const
{
    auto* workspace = m_area->findChild<QMdiArea*>();
    if (!workspace)
        return;
    for (QMdiSubWindow* frame : workspace->subWindowList(QMdiArea::CreationOrder)) {
        const QRect rect = frame->geometry();
        if (frame->isVisible() && frame->widget())
            std::printf("window \"%s\" at %d,%d size %dx%d\n",
                        qUtf8Printable(frame->windowTitle()),
                        rect.x(),
                        rect.y(),
                        rect.width(),
                        rect.height());
    }
    // Output to a pipe or file may be buffered; flushing hands the lines over before the shutdown
    // goes on.
    std::fflush(stdout);
}

void CHostWindow::closeEvent(QCloseEvent* event)
{
    // Once m_closing is set, a further close event skips the question, the report and the save on
    // exit.
    if (!m_closing && !maySetProjectAside()) {
        event->ignore();
        return;
    }
    if (!m_closing && m_options.reportWindows)
        reportWindows();
    // Has to come before stopEditor, as the state is taken from the open session. The result is
    // not used: saveProject reports its own failure and the window closes anyway.
    if (!m_closing && !m_options.saveOnExit.isEmpty() && m_session.isOpen())
        saveProject(m_options.saveOnExit);
    m_closing = true;
    m_dirtyPoll.stop();
    stopEditor();
    event->accept();
}
