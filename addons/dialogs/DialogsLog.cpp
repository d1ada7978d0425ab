/*
 * Defines the dialogs' logging category, which drops messages below warning by default.
 */
#include "addons/dialogs/DialogsLog.h"

Q_LOGGING_CATEGORY(dialogsLog, "vorn.dialogs", QtWarningMsg)
