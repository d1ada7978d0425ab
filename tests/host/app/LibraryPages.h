#pragma once

// The voice library window's pages as a user works them in the host's
// demonstrations: a page brought to the front by its tab, voices pointed at,
// clicked and double clicked on their names.
#include <QApplication>
#include <QHeaderView>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace demo {

// Rows by the number the "No." column shows: voice n is row n - 1.
constexpr int row(int number)
{
    return number - 1;
}

// A point on the row's name, where a user points at a voice: column 0 of a
// library page, column 1 of the import list.
inline QPoint rowCentre(QTreeWidget* list, int number)
{
    const QRect rect = list->visualItemRect(list->topLevelItem(row(number)));
    const int nameColumn = list->columnCount() == 2 ? 1 : 0;
    return {list->header()->sectionViewportPosition(nameColumn) + list->header()->sectionSize(nameColumn) / 2,
            rect.center().y()};
}

inline void clickRow(QTreeWidget* list, int number, Qt::KeyboardModifiers modifiers = {})
{
    list->scrollToItem(list->topLevelItem(row(number)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rowCentre(list, number));
}

// As the pointer does it: a click, then the second press reported as a
// double click, then its release.
inline void doubleClickRow(QTreeWidget* list, int number)
{
    clickRow(list, number);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, number));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, number));
}

// Brings the page titled so to the front, as a click on its tab; false when
// no tab bears the title.
inline bool showPage(QTabWidget* tabs, const QString& title)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            QApplication::processEvents();
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

} // namespace demo
