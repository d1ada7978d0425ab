/*
 * Replaces the shared dialogs instance on construction and puts the previous one back on
 * destruction. A test fills the answers and the chosen file beforehand, runs the code that asks,
 * then reads which boxes and file dialogs were requested.
 */
#pragma once

#include "utilities/UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the library's dialogs from queues and records every box shown, so
// no modal dialog runs in a test. Installed for its lifetime.
class RecordingDialogs : public NS_Utilities::UserDialogs {
public:
    struct Box {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
        QString informativeText;
    };

    // Instances that overlap must be destroyed in reverse order of creation, since each restores
    // the one it found.
    RecordingDialogs() { m_previous = setInstance(this); }
    ~RecordingDialogs() override { setInstance(m_previous); }

    QMessageBox::StandardButton detailedMessage(QMessageBox::Icon icon, QWidget*, const QString& caption,
                                                const QString& text, const QString& informativeText,
                                                QMessageBox::StandardButtons,
                                                QMessageBox::StandardButton defaultButton) override
    {
        boxes.append({icon, caption, text, informativeText});
        // Answers are used up in order; once none is left, a box gets its own default button.
        return answers.isEmpty() ? defaultButton : answers.takeFirst();
    }
    QString saveFileName(const QString& startName, const QString& filter, const QString&,
                         QString* selectedFilter) override
    {
        // Start name "a" and filter "*.x" are recorded as "save:a|*.x"; an open request has no
        // start name.
        fileDialogs.append(QStringLiteral("save:") + startName + QLatin1Char('|') + filter);
        *selectedFilter = chosenFilter;
        return chosenFile;
    }
    QString openFileName(const QString& filter, const QString&, QString* selectedFilter) override
    {
        fileDialogs.append(QStringLiteral("open:") + filter);
        *selectedFilter = chosenFilter;
        return chosenFile;
    }

    QList<QMessageBox::StandardButton> answers;
    // Returned by save and open requests alike and not used up, so it holds until the test changes
    // it.
    QString chosenFile;
    QString chosenFilter;
    QList<Box> boxes;
    QStringList fileDialogs;

private:
    UserDialogs* m_previous = nullptr;
};
