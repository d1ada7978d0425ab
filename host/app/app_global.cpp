/*
 * Defines the host's log category, silent below warnings by default.
 */
#include "host/app/app_global.h"

Q_LOGGING_CATEGORY(hostLog, "vorn.host", QtWarningMsg)
