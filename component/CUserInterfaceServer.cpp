/*
 * Answers the lighter service requests by passing them to the component or handing out widgets the
 * server holds. The component pointer may be null: requests that depend on it then return E_FAIL
 * or a null pointer. The workspace is held weakly, so it reads as null once the page's widget is
 * deleted.
 */
#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/TMenuEntry.h"
#include "component/TAddOnDescriptor.h"
#include "component/TAddOnList.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "utilities/SystemUtilities.h"

#include <QWidget>


CUserInterfaceServer::CUserInterfaceServer(CompIMPInitialise* component)
    : QObject(nullptr), m_component(component), m_dialogObserver(nullptr)
{
}

CUserInterfaceServer::~CUserInterfaceServer()
{
    // Unbinding comes first, while the other members still exist; a widget still parented to the
    // step parent is destroyed with it in the next step.
    UI_assignContext(nullptr, nullptr);
    m_stepParent.reset();
}

HRESULT CUserInterfaceServer::CS_mainWidget(QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = m_workspace.data();
    // S_OK says only that out was written: with no workspace bound, the caller receives null.
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_modulePath(IUnknown* addOn, QString& path)
{
    // A null add-on, a null component and an unknown add-on all end in the same E_FAIL, with path
    // left untouched.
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
    // A descriptor may carry no add-on, so S_OK can come with a null result.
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
    // Stops at the first real window, or at the topmost widget if none of the ancestors is one.
    while (!top->isWindow() && top->parentWidget())
        top = top->parentWidget();
    top->close();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_showHelp(const QString& topic)
{
    // The manual ships in the component's own bundle, not the host's.
    NS_Utilities::ShowHelpDocumentation(QStringLiteral("TALVO-VORN (Voice)"), nullptr,
                                        QStringLiteral("%1.pdf").arg(topic), &CompIMPInitialise::bundleIdentifier());
    return S_OK;
}

CompIMPInitialise* CUserInterfaceServer::CS_compInitialize()
{
    return m_component;
}

QWidget* CUserInterfaceServer::stepParent(bool create)
{
    // Widgets may be created only in the GUI thread; a call from another thread gets the existing
    // holder or null, even with create set.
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
