// Progress of the receive dialogs from the thread that delivers the device's
// MIDI: one value in flight, the latest shown, completion never lost, and
// the delivering thread never waiting for the GUI thread.
#include "addons/dialogs/ReceiveDialog.h"
#include "addons/dialogs/ReceivingDialog.h"
#include "platform/qtzixserver/CAppServer.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMutex>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

// A deadlock fails the test instead of hanging it.
constexpr int kDeadlockLimitMs = 30000;
// The same limit as a duration, which std::future::wait_for needs, while QMutex::tryLock takes
// plain milliseconds.
constexpr std::chrono::milliseconds kDeadlockLimit{kDeadlockLimitMs};

// Keeps the values a bar has shown, in order. valueChanged is emitted only on a real change, so a
// value set twice in a row appears once. The connection holds the address of this object, which
// therefore must not be copied and must exist while the bar can still change.
struct ShownValues {
    explicit ShownValues(QProgressBar* bar)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int value) { values << value; });
    }
    QList<int> values;
};

// Delivers the values from another thread and joins it before returning. The calling GUI thread
// handles no events meanwhile, so it counts as busy for all of them.
void fromWorker(QObject& dialog, void (*deliver)(QObject&, int), std::initializer_list<int> values)
{
    std::thread worker([&] {
        for (int value : values)
            deliver(dialog, value);
    });
    worker.join();
}

// The cast is unchecked, so this function may be paired only with a ReceiveDialog;
// receivingProgress is its counterpart for the other class.
void receiveProgress(QObject& dialog, int value)
{
    static_cast<ReceiveDialog&>(dialog).setProgress(value);
}

void receivingProgress(QObject& dialog, int value)
{
    static_cast<ReceivingDialog&>(dialog).setProgress(value);
}

struct ReceiveProgressThreadsTest : ::testing::Test {
    // Runs after the test body, when the dialogs local to it are already gone, and also after a
    // failed ASSERT.
    void TearDown() override
    {
        if (server)
            server->release();
    }
    CAppServer* server = nullptr;
};

// The 10 is on its way when 20 and 30 arrive, so 30 replaces 20 as the latest and the bar shows
// 10, then 30. In the second round 60 is on its way and 100 follows it.
TEST_F(ReceiveProgressThreadsTest, ValuesWhileTheGuiThreadIsBusyShowTheFirstThenTheLatestAndCompletion)
{
    server = CAppServer::Instance();
    const struct {
        const char* name;
        std::function<QDialog*()> make;
        void (*deliver)(QObject&, int);
    } dialogs[] = {
        {"ReceiveDialog", [] { return new ReceiveDialog; }, &receiveProgress},
        {"ReceivingDialog", [] { return new ReceivingDialog; }, &receivingProgress},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make());
        ShownValues shown(dialog->findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar")));
        fromWorker(*dialog, d.deliver, {10, 20, 30});
        EXPECT_TRUE(shown.values.isEmpty()) << "no widget is touched off the GUI thread";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown.values, (QList<int>{10, 30}));
        fromWorker(*dialog, d.deliver, {60, 100});
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown.values, (QList<int>{10, 30, 60, 100}));
    }
}

// Here 100 and 5 both arrive while 90 is pending. The later 5 must not replace 100 as an ordinary
// value would be replaced, so all three are shown and the title still reports the completion.
TEST_F(ReceiveProgressThreadsTest, CompletionFollowedByANewReceiveIsShownToo)
{
    server = CAppServer::Instance();
    ReceiveDialog dialog;
    ShownValues shown(dialog.findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar")));
    fromWorker(dialog, &receiveProgress, {90, 100, 5});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.values, (QList<int>{90, 100, 5}));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Receive completed successfully"));
}

// The worker calls setProgress while it holds a lock the GUI thread is waiting for. If that call
// waited for the GUI thread, neither could go on and tryLock would run into its limit.
TEST_F(ReceiveProgressThreadsTest, AWorkerHoldingTheMemoryLockDeliversCompletionWhileTheGuiThreadWaitsForIt)
{
    server = CAppServer::Instance();
    ReceiveDialog dialog;
    QMutex memoryLock;
    std::promise<void> locked;
    // An earlier value is still on its way when the worker takes the lock.
    fromWorker(dialog, &receiveProgress, {50});
    std::thread worker([&] {
        memoryLock.lock();
        locked.set_value();
        dialog.setProgress(100);
        memoryLock.unlock();
    });
    // Waits until the worker really owns the lock; otherwise the GUI thread could take it first
    // and nothing would be tested.
    locked.get_future().wait();
    // The GUI thread asks the memory interface for something meanwhile.
    const bool released = memoryLock.tryLock(kDeadlockLimitMs);
    if (released)
        memoryLock.unlock();
    // Joined before the ASSERT, which returns at once on failure: destroying a std::thread that is
    // still joinable terminates the program.
    worker.join();
    ASSERT_TRUE(released);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), 100);
}

TEST_F(ReceiveProgressThreadsTest, WithoutADispatcherTheWorkerReturnsAndNothingStaysPending)
{
    ReceiveDialog dialog;
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar"));
    // launch::async forces a thread of its own; a deferred task would never become ready in
    // wait_for.
    auto delivered = std::async(std::launch::async, [&] {
        dialog.setProgress(10);
        dialog.setProgress(100);
    });
    ASSERT_EQ(delivered.wait_for(kDeadlockLimit), std::future_status::ready);
    QCoreApplication::sendPostedEvents();
    // With no dispatcher the values are dropped, even the completion, rather than kept for later.
    EXPECT_NE(bar->value(), 100);
    // Once a dispatcher runs, the next value is posted: no flag was left set.
    server = CAppServer::Instance();
    fromWorker(dialog, &receiveProgress, {20});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bar->value(), 20);
}

} // namespace
