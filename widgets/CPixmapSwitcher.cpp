/*
 * Shows one frame of a combined image, picked by index. setCurrentImage() stores the index,
 * repaints and emits indexChanged(); paintEvent() decides whether there is a frame to draw.
 */
#include "widgets/CPixmapSwitcher.h"

#include <QPainter>

CPixmapSwitcher::CPixmapSwitcher(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

CPixmapSwitcher::~CPixmapSwitcher() = default;

void CPixmapSwitcher::setCombinedImage(const QPixmap& image)
{
    m_image.setImage(image);
    update();
}
int CPixmapSwitcher::nSubImages() const
{
    return m_image.count();
}
void CPixmapSwitcher::setNSubImages(int count)
{
    m_image.setCount(count);
    update();
}
int CPixmapSwitcher::currentImage() const
{
    return m_index;
}

void CPixmapSwitcher::setCurrentImage(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    update();
    emit indexChanged(index);
}

void CPixmapSwitcher::paintEvent(QPaintEvent*)
{
    // The setter stores an index unchecked, so the range is tested here: with 4 frames, -1 and 4
    // both draw nothing.
    if (m_index < 0 || m_index >= m_image.count())
        return;
    QPainter painter(this);
    m_image.draw(painter, QRect(QPoint(0, 0), m_image.frameSize()), m_index, !isEnabled());
}

QSize CPixmapSwitcher::sizeHint() const
{
    return m_image.frameSize();
}
