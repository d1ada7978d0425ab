/*
 * Defines the transport's log category, which by default shows warnings and worse.
 */
#include "transport/transport_global.h"

Q_LOGGING_CATEGORY(transportLog, "vorn.transport", QtWarningMsg)
