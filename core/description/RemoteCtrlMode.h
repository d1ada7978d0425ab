#pragma once

#include "core/console_global.h"

// Whether the control-surface remote control is on: the one process-wide
// fact every layer of the core asks (through its hub). The product never
// turns it on.
CONSOLE_EXPORT bool IsRemoteCtrlModeOn();
