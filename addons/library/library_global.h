#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how the voice library add-on exports its entry point.
#if defined(VOICELIBRARY_LIBRARY)
#  define VOICELIBRARY_EXPORT Q_DECL_EXPORT
#else
#  define VOICELIBRARY_EXPORT Q_DECL_IMPORT
#endif

// "vorn.library": why a path of the add-on failed quietly.
Q_DECLARE_LOGGING_CATEGORY(libraryLog)
