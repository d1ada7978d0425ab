/*
 * Exports symbols while the library itself is built, imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(CARBON_LIBRARY)
#  define CARBON_EXPORT Q_DECL_EXPORT
#else
#  define CARBON_EXPORT Q_DECL_IMPORT
#endif
