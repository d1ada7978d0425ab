#pragma once

#include "component/genericeditor_global.h"
#include "memapi/IClientServices.h"
#include "utilities/TModalDialogObserver.h"

#include <QMap>
#include <QMdiArea>
#include <QObject>
#include <QPointer>

#include <memory>

class CompIMPInitialise;
class EditorIPrefsQuery;
class IMemAPI;
class TInputOutput;

Q_DECLARE_INTERFACE(IClientServices, "IClientServices")

// The component's window server: the services add-ons and the core reach
// through IClientServices. Lives in the GUI thread. Until a property page
// gives it a workspace no editor window opens.
class GENERICEDITOR_EXPORT CUserInterfaceServer : public QObject, public IClientServices {
    Q_OBJECT
    Q_INTERFACES(IClientServices)
public:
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

    // The widget that holds the workspace while no page shows it; made on
    // first demand in the GUI thread.
    QWidget* stepParent(bool create);
    TModalDialogObserver& dialogObserver() { return m_dialogObserver; }

    IMemAPI* memapi() const;
    TInputOutput* transport() const;
    EditorIPrefsQuery* prefs() const;

private:
    CompIMPInitialise* const m_component;
    QPointer<QMdiArea> m_workspace;
    std::unique_ptr<QWidget> m_stepParent;
    QMap<QString, QObject*> m_editors;
    QMap<QObject*, int> m_editorIds;
    TModalDialogObserver m_dialogObserver;
};
