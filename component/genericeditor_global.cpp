/*
 * Defines the component's logging category, which by default passes warnings and above.
 */
#include "component/genericeditor_global.h"

Q_LOGGING_CATEGORY(componentLog, "vorn.component", QtWarningMsg)
