#pragma once

#include <QLoggingCategory>

// The only place that knows how the editor core's symbols are exported.
#define CONSOLE_EXPORT __attribute__((visibility("default")))

// Why a quiet failure path of a core subsystem failed: "vorn.description",
// "vorn.voicememory", "vorn.control".
Q_DECLARE_LOGGING_CATEGORY(descriptionLog)
Q_DECLARE_LOGGING_CATEGORY(voicememoryLog)
Q_DECLARE_LOGGING_CATEGORY(controlLog)
