/*
 * Defines the shared log category, silent below warnings unless logging rules change it.
 */
#include "widgets/widgets_global.h"

Q_LOGGING_CATEGORY(widgetsLog, "vorn.widgets", QtWarningMsg)
