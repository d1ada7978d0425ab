/*
 * Climbs parent by parent, testing each widget before its window flag can end the walk.
 */
#include "addons/library/FindMainWindow.h"

#include <QMainWindow>

QMainWindow* findMainWindow(QWidget* w)
{
    if (!w)
        return nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(w))
        return main;
    // A button in a dialog therefore yields null, even when a main window is the dialog's parent.
    for (QWidget* current = w; !current->isWindow();) {
        current = current->parentWidget();
        if (!current)
            return nullptr;
        if (auto* main = qobject_cast<QMainWindow*>(current))
            return main;
    }
    return nullptr;
}
