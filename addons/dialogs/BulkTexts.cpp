/*
 * Supplies the translated messages of bulk transfers and shows the closing summary of one. Error
 * codes index a table whose texts are only marked for translation; the lookup happens at each
 * call, so a newly installed translator takes effect at the next message.
 */
#include "addons/dialogs/BulkTexts.h"

#include "utilities/UserDialogs.h"

#include <QCoreApplication>
#include <QWidget>

#include <iterator>
#include <utility>

namespace {

constexpr const char* kContext = "@default";

// Indexed by the error code.
constexpr const char* kErrorTexts[] = {
    nullptr,
    QT_TRANSLATE_NOOP("@default", "Bulk Data Checksum Error!"),
    QT_TRANSLATE_NOOP("@default", "Bulk Data Byte Count Error!"),
    QT_TRANSLATE_NOOP("@default", "Bulk Data Number Error!"),
    nullptr,
    QT_TRANSLATE_NOOP("@default", "MIDI Port Write Error!"),
};

} // namespace

namespace BulkTexts {

QString errorText(int code)
{
    if (code <= 0 || code >= int(std::size(kErrorTexts)))
        return {};
    // Code 4 passes the range check but has a null entry, for which translate() gives an empty
    // string. Codes from 6 up are turned away before the table is read.
    return QCoreApplication::translate(kContext, kErrorTexts[code]);
}

QString timeoutText()
{
    return QCoreApplication::translate(kContext, "Bulk Data Timeout Error!");
}

QString stoppedText()
{
    return QCoreApplication::translate(kContext, "Receive stopped");
}

QString messageCaption()
{
    return QCoreApplication::translate(kContext, "TALVO-VORN Editor");
}

void tellSummary(QWidget* dialog, QMessageBox::Icon icon, const QString& outcome, QString& summary)
{
    // Emptied before the box opens, so a second call made while it is still showing finds nothing
    // to tell.
    const QString told = std::exchange(summary, QString());
    if (told.isEmpty())
        return;
    NS_Utilities::UserDialogs::instance().detailedMessage(
        icon, dialog, dialog->windowTitle(), outcome, told, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace BulkTexts
