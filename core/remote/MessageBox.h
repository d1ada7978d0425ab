#pragma once

#include "core/console_global.h"

#include <QString>

class QWidget;

// A warning box through the one installed set of user dialogs, shown only on
// the GUI thread of a widget application; the text is always logged.
CONSOLE_EXPORT int MessageBox(QWidget* parent, const QString& caption, const QString& text);
// Trace output of the remote control; prints nothing.
CONSOLE_EXPORT void RCTRACE(const char* format, ...);
