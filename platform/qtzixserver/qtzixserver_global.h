#pragma once

#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(QTZIXSERVER_LIBRARY)
#  define QTZIXSERVER_EXPORT Q_DECL_EXPORT
#else
#  define QTZIXSERVER_EXPORT Q_DECL_IMPORT
#endif
