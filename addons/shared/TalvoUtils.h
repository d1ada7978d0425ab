#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxyBasic.h"

#include <QObject>
#include <QPixmap>
#include <QString>

// Fills the list controls (popups, pull-down menus) of a window with the
// value texts of the parameters they are bound to. Every window calls these
// once its controls are bound, and again for a control whose texts depend on
// another parameter.
namespace NS_TalvoUtils {

// The item list: the display texts of the values from the parameter's minimum
// to its maximum, each followed by ";" (texts holding ";" pass unchanged); an
// empty range gives a null list. An unbound control has the range 0 to 0 and
// gets the text of value 0. The control then re-reads its value.
template <class Control>
void populateList(IMemAPI* memApi, Control* control, void (Control::*setter)(const QString&))
{
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    bool valid = false;
    control->getInformation(value, minimum, maximum, valid);
    const int first = int(minimum);
    const int last = int(maximum);
    QString list;
    for (int v = first; v <= last; ++v) {
        QString text;
        QPixmap picture;
        memApi->MAPI_getDisplayStringForValue(
            control->channel, 0, &text, &picture, v, 0, control->element, control->param);
        list += text + QLatin1Char(';');
    }
    (control->*setter)(list);
    control->process(nullptr, kRefresh, 0);
    control->update();
}

// Fills every control of the template's class in the list; a null list does
// nothing. The list stays the caller's.
template <class Control>
void initMenus(IMemAPI* memApi, const QObjectList* objects, void (Control::*setter)(const QString&))
{
    if (!objects)
        return;
    for (QObject* object : *objects)
        if (auto* control = dynamic_cast<Control*>(object))
            populateList(memApi, control, setter);
}

} // namespace NS_TalvoUtils
