/*
 * Shows a number as text and changes it by vertical drag, click, wheel or keys. Each of these
 * calls setValue(), and a real change reaches valueChange(), which renews the text, writes to the
 * binding and emits the signal. A refresh enters through showValue() and takes the same path.
 * displayText() is the one source for the drawing, the tip and the accessible name, so setters
 * that alter the text call showWholeText().
 */
#include "widgets/CTextSlider.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pixels of vertical travel per step, and before a press counts as a drag.
constexpr int kPixelsPerStep = 2;
constexpr int kDragThreshold = 3;

bool isSafeFloatFormat(const QString& format)
{
    // The pattern admits exactly one floating-point conversion, with %% as a literal percent sign,
    // because asprintf is given one double: %s, %d, a * width or a second conversion would read an
    // argument of the wrong type or none. Width and precision stop at two digits. "%5.1f dB"
    // matches; "%d" does not.
    static const QRegularExpression safe(
        QStringLiteral("^(?:[^%]|%%)*%[-+ 0#]*\\d{0,2}(?:\\.\\d{1,2})?[fFeEgG](?:[^%]|%%)*$"));
    return safe.match(format).hasMatch();
}

} // namespace

CTextSlider::CTextSlider(QWidget* parent, const QString& name, Qt::WindowFlags flags)
    : TBoundControl(parent, flags), CRangeControl(0, 127, 1, 10, 0), m_formatLabel(QStringLiteral("%0.0f"))
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, NS_ControlLook::valueTextColor());
    setPalette(colours);
}

CTextSlider::~CTextSlider()
{
    disconnectBeforeDestruction();
}

bool CTextSlider::enableFocusRect() const
{
    return m_enableFocusRect;
}
void CTextSlider::setEnableFocusRect(bool enable)
{
    m_enableFocusRect = enable;
    update();
}
bool CTextSlider::greyOnDisable() const
{
    return m_greyOnDisable;
}
void CTextSlider::setGreyOnDisable(bool grey)
{
    m_greyOnDisable = grey;
    update();
}
bool CTextSlider::clickStepping() const
{
    return m_clickStepping;
}
void CTextSlider::setClickStepping(bool stepping)
{
    m_clickStepping = stepping;
}
int CTextSlider::rangeDiv() const
{
    return m_rangeDiv;
}
void CTextSlider::setRangeDiv(int divisor)
{
    // The divisor is at least 1, as formattedValue() divides by it: value 125 with divisor 10 and
    // %0.1f reads 12.5.
    m_rangeDiv = std::max(1, divisor);
    showWholeText();
}
int CTextSlider::tableId() const
{
    return m_tableId;
}
void CTextSlider::setTableId(int id)
{
    m_tableId = id;
    showWholeText();
}
bool CTextSlider::useTableId() const
{
    return m_useTableId;
}
void CTextSlider::setUseTableId(bool use)
{
    m_useTableId = use;
    showWholeText();
}
QString CTextSlider::formatLabel() const
{
    return m_formatLabel;
}
void CTextSlider::setFormatLabel(const QString& format)
{
    m_formatLabel = format;
    showWholeText();
}
QColor CTextSlider::focusColor() const
{
    return m_focusColor;
}
void CTextSlider::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    update();
}

QString CTextSlider::formattedValue() const
{
    const double shown = static_cast<double>(value()) / m_rangeDiv;
    if (!isSafeFloatFormat(m_formatLabel))
        return QString::number(shown);
    return QString::asprintf(m_formatLabel.toLatin1().constData(), shown);
}

QString CTextSlider::displayText() const
{
    // Only table id 0 takes the binding's text; with other ids the format still decides.
    if (m_useTableId && m_tableId == 0)
        return NS_ControlBinding::displayText(const_cast<CTextSlider*>(this), value());
    return formattedValue();
}

void CTextSlider::forceUpdate()
{
    process(nullptr, kRefresh, 0);
    update();
}

void CTextSlider::showValue(const NS_ControlBinding::TValue& value)
{
    // The range goes first: on the old 0 to 127, a value of 500 from a range up to 1000 would be
    // clamped to 127.
    setRange(value.min, value.max);
    setValue(value.value);
}

void CTextSlider::valueChange()
{
    showWholeText();
    NS_ControlBinding::writeValue(this, value());
    emit valueChanged(value());
}

void CTextSlider::rangeChange()
{
    showWholeText();
}

// The window may draw a shorter form; assistive tools read the whole text.
void CTextSlider::showWholeText()
{
    setAccessibleName(displayText());
    update();
}

QString CTextSlider::wholeText() const
{
    return displayText();
}

NS_ControlLook::TPlacedText CTextSlider::placedText(const QString& text) const
{
    return NS_ControlLook::placeText(font(), QRectF(rect()).adjusted(2, 0, -2, 0), text);
}

bool CTextSlider::event(QEvent* event)
{
    return NS_ControlLook::showShortenedTextTip(
               *this, event, [this] { return placedText(displayText()); }, displayText())
           || QWidget::event(event);
}

void CTextSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window itself is drawn as enabled in either state; only the text turns grey, and only
    // when greyOnDisable is set.
    NS_ControlLook::drawValueWindow(painter, rect(), true);
    const QColor text =
        !isEnabled() && m_greyOnDisable ? NS_ControlLook::greyTextColor() : palette().color(QPalette::WindowText);
    NS_ControlLook::drawPlacedText(painter, placedText(displayText()), text, Qt::AlignCenter);
    if (m_enableFocusRect && hasFocus()) {
        const QColor ring = m_focusColor.isValid() ? m_focusColor : NS_ControlLook::defaultFocusColor();
        NS_ControlLook::drawFocusRing(painter, rect(), ring, false);
    }
}

void CTextSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = true;
    m_dragged = false;
    m_pressPosition = event->position().toPoint();
    m_pressValue = value();
}

// Upwards raises the value.
void CTextSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    // The whole rise since the press counts, not the last move, so rounding does not add up and
    // returning to the start restores the value. From 60, 9 pixels up with a line step of 1 gives
    // 9 / 2 = 4 steps, so 64.
    const int rise = m_pressPosition.y() - event->position().toPoint().y();
    if (!m_dragged && std::abs(rise) < kDragThreshold)
        return;
    // Stays set until the next press, so a pointer brought back to its start still ends a drag and
    // not a click.
    m_dragged = true;
    setValue(m_pressValue + rise / kPixelsPerStep * lineStep());
}

void CTextSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = false;
    if (m_dragged || !m_clickStepping)
        return;
    // The left half takes one off and the right half adds one, whatever the line step; at the ends
    // of the range setValue() clamps.
    setValue(value() + (event->position().x() < width() / 2.0 ? -1 : 1));
}

void CTextSlider::wheelEvent(QWheelEvent* event)
{
    event->accept();
    setValue(value() + event->angleDelta().y() / 120 * lineStep());
}

void CTextSlider::keyPressEvent(QKeyEvent* event)
{
    if (stepByKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
