#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

// Runs the GUI thread's posted events until done() or the time-out; answers
// whether done() came.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The same where no event loop of the test runs to delete what was deleted
// later: before each look the posted events are sent, then those deletions.
inline bool waitForWithDeletions(const std::function<bool()>& done, int timeoutMs = 5000)
{
    return waitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        timeoutMs);
}
