/*
 * Marks functions as exported while COREFOUNDATION_LIBRARY is defined, as imported otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(COREFOUNDATION_LIBRARY)
#  define COREFOUNDATION_EXPORT Q_DECL_EXPORT
#else
#  define COREFOUNDATION_EXPORT Q_DECL_IMPORT
#endif
