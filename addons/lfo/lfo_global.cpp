/*
 * Formats printf-style trace text into a fixed buffer and logs it, but only while debug output for
 * the category is on.
 */
#include "addons/lfo/lfo_global.h"

#include <cstdarg>
#include <cstdio>

Q_LOGGING_CATEGORY(lfoLog, "vorn.lfo", QtWarningMsg)

void COMPRINTF(const char* format, ...)
{
    if (!lfoLog().isDebugEnabled())
        return;
    // Longer output is cut to 255 characters and a terminator.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCDebug(lfoLog, "%s", text);
}
