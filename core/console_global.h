#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how the editor core's symbols are exported.
#if defined(CONSOLE_LIBRARY)
#  define CONSOLE_EXPORT Q_DECL_EXPORT
#else
#  define CONSOLE_EXPORT Q_DECL_IMPORT
#endif

// Why a quiet failure path of a core subsystem failed: "vorn.description",
// "vorn.voicememory", "vorn.control", "vorn.remote", "vorn.core.memapi".
Q_DECLARE_LOGGING_CATEGORY(descriptionLog)
Q_DECLARE_LOGGING_CATEGORY(voicememoryLog)
Q_DECLARE_LOGGING_CATEGORY(controlLog)
Q_DECLARE_LOGGING_CATEGORY(remoteLog)
Q_DECLARE_LOGGING_CATEGORY(talvoMemApiLog)
