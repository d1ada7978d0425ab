/*
 * Defines the logging categories of the shared add-on sources, each with warnings and above
 * enabled by default.
 */
#include "addons/shared/addon/SharedLog.h"

Q_LOGGING_CATEGORY(formLog, "vorn.form", QtWarningMsg)
Q_LOGGING_CATEGORY(panelLog, "vorn.addons.panel", QtWarningMsg)
Q_LOGGING_CATEGORY(graphsLog, "vorn.addons.graphs", QtWarningMsg)
Q_LOGGING_CATEGORY(pictureCacheLog, "vorn.addons.picturecache", QtWarningMsg)
Q_LOGGING_CATEGORY(catalogueLog, "vorn.addons.images", QtWarningMsg)
