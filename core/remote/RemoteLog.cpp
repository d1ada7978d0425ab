/*
 * Defines the remote's log category, by default silent below warnings.
 */
#include "core/console_global.h"

Q_LOGGING_CATEGORY(remoteLog, "vorn.remote", QtWarningMsg)
