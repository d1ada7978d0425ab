/*
 * Defines the core's logging categories; info and debug messages stay off unless a logging rule
 * enables them.
 */
#include "core/console_global.h"

Q_LOGGING_CATEGORY(descriptionLog, "vorn.description", QtWarningMsg)
Q_LOGGING_CATEGORY(voicememoryLog, "vorn.voicememory", QtWarningMsg)
Q_LOGGING_CATEGORY(controlLog, "vorn.control", QtWarningMsg)
Q_LOGGING_CATEGORY(remoteLog, "vorn.remote", QtWarningMsg)
Q_LOGGING_CATEGORY(talvoMemApiLog, "vorn.core.memapi", QtWarningMsg)
