/*
 * Defines the library's logging category, with debug messages off by default.
 */
#include "platform/qtzixserver/qtzixserver_global.h"

Q_LOGGING_CATEGORY(qtzixserverLog, "vorn.qtzixserver", QtWarningMsg)
