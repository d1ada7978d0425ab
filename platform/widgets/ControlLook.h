#pragma once

#include <QColor>

class QPainter;
class QWidget;
class QRectF;
class QString;

// The painted default of every control that has no picture: machined knobs,
// rubber buttons with an LED, small dark value windows, in the look of a
// synthesizer's front panel. Everything is vector drawing, so it is sharp at
// any device pixel ratio.
namespace NS_ControlLook {

QColor panelColor();
// The text of value windows, as the forms set it.
QColor valueTextColor();
// Text of a disabled control that greys on disable.
QColor greyTextColor();
QColor defaultFocusColor();

// A window may give a control a picture as its palette background; the
// control then shows it behind everything it paints.
void fillPictureBackground(QPainter& painter, const QWidget& widget);
// fraction: 0 at the minimum, 1 at the maximum.
void drawKnob(QPainter& painter, const QRectF& rect, double fraction, bool enabled);
void drawButton(QPainter& painter, const QRectF& rect, bool on, bool down, bool enabled);
void drawRadio(QPainter& painter, const QRectF& rect, bool on, bool enabled);
void drawValueWindow(QPainter& painter, const QRectF& rect, bool enabled);
void drawFaderTrack(QPainter& painter, const QRectF& rect, bool vertical);
void drawFaderThumb(QPainter& painter, const QRectF& rect, bool enabled);
void drawText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int flags);
void drawFocusRing(QPainter& painter, const QRectF& rect, const QColor& color, bool round);
// A small triangle in the corner that says a control opens a menu.
void drawMenuMark(QPainter& painter, const QRectF& rect, const QColor& color);

} // namespace NS_ControlLook
