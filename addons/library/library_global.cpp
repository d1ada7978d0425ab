/*
 * Defines the add-on's logging category, with warnings and above enabled by default.
 */
#include "addons/library/library_global.h"

Q_LOGGING_CATEGORY(libraryLog, "vorn.library", QtWarningMsg)
