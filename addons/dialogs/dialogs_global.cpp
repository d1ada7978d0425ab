/*
 * Creates the add-on's logging category; without other rules, debug and info messages stay silent.
 */
#include "addons/dialogs/dialogs_global.h"

Q_LOGGING_CATEGORY(dialogsLog, "vorn.dialogs", QtWarningMsg)
