#pragma once

#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/app_global.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

class CHostKit;
class CPageArea;
class QLabel;

// The host's main window: the project menu, the recall menu, the editor's
// page, the connection indicator and a title with the project's name that
// shows "*" while the editor's state is unsaved.
class HOSTAPP_EXPORT CHostWindow : public QMainWindow {
    Q_OBJECT
public:
    CHostWindow(CHostKit& kit, const CHostOptions& options);
    ~CHostWindow() override;

    // Opens the project of the options, or a new one; true when the editor
    // and its page came up on it.
    bool startUp();
    bool newProject();
    // False when the project or its editor state could not be loaded; the
    // editor then goes on with its earlier state, or with the defaults when
    // the user chose to.
    bool openProject(const QString& path);
    bool saveProject(const QString& path);
    QString projectPath() const { return m_projectPath; }
    CEditorSession& session() { return m_session; }
    CPageArea* pageArea() const { return m_area; }
    // The editor windows moved to the rectangles of the --place switches.
    void applyPlacements();
    // Prints every editor window shown: its title and its frame's rectangle
    // in the workspace, as the screen shows it.
    void reportWindows() const;

signals:
    // The page is shown and its saved windows are back.
    void pageShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // The state is named to the user by the project file at statePath.
    bool startEditor(const QByteArray* state, const CFUUIDBytes* stateClass, const QString& statePath = QString());
    void stopEditor();
    void updateTitle();
    void updateIndicator();
    void loadIndicatorImages();
    // False for a run that nobody watches: it must never wait for an answer.
    bool interactive() const;
    bool projectModified() const;
    // False when the user keeps the project open.
    bool maySetProjectAside();
    void report(const QString& text);
    bool continueWithDefaults(const QString& path, const QString& why);
    // False when the file holds a project opened with a damaged editor
    // state and the user does not want it replaced.
    bool confirmReplace(const QString& path);
    void chooseAndOpen();
    bool saveAs();
    bool save();
    void recall(bool upload);

    const CHostOptions m_options;
    CEditorSession m_session;
    CPageArea* m_area;
    QLabel* m_indicator;
    QPixmap m_onImage;
    QPixmap m_offImage;
    QTimer m_dirtyPoll;
    QString m_projectPath;
    // The project holds changes the editor no longer counts: a save whose file
    // could not be written, or a state brought back by a load, keeps them unsaved.
    bool m_keptModified = false;
    // The project's editor state did not load; its file still holds it.
    bool m_damagedState = false;
    bool m_closing = false;
    // A page has been shown and the window sized to it.
    bool m_fittedToPage = false;
};
