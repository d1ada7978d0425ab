/*
 * Draws a fader and moves its value by pointer, wheel or keys. Pointer events go through valueAt()
 * to setValue(), which clamps in CRangeControl and calls valueChange() to repaint and emit the
 * signal. thumbRect() turns the value into a place and shareAt() turns a place back into a share
 * of the range; both take the travel from thumbSize(), so an override of it keeps drawing and
 * pointing in step.
 */
#include "widgets/CSlider.h"

#include "widgets/ControlLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

CSlider::CSlider(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
}

CSlider::~CSlider() = default;

void CSlider::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    update();
}

CSlider::Orientation CSlider::orientation() const
{
    return m_orientation;
}

void CSlider::setHorDir(bool horizontal)
{
    setOrientation(horizontal ? Horizontal : Vertical);
}

bool CSlider::horDir() const
{
    return m_orientation == Horizontal;
}

void CSlider::valueChange()
{
    update();
    emit valueChanged(value());
}

void CSlider::rangeChange()
{
    update();
}

QSize CSlider::thumbSize() const
{
    return m_orientation == Horizontal ? QSize(std::min(10, width()), height())
                                       : QSize(width(), std::min(10, height()));
}

QRect CSlider::thumbRect() const
{
    const int range = maxValue() - minValue();
    double share = range > 0 ? static_cast<double>(value() - minValue()) / range : 0.0;
    const QSize thumb = thumbSize();
    if (m_orientation == Horizontal) {
        // The travel excludes the thumb's own length: 110 pixels wide with a 10 pixel thumb leaves
        // 100, so value 25 of 0 to 50 gives x 50.
        const int x = static_cast<int>(std::lround(share * (width() - thumb.width())));
        return {QPoint(x, 0), thumb};
    }
    // y grows downwards, so the share is turned round to put the maximum at the top.
    share = 1.0 - share;
    const int y = static_cast<int>(std::lround(share * (height() - thumb.height())));
    return {QPoint(0, y), thumb};
}

double CSlider::shareAt(const QPoint& position) const
{
    const QSize thumb = thumbSize();
    const bool horizontal = m_orientation == Horizontal;
    const int travel = horizontal ? width() - thumb.width() : height() - thumb.height();
    // A control no longer than its thumb has no travel to divide by, and answers the minimum end.
    if (travel <= 0)
        return 0.0;
    // Half the thumb is taken off so that it centres under the pointer: at x 55 with a 10 pixel
    // thumb and 100 of travel, the share is 0.5.
    const int along = horizontal ? position.x() - thumb.width() / 2 : position.y() - thumb.height() / 2;
    const double share = std::clamp(static_cast<double>(along) / travel, 0.0, 1.0);
    return horizontal ? share : 1.0 - share;
}

int CSlider::valueAt(const QPoint& position) const
{
    return minValue() + static_cast<int>(std::lround(shareAt(position) * (maxValue() - minValue())));
}

void CSlider::paintTrack(QPainter& painter)
{
    NS_ControlLook::drawFaderTrack(painter, rect(), m_orientation == Vertical);
}

void CSlider::paintThumb(QPainter& painter, const QRect& thumb)
{
    NS_ControlLook::drawFaderThumb(painter, thumb, isEnabled());
}

void CSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    NS_ControlLook::fillPictureBackground(painter, *this);
    paintTrack(painter);
    paintThumb(painter, thumbRect());
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setValue(valueAt(event->position().toPoint()));
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    setValue(valueAt(event->position().toPoint()));
}

void CSlider::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // A usual wheel notch is 120, so a delta of 240 moves two line steps; the integer division
    // drops what is left below a notch.
    setValue(value() + event->angleDelta().y() / 120 * lineStep());
}

void CSlider::keyPressEvent(QKeyEvent* event)
{
    if (stepByKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
