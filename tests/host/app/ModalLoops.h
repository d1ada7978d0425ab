#pragma once

// The modal loops of the host's windows as the demonstrations run them: each
// window answered from inside its own loop and ended by a deadline, and each
// recall waited for until it ends, however it ends. A failed answer or a
// failed recall says what the window showed; none leaves a test waiting on a
// window that nobody closes.
#include "host/app/CRecallDialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace modal {

// Ends a modal window as Esc does; one that refuses (a dialog busy with a
// transfer) is hidden, which ends its loop all the same.
inline void end(QWidget& window)
{
    const QPointer<QWidget> alive(&window);
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
    if (alive && alive->isVisible())
        alive->hide();
}

// What a window shows, for a failure to name it: its title and the texts of
// its shown labels (a message box's text among them).
inline QString describe(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1String(" | "));
}

// A modal window that shows over the one being answered, which the answer
// does not end within the deadline (an error box nobody expected), is ended
// and named: its loop would otherwise keep the answer from returning.
class Interruptions {
public:
    explicit Interruptions(int deadline) : m_deadline(deadline) {}

    void watch(const QWidget* answered)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered || modal == m_before) {
            m_over.clear();
            return;
        }
        if (modal != m_over) {
            m_over = modal;
            m_since.start();
        } else if (m_since.elapsed() > m_deadline) {
            m_ended << describe(*modal);
            end(*modal);
        }
    }

    const QStringList& ended() const { return m_ended; }

private:
    const int m_deadline;
    const QPointer<QWidget> m_before = QApplication::activeModalWidget();
    QPointer<QWidget> m_over;
    QElapsedTimer m_since;
    QStringList m_ended;
};

// While it lives, a modal window that stays up past the deadline is ended
// and fails the test with what it showed: whatever answers the windows of a
// command, no loop outlives the deadline.
class Watch {
public:
    explicit Watch(int deadline) : m_interruptions(deadline)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            const qsizetype before = m_interruptions.ended().size();
            m_interruptions.watch(nullptr);
            if (m_interruptions.ended().size() > before)
                ADD_FAILURE() << "a window left open past the deadline, ended: \""
                              << m_interruptions.ended().last().toStdString() << '"';
        });
        m_poll.start();
    }

private:
    Interruptions m_interruptions;
    QTimer m_poll;
};

// Runs `open`, which shows a modal window and runs its loop, and answers the
// window `find` names from inside that loop once it shows. The window is
// ended after the answer if the answer left it open; if it never shows, any
// modal window opened meanwhile is ended at the deadline. Succeeds when the
// window showed, the answer closed it and nothing interrupted the answer.
inline ::testing::AssertionResult answer(const std::function<QWidget*()>& find, const std::function<void()>& open,
                                         const std::function<void(QWidget&)>& reply, int deadline)
{
    enum class State { Waiting, Answering, Answered, LeftOpen, NeverShown } state = State::Waiting;
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    QPointer<QWidget> window;
    Interruptions interruptions(deadline);
    QString leftShowing;
    QElapsedTimer clock;
    clock.start();
    // A timer's slot is never entered again while it runs: the answer runs
    // in `poll`'s slot, so a second timer watches over it.
    QTimer guard;
    guard.setInterval(10);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (state == State::Answering)
            interruptions.watch(window);
    });
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (state != State::Waiting)
            return;
        window = find();
        if (window && window->isVisible()) {
            state = State::Answering;
            reply(*window);
            state = window && window->isVisible() ? State::LeftOpen : State::Answered;
            if (state == State::LeftOpen) {
                leftShowing = describe(*window);
                end(*window);
            }
        } else if (clock.elapsed() > deadline) {
            state = State::NeverShown;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != modalBefore) {
                leftShowing = describe(*modal);
                end(*modal);
            }
        }
    });
    poll.start();
    guard.start();
    open();
    // `open` returns at once where the window is not modal: the answer comes
    // from this wait's loop, and the poll gives up at the deadline.
    const int left = qMax(deadline - int(clock.elapsed()), 0) + 100;
    const bool over = QTest::qWaitFor([&] { return state != State::Waiting && state != State::Answering; }, left);
    poll.stop();
    guard.stop();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    switch (over ? state : State::NeverShown) {
    case State::Answered:
        if (interruptions.ended().isEmpty())
            return ::testing::AssertionSuccess();
        break;
    case State::LeftOpen:
        result << "the answer left \"" << leftShowing.toStdString() << "\" open. ";
        break;
    default:
        result << "no window to answer within " << deadline << " ms; ended: \"" << leftShowing.toStdString() << "\". ";
    }
    for (const QString& text : interruptions.ended())
        result << "Interrupted by: \"" << text.toStdString() << "\". ";
    return result;
}

// The shown widget of that class and name, or null.
inline QWidget* shownWidget(const char* name, const char* className)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->inherits(className) && widget->isVisible())
            return widget;
    return nullptr;
}

// How a recall begun in the host's recall dialog ended.
struct RecallEnd {
    bool ended = false;  // the recall's thread returned
    bool closed = false; // the dialog closed itself, as it does at a recall's end
    int result = -1;     // the dialog's result once closed
    QString status;      // what the dialog said last
};

// Waits until the recall the dialog runs has ended: a completed recall
// closes the dialog, a failed one leaves it open with its reason, and so does
// a cancel that said what it replaced.
inline RecallEnd waitForRecall(const CRecallDialog& dialog, int deadline)
{
    RecallEnd end;
    end.ended = QTest::qWaitFor([&] { return !dialog.isRunning(); }, deadline);
    end.closed = !dialog.isVisible();
    end.result = end.closed ? dialog.result() : -1;
    end.status = dialog.statusLabel()->text();
    return end;
}

// The recall completed and closed its dialog; otherwise what the dialog said.
inline ::testing::AssertionResult completed(const RecallEnd& end)
{
    if (end.ended && end.closed && end.result == QDialog::Accepted)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!end.ended)
        failure << "the recall still runs; ";
    else if (end.closed)
        failure << "the dialog closed with result " << end.result << "; ";
    else
        failure << "the recall ended, its dialog open; ";
    return failure << "the dialog said: \"" << end.status.toStdString() << '"';
}

} // namespace modal
