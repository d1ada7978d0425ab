/*
 * Ignores Return and Enter, so Qt passes them on to the parent widget, and leaves other keys to
 * QListWidget.
 */
#include "addons/shared/formbuilder/VListBox.h"

#include <QKeyEvent>

VListBox::VListBox(QWidget* parent) : QListWidget(parent)
{
}

void VListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}
