#pragma once

#include <QtGlobal>

// The only place that knows how a stand-in add-on exports its entry point.
#if defined(STANDINS_LIBRARY)
#  define STANDINS_EXPORT Q_DECL_EXPORT
#else
#  define STANDINS_EXPORT Q_DECL_IMPORT
#endif
