#pragma once

#include <QtGlobal>

// The only place that knows how the normal element add-on exports its entry point.
#if defined(ELEMENT_LIBRARY)
#  define ELEMENT_EXPORT Q_DECL_EXPORT
#else
#  define ELEMENT_EXPORT Q_DECL_IMPORT
#endif
