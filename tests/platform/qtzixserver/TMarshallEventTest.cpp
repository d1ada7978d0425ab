/*
 * Drives TMarshallEvent and CAppServer and records in a shared static Log which callbacks ran,
 * with what value and on which thread. Events sent to the dispatcher stay queued until the test
 * pumps Qt's event queue, so the checks after sendPostedEvents() see the results. Instance() and
 * release() must balance, because other tests here expect no dispatcher once the last user has let
 * go. The Log outlives a single test, so tests that need a fresh one clear it before posting.
 */
#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/LogCapture.h"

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
        // Sticky: one call on a wrong thread keeps this false until a test sets it back to true.
        allInGuiThread = allInGuiThread && QThread::currentThread() == qApp->thread();
    }
};

void plain(QObject* target)
{
    // This callback takes no argument, so it logs a property of the target, which also shows that
    // the right object arrived.
    Log::record(target->property("n").toInt());
}
void withInt(QObject*, int value)
{
    Log::record(value);
}
void withUnsigned(QObject*, unsigned int value)
{
    Log::record(static_cast<int>(value));
}

} // namespace

TEST(TMarshallEventTest, EventsPostedFromAnotherThreadRunInTheGuiThreadInPostingOrder)
{
    CAppServer* server = CAppServer::Instance();
    QObject target;
    target.setProperty("n", 0);
    std::thread poster([&] {
        for (int i = 1; i <= 30; ++i) {
            // The three constructor forms take turns: 1 goes to withInt, 2 to withUnsigned, 3 to
            // plain, which logs the target's n, here 0.
            QEvent* e = i % 3 == 0   ? new TMarshallEvent(&target, &plain)
                        : i % 3 == 1 ? new TMarshallEvent(&target, &withInt, i)
                                     : new TMarshallEvent(&target, &withUnsigned, unsigned(i));
            QCoreApplication::postEvent(CAppServer::s_marshallDispatcher.load(), e);
        }
    });
    // Joining first means all 30 events are queued before the GUI thread looks, and no other
    // thread is running when the Log is read.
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
    EXPECT_EQ(first, second);
    ASSERT_NE(CAppServer::s_marshallDispatcher.load(), nullptr);
    EXPECT_EQ(CAppServer::s_marshallDispatcher.load()->thread(), qApp->thread());
    first->release();
    EXPECT_NE(CAppServer::s_marshallDispatcher.load(), nullptr);
    second->release();
    EXPECT_EQ(CAppServer::s_marshallDispatcher.load(), nullptr);
}

TEST(CAppServerTest, BusyCursorLastsUntilTheEventLoopRuns)
{
    CAppServer::PrepareForBusyAction();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One pass of the event loop is enough to take the override cursor away again.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TMarshallEventTest, PostsWithoutADispatcherAnswerFalseAndNothingRuns)
{
    Log::calls.clear();
    QObject target;
    target.setProperty("n", 1);
    // The test rests on earlier tests having released their instances; a dispatcher left alive
    // would accept the posts.
    ASSERT_EQ(CAppServer::s_marshallDispatcher.load(), nullptr);
    EXPECT_EQ(TMarshallEvent::dispatcherRunning(), nullptr);
    EXPECT_FALSE(TMarshallEvent::post(&target, &plain));
    EXPECT_FALSE(TMarshallEvent::post(&target, &withInt, -3));
    EXPECT_FALSE(TMarshallEvent::post(&target, &withUnsigned, 4u));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Log::calls.isEmpty());
}

TEST(TMarshallEventTest, PostsFromAnotherThreadRunTheFunctionsWithTheirArgumentsInTheGuiThread)
{
    CAppServer* server = CAppServer::Instance();
    Log::calls.clear();
    Log::allInGuiThread = true;
    QObject target;
    target.setProperty("n", 5);
    EXPECT_EQ(TMarshallEvent::dispatcherRunning(), qApp->thread());
    bool posted = false;
    std::thread([&] {
        // The && chain stops at the first refused post, so true means that all three were
        // accepted.
        posted = TMarshallEvent::post(&target, &plain) && TMarshallEvent::post(&target, &withInt, -3)
                 && TMarshallEvent::post(&target, &withUnsigned, 4u);
    }).join();
    EXPECT_TRUE(posted);
    // Posting only queues: the GUI thread has not pumped its events yet.
    EXPECT_TRUE(Log::calls.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Log::calls, QList<int>({5, -3, 4}));
    EXPECT_TRUE(Log::allInGuiThread);
    server->release();
}

TEST(TMarshallEventTest, TargetDestroyedBeforeTheEventRunsIsNotCalled)
{
    CAppServer* server = CAppServer::Instance();
    LogCapture log("vorn.qtzixserver");
    Log::calls.clear();
    auto* target = new QObject;
    QCoreApplication::postEvent(CAppServer::s_marshallDispatcher.load(), new TMarshallEvent(target, &withInt, 7));
    // The event for 7 is still queued when its target dies, so it must be dropped instead of
    // calling withInt with a dangling pointer.
    delete target;
    // A target that was null from the start is different from one that died: the function still
    // runs and logs 8.
    QCoreApplication::postEvent(CAppServer::s_marshallDispatcher.load(), new TMarshallEvent(nullptr, &withInt, 8));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Log::calls, QList<int>{8});
    EXPECT_EQ(log.messages().size(), 1);
    server->release();
}
