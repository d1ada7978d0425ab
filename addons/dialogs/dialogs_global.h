#pragma once

#include <QtGlobal>

// The only place that knows how the dialogs add-on exports its entry points.
#if defined(DIALOGS_LIBRARY)
#  define DIALOGS_EXPORT Q_DECL_EXPORT
#else
#  define DIALOGS_EXPORT Q_DECL_IMPORT
#endif
