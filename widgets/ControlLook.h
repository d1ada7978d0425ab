#pragma once

#include "widgets/widgets_global.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QEvent;
class QPainter;
class QWidget;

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

// A value text as a small window shows it: in a smaller pixel size when the
// full size is too wide, and cut at the end when even the smallest is.
struct TFittedText {
    QFont font;
    QString text;
    bool elided = false;
};
// The smallest pixel size a value text shrinks to before it is elided.
constexpr int kMinTextPixelSize = 9;
WIDGETS_EXPORT TFittedText fitText(const QFont& font, const QString& text, double width);
// Draws a value text fitted to the rect; an elided text is left-aligned so
// its first characters stay readable.
void drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int flags);
// For a tool tip event on a control whose text is elided: shows the full
// text (above the control's own tip) and answers true; answers false for
// every other event.
bool showElidedTextTip(QWidget& widget, QEvent* event, const QString& text, double width);
void drawFocusRing(QPainter& painter, const QRectF& rect, const QColor& color, bool round);
// A small triangle in the corner that says a control opens a menu.
void drawMenuMark(QPainter& painter, const QRectF& rect, const QColor& color);
// Where the text of a control with a menu mark goes: beside the mark, or
// over the whole window without the mark when only that keeps the text whole
// (a cut number would read as another value).
struct TMenuTextLayout {
    QRectF textArea;
    bool showMark = true;
};
TMenuTextLayout menuTextLayout(const QFont& font, const QRectF& rect, double margin, const QString& text);

} // namespace NS_ControlLook
