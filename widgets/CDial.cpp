#include "widgets/CDial.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace {

std::atomic<bool> s_verticalMode{false};

constexpr double kHalfSweepDegrees = 135.0;
// Vertical mode: pixels of mouse travel for the whole range.
constexpr double kDragPixelsForRange = 160.0;

} // namespace

CDial::CDial(QWidget* parent, const QString& name) : TBoundControl(parent)
{
    setObjectName(name);
    setWrapping(false);
    setNotchesVisible(false);
    setSingleStep(1);
    setAutoFillBackground(true);
}

CDial::~CDial()
{
    disconnectBeforeDestruction();
}

void CDial::setVerticalMode(bool vertical)
{
    s_verticalMode = vertical;
}

bool CDial::verticalMode()
{
    return s_verticalMode;
}

void CDial::setCombinedImage(const QPixmap& image)
{
    m_image.setImage(image);
    update();
}

int CDial::nSubImages() const
{
    return m_image.count();
}

void CDial::setNSubImages(int count)
{
    m_image.setCount(count);
    update();
}

double CDial::fraction() const
{
    const int range = maximum() - minimum();
    return range > 0 ? static_cast<double>(value() - minimum()) / range : 0.0;
}

int CDial::currentFrame() const
{
    return static_cast<int>(std::lround(fraction() * (m_image.count() - 1)));
}

int CDial::tableId() const
{
    return m_tableId;
}
void CDial::setTableId(int id)
{
    m_tableId = id;
}
QColor CDial::focusColor() const
{
    return m_focusColor;
}
void CDial::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    update();
}
bool CDial::numberToolTip() const
{
    return m_numberToolTip;
}
void CDial::setNumberToolTip(bool show)
{
    m_numberToolTip = show;
}
bool CDial::isTransparent() const
{
    return m_transparent;
}

void CDial::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setAutoFillBackground(!transparent);
}

QString CDial::pathPrefix() const
{
    return m_pathPrefix;
}
void CDial::setPathPrefix(const QString& prefix)
{
    m_pathPrefix = prefix;
}

void CDial::showValue(const NS_ControlBinding::TValue& value)
{
    setRange(value.min, value.max);
    setValue(value.value);
}

void CDial::sliderChange(SliderChange change)
{
    QDial::sliderChange(change);
    if (change == SliderValueChange)
        NS_ControlBinding::writeValue(this, value());
}

void CDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = rect();
    if (m_image.isNull())
        NS_ControlLook::drawKnob(painter, area, fraction(), isEnabled());
    else
        m_image.draw(painter, QRect(QPoint(0, 0), m_image.frameSize()), currentFrame(), !isEnabled());
    if (hasFocus() && m_focusColor.isValid())
        NS_ControlLook::drawFocusRing(painter, area, m_focusColor, true);
}

// The angle is measured clockwise from straight up; the dead zone at the
// bottom snaps to the nearer end.
int CDial::valueAtAngle(const QPoint& position) const
{
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    const double degrees = std::atan2(offset.x(), -offset.y()) * 180.0 / std::numbers::pi;
    const double clamped = std::clamp(degrees, -kHalfSweepDegrees, kHalfSweepDegrees);
    const double share = (clamped + kHalfSweepDegrees) / (2 * kHalfSweepDegrees);
    return minimum() + static_cast<int>(std::lround(share * (maximum() - minimum())));
}

// Up and right raise the value.
int CDial::valueAfterDrag(const QPoint& position) const
{
    const QPoint moved = position - m_dragStart;
    const double pixels = moved.x() - moved.y();
    const double steps = pixels * (maximum() - minimum()) / kDragPixelsForRange;
    return m_dragStartValue + static_cast<int>(std::lround(steps));
}

void CDial::dragTo(const QPoint& position)
{
    setSliderPosition(s_verticalMode ? valueAfterDrag(position) : valueAtAngle(position));
    showNumberToolTip();
}

void CDial::showNumberToolTip()
{
    if (m_numberToolTip && m_dragging)
        QToolTip::showText(mapToGlobal(QPoint(width(), 0)), NS_ControlBinding::displayText(this, value()), this);
}

void CDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_dragging = true;
    m_dragStart = event->position().toPoint();
    m_dragStartValue = value();
    setSliderDown(true);
    if (!s_verticalMode)
        dragTo(m_dragStart);
    else
        showNumberToolTip();
}

void CDial::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    dragTo(event->position().toPoint());
}

void CDial::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_dragging = false;
    setSliderDown(false);
    QToolTip::hideText();
}

void CDial::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    event->accept();
    if (notches != 0)
        setValue(value() + notches);
}

void CDial::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        setValue(value() + 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        setValue(value() - 1);
        break;
    case Qt::Key_PageUp:
        setValue(value() + pageStep());
        break;
    case Qt::Key_PageDown:
        setValue(value() - pageStep());
        break;
    default:
        QDial::keyPressEvent(event);
        return;
    }
    event->accept();
}
