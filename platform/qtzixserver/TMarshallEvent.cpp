#include "platform/qtzixserver/TMarshallEvent.h"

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
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TMarshallEvent::dispatch() const
{
    if (m_hadTarget && !m_target)
        return;
    if (m_function)
        m_function(m_target);
    else if (m_intFunction)
        m_intFunction(m_target, m_int);
    else if (m_uintFunction)
        m_uintFunction(m_target, m_uint);
}
