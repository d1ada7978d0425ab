#pragma once

#include <QLoggingCategory>

// The only place that knows how this library's symbols are exported.
#define QTZIXSERVER_EXPORT __attribute__((visibility("default")))

// "vorn.qtzixserver": posted calls that are dropped instead of run.
Q_DECLARE_LOGGING_CATEGORY(qtzixserverLog)
