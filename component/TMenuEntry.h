#pragma once

#include <QMenu>
#include <QPointer>

// The window server's record of one menu, kept under the menu's text.
struct TMenuEntry {
    QPointer<QMenu> menu; // made with the workspace as parent; null once destroyed
    int id = -1;          // every lookup by id overwrites it
    bool inserted = false; // appended to its parent menu or the menu bar
};
