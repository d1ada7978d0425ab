/*
 * Keeps a slider and a bound parameter in step. showValue() takes the parameter's range and value
 * into the slider, and valueChange() writes the slider's value back. Painting runs through
 * CSlider, which the track and thumb pictures replace piece by piece where they are set.
 */
#include "widgets/CFader.h"

#include "widgets/ControlBinding.h"
#include "widgets/ControlLook.h"

#include <QPainter>

CFader::CFader(QWidget* parent, const QString& name) : TBoundControl(parent, name)
{
}

CFader::~CFader()
{
    // Runs while the object is still a whole CFader, before its members and bases go.
    disconnectBeforeDestruction();
}

void CFader::setPixmap(const QPixmap& track)
{
    m_track = track;
    update();
}

void CFader::setThumbImage(const QPixmap& thumb)
{
    m_thumb = thumb;
    update();
}

int CFader::tableId() const
{
    return m_tableId;
}
void CFader::setTableId(int id)
{
    m_tableId = id;
}
QColor CFader::focusColor() const
{
    return m_focusColor;
}
void CFader::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    update();
}

void CFader::showValue(const NS_ControlBinding::TValue& value)
{
    // The range goes first, so the value is set against its own limits and not the previous ones.
    setRange(value.min, value.max);
    setValue(value.value);
}

void CFader::valueChange()
{
    CSlider::valueChange();
    NS_ControlBinding::writeValue(this, value());
}

void CFader::paintEvent(QPaintEvent* event)
{
    CSlider::paintEvent(event);
    // A default QColor is invalid, so no ring appears until a colour is set.
    if (hasFocus() && m_focusColor.isValid()) {
        QPainter painter(this);
        NS_ControlLook::drawFocusRing(painter, rect(), m_focusColor, false);
    }
}

void CFader::paintTrack(QPainter& painter)
{
    if (m_track.isNull())
        CSlider::paintTrack(painter);
    else
        painter.drawPixmap(0, 0, m_track);
}

void CFader::paintThumb(QPainter& painter, const QRect& thumb)
{
    if (m_thumb.isNull()) {
        CSlider::paintThumb(painter, thumb);
        return;
    }
    if (!isEnabled())
        painter.setOpacity(0.45);
    painter.drawPixmap(thumb.topLeft(), m_thumb);
    painter.setOpacity(1.0);
}

QSize CFader::thumbSize() const
{
    // Counted in device-independent pixels: a 40 x 80 picture with a pixel ratio of 2 gives a 20 x
    // 40 thumb.
    return m_thumb.isNull() ? CSlider::thumbSize() : m_thumb.deviceIndependentSize().toSize();
}
