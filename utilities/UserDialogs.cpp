#include "utilities/UserDialogs.h"

#include <QFileDialog>

#include <atomic>

namespace NS_Utilities {

namespace {
std::atomic<UserDialogs*> installed{nullptr};
}

UserDialogs::~UserDialogs() = default;

QMessageBox::StandardButton UserDialogs::message(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return detailedMessage(icon, parent, caption, text, QString(), buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::detailedMessage(QMessageBox::Icon icon, QWidget* parent,
                                                         const QString& caption, const QString& text,
                                                         const QString& informativeText,
                                                         QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setInformativeText(informativeText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString UserDialogs::saveFileName(const QString& startName, const QString& filter, const QString& caption,
                                  QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(
        nullptr, caption, startName, filter, selectedFilter, QFileDialog::DontConfirmOverwrite);
}

QString UserDialogs::openFileName(const QString& filter, const QString& caption, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(nullptr, caption, QString(), filter, selectedFilter);
}

UserDialogs& UserDialogs::instance()
{
    static UserDialogs standard;
    UserDialogs* dialogs = installed.load();
    return dialogs ? *dialogs : standard;
}

UserDialogs* UserDialogs::setInstance(UserDialogs* dialogs)
{
    return installed.exchange(dialogs);
}

} // namespace NS_Utilities
