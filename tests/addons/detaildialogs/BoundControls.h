#pragma once

#include "memapi/TMemProxy.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

// Every bound control of a form and the address it carries.
inline std::vector<std::pair<QWidget*, QString>> boundControls(const QWidget& form)
{
    std::vector<std::pair<QWidget*, QString>> bound;
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (auto* proxy = dynamic_cast<TMemProxy*>(widget))
            bound.emplace_back(widget, proxy->namedAddress());
    return bound;
}
