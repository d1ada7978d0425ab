#pragma once

#include "utilities/utilities_global.h"

#include <QObject>
#include <QPoint>

class QFrame;
class QWidget;

namespace NS_Utilities {

// Creates a group of widgets through the factory a derived class supplies and
// places them in rows or columns. The derived class sets the members, the
// defaults of a group.
class UTILITIES_EXPORT CGridLayout : public QObject {
    Q_OBJECT
public:
    // A null parent means this object's parent when it is a widget.
    QFrame* createGroup(QWidget* parent);
    QFrame* createGroup(QWidget* parent, const QPoint& origin, int userValue, int count, int perLine, int hGap,
                        int vGap, bool rowsFirst, const QPoint& start);

    // Makes widget number (1 ... count) as a child of group at position; a
    // null answer skips the number. perLine must be at least 1.
    virtual QWidget* createWidget(QWidget* group, const QPoint& position, int number, int userValue) = 0;

signals:
    void widgetCreated(QWidget* widget);

protected:
    QPoint m_origin;
    int m_userValue = 0;
    int m_count = 0;
    int m_perLine = 1;
    int m_hGap = 0;
    int m_vGap = 0;
    bool m_rowsFirst = true;
    QPoint m_start;
};

} // namespace NS_Utilities
