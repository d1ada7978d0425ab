/*
 * Defines the logging category; by default only warnings and above appear.
 */
#include "memapi/memapi_global.h"

Q_LOGGING_CATEGORY(memapiLog, "vorn.memapi", QtWarningMsg)
