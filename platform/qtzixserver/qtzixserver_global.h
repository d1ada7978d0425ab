#pragma once

// The only place that knows how this library's symbols are exported.
#define QTZIXSERVER_EXPORT __attribute__((visibility("default")))
