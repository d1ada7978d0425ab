/*
 * Cuts one frame out of a vertical strip of pictures and paints it scaled to the target.
 */
#include "widgets/CCombinedImage.h"

#include <QPainter>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cmath>

void CCombinedImage::setImage(const QPixmap& image)
{
    m_image = image;
}

void CCombinedImage::setCount(int count)
{
    // frameSize() and draw() divide by the count, so it must not be 0.
    m_count = std::max(1, count);
}

int CCombinedImage::count() const
{
    return m_count;
}

bool CCombinedImage::isNull() const
{
    return m_image.isNull();
}

QSize CCombinedImage::frameSize() const
{
    const qreal ratio = m_image.devicePixelRatio();
    // Divided in the image's own pixels, then scaled: 80 x 400 with 10 frames at ratio 2 gives 40
    // x 20.
    const int frameHeight = m_image.height() / m_count;
    return {static_cast<int>(std::lround(m_image.width() / ratio)), static_cast<int>(std::lround(frameHeight / ratio))};
}

void CCombinedImage::draw(QPainter& painter, const QRect& target, int index, bool dimmed) const
{
    if (m_image.isNull())
        return;
    const int frameHeight = m_image.height() / m_count;
    const QRect source(0, std::clamp(index, 0, m_count - 1) * frameHeight, m_image.width(), frameHeight);
    // Keeps the dimmed opacity from reaching the caller's later drawing.
    painter.save();
    if (dimmed)
        painter.setOpacity(0.45);
    painter.drawPixmap(target, m_image, source);
    painter.restore();
}
