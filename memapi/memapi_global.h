#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(MEMAPI_LIBRARY)
#  define MEMAPI_EXPORT Q_DECL_EXPORT
#else
#  define MEMAPI_EXPORT Q_DECL_IMPORT
#endif

// "vorn.memapi": notifications that are dropped on their way to the GUI thread
// or that name no operation.
Q_DECLARE_LOGGING_CATEGORY(memapiLog)
