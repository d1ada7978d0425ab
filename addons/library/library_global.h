#pragma once

#include <QtGlobal>

// The only place that knows how the voice library add-on exports its entry point.
#if defined(VOICELIBRARY_LIBRARY)
#  define VOICELIBRARY_EXPORT Q_DECL_EXPORT
#else
#  define VOICELIBRARY_EXPORT Q_DECL_IMPORT
#endif
