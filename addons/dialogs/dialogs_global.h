#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The only place that knows how the dialogs add-on exports its entry points.
#if defined(DIALOGS_LIBRARY)
#  define DIALOGS_EXPORT Q_DECL_EXPORT
#else
#  define DIALOGS_EXPORT Q_DECL_IMPORT
#endif

// "vorn.dialogs": why a path of the add-on failed quietly.
Q_DECLARE_LOGGING_CATEGORY(dialogsLog)
