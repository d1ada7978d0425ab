/*
 * Drives one editor component through its life: created and connected, given its saved state,
 * shown as a page, then taken down in close(). Each stage stores the interface pointers that later
 * ones test for null, so a step taken too early fails with a reason or does nothing. Work that may
 * go to the worker thread passes through call(), which waits, or post(), which does not; both feed
 * one queue, so their order holds. A refused load is explained by the editor's own last warning
 * where there is one.
 */
#include "host/app/CEditorSession.h"

#include "host/app/CMemoryStream.h"
#include "host/kit/CHostKit.h"
#include "host/kit/CStartupClock.h"
#include "platform/zix/IMPInitialise.h"
#include "platform/zix/IMPServices.h"
#include "platform/zix/IPersistStream.h"
#include "platform/zix/IPropertyPage.h"
#include "platform/zix/ISpecifyPropertyPages.h"
#include "platform/zix/MPTypes.h"
#include "utilities/V_GUID.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QMutex>

#include <cstdlib>

namespace {

QString code(HRESULT result)
{
    // Padded to eight hex digits, so S_FALSE, which is 1, reads 0x00000001.
    return QStringLiteral("0x%1").arg(uint32_t(result), 8, 16, QLatin1Char('0'));
}

// The result codes an editor answers a load with, in words.
QString meaning(HRESULT result)
{
    switch (result) {
    case E_FAIL:
        return QStringLiteral("the state is damaged or not its own");
    case E_UNEXPECTED:
        return QStringLiteral("it was not ready to load");
    case E_OUTOFMEMORY:
        return QStringLiteral("it ran out of memory");
    case E_NOTIMPL:
        return QStringLiteral("it keeps no state");
    default:
        return QStringLiteral("the project stream failed");
    }
}

// The editor's own reason, when it gave one, says more than its code.
QString answer(HRESULT result, const QString& reason)
{
    if (!reason.isEmpty())
        return QStringLiteral("%1 (it answered %2)").arg(reason, code(result));
    return QStringLiteral("it answered %1 (%2)").arg(code(result), meaning(result));
}

// The warnings the editor logs while it loads a state: the last one says
// why it refused the state, which its answer's code cannot. Every message
// still goes on to the handler before.
class LoadWarnings {
public:
    // One instance at a time: a second would save handle() itself as the handler before, and
    // handle() would then call itself without end. The lock spans the install, so a message
    // arriving at once from another thread waits until s_previous is set.
    LoadWarnings()
    {
        const QMutexLocker locker(&s_lock);
        s_active = this;
        s_previous = qInstallMessageHandler(&LoadWarnings::handle);
    }
    ~LoadWarnings()
    {
        const QMutexLocker locker(&s_lock);
        qInstallMessageHandler(s_previous);
        // s_previous keeps its value: a handle() call that another thread has already entered
        // still finds a handler to pass its message to, while the cleared s_active keeps it from
        // writing to an object that is going away.
        s_active = nullptr;
    }
    LoadWarnings(const LoadWarnings&) = delete;
    LoadWarnings& operator=(const LoadWarnings&) = delete;

    QString last() const
    {
        const QMutexLocker locker(&s_lock);
        return m_last;
    }

private:
    // The editor's categories; the host's and its device's are not the editor's word.
    static bool editorsOwn(const QMessageLogContext& context)
    {
        const QLatin1String category(context.category ? context.category : "");
        return category.startsWith(QLatin1String("vorn.")) && !category.startsWith(QLatin1String("vorn.host"))
               && !category.startsWith(QLatin1String("vorn.device"));
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtMessageHandler previous = nullptr;
        {
            // The lock covers only the shared pointers and the text. The handler before runs after
            // it is released, so a slow one does not hold up last() or messages from other
            // threads.
            const QMutexLocker locker(&s_lock);
            if (s_active && (type == QtWarningMsg || type == QtCriticalMsg) && editorsOwn(context))
                s_active->m_last = text;
            previous = s_previous;
        }
        // Qt answers its default handler when none was installed.
        previous(type, context, text);
    }

    static inline QMutex s_lock;
    static inline LoadWarnings* s_active = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QString m_last;
};

} // namespace

CEditorSession::CEditorSession(CHostKit& kit, bool workerCalls) : m_kit(kit), m_workerCalls(workerCalls)
{
    if (!m_workerCalls)
        return;
    m_worker = std::make_unique<QThread>();
    m_worker->setObjectName(QStringLiteral("host worker calls"));
    // Work queued to this object runs in the thread it lives in. It has no parent, since
    // moveToThread() refuses an object with one.
    m_workerContext = new QObject;
    m_workerContext->moveToThread(m_worker.get());
    QObject::connect(m_worker.get(), &QThread::finished, m_workerContext, &QObject::deleteLater);
    m_worker->start();
}

CEditorSession::~CEditorSession()
{
    // Needs the worker's event loop still running: the releases in close() go through call(),
    // which would wait without end for a thread that had quit.
    close();
    if (m_worker) {
        m_worker->quit();
        m_worker->wait();
    }
}

bool CEditorSession::fail(const QString& reason)
{
    m_error = reason;
    qCWarning(hostLog).noquote() << reason;
    return false;
}

void CEditorSession::call(const std::function<void()>& work)
{
    if (!m_workerCalls) {
        work();
        return;
    }
    // The quit is posted after whatever the call posted to the GUI thread,
    // so the calls it carried over have run when the loop ends.
    QEventLoop loop;
    // Both work and loop can be captured by reference because this frame stays until the loop
    // ends. Should the worker finish before exec() starts, the quit waits in this thread's event
    // queue and is not lost.
    QMetaObject::invokeMethod(
        m_workerContext,
        [&] {
            work();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // User input is held back until the call is over, but timers and queued calls still run, so
    // other methods of the session can be entered meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CEditorSession::post(const std::function<void()>& work)
{
    // invokeMethod keeps its own copy of work, which may run after the caller has returned, so a
    // caller must capture by value.
    if (m_workerCalls)
        QMetaObject::invokeMethod(m_workerContext, work, Qt::QueuedConnection);
    else
        work();
}

template <class Interface>
Interface* CEditorSession::query(const CFUUIDBytes& iid) const
{
    // QueryInterface hands over a reference, so whoever calls query() has to release the result.
    // The cast is unchecked: iid must be the one that belongs to Interface.
    Interface* object = nullptr;
    if (!m_component || FAILED(m_component->QueryInterface(iid, reinterpret_cast<LPVOID*>(&object))))
        return nullptr;
    return object;
}

bool CEditorSession::open(const QByteArray* state, const CFUUIDBytes* stateClass, const QString& stateName)
{
    m_error.clear();
    m_stateRefused = false;
    m_stateInPart = false;
    // A failure further down leaves the component in place, so close() has to come before another
    // open().
    if (m_component)
        return fail(QStringLiteral("An editor is open already"));
    m_component = m_kit.createComponent();
    if (!m_component)
        return fail(m_kit.errorString());
    CStartupClock::mark("component made (add-ons discovered)");
    m_persist = query<IPersistStream>(IPersistStreamUUIDBytes);
    m_services = query<IMPServices>(IMPServicesUUIDBytes);
    V_GUID classId;
    if (m_persist && SUCCEEDED(m_persist->GetClassID(&classId)))
        m_classId = classId.bytes();
    const HRESULT connected = m_kit.connect(m_component);
    m_connected = SUCCEEDED(connected);
    if (!m_connected)
        return fail(QStringLiteral("The editor could not connect to the host's ports (%1)").arg(code(connected)));
    CStartupClock::mark("component connected (model built)");
    // The state goes in once the editor is connected, so that its answer is
    // the load's own (a load before holds the stream until the connection
    // and answers at once); the project's ports are selected as it loads.
    if (state && stateClass && !(*stateClass == m_classId))
        return fail(QStringLiteral("The project belongs to another editor"));
    return !state || load(*state, stateName);
}

bool CEditorSession::load(const QByteArray& state, const QString& name)
{
    if (!m_persist)
        return fail(QStringLiteral("The editor keeps no project state"));
    CMemoryStream* stream = CMemoryStream::create(state, CMemoryStream::kDefaultLimit, name);
    HRESULT result = E_FAIL;
    QString reason;
    {
        const LoadWarnings warnings;
        call([&] { result = m_persist->Load(stream); });
        reason = warnings.last();
    }
    stream->Release();
    if (FAILED(result)) {
        m_stateRefused = true;
        return fail(QStringLiteral("The editor refused the state: %1.").arg(answer(result, reason)));
    }
    // S_FALSE is a success code, so it passes the FAILED test above and is told apart only here.
    m_stateInPart = result == S_FALSE;
    CStartupClock::mark("project state loaded");
    return true;
}

QString CEditorSession::stateNotLoaded(const QString& path)
{
    return QStringLiteral("The editor state in %1 could not be loaded: its voice library, edit buffer and settings "
                          "were not loaded.")
        .arg(path);
}

QString CEditorSession::stateLoadedInPart(const QString& path)
{
    return QStringLiteral("Part of the editor state in %1 was damaged: the editor's settings (the MIDI ports and "
                          "channel, the device number, the library's file name and the others) are back at their "
                          "defaults. The voice library and the edit buffer were loaded.")
        .arg(path);
}

bool CEditorSession::offersPage() const
{
    auto* pages = query<ISpecifyPropertyPages>(ISpecifyPropertyPagesUUIDBytes);
    if (!pages)
        return false;
    CAUUID list;
    const bool offered = SUCCEEDED(pages->GetPages(&list)) && list.count > 0;
    std::free(list.elements);
    pages->Release();
    return offered;
}

bool CEditorSession::makePage()
{
    if (!m_component)
        return fail(QStringLiteral("No editor is open"));
    if (m_page)
        return true;
    if (!offersPage())
        return fail(QStringLiteral("The editor offers no page"));
    m_page = m_kit.createPage();
    if (!m_page)
        return fail(QStringLiteral("The editor's page could not be made: %1").arg(m_kit.errorString()));
    IUnknown* objects[] = {m_component};
    m_page->SetObjects(1, objects);
    PROPPAGEINFO info;
    info.size = sizeof(info);
    // A page that gives no info still counts as made; pageSize() then stays empty. The strings
    // come allocated by the page and are freed here unused.
    if (SUCCEEDED(m_page->GetPageInfo(&info))) {
        m_pageSize = QSize(info.width, info.height);
        for (unsigned short* text : {info.title, info.docString, info.helpFile})
            std::free(text);
    }
    CStartupClock::mark("page made");
    return true;
}

bool CEditorSession::showPage(int handle, const QSize& size)
{
    if (!makePage())
        return false;
    const RECT rect{0, 0, size.width(), size.height()};
    HRESULT activated = E_FAIL, shown = E_FAIL;
    // Show follows even when Activate fails, so the error can give both codes. The page stays in
    // m_page either way, for close() to deactivate.
    call([&] {
        activated = m_page->Activate(handle, &rect, false);
        CStartupClock::mark("page activated (workspace and menus built)");
        shown = m_page->Show(kPageShowNormal);
        CStartupClock::mark("page shown (windows reopened)");
    });
    if (FAILED(activated) || FAILED(shown))
        return fail(QStringLiteral("The editor's page did not come up (%1, %2)").arg(code(activated), code(shown)));
    return true;
}

void CEditorSession::movePage(const QSize& size)
{
    if (!m_page)
        return;
    // The move may run after this method has returned, so it gets copies of the pointer and the
    // rectangle. The page is still alive then: close() releases it through the same queue, behind
    // the moves posted earlier.
    IPropertyPage* page = m_page;
    const RECT rect{0, 0, size.width(), size.height()};
    post([page, rect] { page->Move(&rect); });
}

bool CEditorSession::close()
{
    if (!m_component)
        return true;
    bool ok = true;
    if (m_page) {
        // Cleared before the call, since call() may run events: a movePage() that comes in
        // meanwhile finds no page and queues no move behind the release.
        IPropertyPage* page = std::exchange(m_page, nullptr);
        HRESULT deactivated = E_FAIL;
        call([&] {
            deactivated = page->Deactivate();
            page->Release();
        });
        ok = SUCCEEDED(deactivated) && ok;
    }
    if (m_connected)
        ok = SUCCEEDED(m_kit.disconnect(m_component)) && ok;
    m_connected = false;
    // These references go before the component's own, and on the calling thread. A pointer got
    // earlier from services() is not to be used after this.
    for (IUnknown* held : {static_cast<IUnknown*>(std::exchange(m_persist, nullptr)),
                           static_cast<IUnknown*>(std::exchange(m_services, nullptr))})
        if (held)
            held->Release();
    // Cleared first as well: while the release runs events, isOpen() is already false and a nested
    // close() returns at once.
    IMPInitialise* component = std::exchange(m_component, nullptr);
    call([&] { component->Release(); });
    m_classId = {};
    m_pageSize = {};
    if (!ok)
        fail(QStringLiteral("The editor did not close cleanly"));
    return ok;
}

bool CEditorSession::save(QByteArray& state, bool clearDirty)
{
    if (!m_persist)
        return fail(QStringLiteral("The editor keeps no project state"));
    CMemoryStream* stream = CMemoryStream::create();
    const HRESULT result = m_persist->Save(stream, clearDirty);
    // Taken before the release, which may end the stream. The caller's state is assigned only on
    // success, so a failed save leaves its bytes alone.
    const QByteArray written = stream->bytes();
    stream->Release();
    if (FAILED(result))
        return fail(QStringLiteral("The editor could not save its state (%1)").arg(code(result)));
    state = written;
    return true;
}

bool CEditorSession::isDirty() const
{
    // S_FALSE, the answer for an unchanged state, is a success code too, so a SUCCEEDED test would
    // report it as dirty.
    return m_persist && m_persist->IsDirty() == S_OK;
}
