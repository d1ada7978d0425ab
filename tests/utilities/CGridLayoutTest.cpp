/*
 * Checks where a grid layout puts its widgets and how large it makes the frame around them. A
 * small subclass makes the widgets and records each position and user value it is handed, and the
 * tests compare these records with expected coordinates. One test lets createGroup use the
 * settings stored in the subclass, the other passes them all as arguments.
 */
#include "utilities/CGridLayout.h"

#include <QFrame>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Makes 10 x 10 widgets, and none for the numbers it is told to skip.
class Grid : public NS_Utilities::CGridLayout {
public:
    Grid(int count, int perLine, bool rowsFirst)
    {
        m_origin = QPoint(7, 9);
        m_count = count;
        m_perLine = perLine;
        // Widgets of 10 and gaps of 4 put neighbours 14 apart. No gap follows the last line, so
        // three lines measure 3 * 10 + 2 * 4 = 38.
        m_hGap = 4;
        m_vGap = 4;
        m_rowsFirst = rowsFirst;
    }
    QWidget* createWidget(QWidget* group, const QPoint& position, int number, int userValue) override
    {
        if (skip.contains(number))
            return nullptr;
        auto* widget = new QWidget(group);
        widget->setGeometry(QRect(position, QSize(10, 10)));
        places.append(position);
        values.append(userValue);
        return widget;
    }
    QList<int> skip;
    QList<QPoint> places;
    QList<int> values;
};

} // namespace

TEST(CGridLayout, PlacesWidgetsInLinesAndSizesTheGroup)
{
    const struct {
        const char* label;
        int count;
        int perLine;
        bool rowsFirst;
        QList<QPoint> places;
        QSize size;
    } cases[] = {
        {"rows", 5, 2, true, {{0, 0}, {14, 0}, {0, 14}, {14, 14}, {0, 28}}, {24, 38}},
        {"columns", 5, 2, false, {{0, 0}, {0, 14}, {14, 0}, {14, 14}, {28, 0}}, {38, 24}},
        {"one short line", 2, 3, true, {{0, 0}, {14, 0}}, {38, 10}},
    };
    for (const auto& c : cases) {
        Grid grid(c.count, c.perLine, c.rowsFirst);
        QWidget parent;
        QFrame* group = grid.createGroup(&parent);
        EXPECT_EQ(grid.places, c.places) << c.label;
        EXPECT_EQ(group->geometry(), QRect(QPoint(7, 9), c.size)) << c.label;
        EXPECT_EQ(group->parentWidget(), &parent);
        EXPECT_EQ(group->frameShape(), QFrame::NoFrame);
    }
}

TEST(CGridLayout, SkippedNumbersAreAnnouncedAndLeaveNoGap)
{
    Grid grid(0, 1, true);
    grid.skip = {2};
    QSignalSpy created(&grid, &NS_Utilities::CGridLayout::widgetCreated);
    QWidget parent;
    // The arguments take the place of the constructor's count of 0.
    grid.createGroup(&parent, QPoint(0, 0), 42, 3, 2, 4, 4, true, QPoint(1, 1));
    ASSERT_EQ(created.size(), 3);
    // Numbers start at 1, so the second signal is the skipped one; the third widget then moves up
    // to x = 1 + 14.
    EXPECT_EQ(created[1][0].value<QWidget*>(), nullptr);
    EXPECT_EQ(grid.places, QList<QPoint>({{1, 1}, {15, 1}}));
    EXPECT_EQ(grid.values, QList<int>({42, 42}));
}
