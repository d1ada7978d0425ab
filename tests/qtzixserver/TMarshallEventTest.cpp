/*
 * Checks that callbacks posted from a worker thread run later in the GUI thread, and that
 * CAppServer's dispatcher and busy cursor live as long as they should. The worker only queues
 * events on the dispatcher; the test then pumps the queue itself and compares the static Log with
 * what was posted. A test that posts must hold an instance from Instance() until its events have
 * run, then release it.
 */
#include "platform/qtzixserver/CAppServer.h"
#include "platform/qtzixserver/TMarshallEvent.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <thread>

namespace {

// What the GUI thread saw, in order.
struct Log {
    static inline QList<int> calls;
    static inline bool allInGuiThread = true;
    static void record(int value)
    {
        calls.append(value);
        // Once false it stays false, so a single call on another thread is not hidden by later
        // correct ones.
        allInGuiThread = allInGuiThread && QThread::currentThread() == qApp->thread();
    }
};

// With no argument to log, the value comes from the target's property n.
void plain(QObject* target) { Log::record(target->property("n").toInt()); }
void withInt(QObject*, int value) { Log::record(value); }
void withUnsigned(QObject*, unsigned int value) { Log::record(static_cast<int>(value)); }

} // namespace

TEST(TMarshallEventTest, EventsPostedFromAnotherThreadRunInTheGuiThreadInPostingOrder)
{
    CAppServer* server = CAppServer::Instance();
    QObject target;
    target.setProperty("n", 0);
    std::thread poster([&] {
        for (int i = 1; i <= 30; ++i) {
            // By remainder: 1 uses the int form, 2 the unsigned form and 3 the form without an
            // argument, which logs 0.
            QEvent* e = i % 3 == 0   ? new TMarshallEvent(&target, &plain)
                        : i % 3 == 1 ? new TMarshallEvent(&target, &withInt, i)
                                     : new TMarshallEvent(&target, &withUnsigned, unsigned(i));
            QCoreApplication::postEvent(CAppServer::s_marshallDispatcher, e);
        }
    });
    // After the join all 30 events are queued, so the order check below does not depend on timing.
    poster.join();
    EXPECT_TRUE(Log::calls.isEmpty());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Log::calls.size(), 30);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(Log::calls.at(i - 1), i % 3 == 0 ? 0 : i) << i;
    EXPECT_TRUE(Log::allInGuiThread);
    server->release();
}

TEST(CAppServerTest, DispatcherLivesWhileAnyUserHoldsTheInstance)
{
    CAppServer* first = CAppServer::Instance();
    CAppServer* second = CAppServer::Instance();
    // Both users share one object, so the first release() must leave the dispatcher alive for the
    // second.
    EXPECT_EQ(first, second);
    ASSERT_NE(CAppServer::s_marshallDispatcher, nullptr);
    EXPECT_EQ(CAppServer::s_marshallDispatcher->thread(), qApp->thread());
    first->release();
    EXPECT_NE(CAppServer::s_marshallDispatcher, nullptr);
    second->release();
    EXPECT_EQ(CAppServer::s_marshallDispatcher, nullptr);
}

TEST(CAppServerTest, BusyCursorLastsUntilTheEventLoopRuns)
{
    CAppServer::PrepareForBusyAction();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The wait cursor needs no explicit reset; processing events once removes it.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TMarshallEventTest, TargetDestroyedBeforeTheEventRunsIsNotCalled)
{
    CAppServer* server = CAppServer::Instance();
    Log::calls.clear();
    auto* target = new QObject;
    QCoreApplication::postEvent(CAppServer::s_marshallDispatcher, new TMarshallEvent(target, &withInt, 7));
    // Deleted while its event is still queued: 7 must never reach the Log.
    delete target;
    // A null target is no reason to drop the event, so 8 is logged.
    QCoreApplication::postEvent(CAppServer::s_marshallDispatcher, new TMarshallEvent(nullptr, &withInt, 8));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Log::calls, QList<int>{8});
    server->release();
}
