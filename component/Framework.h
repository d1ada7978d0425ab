#pragma once

#include "component/genericeditor_global.h"

// Starts the Qt-side framework instance (its GUI-thread dispatcher) for one
// COM object of the component, and lets go of it at the end of that object's
// teardown, in the GUI thread.
GENERICEDITOR_EXPORT void InitializeFramework();
GENERICEDITOR_EXPORT void TerminateFramework();
