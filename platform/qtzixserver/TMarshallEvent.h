#pragma once

#include "platform/qtzixserver/qtzixserver_global.h"

#include <QEvent>
#include <QPointer>

class QObject;
class QThread;

// A call to be run in the GUI thread: posted to CAppServer's dispatcher from
// any thread, it calls its function with its target (and argument) there.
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
    // The thread the dispatcher runs posted calls in, the GUI thread; null
    // while no dispatcher runs. An object made elsewhere for a posted call
    // is moved there before it is posted.
    static QThread* dispatcherRunning();
    // Has function(target) run in the GUI thread; answers false, and posts
    // nothing, while no dispatcher runs.
    static bool post(QObject* target, Function function);
    static bool post(QObject* target, IntFunction function, int argument);
    static bool post(QObject* target, UIntFunction function, unsigned int argument);

    void dispatch() const;

private:
    // Takes the event; deletes it when no dispatcher runs.
    static bool post(TMarshallEvent* event);

    QPointer<QObject> m_target;
    bool m_hadTarget;
    Function m_function = nullptr;
    IntFunction m_intFunction = nullptr;
    UIntFunction m_uintFunction = nullptr;
    int m_int = 0;
    unsigned int m_uint = 0;
};
