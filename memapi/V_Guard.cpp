/*
 * Takes a proxy's notification from the posting thread to the GUI thread. MAPI_postObserverEvent()
 * raises the proxy's pending count and posts a guard; deliver() refreshes the proxy and lowers the
 * count again. While the count is above 0, further posts return without queuing.
 */
#include "memapi/V_Guard.h"

#include "memapi/StdIMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TMemProxyBasic.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "utilities/SystemUtilities.h"

#include <QThread>

#include <memory>

V_Guard::V_Guard(QObject* proxyObject, IMemAPI* api) : m_proxyObject(proxyObject), m_api(api)
{
    // Only a StdIMemAPI offers a lifetime token; for other interfaces liveMemApi() returns the
    // stored pointer unchecked.
    if (const auto* stdApi = dynamic_cast<StdIMemAPI*>(api)) {
        m_apiLifetime = stdApi->lifetimeToken();
        m_apiLifetimeKnown = true;
    }
}

V_Guard::~V_Guard() = default;

IMemAPI* V_Guard::liveMemApi() const
{
    if (m_apiLifetimeKnown && m_apiLifetime.expired())
        return nullptr;
    return m_api;
}

void V_Guard::deliver(QObject* object)
{
    // Takes back the ownership released at posting, so the guard is deleted on every way out.
    const std::unique_ptr<V_Guard> guard(qobject_cast<V_Guard*>(object));
    if (!guard)
        return;
    IMemAPI* api = guard->liveMemApi();
    auto* proxy = dynamic_cast<TMemProxyBasic*>(guard->m_proxyObject.data());
    if (!proxy)
        qCDebug(memapiLog) << "deferred refresh dropped: its proxy is gone";
    else if (!api)
        qCDebug(memapiLog) << "deferred refresh dropped: its memory interface is gone";
    {
        // The inner block ends the lock before the frequent tasks are serviced.
        TMemApiLocker locker(api);
        if (api && proxy)
            proxy->process(nullptr, kRefresh, 0);
        // Even when its interface is gone, the proxy may be served again later.
        if (proxy)
            InterlockedExchangeAdd(&proxy->m_pendingEvents, -1);
    }
    if (api)
        api->MAPI_serviceFrequentTasks();
}

HRESULT MAPI_postObserverEvent(IMemAPI* api, TMemProxyBasic* proxy)
{
    if (!api || !proxy)
        return S_OK;
    TMemApiLocker locker(api);
    QThread* guiThread = TMarshallEvent::dispatcherRunning();
    if (!guiThread) {
        qCDebug(memapiLog) << "notification not posted: no dispatcher runs";
        return S_OK;
    }
    if (api->MAPI_closingDown(false) == S_OK) {
        qCDebug(memapiLog) << "notification not posted: the memory interface is closing";
        return S_OK;
    }
    // One in flight already; its refresh reads the current value.
    if (InterlockedExchangeAdd(&proxy->m_pendingEvents, 0) > 0)
        return S_OK;
    // Counted before posting, because deliver() may run and count down before post() returns.
    InterlockedExchangeAdd(&proxy->m_pendingEvents, 1);
    auto guard = std::make_unique<V_Guard>(dynamic_cast<QObject*>(proxy), proxy->m_memApi);
    // A QObject can only be pushed from its own thread, so the move happens here, before the GUI
    // thread gets the guard.
    guard->moveToThread(guiThread);
    if (!TMarshallEvent::post(guard.get(), &V_Guard::deliver)) {
        qCDebug(memapiLog) << "notification not posted: the dispatcher stopped";
        // No deliver() will follow, so the count is taken back here; otherwise later notifications
        // would be held off.
        InterlockedExchangeAdd(&proxy->m_pendingEvents, -1);
        return S_OK;
    }
    // deliver() takes it back in the GUI thread.
    static_cast<void>(guard.release());
    return S_OK;
}
