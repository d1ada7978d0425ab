#pragma once

#include <QtGlobal>

// The only place that knows how the drum key add-on exports its entry point.
#if defined(DRUMKEY_LIBRARY)
#  define DRUMKEY_EXPORT Q_DECL_EXPORT
#else
#  define DRUMKEY_EXPORT Q_DECL_IMPORT
#endif
