#pragma once

#include <QtGlobal>

// The only place that knows how the editor core's symbols are exported.
#if defined(CONSOLE_LIBRARY)
#  define CONSOLE_EXPORT Q_DECL_EXPORT
#else
#  define CONSOLE_EXPORT Q_DECL_IMPORT
#endif
