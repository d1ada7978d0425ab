#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how this library's symbols are exported.
#if defined(TRANSPORT_LIBRARY)
#  define TRANSPORT_EXPORT Q_DECL_EXPORT
#else
#  define TRANSPORT_EXPORT Q_DECL_IMPORT
#endif

// "vorn.transport": messages the transport drops or cannot deliver.
Q_DECLARE_LOGGING_CATEGORY(transportLog)
