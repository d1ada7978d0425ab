/*
 * Creates a frame and fills it with widgets from createWidget(), row by row or column by column.
 * Each position follows from the size of the widget just placed plus the gap, and the frame is
 * finally sized to the grid.
 */
#include "utilities/CGridLayout.h"

#include <QFrame>

namespace NS_Utilities {

QFrame* CGridLayout::createGroup(QWidget* parent)
{
    if (!parent)
        parent = qobject_cast<QWidget*>(this->parent());
    return createGroup(parent, m_origin, m_userValue, m_count, m_perLine, m_hGap, m_vGap, m_rowsFirst, m_start);
}

QFrame* CGridLayout::createGroup(QWidget* parent, const QPoint& origin, int userValue, int count, int perLine, int hGap,
                                 int vGap, bool rowsFirst, const QPoint& start)
{
    auto* group = new QFrame(parent);
    group->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    group->setLineWidth(0);

    QPoint position = start;
    int width = -1;
    int height = -1;
    int extent = -1;
    for (int n = 1; n <= count; ++n) {
        QWidget* widget = createWidget(group, position, n, userValue);
        // Also emitted for a null widget, so receivers must expect one.
        emit widgetCreated(widget);
        if (!widget)
            continue;
        width = widget->width();
        height = widget->height();
        if (n % perLine == 0) {
            // The first full line fixes the frame's extent: with three widgets of width 20, gap 5
            // and start 0, the last sits at 50 and the extent is 70.
            if (extent == -1)
                extent = rowsFirst ? position.x() + width : position.y() + height;
            // No step after the last widget, or the frame would gain an empty line.
            if (n != count)
                position = rowsFirst ? QPoint(start.x(), position.y() + vGap + height)
                                     : QPoint(position.x() + hGap + width, start.y());
        } else if (rowsFirst) {
            position.rx() += hGap + width;
        } else {
            position.ry() += vGap + height;
        }
    }
    if (extent == -1)
        extent = rowsFirst ? position.x() + width : position.y() + height;

    if (rowsFirst)
        group->setGeometry(origin.x(), origin.y(), extent, position.y() + height);
    else
        group->setGeometry(origin.x(), origin.y(), position.x() + width, extent);
    return group;
}

} // namespace NS_Utilities
