#pragma once

#include <QtGlobal>

// The only place that knows how the voice edit add-on exports its entry point.
#if defined(VOICEEDIT_LIBRARY)
#  define VOICEEDIT_EXPORT Q_DECL_EXPORT
#else
#  define VOICEEDIT_EXPORT Q_DECL_IMPORT
#endif
