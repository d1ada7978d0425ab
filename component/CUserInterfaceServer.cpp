#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/TAddOnDescriptor.h"
#include "component/TAddOnList.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "utilities/SystemUtilities.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <cstdlib>

CUserInterfaceServer::CUserInterfaceServer(CompIMPInitialise* component)
    : QObject(nullptr), m_component(component), m_dialogObserver(nullptr)
{
}

CUserInterfaceServer::~CUserInterfaceServer() = default;

HRESULT CUserInterfaceServer::CS_mainWidget(QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = m_workspace.data();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_modulePath(IUnknown* addOn, QString& path)
{
    const TAddOnDescriptor* descriptor = addOn && m_component ? m_component->modules().byAddOn(addOn) : nullptr;
    if (!descriptor)
        return E_FAIL;
    path = descriptor->folder.path();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_iUnk(const QUuid& module, IUnknown** out)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    const TAddOnDescriptor* descriptor = m_component ? m_component->modules().byModule(module) : nullptr;
    if (!descriptor)
        return E_FAIL;
    *out = descriptor->addOn;
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    if (editorId <= 0)
        return E_FAIL;
    *out = qobject_cast<QWidget*>(m_editors.value(editorWindowKey(editorId, module)));
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_reparent(QWidget* editor, QWidget* parent, const QPoint& position, bool show)
{
    if (!editor)
        return E_FAIL;
    editor->setParent(parent);
    editor->move(position);
    if (show)
        editor->show();
    const int id = std::abs(m_editorIds.value(editor, 0));
    m_editorIds.insert(editor, parent ? -id : id);
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_openEditor(const QUuid&, int, QWidget** out, const QRect*, bool)
{
    if (!out || !m_component)
        return E_FAIL;
    *out = nullptr;
    // Editors open only inside a workspace, which no page has given yet.
    return E_FAIL;
}

HRESULT CUserInterfaceServer::CS_closeEditor(QWidget*)
{
    if (!NS_Utilities::mainThreadRunning())
        return E_FAIL;
    // No window opens without a workspace, so none is left to close.
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_reopenDefaultEditors(bool)
{
    return E_NOTIMPL;
}

HRESULT CUserInterfaceServer::CS_menuObject(const QString&, QMenu**)
{
    return E_NOTIMPL;
}

HRESULT CUserInterfaceServer::CS_menuObjectFromID(int, QMenu**)
{
    return E_NOTIMPL;
}

HRESULT CUserInterfaceServer::CS_activeWindow(QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = m_workspace ? m_workspace->activeSubWindow() : nullptr;
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_updatePortInformation()
{
    if (!m_component)
        return E_FAIL;
    m_component->forceUpdatePortInformationForAll();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_closeParent()
{
    if (!m_workspace)
        return E_FAIL;
    QWidget* top = m_workspace;
    while (!top->isWindow() && top->parentWidget())
        top = top->parentWidget();
    top->close();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_showHelp(const QString&)
{
    return E_NOTIMPL;
}

HRESULT CUserInterfaceServer::CS_saveViaStream(QDataStream&)
{
    return E_NOTIMPL;
}

HRESULT CUserInterfaceServer::CS_loadViaStream(QDataStream&)
{
    return E_NOTIMPL;
}

CompIMPInitialise* CUserInterfaceServer::CS_compInitialize()
{
    return m_component;
}

QWidget* CUserInterfaceServer::stepParent(bool create)
{
    if (create && !m_stepParent && NS_Utilities::mainThreadRunning())
        m_stepParent = std::make_unique<QWidget>();
    return m_stepParent.get();
}

IMemAPI* CUserInterfaceServer::memapi() const
{
    return m_component ? m_component->memApi() : nullptr;
}

TInputOutput* CUserInterfaceServer::transport() const
{
    return m_component ? m_component->inputOutput(0) : nullptr;
}

EditorIPrefsQuery* CUserInterfaceServer::prefs() const
{
    return m_component ? m_component->prefs() : nullptr;
}
