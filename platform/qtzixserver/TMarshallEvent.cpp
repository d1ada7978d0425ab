/*
 * Carries a function call from any thread to the GUI thread as a Qt event. The public post()
 * overloads wrap the call and hand it to the private one, which queues it on CAppServer's
 * dispatcher; that object's event() then calls dispatch(). Each constructor fills one of three
 * function pointers, which tells dispatch() what to call.
 */
#include "platform/qtzixserver/TMarshallEvent.h"

#include "platform/qtzixserver/CAppServer.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

TMarshallEvent::TMarshallEvent(QObject* target, Function function)
    : QEvent(eventType()), m_target(target), m_hadTarget(target != nullptr), m_function(function)
{
}

TMarshallEvent::TMarshallEvent(QObject* target, IntFunction function, int argument)
    : QEvent(eventType()), m_target(target), m_hadTarget(target != nullptr), m_intFunction(function), m_int(argument)
{
}

TMarshallEvent::TMarshallEvent(QObject* target, UIntFunction function, unsigned int argument)
    : QEvent(eventType()), m_target(target), m_hadTarget(target != nullptr), m_uintFunction(function), m_uint(argument)
{
}

TMarshallEvent::~TMarshallEvent() = default;

QEvent::Type TMarshallEvent::eventType()
{
    // Registered on the first call only, so every event and the dispatcher's check share one
    // number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QThread* TMarshallEvent::dispatcherRunning()
{
    const QObject* dispatcher = CAppServer::s_marshallDispatcher.load(std::memory_order_acquire);
    return dispatcher ? dispatcher->thread() : nullptr;
}

bool TMarshallEvent::post(QObject* target, Function function)
{
    return post(new TMarshallEvent(target, function));
}

bool TMarshallEvent::post(QObject* target, IntFunction function, int argument)
{
    return post(new TMarshallEvent(target, function, argument));
}

bool TMarshallEvent::post(QObject* target, UIntFunction function, unsigned int argument)
{
    return post(new TMarshallEvent(target, function, argument));
}

bool TMarshallEvent::post(TMarshallEvent* event)
{
    // Frees the event on the early return; after release() Qt's event queue owns it.
    std::unique_ptr<TMarshallEvent> owned(event);
    QObject* dispatcher = CAppServer::s_marshallDispatcher.load(std::memory_order_acquire);
    if (!dispatcher)
        return false;
    QCoreApplication::postEvent(dispatcher, owned.release());
    return true;
}

void TMarshallEvent::dispatch() const
{
    // A null m_target alone is ambiguous: a call posted with a null target still runs, while one
    // whose target has died is dropped.
    if (m_hadTarget && !m_target) {
        qCDebug(qtzixserverLog) << "posted call dropped: its target was destroyed before it ran";
        return;
    }
    if (m_function)
        m_function(m_target);
    else if (m_intFunction)
        m_intFunction(m_target, m_int);
    else if (m_uintFunction)
        m_uintFunction(m_target, m_uint);
}
