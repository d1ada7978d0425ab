#pragma once

#include "platform/qtzixserver/qtzixserver_global.h"

#include <QEvent>
#include <QPointer>

class QObject;

// A call to be run in the GUI thread: posted to CAppServer::s_marshallDispatcher
// from any thread, it calls its function with its target (and argument) there.
// A target destroyed before the event runs is not called.
class QTZIXSERVER_EXPORT TMarshallEvent : public QEvent {
public:
    using Function = void (*)(QObject*);
    using IntFunction = void (*)(QObject*, int);
    using UIntFunction = void (*)(QObject*, unsigned int);

    TMarshallEvent(QObject* target, Function function);
    TMarshallEvent(QObject* target, IntFunction function, int argument);
    TMarshallEvent(QObject* target, UIntFunction function, unsigned int argument);
    ~TMarshallEvent() override;

    static QEvent::Type eventType();
    void dispatch() const;

private:
    QPointer<QObject> m_target;
    bool m_hadTarget;
    Function m_function = nullptr;
    IntFunction m_intFunction = nullptr;
    UIntFunction m_uintFunction = nullptr;
    int m_int = 0;
    unsigned int m_uint = 0;
};
