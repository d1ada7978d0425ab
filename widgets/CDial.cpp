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

// The range lies over -135 to +135 degrees, as the knob pictures show it.
constexpr double kSweepDegrees = 270.0;
// Rotary dragging: no angle is taken this close to the centre, in pixels.
constexpr double kCentreRadius = 3.0;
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

// Degrees clockwise from straight up, -180 to 180; none close to the centre,
// where the slightest move of the hand swings the angle round.
std::optional<double> CDial::angleAt(const QPoint& position) const
{
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    if (std::hypot(offset.x(), offset.y()) < kCentreRadius)
        return std::nullopt;
    return std::atan2(offset.x(), -offset.y()) * 180.0 / std::numbers::pi;
}

// The turn is summed move by move, each the short way round, so crossing the
// gap at the bottom does not jump; it stops at the ends of the range as a knob
// does, so turning back moves the value at once.
int CDial::valueAfterTurn(const QPoint& position)
{
    const std::optional<double> angle = angleAt(position);
    const int range = maximum() - minimum();
    if (angle && m_lastAngle && range > 0) {
        const double degreesPerStep = kSweepDegrees / range;
        m_turnedDegrees = std::clamp(m_turnedDegrees + std::remainder(*angle - *m_lastAngle, 360.0),
                                     (minimum() - m_dragStartValue) * degreesPerStep,
                                     (maximum() - m_dragStartValue) * degreesPerStep);
    }
    m_lastAngle = angle;
    return m_dragStartValue + static_cast<int>(std::lround(m_turnedDegrees * range / kSweepDegrees));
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
    setSliderPosition(s_verticalMode ? valueAfterDrag(position) : valueAfterTurn(position));
    showNumberToolTip();
}

void CDial::stepBy(int steps)
{
    setValue(value() + steps);
    showNumberToolTip();
}

// Beside the knob, so the hand does not cover it; the tool tip keeps its place
// while the text follows the value.
void CDial::showNumberToolTip()
{
    if (m_numberToolTip)
        QToolTip::showText(mapToGlobal(QPoint(width(), 0)), NS_ControlBinding::displayText(this, value()), this);
}

bool CDial::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_numberToolTip)
        return QDial::event(event);
    showNumberToolTip();
    return true;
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
    m_turnedDegrees = 0.0;
    m_lastAngle = angleAt(m_dragStart);
    setSliderDown(true);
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

// One step per notch; what a high-resolution wheel sends short of a notch is
// kept for the next event.
void CDial::wheelEvent(QWheelEvent* event)
{
    event->accept();
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        stepBy(notches);
}

void CDial::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        stepBy(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        stepBy(-1);
        break;
    case Qt::Key_PageUp:
        stepBy(pageStep());
        break;
    case Qt::Key_PageDown:
        stepBy(-pageStep());
        break;
    default:
        QDial::keyPressEvent(event);
        return;
    }
    event->accept();
}
