#pragma once

#include "widgets/widgets_global.h"

#include <QPixmap>

class QPainter;
class QRect;
class QSize;

// A strip of equal pictures stacked top to bottom. A frame is the image
// height divided by the count, rounded down, so a spare row at the bottom
// is never shown.
class WIDGETS_EXPORT CCombinedImage {
public:
    void setImage(const QPixmap& image);
    // Counts below 1 count as 1.
    void setCount(int count);
    int count() const;
    bool isNull() const;
    // In logical pixels.
    QSize frameSize() const;
    // Draws frame index (clamped into the strip) into target, dimmed on request.
    void draw(QPainter& painter, const QRect& target, int index, bool dimmed = false) const;

private:
    QPixmap m_image;
    int m_count = 1;
};
