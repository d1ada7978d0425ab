/*
 * Implements the outer object of an aggregate, the one the host creates, connects and counts. A
 * factory function makes it with five sub-objects that answer the interfaces it does not implement
 * itself. MPConnect fetches the memory interface, builds one bridge for each proxy needed and
 * advises the host; MPDisconnect undoes this but keeps the memory interface for the next
 * connection. When the last reference goes, Release starts a teardown that ends with the delete in
 * the GUI thread. The component's lock is taken before the memory interface's, never after it.
 */
#include "component/CompIMPInitialise.h"

#include "component/CUserInterfaceServer.h"
#include "component/CompIMPEventFilter.h"
#include "component/CompIMPNotificationSink.h"
#include "component/CompIMPServices.h"
#include "component/CompIPersistStream.h"
#include "component/CompIPropertyPage.h"
#include "component/CompISpecifyPropertyPages.h"
#include "component/EditorIPrefsQuery.h"
#include "component/Framework.h"
#include "component/ObjectWrapper.h"
#include "component/TAddOnList.h"
#include "component/TInputOutput.h"
#include "component/TTeardownLatch.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/zix/IConnectionPoint.h"
#include "platform/zix/IConnectionPointContainer.h"
#include "platform/zix/IMPAsyncOutput.h"
#include "platform/zix/IMPNotificationSink.h"
#include "platform/zix/IPropertyPage.h"
#include "platform/zix/MPTypes.h"
#include "utilities/SystemUtilities.h"
#include "utilities/TDocuSaveLoad.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

int32_t g_cComponents = 0;

const V_GUID CompIMPInitialise::guid(0xAF3A46C2, 0xB41C, 0x4879, 0x8C, 0xCA, 0x8A, 0xBE, 0x89, 0x63, 0x2E, 0xBA);

namespace {

constexpr auto kTeardownWait = std::chrono::milliseconds(4000);
const QString kBundleIdentifier = QStringLiteral(VORN_BUNDLE_IDENTIFIER);
const QString kWorkspaceName = QStringLiteral("TALVO-VORN (Voice)");

std::atomic<CompIMPInitialise::TMemApiFactory> s_memApiFactory{nullptr};

// The core's factory, from the core library the component is linked with.
CompIMPInitialise::TMemApiFactory coreMemApiFactory()
{
    // QLibrary unloads only on an explicit unload(), so the function found here stays valid after
    // core goes out of scope.
    QLibrary core(QStringLiteral("libvorn_zar21_console.so"));
    const auto factory = reinterpret_cast<CompIMPInitialise::TMemApiFactory>(core.resolve("MemAPI_Factory"));
    if (!factory)
        qCWarning(componentLog, "The editor core offers no memory interface: %s", qUtf8Printable(core.errorString()));
    return factory;
}

HRESULT componentQuery(void* self, REFIID iid, LPVOID* out)
{
    return static_cast<CompIMPInitialise*>(self)->NonDelegatingQueryInterface(iid, out);
}

// The connection point of iid at the host, with a reference for the caller.
IConnectionPoint* connectionPoint(IUnknown* host, REFIID iid)
{
    IConnectionPointContainer* container = nullptr;
    if (!host || FAILED(host->QueryInterface(IConnectionPointContainerUUIDBytes, reinterpret_cast<LPVOID*>(&container)))
        || !container)
        return nullptr;
    IConnectionPoint* point = nullptr;
    if (FAILED(container->FindConnectionPoint(iid, &point)))
        point = nullptr;
    container->Release();
    return point;
}

// Moves an object made on a host thread to the GUI thread, where it is used.
void toGuiThread(QObject* object)
{
    // moveToThread works only from the thread the object lives in now, so this must run in the
    // thread that made it. Without a running dispatcher the object stays where it is.
    if (QThread* gui = TMarshallEvent::dispatcherRunning(); gui && object->thread() != gui)
        object->moveToThread(gui);
}

// Posts the wrapper's release routine to the GUI thread. Once posted, the
// wrapper deletes itself after the routine ran (ObjectWrapper::doReleaseSelf);
// when nothing could be posted it goes here.
bool postRelease(std::unique_ptr<ObjectWrapper> wrapper)
{
    if (!TMarshallEvent::post(wrapper.get(), &ObjectWrapper::releaseRoutine))
        return false;
    // The GUI thread may have run and deleted the wrapper by now; release() only forgets the
    // pointer and does not touch the object.
    wrapper.release();
    return true;
}

} // namespace

void* MyFactoryFunction(CFAllocatorRef, CFUUIDRef typeID)
{
    if (!typeID)
        return nullptr;
    const CFUUIDBytes type = CFUUIDGetUUIDBytes(typeID);
    if (sameIid(type, IMPInitialiseUUIDBytes))
        return static_cast<IMPInitialise*>(CompIMPInitialise::create());
    if (sameIid(type, IPropertyPageUUIDBytes))
        return static_cast<IPropertyPage*>(CompIPropertyPage::create());
    return nullptr;
}

void* MacLoaderFactory(CFAllocatorRef allocator, CFUUIDRef typeID)
{
    return MyFactoryFunction(allocator, typeID);
}

// With keepReference false, the reference that the host's point took on the sink is given back at
// once, so the connection does not keep the sink alive. ConnectionUnadvise must then get the same
// flag, or the count goes wrong by one.
bool ConnectionAdvise(IUnknown* host, REFIID iid, IUnknown* sink, bool keepReference, ULONG* cookie)
{
    IConnectionPoint* point = connectionPoint(host, iid);
    if (!point)
        return false;
    const bool advised = SUCCEEDED(point->Advise(sink, cookie));
    if (advised && !keepReference)
        sink->Release();
    point->Release();
    return advised;
}

bool ConnectionUnadvise(IUnknown* host, REFIID iid, IUnknown* sink, bool keepReference, ULONG cookie)
{
    // The point will release a reference that ConnectionAdvise already gave back, so one is lent
    // to it first. If unadvising fails, the loan is taken back below and the count ends where it
    // began.
    if (!keepReference)
        sink->AddRef();
    IConnectionPoint* point = connectionPoint(host, iid);
    const bool unadvised = point && SUCCEEDED(point->Unadvise(cookie));
    if (point)
        point->Release();
    if (!keepReference && !unadvised)
        sink->Release();
    return unadvised;
}

void CompIMPInitialise::setMemApiFactory(TMemApiFactory factory)
{
    s_memApiFactory.store(factory);
}

CompIMPInitialise::CompIMPInitialise() : m_head(this, &componentQuery, nullptr, nullptr)
{
}

CompIMPInitialise* CompIMPInitialise::create()
{
    auto* component = new CompIMPInitialise;
    component->Init_CompIMPInitialise();
    return component;
}

CompIMPInitialise::~CompIMPInitialise()
{
    m_workspace.clear();
    // Our count is 0: each release counts the member itself down and deletes it.
    for (IUnknown* member : {static_cast<IUnknown*>(m_services),
                             static_cast<IUnknown*>(m_persist),
                             static_cast<IUnknown*>(m_filter),
                             static_cast<IUnknown*>(m_pages),
                             static_cast<IUnknown*>(m_sink)}) {
        if (member)
            member->Release();
    }
}

HRESULT CompIMPInitialise::Init_CompIMPInitialise()
{
    InitializeFramework();
    m_teardownLatch = std::make_shared<TTeardownLatch>();
    // Made before the objects that are handed this: QMutexLocker given a null mutex locks nothing,
    // so an earlier call into the component would run unprotected.
    m_lock = std::make_unique<QRecursiveMutex>();
    m_pageWidth = kDefaultPageWidth;
    m_pageHeight = kDefaultPageHeight;
    m_savedWindowsPending = true;
    m_prefs = std::make_unique<EditorIPrefsQuery>(this);
    m_modules = std::make_unique<TAddOnList>();
    m_server = std::make_unique<CUserInterfaceServer>(this);
    toGuiThread(m_server.get());
    toGuiThread(&m_server->dialogObserver());
    discoverAddOns();
    const TMemApiFactory factory = s_memApiFactory.load() ? s_memApiFactory.load() : coreMemApiFactory();
    // Null when no factory is found; creation still succeeds, and MPConnect then answers
    // E_UNEXPECTED.
    m_factory = factory ? factory() : nullptr;
    createSubObjects();
    InterlockedExchangeAdd(&g_cComponents, 1);
    return S_OK;
}

void CompIMPInitialise::createSubObjects()
{
    IUnknown* self = this;
    m_sink = new CompIMPNotificationSink(this, self, &m_head);
    m_pages = new CompISpecifyPropertyPages(self, &m_head);
    m_filter = new CompIMPEventFilter(this, self, &m_head);
    m_persist = new CompIPersistStream(self, &m_head);
    m_services = new CompIMPServices(this, self, &m_head);
}

void CompIMPInitialise::discoverAddOns()
{
    const QString resources = NS_Utilities::moduleLocation(&kBundleIdentifier);
    // For /opt/ed/Contents/Resources, path() gives /opt/ed/Contents and cdUp() moves root to
    // /opt/ed. An empty location would leave root at the working folder, so it is ruled out before
    // cdUp().
    QDir root(QFileInfo(resources).path());
    if (resources.isEmpty() || !root.cdUp()) {
        qCWarning(componentLog, "No bundle folder: no add-on is loaded");
        return;
    }
    m_modules->discover(root);
}

const QString& CompIMPInitialise::bundleIdentifier()
{
    return kBundleIdentifier;
}

CUserInterfaceServer* CompIMPInitialise::server() const
{
    return m_server.get();
}

HRESULT CompIMPInitialise::QueryInterface(REFIID iid, LPVOID* out)
{
    return m_head.queryInterface(iid, out);
}

ULONG CompIMPInitialise::AddRef()
{
    return m_head.addRef();
}

ULONG CompIMPInitialise::Release()
{
    bool destroy = false;
    // Kept before the teardown, since the component may be deleted when Destroy_CompIMPInitialise
    // returns; after that call no member may be touched.
    const ULONG now = m_head.release(destroy);
    if (destroy)
        Destroy_CompIMPInitialise();
    return now;
}

HRESULT CompIMPInitialise::NonDelegatingQueryInterface(REFIID iid, LPVOID* out)
{
    if (!out)
        return E_INVALIDARG;
    if (sameIid(iid, IUnknownUUIDBytes) || sameIid(iid, IMPInitialiseUUIDBytes)) {
        AddRef();
        *out = static_cast<IMPInitialise*>(this);
        return S_OK;
    }
    return AggrQueryInterface(iid, out);
}

// Asks the sub-objects in a fixed order and stops at the first that answers S_OK; another success
// code counts as a refusal. It asks through the non-delegating query, since in an aggregate the
// delegating one leads back to the outer object.
HRESULT CompIMPInitialise::AggrQueryInterface(REFIID iid, LPVOID* out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (m_services && m_services->NonDelegatingQueryInterface(iid, out) == S_OK)
        return S_OK;
    if (m_filter && m_filter->NonDelegatingQueryInterface(iid, out) == S_OK)
        return S_OK;
    if (m_persist && m_persist->NonDelegatingQueryInterface(iid, out) == S_OK)
        return S_OK;
    if (m_sink && m_sink->NonDelegatingQueryInterface(iid, out) == S_OK)
        return S_OK;
    if (m_pages && m_pages->NonDelegatingQueryInterface(iid, out) == S_OK)
        return S_OK;
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CompIMPInitialise::MPConnect(IUnknown* host, IMPAsyncOutput* output, _MPINITIALISE_MODE, ULONG, ULONG* flags)
{
    HRESULT result = E_FAIL;
    {
        const auto locker = lockComponent();
        if (!host || !flags)
            return E_INVALIDARG;
        *flags &= kMPQueueClientFreesBuffers;
        // A host that connects again without disconnecting loses the old bridges and references
        // first. MPDisconnect takes the same lock, which works because it is recursive.
        if (m_host)
            MPDisconnect();
        host->AddRef();
        if (output)
            output->AddRef();
        m_host = host;
        m_output = output;
        // Fetched once and then reused: MPDisconnect keeps the interface, so a reconnection skips
        // this and goes straight to the bridges.
        if (!m_memApi) {
            IMemAPI* made = nullptr;
            result = E_UNEXPECTED;
            if (m_factory)
                result = m_factory->QueryInterface(IMemAPIUUIDBytes, reinterpret_cast<LPVOID*>(&made));
            m_memApi = FAILED(result) ? nullptr : made;
        }
        if (m_memApi) {
            result = buildBridges();
            initializeAddOnModules(m_server.get());
        }
        // A failed connection keeps nothing of the host: no bridge and no
        // reference through which the host would call us back.
        if (result != S_OK) {
            dropBridges();
            releaseHost();
            return result;
        }
    }
    // A project the host loaded before connecting waited for the memory interface.
    if (m_persist)
        m_persist->loadPending();
    // The component itself is advised as the sink; a query for the sink's interface reaches m_sink
    // through AggrQueryInterface. MPDisconnect needs the cookie stored here to unadvise.
    ConnectionAdvise(m_host, IMPNotificationSinkUUIDBytes, static_cast<IMPInitialise*>(this), true, &m_adviseCookie);
    return S_OK;
}

// One index ties everything together: with a count of 4, bridges 0 to 3 are made, associated as
// proxies 0 to 3 and stored in the filter's slots 0 to 3. A count of 0 is a success without
// bridges.
HRESULT CompIMPInitialise::buildBridges()
{
    const int count = memApi()->MAPI_proxiesNeeded();
    // Made before the lock: reading the host's ports takes a moment.
    std::vector<TInputOutput*> bridges;
    for (int i = 0; i < count; ++i)
        bridges.push_back(new TInputOutput(this, m_output, i));
    const TMemApiLocker locker(m_memApi);
    m_bridges = bridges;
    m_filter->bridges().assign(size_t(count), nullptr);
    for (int i = 0; i < count; ++i) {
        memApi()->MAPI_associate(bridges[size_t(i)], m_prefs.get(), i, m_server.get());
        bridges[size_t(i)]->connect(*memApi());
        m_filter->bridges()[size_t(i)] = bridges[size_t(i)];
    }
    return S_OK;
}

void CompIMPInitialise::dropBridges()
{
    std::vector<TInputOutput*> bridges;
    {
        // A delivery thread inside MPOnEvents holds this lock: the bridges go
        // only once no event can reach them any more.
        const TMemApiLocker locker(m_memApi);
        if (m_memApi) {
            for (int i = 0; i < memApi()->MAPI_proxiesNeeded(); ++i)
                memApi()->MAPI_associate(nullptr, nullptr, i, nullptr);
        }
        // Taken out under the lock, released after it: by then neither the component nor the
        // filter can hand out a bridge. The filter keeps its slots, set to null.
        bridges.swap(m_bridges);
        std::fill(m_filter->bridges().begin(), m_filter->bridges().end(), nullptr);
    }
    for (TInputOutput* bridge : bridges) {
        if (bridge)
            bridge->Release();
    }
}

void CompIMPInitialise::releaseHost()
{
    if (m_output)
        m_output->Release();
    if (m_host)
        m_host->Release();
    m_output = nullptr;
    m_host = nullptr;
}

HRESULT CompIMPInitialise::MPDisconnect()
{
    const auto locker = lockComponent();
    // A cookie of 0 means that no advise is standing. The host is unadvised while m_host is still
    // held and before the bridges go.
    if (m_host && m_adviseCookie)
        ConnectionUnadvise(
            m_host, IMPNotificationSinkUUIDBytes, static_cast<IMPInitialise*>(this), true, m_adviseCookie);
    m_adviseCookie = 0;
    dropBridges();
    releaseHost();
    return S_OK;
}

void CompIMPInitialise::initializeAddOnModules(CUserInterfaceServer* server)
{
    const auto locker = lockComponent();
    if (!m_modules || m_modules->initialised)
        return;
    // Set before the loop, so a call that comes back through GP_initialize on this thread returns
    // at once instead of initialising twice.
    m_modules->initialised = true;
    for (const auto& descriptor : m_modules->entries()) {
        if (!m_memApi)
            break;
        descriptor->addOn->GP_initialize(m_memApi, server);
    }
}

// Outside the GUI thread this only reports the present area, which may be null, and ignores
// parent. In the GUI thread it moves the one area to the new parent or makes it.
QMdiArea* CompIMPInitialise::workspace(QWidget* parent)
{
    if (!NS_Utilities::mainThreadRunning())
        return m_workspace.data();
    // The QPointer turns null when Qt deletes the area along with its parent, and the next call
    // then makes a new one.
    if (m_workspace) {
        // Without a parent the area goes to the server's step parent, except while the memory
        // interface reports that it is closing down; then it becomes parentless.
        if (!parent && (!m_memApi || memApi()->MAPI_closingDown(false) != S_OK) && m_server)
            parent = m_server->stepParent(true);
        m_workspace->setParent(parent);
        m_workspace->move(0, 0);
        return m_workspace.data();
    }
    auto* area = new QMdiArea(parent);
    area->setObjectName(kWorkspaceName);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace = area;
    if (m_memApi)
        memApi()->MAPI_setWorkspace(area);
    return area;
}

void CompIMPInitialise::doNotifyAboutUIEvent(unsigned int event)
{
    const auto locker = lockComponent();
    for (const auto& descriptor : m_modules->entries())
        descriptor->addOn->GP_uiEvent(event);
    if (m_memApi)
        memApi()->MAPI_uiEvent(event);
}

void CompIMPInitialise::forceUpdatePortInformationForAll()
{
    const auto locker = lockComponent();
    for (auto it = m_bridges.rbegin(); it != m_bridges.rend(); ++it) {
        if (*it)
            (*it)->updatePortInformation();
    }
}

TInputOutput* CompIMPInitialise::inputOutput(int index)
{
    const auto locker = lockComponent();
    if (index < 0 || size_t(index) >= m_bridges.size())
        return nullptr;
    return m_bridges[size_t(index)];
}

void CompIMPInitialise::setDocumentDirty(bool dirty)
{
    const auto locker = lockComponent();
    if (!m_memApi)
        return;
    if (auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(memApi()->MAPI_qself()))
        document->m_dirty = dirty ? 1 : 0;
}

QSize CompIMPInitialise::pageSize() const
{
    const auto locker = lockComponent();
    return QSize(m_pageWidth, m_pageHeight);
}

void CompIMPInitialise::setPageSize(const QSize& size)
{
    const auto locker = lockComponent();
    m_pageWidth = size.width();
    m_pageHeight = size.height();
}

// Without the component's lock: the host asks from the GUI thread, which may
// hold the memory interface's lock, while a connection holds ours and waits
// for that one. A reference of its own keeps the interface alive should the
// teardown drop it meanwhile.
bool CompIMPInitialise::documentDirty() const
{
    IMemAPI* const api = retainedMemApi();
    if (!api)
        return false;
    const auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api->MAPI_qself());
    const bool dirty = document && document->DSL_documentDirty();
    api->Release();
    return dirty;
}

IMemAPI* CompIMPInitialise::retainedMemApi() const
{
    const QMutexLocker guard(&m_memApiGuard);
    IMemAPI* const api = memApi();
    if (api)
        api->AddRef();
    return api;
}

// Can run more than once for one component: m_host is null after the first disconnect, and
// m_tearingDown ends a call that comes after the teardown began. The disconnect happens in the
// releasing thread; the destruction itself is bound to the GUI thread.
void CompIMPInitialise::Destroy_CompIMPInitialise()
{
    if (m_host)
        MPDisconnect();
    if (m_memApi)
        memApi()->MAPI_closingDown(true);
    if (m_tearingDown.load())
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        waitForGuiTeardown();
        return;
    }
    if (m_server && m_server->dialogObserver().moreProcessingNeeded()) {
        // The dialog is rejected first; the teardown runs again from the post.
        m_server->dialogObserver().cancelAllDialogs();
        postReleaseRoutine();
        return;
    }
    tearDownInGuiThread();
}

void CompIMPInitialise::waitForGuiTeardown()
{
    // A copy of its own keeps the latch alive: the GUI thread may delete the component, and its
    // member with it, during the wait.
    const std::shared_ptr<TTeardownLatch> latch = m_teardownLatch;
    auto wrapper = std::make_unique<ObjectWrapper>(this);
    toGuiThread(wrapper.get());
    if (!postRelease(std::move(wrapper))) {
        qCWarning(componentLog, "No GUI thread runs: the component cannot be torn down");
        return;
    }
    // The wait has a limit of 4000 ms, so a busy GUI thread delays the releasing thread but does
    // not hold it here for good.
    if (!latch->waitFor(kTeardownWait))
        qCWarning(componentLog, "The teardown did not finish in time; the GUI thread completes it later");
}

void CompIMPInitialise::postReleaseRoutine()
{
    postRelease(std::make_unique<ObjectWrapper>(this));
}

void CompIMPInitialise::tearDownInGuiThread()
{
    // Raised first, so that a Release during the following steps does not start a second teardown.
    m_tearingDown = true;
    {
        const auto locker = lockComponent();
        m_server.reset();
        m_modules.reset();
        m_prefs.reset();
        IMemAPI* api = nullptr;
        {
            const QMutexLocker guard(&m_memApiGuard);
            // Swapped out under the guard but released outside it, so no foreign code runs while
            // the guard is held. From here on retainedMemApi gives null.
            api = m_memApi.exchange(nullptr);
        }
        if (api)
            api->Release();
        if (m_factory)
            m_factory->Release();
        m_factory = nullptr;
    }
    auto* wrapper = new ObjectWrapper(this);
    // A zero timer runs from the event loop, so the calls now on the stack return before the rest
    // of the teardown.
    QTimer::singleShot(0, wrapper, &ObjectWrapper::doDiposeSelfAndFramework);
}

void CompIMPInitialise::deleteSelf(CompIMPInitialise* component)
{
    if (!NS_Utilities::mainThreadRunning() || !component)
        return;
    // Copied because the component's own pointer goes with the delete. The lock is taken and given
    // back before the delete, since the mutex is a member and must not be destroyed while locked.
    const std::shared_ptr<TTeardownLatch> latch = component->m_teardownLatch;
    {
        // Waits for any thread still inside a locked section.
        const auto locker = component->lockComponent();
    }
    // The end of Release, carried into the GUI thread: the host's count owns the component.
    delete component;
    // Signalled after the delete, so a thread in waitForGuiTeardown that wakes in time finds the
    // component gone.
    latch->release();
}

QMutexLocker<QRecursiveMutex> CompIMPInitialise::lockComponent() const
{
    // Checked before waiting: taken the other way round, it could wait forever.
    Q_ASSERT_X(!TMemApiLocker::heldInThisThread(memApi()),
               "CompIMPInitialise::lockComponent",
               "the component's lock must be taken before the memory interface's");
    // The caller must keep the result in a named variable; a discarded one unlocks at once.
    return QMutexLocker(m_lock.get());
}

void CompIMPInitialise::componentGone()
{
    InterlockedExchangeAdd(&g_cComponents, -1);
}
