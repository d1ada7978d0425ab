#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(UTILITIES_LIBRARY)
#  define UTILITIES_EXPORT Q_DECL_EXPORT
#else
#  define UTILITIES_EXPORT Q_DECL_IMPORT
#endif

// "vorn.utilities": quiet fall-backs of the utilities.
Q_DECLARE_LOGGING_CATEGORY(utilitiesLog)
