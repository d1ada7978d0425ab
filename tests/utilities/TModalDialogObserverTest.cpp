/*
 * Checks that the observer reports an open modal dialog and rejects the active one through the
 * event loop, and only when called on the GUI thread.
 */
#include "utilities/TModalDialogObserver.h"

#include <QApplication>
#include <QDialog>
#include <QThread>

#include <gtest/gtest.h>

TEST(TModalDialogObserver, RejectsOnlyTheActiveModalDialogInTheEventLoop)
{
    TModalDialogObserver observer(nullptr);
    EXPECT_FALSE(observer.moreProcessingNeeded());

    QDialog outer;
    outer.setModal(true);
    outer.show();
    QDialog inner(&outer);
    inner.setModal(true);
    inner.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &inner);
    EXPECT_TRUE(observer.moreProcessingNeeded());

    QThread* worker = QThread::create([&] { observer.cancelAllDialogs(); });
    worker->start();
    worker->wait();
    delete worker;
    // Runs whatever the worker might have queued; without this the check below would pass even if
    // a reject were waiting.
    QApplication::processEvents();
    EXPECT_TRUE(inner.isVisible()) << "nothing happens off the GUI thread";

    observer.cancelAllDialogs();
    EXPECT_TRUE(inner.isVisible()) << "the reject waits for the event loop";
    QApplication::processEvents();
    EXPECT_FALSE(inner.isVisible());
    EXPECT_EQ(inner.result(), QDialog::Rejected);
    EXPECT_TRUE(outer.isVisible());
    // One call closes one dialog, so the outer one still counts.
    EXPECT_TRUE(observer.moreProcessingNeeded());

    outer.hide();
    EXPECT_FALSE(observer.moreProcessingNeeded());
}
