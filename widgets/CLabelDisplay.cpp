/*
 * Draws a label's plain text with colours that follow focus and enabling. paintEvent() fills the
 * background when inverted, places the text with placedText() and colours it with
 * shownTextColor(). event() uses the same placement for the tip, so tip and drawing agree on what
 * was shortened.
 */
#include "widgets/CLabelDisplay.h"

#include "widgets/ControlLook.h"

#include <QPainter>

CLabelDisplay::CLabelDisplay(QWidget* parent, const QString& name) : QLabel(parent)
{
    setObjectName(name);
}

CLabelDisplay::~CLabelDisplay() = default;

QColor CLabelDisplay::focusColor() const
{
    return m_focusColor;
}
void CLabelDisplay::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    update();
}
bool CLabelDisplay::inverseColorOnFocus() const
{
    return m_inverseColorOnFocus;
}
void CLabelDisplay::setInverseColorOnFocus(bool inverse)
{
    m_inverseColorOnFocus = inverse;
    update();
}
bool CLabelDisplay::greyOnDisable() const
{
    return m_greyOnDisable;
}
void CLabelDisplay::setGreyOnDisable(bool grey)
{
    m_greyOnDisable = grey;
    update();
}

bool CLabelDisplay::inverted() const
{
    return m_inverseColorOnFocus && hasFocus();
}

QColor CLabelDisplay::shownTextColor() const
{
    // Grey comes before the focus colours. When inverted, the text takes the background role,
    // because paintEvent() has filled the label with the foreground role.
    if (!isEnabled() && m_greyOnDisable)
        return NS_ControlLook::greyTextColor();
    return palette().color(inverted() ? backgroundRole() : foregroundRole());
}

QString CLabelDisplay::wholeText() const
{
    return text();
}

NS_ControlLook::TPlacedText CLabelDisplay::placedText(const QString& text) const
{
    // The margin comes off all four sides: contents of 100 x 20 with a margin of 3 leave 94 x 14
    // for the text.
    const QRectF area = QRectF(contentsRect()).adjusted(margin(), margin(), -margin(), -margin());
    return NS_ControlLook::placeText(font(), area, text);
}

bool CLabelDisplay::event(QEvent* event)
{
    // Wrapped text is not shortened, so it skips the tip. QLabel sees the event only when the tip
    // has not handled it.
    return (!wordWrap()
            && NS_ControlLook::showShortenedTextTip(
                *this, event, [this] { return placedText(text()); }, text()))
           || QLabel::event(event);
}

// Plain text is drawn here so its colour can follow focus and enabling;
// pictures and rich text keep QLabel's drawing.
void CLabelDisplay::paintEvent(QPaintEvent* event)
{
    // This path returns early, so pictures and rich text get no swapped colours and no focus ring
    // here.
    if (!pixmap().isNull() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (inverted())
        painter.fillRect(rect(), palette().color(foregroundRole()));
    const NS_ControlLook::TPlacedText placed = placedText(text());
    if (wordWrap())
        NS_ControlLook::drawText(painter, placed.area, text(), shownTextColor(), alignment() | Qt::TextWordWrap);
    else
        NS_ControlLook::drawPlacedText(painter, placed, shownTextColor(), static_cast<int>(alignment()));
    if (hasFocus() && m_focusColor.isValid())
        NS_ControlLook::drawFocusRing(painter, rect(), m_focusColor, false);
}
