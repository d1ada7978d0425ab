/*
 * Defines the vorn.control log category, which lets warnings through by default.
 */
#include "core/console_global.h"

Q_LOGGING_CATEGORY(controlLog, "vorn.control", QtWarningMsg)
