#pragma once

#include <QLoggingCategory>

// The only place that knows how this library's symbols are exported.
#define TRANSPORT_EXPORT __attribute__((visibility("default")))

Q_DECLARE_LOGGING_CATEGORY(transportLog)
