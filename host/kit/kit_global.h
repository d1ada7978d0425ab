#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(KIT_LIBRARY)
#  define KIT_EXPORT Q_DECL_EXPORT
#else
#  define KIT_EXPORT Q_DECL_IMPORT
#endif

// "vorn.host.kit": what the host kit refuses, drops or cannot do.
Q_DECLARE_LOGGING_CATEGORY(kitLog)
