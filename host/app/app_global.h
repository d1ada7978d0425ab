/*
 * Exports symbols while the library is built and imports them elsewhere.
 */
#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

#if defined(HOSTAPP_LIBRARY)
#  define HOSTAPP_EXPORT Q_DECL_EXPORT
#else
#  define HOSTAPP_EXPORT Q_DECL_IMPORT
#endif

Q_DECLARE_LOGGING_CATEGORY(hostLog)
