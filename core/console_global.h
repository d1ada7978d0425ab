#pragma once

// The only place that knows how the editor core's symbols are exported.
#define CONSOLE_EXPORT __attribute__((visibility("default")))
