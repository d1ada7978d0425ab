/*
 * Defines the vorn.library logging category, which by default lets through warnings and worse.
 */
#include "addons/library/LibraryLog.h"

Q_LOGGING_CATEGORY(libraryLog, "vorn.library", QtWarningMsg)
