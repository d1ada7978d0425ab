#pragma once

// The only place that knows how the editor core's symbols are exported.
#define CONSOLE_EXPORT __attribute__((visibility("default")))

#include <QLoggingCategory>

// Why a description reader or a board description failed ("vorn.description").
Q_DECLARE_LOGGING_CATEGORY(descriptionLog)
