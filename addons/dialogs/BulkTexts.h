#pragma once

#include <QString>

// The texts the bulk dialogs show for the document's receive errors, for
// their watchdog and for a stopped receive, translated in the shared context.
namespace BulkTexts {

// Empty for 0 and for codes without a text.
QString errorText(int code);
QString timeoutText();
// How a receive the user stopped, or one an error without a text ended, reads.
QString stoppedText();
QString messageCaption();

} // namespace BulkTexts
