#pragma once

#include <QtGlobal>

// The only place that knows how the LFO add-on exports its entry points.
#if defined(LFO_LIBRARY)
#  define LFO_EXPORT Q_DECL_EXPORT
#else
#  define LFO_EXPORT Q_DECL_IMPORT
#endif
