#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(GENERICEDITOR_LIBRARY)
#  define GENERICEDITOR_EXPORT Q_DECL_EXPORT
#else
#  define GENERICEDITOR_EXPORT Q_DECL_IMPORT
#endif

// "vorn.component": add-ons skipped, host events dropped, teardown that ran late.
Q_DECLARE_LOGGING_CATEGORY(componentLog)
