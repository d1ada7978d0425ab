/*
 * Defines the logging category, whose debug messages stay silent unless a logging rule enables
 * them.
 */
#include "utilities/utilities_global.h"

Q_LOGGING_CATEGORY(utilitiesLog, "vorn.utilities", QtWarningMsg)
