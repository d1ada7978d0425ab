#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

// Answers the next message box with the button of the role given, as a user
// clicks it, and keeps what it said.
class BoxAnswer {
public:
    explicit BoxAnswer(QMessageBox::ButtonRole role)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, role] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_poll.stop();
            text = box->text();
            informative = box->informativeText();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (box->buttonRole(button) == role)
                    button->click();
            }
        });
        m_poll.start();
    }

    QString text;
    QString informative;
    QStringList buttons;

private:
    QTimer m_poll;
};
