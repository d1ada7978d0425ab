#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how the detail dialogs add-on exports its entry points.
#if defined(DETAILDIALOGS_LIBRARY)
#  define DETAILDIALOGS_EXPORT Q_DECL_EXPORT
#else
#  define DETAILDIALOGS_EXPORT Q_DECL_IMPORT
#endif

// "vorn.detaildialogs": why a path of the add-on failed quietly.
Q_DECLARE_LOGGING_CATEGORY(detailDialogsLog)

// The trace of the add-on's COM-style object, at debug level.
void COMPRINTF(const char* format, ...);
