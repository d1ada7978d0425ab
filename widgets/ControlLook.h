#pragma once

#include "widgets/widgets_global.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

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
WIDGETS_EXPORT void drawKnob(QPainter& painter, const QRectF& rect, double fraction, bool enabled);
void drawButton(QPainter& painter, const QRectF& rect, bool on, bool down, bool enabled);
void drawRadio(QPainter& painter, const QRectF& rect, bool on, bool enabled);
void drawValueWindow(QPainter& painter, const QRectF& rect, bool enabled);
void drawFaderTrack(QPainter& painter, const QRectF& rect, bool vertical);
void drawFaderThumb(QPainter& painter, const QRectF& rect, bool enabled);
void drawText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int flags);

// A value text as a small window shows it: in a smaller size when the full
// size is too wide or too high, and in a shorter form (TextShortening) when
// even the smallest readable size is too wide. The font is the control's
// family where it is installed, else a semi-condensed sans, unhinted, so a
// text measures the same at every device pixel ratio.
struct TFittedText {
    QFont font;
    QString text;
    bool shortened = false;
    // False when even the shortest form is too wide; the window clips it.
    bool fits = true;
};
// The smallest size a value text shrinks to before it is shortened.
constexpr double kMinTextPointSize = 7.0;
WIDGETS_EXPORT TFittedText fitText(const QFont& font, const QString& text, const QSizeF& area);

// Where a control draws a value text, and whether its menu mark shows.
struct TPlacedText {
    QRectF area;
    TFittedText fitted;
    bool showMark = false;
};
TPlacedText placeText(const QFont& font, const QRectF& area, const QString& text);
// Beside the menu mark, or over the whole window without the mark when only
// that shows more of the text or lets it fit.
TPlacedText placeMenuText(const QFont& font, const QRectF& rect, double margin, const QString& text);
// Beside the menu mark, shortened where need be, so that the control still
// shows it opens a menu; over the whole window only when no form of the text
// fits beside the mark (a bare number).
TPlacedText placeMarkedText(const QFont& font, const QRectF& rect, double margin, const QString& text);
void drawPlacedText(QPainter& painter, const TPlacedText& placed, const QColor& color, int flags);
// For a tool tip event on a control whose text is drawn shortened: shows the
// whole text (above the control's own tip) and answers true; answers false
// for every other event. The text is placed only for a tool tip event: a
// control sees hundreds of other events while it is built and shown.
bool showShortenedTextTip(QWidget& widget, QEvent* event, const std::function<TPlacedText()>& place,
                          const QString& text);
void drawFocusRing(QPainter& painter, const QRectF& rect, const QColor& color, bool round);
// A small triangle in the corner that says a control opens a menu.
void drawMenuMark(QPainter& painter, const QRectF& rect, const QColor& color);

} // namespace NS_ControlLook
