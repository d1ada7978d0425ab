#include "memapi/TObserverProxy.h"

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
    const quint16 data = triggerEvent ? static_cast<quint16>(triggerEvent->data() & 0xFFFF) : 0;
    emit trigger(reinterpret_cast<const quint8*>(&data), 0, 0);
    return true;
}

void TObserverProxy::attach(QObject* proxy)
{
    // Direct: process() runs in the thread that triggers, under the interface lock.
    connect(this,
            SIGNAL(trigger(const quint8*, int, quint32)),
            proxy,
            SLOT(process(const quint8*, int, quint32)),
            Qt::DirectConnection);
}

void TObserverProxy::detach(QObject* proxy)
{
    disconnect(this, SIGNAL(trigger(const quint8*, int, quint32)), proxy, SLOT(process(const quint8*, int, quint32)));
}
