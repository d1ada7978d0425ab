/*
 * Defines the kit's logging category; messages below warning level are off by default.
 */
#include "host/kit/kit_global.h"

Q_LOGGING_CATEGORY(kitLog, "vorn.host.kit", QtWarningMsg)
