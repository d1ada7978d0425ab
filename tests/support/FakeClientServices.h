#pragma once

#include "memapi/IClientServices.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QPair>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <vector>

// The window server as the core sees it: records every open, look-up and
// close. Like the real server it opens nothing without an out pointer; it
// hands back a fake window for each editor a test installs, and nothing for
// the others.
class FakeClientServices : public IClientServices {
public:
    using EditorKey = QPair<QUuid, int>;

    FakeClientServices() = default;
    virtual ~FakeClientServices() = default;

    // Makes a window for that editor, shown as open once opened.
    QWidget* installEditor(const QUuid& module, int editorId);
    // The same with a window the test made; the fake takes it.
    QWidget* installEditor(const QUuid& module, int editorId, std::unique_ptr<QWidget> window);
    // Marks an installed editor open without an opening.
    void markOpen(const QUuid& module, int editorId);
    // CS_menuObjectFromID answers this menu for the id; the test keeps the menu.
    void installMenu(int menuId, QMenu* menu);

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

    QList<EditorKey> opens;
    QList<EditorKey> lookups;
    // Null stands for "every window".
    QList<QWidget*> closes;
    int closeParentCalls = 0;
    int portUpdates = 0;

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
    QHash<EditorKey, QWidget*> m_installed;
    QHash<int, QPointer<QMenu>> m_menus;
    QList<EditorKey> m_open;
};
