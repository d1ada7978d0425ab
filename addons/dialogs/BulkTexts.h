#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The texts the bulk dialogs show for the document's receive errors, for
// their watchdog and for a stopped receive, translated in the shared context.
namespace BulkTexts {

// Empty for 0 and for codes without a text.
QString errorText(int code);
QString timeoutText();
// How a receive the user stopped, or one an error without a text ended, reads.
QString stoppedText();
QString messageCaption();
// Shows, over the dialog and under its title, what a transfer that ended
// early replaced or sent, when anything; the summary is taken, so it is
// told once.
void tellSummary(QWidget* dialog, QMessageBox::Icon icon, const QString& outcome, QString& summary);

} // namespace BulkTexts
