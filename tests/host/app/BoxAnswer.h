#pragma once

#include "tests/host/app/HostDemonstration.h"
#include "tests/host/app/ModalLoops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

// Answers the next message box with the button of the role given, as a user
// clicks it, and keeps what it said. Any window left open past the deadline
// meanwhile, the box or one after it, is ended and fails the test.
class BoxAnswer {
public:
    explicit BoxAnswer(QMessageBox::ButtonRole role, int deadline = demo::kDeadline) : m_watch(deadline)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, role] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_poll.stop();
            text = box->text();
            informative = box->informativeText();
            QAbstractButton* answer = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                answer = box->buttonRole(button) == role ? button : answer;
            }
            // A box without that answer fails rather than wait for a click.
            if (answer)
                return answer->click();
            ADD_FAILURE() << "no button of role " << role << " in: " << text.toStdString();
            modal::end(*box);
        });
        m_poll.start();
    }

    QString text;
    QString informative;
    QStringList buttons;

private:
    QTimer m_poll;
    modal::Watch m_watch;
};
