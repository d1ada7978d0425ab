#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/ZixResult.h"

#include <QObject>
#include <QPointer>

#include <memory>

class IMemAPI;
class TMemProxyBasic;

// Carries one deferred notification of a value proxy to the GUI thread. The
// proxy is held weakly, and so is the memory interface where it can be: a
// guard that outlives either calls nothing on it.
class V_Guard : public QObject {
    Q_OBJECT
public:
    V_Guard(QObject* proxyObject, IMemAPI* api);
    ~V_Guard() override;

    // Runs in the GUI thread: refreshes the proxy under the interface lock.
    static void deliver(QObject* guard);

private:
    IMemAPI* liveMemApi() const;

    QPointer<QObject> m_proxyObject;
    IMemAPI* m_api;
    std::weak_ptr<const void> m_apiLifetime;
    bool m_apiLifetimeKnown = false;
};

// Hands a notification that arose outside the GUI thread to it. At most one
// is in flight per proxy; later ones fold into it, since the deferred
// refresh reads the current value.
MEMAPI_EXPORT HRESULT MAPI_postObserverEvent(IMemAPI* api, TMemProxyBasic* proxy);
