/*
 * Keeps one counted framework instance and a dispatcher object living in the GUI thread.
 * Instance() creates or shares the instance under s_instanceMutex, and release() destroys it with
 * its last user. The constructor publishes the dispatcher through an atomic pointer, from which
 * TMarshallEvent::post() queues calls for event() to run.
 */
#include "platform/qtzixserver/CAppServer.h"

#include "platform/qtzixserver/TMarshallEvent.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <memory>

namespace {

// Runs each TMarshallEvent in the thread it lives in, the GUI thread.
class MarshallDispatcher : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != TMarshallEvent::eventType())
            return QObject::event(e);
        static_cast<TMarshallEvent*>(e)->dispatch();
        return true;
    }
};

QMutex s_instanceMutex;
CAppServer* s_instance = nullptr;

} // namespace

std::atomic<QObject*> CAppServer::s_marshallDispatcher{nullptr};

CAppServer::CAppServer()
{
    auto* dispatcher = new MarshallDispatcher;
    // Qt handles an object's events in the thread it lives in, so the move comes before the
    // pointer is published.
    if (QCoreApplication* app = QCoreApplication::instance())
        dispatcher->moveToThread(app->thread());
    s_marshallDispatcher.store(dispatcher, std::memory_order_release);
}

CAppServer::~CAppServer()
{
    // Taken away before it goes, so no caller posts to a dying dispatcher.
    const std::unique_ptr<QObject> dispatcher(s_marshallDispatcher.exchange(nullptr, std::memory_order_acq_rel));
}

CAppServer* CAppServer::Instance()
{
    QMutexLocker locker(&s_instanceMutex);
    if (!s_instance)
        s_instance = new CAppServer;
    ++s_instance->m_users;
    return s_instance;
}

void CAppServer::release()
{
    QMutexLocker locker(&s_instanceMutex);
    if (--m_users > 0)
        return;
    s_instance = nullptr;
    // The mutex is not a member, so the locker can still unlock it after this.
    delete this;
}

void CAppServer::PrepareForBusyAction()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The zero timer cannot fire while the caller's work blocks the event loop, so the cursor
    // lasts that long.
    QTimer::singleShot(0, [] { QApplication::restoreOverrideCursor(); });
}
