#pragma once

#include "component/TComHead.h"
#include "component/genericeditor_global.h"
#include "platform/zix/IMPInitialise.h"
#include "utilities/V_GUID.h"

#include <QMdiArea>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSize>

#include <atomic>
#include <memory>
#include <vector>

class CompIMPEventFilter;
class QRect;
class QWidget;
class CompIMPNotificationSink;
class CompIMPServices;
class CompIPersistStream;
class CompISpecifyPropertyPages;
class CUserInterfaceServer;
class EditorIPrefsQuery;
class IMemAPI;
class IMPAsyncOutput;
class TAddOnList;
class TInputOutput;
class TTeardownLatch;

// Live component and property-page objects; lowered when the Qt
// application object goes.
extern "C" GENERICEDITOR_EXPORT int32_t g_cComponents;

// The factories the host resolves by name.
extern "C" GENERICEDITOR_EXPORT void* MyFactoryFunction(CFAllocatorRef allocator, CFUUIDRef typeID);
extern "C" GENERICEDITOR_EXPORT void* MacLoaderFactory(CFAllocatorRef allocator, CFUUIDRef typeID);

// The object the host holds for the editor's whole life: the outer object of
// the aggregate. Host calls may come on any thread; everything that touches
// Qt objects runs in the GUI thread, and the teardown is carried there.
class GENERICEDITOR_EXPORT CompIMPInitialise final : public IMPInitialise {
public:
    static const V_GUID guid;
    // The identifier of the bundle the component ships in.
    static const QString& bundleIdentifier();

    // The editor core's memory-API factory function. The core's own is found
    // at run time; tests put a stand-in in its place before creating.
    using TMemApiFactory = IUnknown* (*)();
    static void setMemApiFactory(TMemApiFactory factory);

    // A new, initialised component with count 1.
    static CompIMPInitialise* create();

    HRESULT QueryInterface(REFIID iid, LPVOID* out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT MPConnect(IUnknown* host, IMPAsyncOutput* output, _MPINITIALISE_MODE mode, ULONG reserved,
                      ULONG* flags) override;
    HRESULT MPDisconnect() override;

    HRESULT NonDelegatingQueryInterface(REFIID iid, LPVOID* out);
    HRESULT AggrQueryInterface(REFIID iid, LPVOID* out);
    void Destroy_CompIMPInitialise();
    // GUI thread only: the last step of the teardown.
    static void deleteSelf(CompIMPInitialise* component);
    // The release routine's decrement of g_cComponents.
    static void componentGone();

    void initializeAddOnModules(CUserInterfaceServer* server);
    // Opens through the server the editor editorId of the add-on module, or
    // with a null module the default editors of every add-on.
    void createEditorByCLSID(unsigned modifierFlags, bool activate, const QUuid& module, int editorId, QWidget** out,
                             CUserInterfaceServer* server, const QRect* geometry);
    // Builds the menus of every add-on into the server's context.
    void createUIElements(CUserInterfaceServer* server);
    const TAddOnList& modules() const { return *m_modules; }
    QMdiArea* workspace(QWidget* parent);
    void doNotifyAboutUIEvent(unsigned int event);
    void forceUpdatePortInformationForAll();
    TInputOutput* inputOutput(int index);
    // True from initialisation until the first reopening of saved windows.
    bool savedWindowsPending() const { return m_savedWindowsPending; }
    void clearSavedWindowsPending() { m_savedWindowsPending = false; }
    void setDocumentDirty(bool dirty);
    bool documentDirty() const;
    // The size the property page reports and opens with; its Move sets it.
    static constexpr int kDefaultPageWidth = 996;
    static constexpr int kDefaultPageHeight = 716;
    QSize pageSize() const;
    void setPageSize(const QSize& size);

    IUnknown* host() const { return m_host; }
    IMemAPI* memApi() const { return m_memApi.load(); }
    EditorIPrefsQuery* prefs() const { return m_prefs.get(); }
    CUserInterfaceServer* server() const;
    int32_t refCount() const { return m_head.count(); }

private:
    CompIMPInitialise();
    ~CompIMPInitialise();
    HRESULT Init_CompIMPInitialise();
    void createSubObjects();
    void discoverAddOns();
    HRESULT buildBridges();
    void dropBridges();
    void releaseHost();
    void waitForGuiTeardown();
    void postReleaseRoutine();
    void tearDownInGuiThread();

    // Takes m_lock; Debug builds check that this thread does not hold the
    // memory interface's lock.
    QMutexLocker<QRecursiveMutex> lockComponent() const;
    // The memory interface with a reference of the caller's own, or null.
    IMemAPI* retainedMemApi() const;

    TComHead m_head;
    // The component's lock. Lock order: it is taken before the memory
    // interface's lock, never after it. A connection holds it while it
    // builds the bridges under the memory interface's lock; the GUI thread
    // holds that one around window work, where the host's calls (IsDirty)
    // can arrive, so such calls read without this lock.
    std::unique_ptr<QRecursiveMutex> m_lock;
    CompIMPNotificationSink* m_sink = nullptr;
    CompISpecifyPropertyPages* m_pages = nullptr;
    IUnknown* m_factory = nullptr;
    // Set and dropped under m_lock; read without it by the host's calls.
    std::atomic<IMemAPI*> m_memApi{nullptr};
    // Held only while the interface is dropped or a reference to it is
    // taken, and nothing is locked under it: a host's call from another
    // thread never reads an interface the teardown has already released.
    mutable QMutex m_memApiGuard;
    CompIMPEventFilter* m_filter = nullptr;
    CompIPersistStream* m_persist = nullptr;
    CompIMPServices* m_services = nullptr;
    std::vector<TInputOutput*> m_bridges;
    IUnknown* m_host = nullptr;
    IMPAsyncOutput* m_output = nullptr;
    ULONG m_adviseCookie = 0;
    std::unique_ptr<TAddOnList> m_modules;
    std::unique_ptr<EditorIPrefsQuery> m_prefs;
    std::unique_ptr<CUserInterfaceServer> m_server;
    QPointer<QMdiArea> m_workspace;
    int m_pageWidth = -1;
    int m_pageHeight = -1;
    std::atomic<bool> m_savedWindowsPending{false};
    std::atomic<bool> m_tearingDown{false};
    std::shared_ptr<TTeardownLatch> m_teardownLatch;
};

// Advises and unadvises a sink at the host's connection point of iid.
GENERICEDITOR_EXPORT bool ConnectionAdvise(IUnknown* host, REFIID iid, IUnknown* sink, bool keepReference,
                                           ULONG* cookie);
GENERICEDITOR_EXPORT bool ConnectionUnadvise(IUnknown* host, REFIID iid, IUnknown* sink, bool keepReference,
                                             ULONG cookie);
