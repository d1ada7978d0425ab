#pragma once

#include <QLoggingCategory>

// The only place that knows how this library's symbols are exported.
#define MEMAPI_EXPORT __attribute__((visibility("default")))

// "vorn.memapi": notifications that are dropped on their way to the GUI thread.
Q_DECLARE_LOGGING_CATEGORY(memapiLog)
