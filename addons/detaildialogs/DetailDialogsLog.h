#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(detailDialogsLog)

// The trace of the add-on's COM-style object, at debug level.
void COMPRINTF(const char* format, ...);
