#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxyBasic.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QString>

// Fills the list controls (CPopup, CPullDownMenu) with the display texts of
// their parameter's values, and finds a host menu's item by its item id.
// Templates over the control class, so each add-on that compiles this header
// gets its own instances.
namespace NS_TalvoUtils {

// The texts of every value from the control's minimum to its maximum, each
// followed by ";", go to the control through setter; then the control
// re-reads its value and repaints. An unbound control has the range 0 to 0.
template <typename T>
void populateList(IMemAPI* api, T* control, void (T::*setter)(const QString&))
{
    if (!api || !control)
        return;
    double value = 0.0;
    double min = 0.0;
    double max = 0.0;
    bool valid = false;
    control->getInformation(value, min, max, valid);
    QString list;
    // 64 bits, so a maximum at the end of the int range still ends the loop.
    for (qint64 v = static_cast<int>(min); v <= static_cast<int>(max); ++v) {
        QString text;
        QPixmap picture;
        api->MAPI_getDisplayStringForValue(
            control->channel, 0, &text, &picture, static_cast<int>(v), 0, control->element, control->param);
        list += text + QLatin1Char(';');
    }
    (control->*setter)(list);
    control->process(nullptr, kRefresh, 0);
    control->update();
}

// The display text of the value a bound object (a control or a notifier)
// holds now.
template <typename T>
QString currentValueText(IMemAPI& api, const T& bound)
{
    QString text;
    QPixmap picture;
    api.MAPI_getDisplayStringForValue(
        bound.channel, 0, &text, &picture, bound.getValue(), 0, bound.element, bound.param);
    return text;
}

// Fills every object of the list that is a T, in list order. The list stays
// the caller's; a null list does nothing.
template <typename T>
void initMenus(IMemAPI* api, const QObjectList* list, void (T::*setter)(const QString&))
{
    if (!list)
        return;
    for (QObject* object : *list)
        if (T* control = dynamic_cast<T*>(object))
            populateList(api, control, setter);
}

// The menu's own item whose data() holds the item id id; null when the menu
// is null or holds none. Items without data never match, so id 0 finds only
// an item that carries 0.
inline QAction* menuItem(QMenu* menu, int id)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        bool isNumber = false;
        const QVariant data = action->data();
        if (!action->isSeparator() && data.isValid() && data.toInt(&isNumber) == id && isNumber)
            return action;
    }
    return nullptr;
}

} // namespace NS_TalvoUtils
