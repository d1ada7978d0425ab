#pragma once

#include <QLoggingCategory>

// The only place that knows how the editor core's symbols are exported.
#define CONSOLE_EXPORT __attribute__((visibility("default")))

Q_DECLARE_LOGGING_CATEGORY(voicememoryLog)
