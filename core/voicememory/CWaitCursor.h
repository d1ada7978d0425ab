#pragma once

#include "core/console_global.h"

// Holds the wait cursor for its lifetime. Only the GUI thread of a running
// application has a cursor; elsewhere (the host's stream thread, tests
// without an application) nothing is changed.
class CONSOLE_EXPORT CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    const bool m_set;
};
