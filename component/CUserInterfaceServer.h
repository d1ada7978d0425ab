#pragma once

#include "component/TAddOnDescriptor.h"
#include "component/genericeditor_global.h"
#include "memapi/IClientServices.h"
#include "utilities/TModalDialogObserver.h"

#include <QBuffer>
#include <QMap>
#include <QMdiArea>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <QVariant>

#include <atomic>
#include <map>
#include <memory>

class CompIMPInitialise;
class EditorIPrefsQuery;
class IGenericEditorPluginInterface;
class IMemAPI;
class QMdiSubWindow;
class TInputOutput;

struct TGP_Information;
struct TMenuEntry;

Q_DECLARE_INTERFACE(IClientServices, "IClientServices")

// The component's window server: the services add-ons and the core reach
// through IClientServices, the editor windows of every add-on and the menus
// built from their records. Lives in the GUI thread. Until a property page
// gives it a workspace no editor window opens.
class GENERICEDITOR_EXPORT CUserInterfaceServer : public QObject, public IClientServices {
    Q_OBJECT
    Q_INTERFACES(IClientServices)
public:
    // Ids of the server's own items in the Windows menu.
    static constexpr int kWindowsMenuId = 80;
    static constexpr int kCloseAllItemId = 81;
    static constexpr int kCloseItemId = 82;
    // The modifier bit that asks for an editor's raw record.
    static constexpr unsigned kRawRecordModifier = 0x200;

    explicit CUserInterfaceServer(CompIMPInitialise* component);
    ~CUserInterfaceServer() override;

    HRESULT CS_mainWidget(QWidget** out) override;
    HRESULT CS_modulePath(IUnknown* addOn, QString& path) override;
    HRESULT CS_iUnk(const QUuid& module, IUnknown** out) override;
    HRESULT CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out) override;
    HRESULT CS_reparent(QWidget* editor, QWidget* parent, const QPoint& position, bool show) override;
    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                          bool activate) override;
    HRESULT CS_closeEditor(QWidget* editor) override;
    HRESULT CS_reopenDefaultEditors(bool reload) override;
    HRESULT CS_menuObject(const QString& menuText, QMenu** out) override;
    HRESULT CS_menuObjectFromID(int menuId, QMenu** out) override;
    HRESULT CS_activeWindow(QWidget** out) override;
    HRESULT CS_updatePortInformation() override;
    HRESULT CS_closeParent() override;
    HRESULT CS_showHelp(const QString& topic) override;
    HRESULT CS_saveViaStream(QDataStream& stream) override;
    HRESULT CS_loadViaStream(QDataStream& stream) override;
    CompIMPInitialise* CS_compInitialize() override;

    // Opens editor index of one add-on, or its default editors for index 0.
    void editor_helper(bool activate, unsigned index, TAddOnDescriptor* descriptor, QWidget** out,
                       const QRect* geometry, unsigned modifierFlags);
    // Opens the editor an editor key names; null when none resulted. The
    // caller holds the memory interface's lock.
    QWidget* open_any_editor(const QString& key, const QRect* geometry, unsigned modifierFlags);
    void doCloseWindow(QWidget* window);

    // Binds the server to a page's menu bar and workspace, or unbinds it with
    // (null, null). The menus of an earlier binding are deleted.
    HRESULT UI_assignContext(QMenuBar* menuBar, QMdiArea* workspace);
    // Puts "Close", "Close All" and a separator at the top of the Windows menu.
    void UI_setupDefaultMenus();
    // The record of the menu of that text, made when missing; its id becomes id.
    TMenuEntry* UI_menuObjectFromID(const QString& text, int id);
    TMenuEntry* UI_menuObject(const QString& text);
    // Appends one add-on item below the menu path; false when no item resulted.
    bool insertMenuItem(const TGP_Information& record, TAddOnDescriptor* descriptor, int index);

    // Scales the fonts of a new editor window: Arial 8 on the window, then
    // every widget with a font of its own, children first, by 1.25.
    static void scaleEditorFonts(QWidget* window);
    // Puts a window without parent into the workspace, shown, and places it
    // at geometry when given (maximised when it fills the workspace).
    void placeInWorkspace(QWidget* window, const QRect* geometry);
    void applyGeometry(QMdiSubWindow* frame, const QRect& geometry);

    // The widget that holds the workspace while no page shows it; made on
    // first demand in the GUI thread.
    QWidget* stepParent(bool create);
    TModalDialogObserver& dialogObserver() { return m_dialogObserver; }

    QMdiArea* workspace() const { return m_workspace.data(); }
    QMenuBar* menuBar() const { return m_menuBar.data(); }
    // The editor id a window was created with, negative while reparented;
    // 0 for a window the server did not create.
    int createdEditorId(const QObject* window) const { return m_editorIds.value(const_cast<QObject*>(window), 0); }
    // The key a registered window is known under; empty when none.
    QString registeredKey(const QObject* window) const;
    // The rectangle a registered window had at its last close.
    QRect closedGeometry(const QString& key) const { return m_closedGeometry.value(key); }

    IMemAPI* memapi() const;
    TInputOutput* transport() const;
    EditorIPrefsQuery* prefs() const;

public slots:
    void editor_helper(quint32 id, TAddOnDescriptor* desc, quint32 modifierFlags);
    void doCloseWindow();
    void window_close(int not_used);
    void doCloseAllWindows();
    void window_closeAll(int not_used);
    void layerMenuAboutToShow();
    void createdEditorsDestroyedHandler(QObject* object);
    void windowsMenuAboutToShow();
    void destroyHiddenWindows();

    // Window layout (CUserInterfaceServerLayout.cpp): which editor windows
    // were open, where, with their private state; reopened on request.
public:
    // Writes the open windows' layout, or reads one to be reopened.
    HRESULT UI_saveLoadUIstate(bool load, QDataStream& stream);
    void saveWindowEntry(QWidget* window, int editorId, IGenericEditorPluginInterface* addOn, QDataStream& stream);
    // The layout into, and back from, the buffer a page keeps while hidden.
    HRESULT UI_saveUIState();
    HRESULT UI_loadUIState();
    // Asks for a reopening (now in the GUI thread, else posted once);
    // answers whether a saved layout waits.
    bool UI_triggerSavedUILoading(bool force);
    static void reopenSavedWindowsCallback(QObject* server);
    // The entries last read, four values a window.
    const QList<QVariant>& savedLayout() const { return m_savedLayout; }
public slots:
    bool UI_reopenSavedEditorWindows();

private:
    void writeLayout(QDataStream& stream);
    void writeOpenWindows(QDataStream& stream);
    void readLayout(QDataStream& stream);
    bool reopenEntry(const QVariant values[4]);
    bool isModalDialog(const QString& key) const;
    QRect savedRectangle(const QVariant& value) const;

    QList<QVariant> m_savedLayout;
    // What the running reopening started with; written in its place, so a
    // save during a reopening keeps the windows.
    QList<QVariant> m_reopeningLayout;
    std::unique_ptr<QBuffer> m_layoutBuffer;
    std::atomic<int32_t> m_reopenRequests{0};
    bool m_reopening = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TOpenRequest;
    void openIndex(const TOpenRequest& request, int index, bool& stop);
    TGP_Information* recordOf(IGenericEditorPluginInterface* addOn, int index, unsigned modifierFlags) const;
    void closeExclusiveSiblings(IGenericEditorPluginInterface* target, int index, unsigned modifierFlags);
    // An editor's id: the record's own, or its index when the record has none.
    static int editorIdOf(const TGP_Information& record, int index);
    // The index of the record that carries an editor id, in one add-on or
    // in the add-ons of a module; 0 when none does.
    int editorIndex(IGenericEditorPluginInterface* addOn, int editorId) const;
    int editorIndex(const QUuid& module, int editorId) const;
    QWidget* createWindow(IGenericEditorPluginInterface* target, int editorId);
    void registerWindow(QWidget* window, const QString& key, uint32_t flags, int editorId);
    void activateWindow(QWidget* window, const QString& key);
    void processPendingEvents();
    void lockMemory(bool lock) const;
    void deleteMenus();
    QMdiSubWindow* frameOf(const QWidget* window) const;
    // The size a window's frame gives it on screen, decoration not included.
    QSize areaOf(const QWidget* window) const;
    // Where the window's frame stands in the workspace; for a minimised
    // frame, which stands in the row of minimised windows, where it stood.
    QPoint placeOf(const QWidget* window) const;
    // Closed, or hidden by itself: a minimised frame hides its window, which
    // stays open.
    bool isHiddenWindow(const QWidget* window) const;

    CompIMPInitialise* const m_component;
    QPointer<QMdiArea> m_workspace;
    QPointer<QMenuBar> m_menuBar;
    std::unique_ptr<QWidget> m_stepParent;
    QMap<QString, QObject*> m_editors;
    QMap<QString, QRect> m_closedGeometry;
    // Where a registered window's frame stood when it was last minimised.
    QMap<QString, QPoint> m_minimizedFrom;
    QMap<QObject*, int> m_editorIds;
    // Ascending by text: the id lookup takes the first in this order.
    std::map<QString, std::unique_ptr<TMenuEntry>> m_menus;
    // Every popup and router the menus were built with, deleted on rebinding.
    QList<QPointer<QObject>> m_menuObjects;
    // Windows whose deferred deletion took the memory lock; the destroyed
    // handler releases it once for each.
    QSet<QObject*> m_lockedDeletions;
    TModalDialogObserver m_dialogObserver;
};
