#include "component/CompIPropertyPage.h"

#include "component/CUserInterfaceServer.h"
#include "component/CompIMPInitialise.h"
#include "component/Framework.h"
#include "component/TSimpleMarshaller.h"
#include "memapi/IMemAPI.h"
#include "platform/qtzixserver/CForeignWindowWrapper.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/zix/MPTypes.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMutexLocker>

const V_GUID CompIPropertyPage::guid(0xF321A7E8, 0x9305, 0x46B6, 0x89, 0x7E, 0x79, 0xCB, 0x58, 0x60, 0xEB, 0x47);

namespace {

const QString kPageTitle = QStringLiteral("TALVO-VORN (Voice)");
constexpr uint32_t kPageInfoSize = 28;

QSize rectSize(const tagRECT& rect)
{
    return QSize(rect.right - rect.left, rect.bottom - rect.top);
}

// Posts a carrier of a call that arrived outside the GUI thread.
HRESULT reissue(TSimpleMarshaller* carrier, void (*marshall)(QObject*))
{
    if (TSimpleMarshaller::post(carrier, marshall))
        return S_OK;
    qCWarning(componentLog, "No GUI thread runs: a call of the property page is dropped");
    return E_UNEXPECTED;
}

// The component behind a pointer the host took from the factory or from the
// component's own queries; anything else is no component of ours.
CompIMPInitialise* asComponent(IUnknown* object)
{
    return dynamic_cast<CompIMPInitialise*>(object);
}

} // namespace

CompIPropertyPage::CompIPropertyPage() : m_head(this, &CompIPropertyPage::query, nullptr, nullptr)
{
}

CompIPropertyPage::~CompIPropertyPage() = default;

CompIPropertyPage* CompIPropertyPage::create()
{
    auto* page = new CompIPropertyPage;
    page->Init_CompIPropertyPage();
    return page;
}

HRESULT CompIPropertyPage::Init_CompIPropertyPage()
{
    InitializeFramework();
    m_removing = false;
    InterlockedExchangeAdd(&g_cComponents, 1);
    return S_OK;
}

HRESULT CompIPropertyPage::query(void* self, REFIID iid, LPVOID* out)
{
    return static_cast<CompIPropertyPage*>(self)->NonDelegatingQueryInterface(iid, out);
}

HRESULT CompIPropertyPage::NonDelegatingQueryInterface(REFIID iid, LPVOID* out)
{
    if (!out)
        return E_INVALIDARG;
    if (sameIid(iid, IUnknownUUIDBytes) || sameIid(iid, IPropertyPageUUIDBytes)) {
        AddRef();
        *out = static_cast<IPropertyPage*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CompIPropertyPage::QueryInterface(REFIID iid, LPVOID* out)
{
    return m_head.queryInterface(iid, out);
}

ULONG CompIPropertyPage::AddRef()
{
    return m_head.addRef();
}

ULONG CompIPropertyPage::Release()
{
    bool destroy = false;
    const ULONG now = m_head.release(destroy);
    if (destroy)
        Destroy_CompIPropertyPage();
    return now;
}

void CompIPropertyPage::Destroy_CompIPropertyPage()
{
    // Outside the GUI thread the removal's carrier holds a reference: the
    // page then goes when the GUI thread drops the carrier. No operation
    // runs here in the GUI thread, since each holds the page.
    if (NS_Utilities::mainThreadRunning())
        doRemoveUI();
    else
        removeUI();
    if (m_head.count() != 0)
        return;
    delete this;
    qAddPostRoutine(&CompIMPInitialise::componentGone);
    TerminateFramework();
}

CompIMPInitialise* CompIPropertyPage::component() const
{
    const QMutexLocker locker(&m_componentLock);
    return m_component;
}

CUserInterfaceServer* CompIPropertyPage::ui() const
{
    CompIMPInitialise* component = this->component();
    return component ? component->server() : nullptr;
}

HRESULT CompIPropertyPage::SetPageSite(IPropertyPageSite*)
{
    return S_OK;
}

HRESULT CompIPropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (!objects || count != 1)
        return S_OK;
    CompIMPInitialise* component = asComponent(objects[0]);
    if (!component) {
        qCWarning(componentLog, "The property page was given an object that is not the editor component");
        return S_OK;
    }
    // The host may release the component before the page: the page keeps
    // it until its window is removed.
    component->AddRef();
    CompIMPInitialise* previous = nullptr;
    {
        const QMutexLocker locker(&m_componentLock);
        previous = m_component;
        m_component = component;
    }
    if (previous)
        previous->Release();
    return S_OK;
}

HRESULT CompIPropertyPage::GetPageInfo(tagPROPPAGEINFO* info)
{
    if (!info)
        return E_INVALIDARG;
    QSize size(CompIMPInitialise::kDefaultPageWidth, CompIMPInitialise::kDefaultPageHeight);
    {
        const QMutexLocker locker(&m_componentLock);
        if (m_component)
            size = m_component->pageSize();
    }
    info->size = kPageInfoSize;
    info->title = CreateOLEString(kPageTitle);
    info->width = size.width();
    info->height = size.height();
    info->docString = CreateOLEString(QString());
    info->helpFile = CreateOLEString(QString());
    info->helpContext = 0;
    return S_OK;
}

// Modal is not used, nor carried to the GUI thread.
HRESULT CompIPropertyPage::Activate(int nativeParent, const tagRECT* rect, bool)
{
    if (!rect)
        return S_OK;
    if (!NS_Utilities::mainThreadRunning())
        return reissue(new IPropertyPage_Activate_params(this, nativeParent, *rect),
                       &IPropertyPage_Activate_params::marshall);
    const tagRECT copy = *rect;
    return inOrder([this, nativeParent, copy] { return doActivate(nativeParent, copy); });
}

HRESULT CompIPropertyPage::doActivate(int nativeParent, const tagRECT& rect)
{
    if (component() && !m_pageWindow)
        buildPageWindow(nativeParent, rect);
    return S_OK;
}

// The window server processes pending events while it works; a posted page
// call delivered meanwhile would overtake the one that is running. It waits
// and runs right after it, so the host's calls keep their order.
HRESULT CompIPropertyPage::inOrder(const std::function<HRESULT()>& operation)
{
    if (m_running) {
        m_waiting.push_back(operation);
        return S_OK;
    }
    // Held while running: the last reference may go during the processing.
    AddRef();
    m_running = true;
    const HRESULT result = operation();
    while (!m_waiting.empty()) {
        const std::function<HRESULT()> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        next();
    }
    m_running = false;
    Release();
    return result;
}

void CompIPropertyPage::buildPageWindow(int nativeParent, const tagRECT& rect)
{
    const QPoint position(rect.left, rect.top);
    const QSize size = rectSize(rect);
    auto* window = new CForeignWindowWrapper(nativeParent, &position, &size);
    m_pageWindow = window;
    CompIMPInitialise* component = this->component();
    CUserInterfaceServer* server = component->server();
    if (!server)
        return;
    QMdiArea* workspace = component->workspace(window);
    window->setCentralWidget(workspace);
    server->UI_assignContext(window->menuBar(), workspace);
    component->createUIElements(server);
    window->show();
    workspace->show();
}

HRESULT CompIPropertyPage::Show(unsigned int command)
{
    if (!NS_Utilities::mainThreadRunning())
        return reissue(new IPropertyPage_Show_params(this, command), &IPropertyPage_Show_params::marshall);
    return inOrder([this, command] { return doShow(command); });
}

HRESULT CompIPropertyPage::doShow(unsigned int command)
{
    if (!m_pageWindow)
        return E_UNEXPECTED;
    switch (command) {
    case kPageHide:
        m_pageWindow->hide();
        return S_OK;
    case kPageShowNormal:
    case kPageShow:
        m_pageWindow->show();
        // The saved editor windows come back with the page.
        if (CUserInterfaceServer* server = ui())
            server->UI_loadUIState();
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

HRESULT CompIPropertyPage::Move(const tagRECT* rect)
{
    if (!rect)
        return E_INVALIDARG;
    if (!NS_Utilities::mainThreadRunning())
        return reissue(new IPropertyPage_Move_params(this, *rect), &IPropertyPage_Move_params::marshall);
    const tagRECT copy = *rect;
    return inOrder([this, copy] { return doMove(copy); });
}

HRESULT CompIPropertyPage::doMove(const tagRECT& rect)
{
    const QSize size = rectSize(rect);
    if (CompIMPInitialise* component = this->component())
        component->setPageSize(size);
    if (m_pageWindow)
        m_pageWindow->resize(size);
    return S_OK;
}

HRESULT CompIPropertyPage::IsPageDirty()
{
    return S_OK;
}

HRESULT CompIPropertyPage::Apply()
{
    return S_OK;
}

HRESULT CompIPropertyPage::Help(const unsigned short*)
{
    return S_OK;
}

HRESULT CompIPropertyPage::TranslateAccelerator(void**)
{
    return E_NOTIMPL;
}

HRESULT CompIPropertyPage::Deactivate()
{
    removeUI();
    return S_OK;
}

HRESULT CompIPropertyPage::removeUI()
{
    if (!NS_Utilities::mainThreadRunning()) {
        // Without a GUI thread no carrier is made: deleting an unposted
        // carrier would drop its reference on a page in its final release.
        if (!TMarshallEvent::dispatcherRunning())
            return E_UNEXPECTED;
        return reissue(new IPropertyPage_removeUI_params(this), &IPropertyPage_removeUI_params::marshall);
    }
    return inOrder([this] { return doRemoveUI(); });
}

HRESULT CompIPropertyPage::doRemoveUI()
{
    do_removeUI();
    // Kept raw: embedded, the host window's widget owns it as well and may delete it first (the QPointer knows).
    delete m_pageWindow.data();
    forgetComponent();
    return S_OK;
}

void CompIPropertyPage::forgetComponent()
{
    CompIMPInitialise* component = nullptr;
    {
        const QMutexLocker locker(&m_componentLock);
        component = m_component;
        m_component = nullptr;
    }
    if (component)
        component->Release();
}

void CompIPropertyPage::do_removeUI()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    if (!m_removing && m_pageWindow) {
        m_removing = true;
        CompIMPInitialise* component = this->component();
        IMemAPI* memApi = component ? component->memApi() : nullptr;
        if (memApi)
            memApi->MAPI_setIgnoreIntermediateChanges(true);
        m_pageWindow->hide();
        closeEditorWindows();
        if (component) {
            component->doNotifyAboutUIEvent(1);
            component->workspace(nullptr);
            if (memApi)
                memApi->MAPI_setIgnoreIntermediateChanges(false);
        }
        m_removing = false;
    }
    auto* wrapper = qobject_cast<CForeignWindowWrapper*>(m_pageWindow.data());
    if (wrapper && wrapper->nativeParent())
        wrapper->mySetParent(0, nullptr, nullptr, false);
}

void CompIPropertyPage::closeEditorWindows()
{
    // Hidden windows are destroyed with the events processed first: the
    // server may go meanwhile.
    const QPointer<CUserInterfaceServer> server = ui();
    if (!server)
        return;
    server->destroyHiddenWindows();
    if (!server)
        return;
    // The layout is kept in memory before the windows go: the page may come back.
    server->UI_saveUIState();
    server->doCloseAllWindows();
    server->UI_assignContext(nullptr, nullptr);
}
