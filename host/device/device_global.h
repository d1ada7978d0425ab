#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(DEVICE_LIBRARY)
#  define DEVICE_EXPORT Q_DECL_EXPORT
#else
#  define DEVICE_EXPORT Q_DECL_IMPORT
#endif

// "vorn.device": what the simulated device refuses, ignores or cannot do.
Q_DECLARE_LOGGING_CATEGORY(deviceLog)
