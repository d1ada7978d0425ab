#pragma once

#include <QString>

// The texts the bulk dialogs show for the document's receive errors and for
// their watchdog, translated in the shared context.
namespace BulkTexts {

// Empty for 0 and for codes without a text.
QString errorText(int code);
QString timeoutText();
QString messageCaption();

} // namespace BulkTexts
