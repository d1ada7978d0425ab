#pragma once

#include "utilities/utilities_global.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace NS_Utilities {

// Every message box and file dialog of this library goes through the one
// installed UserDialogs object. The default shows QMessageBox and QFileDialog;
// a test installs its own with setInstance to answer the questions itself, so
// no modal dialog ever runs in a test.
class UTILITIES_EXPORT UserDialogs {
public:
    virtual ~UserDialogs();

    // Answers the button chosen; escape gives the box's escape button.
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);
    // The same with an informative text under the main one; none when empty.
    virtual QMessageBox::StandardButton detailedMessage(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                                                        const QString& text, const QString& informativeText,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton);
    // An empty answer means cancelled; selectedFilter receives the filter
    // chosen. Neither dialog has a parent or asks about overwriting.
    virtual QString saveFileName(const QString& startName, const QString& filter, const QString& caption,
                                 QString* selectedFilter);
    virtual QString openFileName(const QString& filter, const QString& caption, QString* selectedFilter);

    static UserDialogs& instance();
    // Installs dialogs (null: the default) and answers the one installed before.
    static UserDialogs* setInstance(UserDialogs* dialogs);
};

} // namespace NS_Utilities
