#pragma once

#include <QtGlobal>

// The only place that knows how the detail dialogs add-on exports its entry points.
#if defined(DETAILDIALOGS_LIBRARY)
#  define DETAILDIALOGS_EXPORT Q_DECL_EXPORT
#else
#  define DETAILDIALOGS_EXPORT Q_DECL_IMPORT
#endif
