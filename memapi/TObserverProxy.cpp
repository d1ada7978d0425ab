/*
 * Fans one trigger signal out to the value proxies of a key. Data reaches the signal either
 * through activate(), which passes the caller's pointer on, or through a posted TriggerEvent,
 * whose number is narrowed to 16 bits first. attach() and detach() keep the connections filed by
 * object.
 */
#include "memapi/TObserverProxy.h"

#include "memapi/TMemProxyBasic.h"

TObserverProxy::TriggerEvent::TriggerEvent(quintptr data) : QEvent(kType), m_data(data)
{
}

quintptr TObserverProxy::TriggerEvent::data() const
{
    return m_data;
}

TObserverProxy::TObserverProxy() = default;
TObserverProxy::~TObserverProxy() = default;

void TObserverProxy::activate(const quint8* data)
{
    emit trigger(data, 0, 0);
}

bool TObserverProxy::event(QEvent* e)
{
    if (!e || e->type() != TriggerEvent::kType)
        return false;
    const auto* triggerEvent = dynamic_cast<TriggerEvent*>(e);
    // Data 0x12345 triggers with 0x2345.
    const quint16 data = triggerEvent ? static_cast<quint16>(triggerEvent->data() & 0xFFFF) : 0;
    // The pointer is to a local, good only during the emit; direct connections finish before it
    // returns.
    emit trigger(reinterpret_cast<const quint8*>(&data), 0, 0);
    return true;
}

void TObserverProxy::attach(QObject* object, TMemProxyBasic* proxy)
{
    // Sweeping before each insert keeps ended objects' entries from piling up.
    dropEnded();
    // Direct: process() runs in the thread that triggers, under the interface lock.
    m_connections.insert(
        object,
        connect(
            this,
            &TObserverProxy::trigger,
            object,
            [proxy](const quint8* data, int operation, quint32 extra) { proxy->process(data, operation, extra); },
            Qt::DirectConnection));
}

void TObserverProxy::detach(QObject* object)
{
    const QList<QMetaObject::Connection> made = m_connections.values(object);
    for (const QMetaObject::Connection& connection : made)
        disconnect(connection);
    m_connections.remove(object);
}

void TObserverProxy::dropEnded()
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        // A connection tests false once it is cut, also by its object's destruction.
        if (*it)
            ++it;
        else
            it = m_connections.erase(it);
    }
}
