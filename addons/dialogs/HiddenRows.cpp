/*
 * Hides named controls of a form and removes them from its layouts; names the form does not know
 * are skipped.
 */
#include "addons/dialogs/HiddenRows.h"

#include "addons/shared/FormBuilder.h"

#include <QLayout>

void hideOutOfLayout(const FormBuilder& form, FormNameList names)
{
    // The search is recursive, so nested layouts are covered too.
    const QList<QLayout*> layouts = form.window()->findChildren<QLayout*>();
    for (const char* name : names) {
        QWidget* control = form.find(QString::fromLatin1(name));
        if (!control)
            continue;
        control->hide();
        // A layout ignores a widget it does not hold.
        for (QLayout* layout : layouts)
            layout->removeWidget(control);
    }
}
