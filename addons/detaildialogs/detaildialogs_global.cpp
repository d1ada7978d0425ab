/*
 * Defines the add-on's logging category and a printf-style trace that skips formatting while debug
 * output is off and cuts text at 255 characters.
 */
#include "addons/detaildialogs/detaildialogs_global.h"

#include <cstdarg>
#include <cstdio>

Q_LOGGING_CATEGORY(detailDialogsLog, "vorn.detaildialogs", QtWarningMsg)

void COMPRINTF(const char* format, ...)
{
    if (!detailDialogsLog().isDebugEnabled())
        return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCDebug(detailDialogsLog, "%s", text);
}
