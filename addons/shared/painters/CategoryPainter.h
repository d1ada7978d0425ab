#pragma once

#include <QRect>
#include <QStringList>

class QPainter;

// Pictograms of the voice main categories, one per category in the order of
// the device's category list, drawn as light line art on a dark badge.
class CategoryPainter {
public:
    // The category texts the pictograms stand for, in value order.
    static QStringList categoryTexts();
    static int count() { return int(categoryTexts().size()); }

    // An index outside the list draws the empty badge.
    static void paint(QPainter& painter, const QRect& frame, int category);
};
