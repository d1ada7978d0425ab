#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how the LFO add-on exports its entry points.
#if defined(LFO_LIBRARY)
#  define LFO_EXPORT Q_DECL_EXPORT
#else
#  define LFO_EXPORT Q_DECL_IMPORT
#endif

// "vorn.lfo": why a path of the add-on failed quietly.
Q_DECLARE_LOGGING_CATEGORY(lfoLog)

// The trace of the add-on's COM-style object, at debug level.
void COMPRINTF(const char* format, ...);
