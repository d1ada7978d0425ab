/*
 * Defines the device's logging category; by default it passes warnings and above.
 */
#include "host/device/device_global.h"

Q_LOGGING_CATEGORY(deviceLog, "vorn.device", QtWarningMsg)
