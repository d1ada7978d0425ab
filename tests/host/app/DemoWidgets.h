#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

// Widgets of the editor's windows as the host's demonstrations find them.

// The first widget of the application named so and of that class, or null.
template <class Widget = QWidget>
Widget* findWidget(const char* name, const char* className)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->inherits(className))
            return qobject_cast<Widget*>(widget);
    return nullptr;
}

// What the application toolbar shows of the voice library document.
inline QString documentLabelText()
{
    auto* label = findWidget<QLabel>("DocumentNameLabel", "QLabel");
    return label ? label->text() : QString();
}

// The window's child named so and of that class, or null.
template <class Widget>
Widget* child(QWidget& window, const char* name)
{
    return window.findChild<Widget*>(QLatin1String(name));
}

// The entry of a menu of the window's menu bar, by their texts (mnemonics
// included), or null.
inline QAction* menuAction(QWidget& window, const QString& menuTitle, const QString& actionText)
{
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* menu : bar->actions())
            if (menu->text() == menuTitle && menu->menu())
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == actionText)
                        return action;
    return nullptr;
}

// The first voice of the library window's shown page, clicked as a user
// clicks it; false past the deadline.
inline bool selectFirstLibraryVoice(int deadline)
{
    QAbstractItemView* list = nullptr;
    const auto listShown = [&] {
        QWidget* library = findWidget("VoiceLibrary", "VoiceLibrary");
        list = nullptr;
        for (QAbstractItemView* view :
             library ? library->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
            list = view->isVisible() && !view->inherits("QHeaderView") && view->model()->rowCount() > 0 ? view : list;
        return list != nullptr;
    };
    if (!QTest::qWaitFor(listShown, deadline))
        return false;
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    return true;
}

// Opens the voice edit window as a user does from the application toolbar:
// the voice library first, a voice chosen there, which enables the edit
// command, then the edit command; the window once it is shown, or null past
// the deadline.
inline QWidget* openVoiceEditFromToolbar(int deadline)
{
    QToolButton* library = nullptr;
    if (!QTest::qWaitFor([&] { return (library = findWidget<QToolButton>("LibraryButton", "QToolButton")); }, deadline))
        return nullptr;
    library->click();
    if (!selectFirstLibraryVoice(deadline))
        return nullptr;
    QToolButton* edit = nullptr;
    const auto editEnabled = [&] {
        edit = findWidget<QToolButton>("EditButton", "QToolButton");
        return edit && edit->isEnabled();
    };
    if (!QTest::qWaitFor(editEnabled, deadline))
        return nullptr;
    edit->click();
    QWidget* window = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            window = findWidget("VoiceEdit", "VoiceEdit");
            return window && window->isVisible();
        },
        deadline);
    return shown ? window : nullptr;
}
