#include "addons/shared/painters/FaderPainter.h"

#include <QColor>
#include <QPainter>

#include <span>

namespace FaderPainter {

namespace {

// A run of pixels in one grey, relative to the frame, painted in order.
struct Stroke {
    QRect rect;
    int grey;
};

// Lit from the top left: the upper edge in shadow, the lower one light.
const Stroke kGroove[] = {
    {{0, 7, 55, 1}, 119},
    {{0, 7, 1, 3}, 134},
    {{54, 7, 1, 1}, 134},
    {{1, 8, 53, 1}, 4},
    {{1, 9, 1, 1}, 4},
    {{54, 8, 1, 2}, 221},
    {{0, 10, 55, 1}, 221},
};

const Stroke kThumb[] = {
    {{0, 0, 4, 13}, 204},
    {{0, 0, 4, 1}, 241},
    {{0, 0, 1, 13}, 241},
    {{1, 1, 3, 1}, 221},
    {{1, 1, 1, 11}, 221},
    {{3, 2, 1, 10}, 150},
    {{1, 12, 3, 1}, 150},
    {{0, 13, 4, 1}, 119},
    {{4, 0, 1, 14}, 4},
    {{5, 0, 1, 14}, 134},
    {{5, 0, 1, 1}, kBackgroundGrey},
};

void paint(QPainter& painter, const QRect& frame, std::span<const Stroke> strokes)
{
    painter.fillRect(frame, QColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey));
    for (const Stroke& stroke : strokes)
        painter.fillRect(stroke.rect.translated(frame.topLeft()), QColor(stroke.grey, stroke.grey, stroke.grey));
}

} // namespace

void paintGroove(QPainter& painter, const QRect& frame)
{
    paint(painter, frame, kGroove);
}

void paintThumb(QPainter& painter, const QRect& frame)
{
    paint(painter, frame, kThumb);
}

} // namespace FaderPainter
