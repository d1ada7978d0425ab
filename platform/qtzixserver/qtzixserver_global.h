#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(QTZIXSERVER_LIBRARY)
#  define QTZIXSERVER_EXPORT Q_DECL_EXPORT
#else
#  define QTZIXSERVER_EXPORT Q_DECL_IMPORT
#endif

// "vorn.qtzixserver": posted calls that are dropped instead of run.
Q_DECLARE_LOGGING_CATEGORY(qtzixserverLog)
