#pragma once

// Looks over the controls of one of the add-on's windows: which are greyed,
// which are shown and where, which carry an address, and the order Tab
// visits them in.
#include "memapi/TMemProxy.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QWidget>

// The names of the controls a window shows greyed.
inline QSet<QString> disabledControls(const QWidget& window)
{
    QSet<QString> disabled;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (!child->isEnabled())
            disabled.insert(child->objectName());
    return disabled;
}

// Each visible named control of a built window, in the window's coordinates.
inline QHash<QString, QRect> visibleControls(const QWidget& window)
{
    QHash<QString, QRect> rects;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && child->isVisibleTo(&window))
            rects.insert(child->objectName(), QRect(child->mapTo(&window, QPoint(0, 0)), child->size()));
    return rects;
}

// The controls that carry a parameter's address.
inline QList<TMemProxy*> addressedControls(const QWidget& window)
{
    QList<TMemProxy*> addressed;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(child);
        if (proxy && !proxy->namedAddress().isEmpty())
            addressed.append(proxy);
    }
    return addressed;
}

// The distinct addresses those controls carry.
inline QSet<QString> addressesOf(const QList<TMemProxy*>& controls)
{
    QSet<QString> addresses;
    for (const TMemProxy* control : controls)
        addresses.insert(control->namedAddress());
    return addresses;
}

// Walks the focus chain once round from the first expected control, keeping
// the expected ones in the order met; stops early once it has met more than
// were expected, so a chain that loops short of the start still ends.
template <class Window>
QStringList walkFocusChain(const Window& window, const QStringList& expected)
{
    QStringList walked;
    QWidget* first = window.find(expected.value(0));
    if (!first)
        return walked;
    QWidget* widget = first;
    do {
        if (expected.contains(widget->objectName()))
            walked << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && walked.size() <= expected.size());
    return walked;
}
