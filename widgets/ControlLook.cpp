/*
 * Paints the parts controls are made of and finds the size and wording at which a text fits its
 * place. A drawing call from outside gets its painter back with the state it came with. Text takes
 * two steps: a place function picks the area and has fitText() try sizes down to a floor, then
 * shorter wordings, and drawPlacedText() paints the result. showShortenedTextTip() asks for the
 * same kind of placement to learn whether the whole text needs a tip. Two stores save repeated
 * work: a table of measured fits, used in the GUI thread only, and Qt's pixmap cache for knob
 * caps.
 */
#include "widgets/ControlLook.h"

#include "widgets/TextShortening.h"

#include <QConicalGradient>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QRectF>
#include <QStringList>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace NS_ControlLook {

namespace {

// Angles run counter-clockwise from three o'clock, as in QPainter::drawArc(), so the sweep is
// subtracted: fraction 0.5 gives 225 - 135 = 90, straight up, and fraction 1 gives -45, the lower
// right.
constexpr double kStartDegrees = 225.0; // the minimum, lower left
constexpr double kSweepDegrees = 270.0;

// darker(170) divides the brightness by 1.7, so a grey of 204 becomes 120 on a disabled control.
QColor dimmed(QColor color, bool enabled)
{
    return enabled ? color : color.darker(170);
}

QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The sine is subtracted because y grows downwards on the screen.
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

// A quarter of the height, held between 2 and 4: height 12 gives 3. drawMenuMark() draws the mark
// and placeBesideMark() keeps room for it from this one number, so the two stay in step.
double menuMarkSize(const QRectF& rect)
{
    return std::clamp(rect.height() * 0.25, 2.0, 4.0);
}

// Where Arial, the forms' family, is missing, the fallback sans of most
// systems is far wider; its semi-condensed face comes close to Arial.
const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

QFont valueFont(const QFont& font, int pixelSize)
{
    QFont value = font;
    value.setFamilies({font.family(), kFallbackFamily});
    value.setStretch(QFont::SemiCondensed);
    value.setHintingPreference(QFont::PreferNoHinting);
    // The pixel size replaces a point size the font may have carried; textWidth() relies on it,
    // since pixelSize() is -1 for a font set in points.
    value.setPixelSize(pixelSize);
    return value;
}

// Qt lays text out at ratio 1 in the font's size and at ratio 2 in twice the
// size; rounding may differ, so a text fits when it fits both.
double textWidth(const QFont& font, const QString& text)
{
    QFont doubled = font;
    doubled.setPixelSize(font.pixelSize() * 2);
    // The wider measure counts: 50 at the plain size and 102 at the doubled one give 51.
    return std::max(QFontMetricsF(font).horizontalAdvance(text), QFontMetricsF(doubled).horizontalAdvance(text) / 2);
}

// The smallest whole pixel size that is still kMinTextPointSize.
int minPixelSize(const QFont& font)
{
    const QFontInfo info(font);
    const double pixelsPerPoint = info.pointSizeF() > 0 ? info.pixelSize() / info.pointSizeF() : 96.0 / 72.0;
    // The small amount taken off keeps rounding noise from costing a pixel: a product a hair above
    // 8 gives 8, not 9.
    return static_cast<int>(std::ceil(kMinTextPointSize * pixelsPerPoint - 1e-6));
}

// The largest size from the control's own down to the floor whose line fits
// the height of the area, and at least the floor.
int startPixelSize(const QFont& font, double height, int floor)
{
    // QFontInfo gives the size in pixels even for a font set in points. Only the height is tried
    // here; measureFit() goes on from this size for the width.
    int size = QFontInfo(font).pixelSize();
    while (size > floor && QFontMetricsF(valueFont(font, size)).height() > height)
        --size;
    return std::max(size, floor);
}

// A window repaints the same texts in the same controls over and over, and
// measuring a fit lays the text out at every size it tries; so each font,
// text and area is measured once. A change of the fonts on offer may change
// every measure, so it empties the cache.
struct FitKey {
    QFont font;
    QString text;
    QSizeF area;
    bool operator==(const FitKey& other) const
    {
        return text == other.text && area == other.area && font == other.font;
    }
};

// The hash only spreads the entries. A new field that can change a fit must enter operator== above
// all, or two different fits would share one entry.
size_t qHash(const FitKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.area.width(), key.area.height());
}

constexpr qsizetype kFitCacheSize = 4096;

QHash<FitKey, TFittedText>& fitCache()
{
    static QHash<FitKey, TFittedText> cache;
    // The connection is made once, on the first call, and needs the application object by then;
    // fitText() tests for it before coming here.
    static const QMetaObject::Connection emptied =
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { cache.clear(); });
    return cache;
}

} // namespace

QColor panelColor()
{
    return {42, 45, 49};
}
QColor valueTextColor()
{
    return {0, 255, 255};
}
QColor greyTextColor()
{
    return {128, 128, 128};
}
QColor defaultFocusColor()
{
    return {255, 170, 40};
}

void fillPictureBackground(QPainter& painter, const QWidget& widget)
{
    const QBrush background = widget.palette().brush(widget.backgroundRole());
    // Only a picture brush is painted; with a plain colour or a gradient the painter is left
    // untouched.
    if (background.style() == Qt::TexturePattern)
        painter.fillRect(widget.rect(), background);
}

namespace {

// The machined cap: brushed metal rim, darker face.
void paintKnobCap(QPainter& painter, const QPointF& centre, double body, bool enabled)
{
    // The gradient starts at the top and runs counter-clockwise, light at top and bottom, dark at
    // the sides. Its first and last colours are equal, or a seam would show at the top.
    QConicalGradient rim(centre, 90);
    rim.setColorAt(0.0, dimmed(QColor(210, 212, 216), enabled));
    rim.setColorAt(0.25, dimmed(QColor(120, 123, 128), enabled));
    rim.setColorAt(0.5, dimmed(QColor(200, 202, 206), enabled));
    rim.setColorAt(0.75, dimmed(QColor(110, 113, 118), enabled));
    rim.setColorAt(1.0, dimmed(QColor(210, 212, 216), enabled));
    painter.setPen(QPen(QColor(10, 10, 12), 1.0));
    painter.setBrush(rim);
    painter.drawEllipse(centre, body, body);
    // The bright centre is moved up and left, so the cap looks lit from there.
    QRadialGradient face(centre - QPointF(body * 0.3, body * 0.3), body);
    face.setColorAt(0.0, dimmed(QColor(95, 98, 104), enabled));
    face.setColorAt(1.0, dimmed(QColor(48, 50, 54), enabled));
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    // The face covers 0.8 of the radius and leaves the outer fifth of the metal visible as the
    // rim.
    painter.drawEllipse(centre, body * 0.8, body * 0.8);
}

// The cap does not move with the value, and its gradients are most of a
// dial's paint: it is painted once per size, place within the pixel grid,
// state and pixel ratio, then copied. A painter that scales or turns, or
// moves by part of a pixel, paints it directly.
void drawKnobCap(QPainter& painter, const QPointF& centre, double body, bool enabled)
{
    const QTransform& transform = painter.transform();
    const bool onGrid = transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
                        && transform.dy() == std::floor(transform.dy());
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A fractional ratio also paints directly, since the picture may not come out in whole pixels:
    // 27 wide at ratio 1.5 would need 40.5.
    if (!onGrid || ratio != std::floor(ratio)) {
        paintKnobCap(painter, centre, body, enabled);
        return;
    }
    // The outline reaches half a pixel beyond the body; the extra pixel holds it and its smoothed
    // edge.
    const double reach = body + 1.0;
    const QRect area = QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
    // The area grows outwards to whole pixels, and the centre keeps its fraction inside it: centre
    // 20.5 with body 10 starts the area at 9 and puts the centre at 11.5.
    const QPointF within = centre - QPointF(area.topLeft());
    // The key must name everything the picture depends on; an input added to paintKnobCap()
    // belongs here too, or a stale cap is copied. Seventeen digits tell any two different doubles
    // apart.
    const QString key = QStringLiteral("vorn-knob-cap:%1:%2:%3:%4:%5")
                            .arg(body, 0, 'g', 17)
                            .arg(within.x(), 0, 'g', 17)
                            .arg(within.y(), 0, 'g', 17)
                            .arg(int(enabled))
                            .arg(ratio);
    QPixmap cap;
    if (!QPixmapCache::find(key, &cap)) {
        cap = QPixmap(area.size() * ratio);
        // Set before painting, so that the cap is drawn in the same logical units as on the
        // screen.
        cap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, and the corners around the round cap must stay
        // clear.
        cap.fill(Qt::transparent);
        QPainter capPainter(&cap);
        capPainter.setRenderHint(QPainter::Antialiasing);
        paintKnobCap(capPainter, within, body, enabled);
        capPainter.end();
        // The painter has ended by now, so the finished picture goes in. The local pixmap is the
        // one drawn below, so the cap appears even if the cache does not keep it.
        QPixmapCache::insert(key, cap);
    }
    painter.drawPixmap(area.topLeft(), cap);
}

} // namespace

void drawKnob(QPainter& painter, const QRectF& rect, double fraction, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(rect.width(), rect.height());
    const QPointF centre = rect.center();
    const double outer = side / 2.0 - 0.5;
    // The parts are fractions of outer, chosen so that they do not overlap. A side of 41 gives
    // outer 20 and body 14.8; the arc has radius 18 and width 2.8, so it covers 16.6 to 19.4,
    // outside the cap and within the rectangle.
    const double body = outer * 0.74;
    fraction = std::clamp(fraction, 0.0, 1.0);

    // The scale track and the lit arc of the value.
    const QRectF arcRect(centre.x() - outer * 0.9, centre.y() - outer * 0.9, outer * 1.8, outer * 1.8);
    const double penWidth = std::max(1.0, outer * 0.14);
    painter.setPen(QPen(QColor(20, 22, 25), penWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(arcRect, static_cast<int>(kStartDegrees * 16), static_cast<int>(-kSweepDegrees * 16));
    painter.setPen(QPen(dimmed(defaultFocusColor(), enabled), penWidth, Qt::SolidLine, Qt::FlatCap));
    // drawArc() counts in sixteenths of a degree, and a negative span runs clockwise: fraction 0.5
    // gives -2160, half of the track's -4320.
    painter.drawArc(arcRect, static_cast<int>(kStartDegrees * 16), static_cast<int>(-kSweepDegrees * fraction * 16));

    // The cap comes before the pointer, which lies on it and would otherwise be covered.
    drawKnobCap(painter, centre, body, enabled);

    // The pointer line.
    const double angle = kStartDegrees - kSweepDegrees * fraction;
    painter.setPen(
        QPen(dimmed(QColor(245, 245, 245), enabled), std::max(1.0, body * 0.16), Qt::SolidLine, Qt::RoundCap));
    // With body 14.8 the line runs from 3.7 to 13.32 out from the centre, so its round end stays
    // on the cap.
    painter.drawLine(onCircle(centre, body * 0.25, angle), onCircle(centre, body * 0.9, angle));
    painter.restore();
}

void drawButton(QPainter& painter, const QRectF& rect, bool on, bool down, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = rect.adjusted(1, 1, -1, -1);
    const double radius = std::min(body.width(), body.height()) * 0.2;
    QLinearGradient rubber(body.topLeft(), body.bottomLeft());
    // Pressing turns the shading round: a released button is lighter at the top, a pressed one at
    // the bottom, which makes it look sunken.
    rubber.setColorAt(0.0, dimmed(down ? QColor(52, 54, 58) : QColor(92, 95, 100), enabled));
    rubber.setColorAt(1.0, dimmed(down ? QColor(70, 72, 76) : QColor(50, 52, 56), enabled));
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(rubber);
    painter.drawRoundedRect(body, radius, radius);

    // The LED in the upper left corner.
    const double led = std::clamp(std::min(body.width(), body.height()) * 0.22, 2.0, 5.0);
    const QPointF ledCentre(body.left() + led + 2, body.top() + led + 2);
    // The LED follows on alone, so a button held down shows its state unchanged until on changes.
    const QColor lit = on ? QColor(255, 60, 40) : QColor(70, 20, 18);
    QRadialGradient glow(ledCentre, led);
    glow.setColorAt(0.0, dimmed(on ? lit.lighter(160) : lit, enabled));
    glow.setColorAt(1.0, dimmed(lit, enabled));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(ledCentre, led, led);
    painter.restore();
}

void drawRadio(QPainter& painter, const QRectF& rect, bool on, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(rect.width(), rect.height()) - 2;
    // The box is a centred square of the shorter side, so a wide or tall rectangle does not
    // stretch it.
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(dimmed(QColor(60, 62, 66), enabled));
    painter.drawRoundedRect(square, side * 0.2, side * 0.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dimmed(on ? QColor(255, 60, 40) : QColor(70, 20, 18), enabled));
    painter.drawEllipse(square.center(), side * 0.25, side * 0.25);
    painter.restore();
}

void drawValueWindow(QPainter& painter, const QRectF& rect, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen one pixel wide is centred on its path. Half a pixel inwards, a rectangle from 0 to 20
    // gets its border exactly on pixels 0 and 19; on the edge itself it would be blurred and
    // partly cut off.
    const QRectF window = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(90, 94, 100), 1.0));
    painter.setBrush(dimmed(QColor(8, 14, 18), enabled));
    painter.drawRoundedRect(window, 2, 2);
    painter.restore();
}

void drawFaderTrack(QPainter& painter, const QRectF& rect, bool vertical)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect.center();
    // The slot is 4 pixels thick, centred across the rectangle, and ends 2 pixels short of it on
    // both ends.
    const QRectF slot = vertical ? QRectF(c.x() - 2, rect.top() + 2, 4, rect.height() - 4)
                                 : QRectF(rect.left() + 2, c.y() - 2, rect.width() - 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 10, 12));
    painter.drawRoundedRect(slot, 2, 2);
    painter.restore();
}

void drawFaderThumb(QPainter& painter, const QRectF& rect, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shading runs from top to bottom whichever way the fader lies.
    QLinearGradient metal(rect.topLeft(), rect.bottomLeft());
    metal.setColorAt(0.0, dimmed(QColor(200, 202, 206), enabled));
    metal.setColorAt(1.0, dimmed(QColor(110, 113, 118), enabled));
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(metal);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

void drawText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int flags)
{
    // The font is the one already set in the painter; drawPlacedText() sets the fitted font before
    // it calls this.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
    painter.restore();
}

namespace {

// A text of several lines: each line fits the width and all of them the
// height, at the size the neediest line takes; a line too wide at the floor
// is shortened on its own, so every other line stays whole.
TFittedText fitLines(const QFont& font, const QStringList& lines, const QSizeF& area)
{
    // The lines share the height equally: three lines in 30 pixels get 10 each.
    const QSizeF lineArea(area.width(), area.height() / double(lines.size()));
    TFittedText whole{font, QString(), false, true};
    QStringList fitted;
    for (const QString& line : lines) {
        const TFittedText one = fitText(font, line, lineArea);
        // The smallest size wins: lines fitted at 12, 10 and 11 are all drawn at 10. A shortened
        // line was measured at the floor, the smallest size there is, so its wording still fits at
        // the common size.
        if (fitted.isEmpty() || QFontInfo(one.font).pixelSize() < QFontInfo(whole.font).pixelSize())
            whole.font = one.font;
        whole.shortened = whole.shortened || one.shortened;
        whole.fits = whole.fits && one.fits;
        fitted << one.text;
    }
    whole.text = fitted.join(QLatin1Char('\n'));
    return whole;
}

TFittedText measureFit(const QFont& font, const QString& text, const QSizeF& area)
{
    // Each line goes back through fitText() without a line break in it, so the recursion ends
    // after one level.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1)
        return fitLines(font, lines, area);
    const int floor = minPixelSize(font);
    for (int size = startPixelSize(font, area.height(), floor); size >= floor; --size) {
        const QFont sized = valueFont(font, size);
        // The first hit is the largest size that fits. fits speaks of the width here: at the floor
        // the line may be taller than the area.
        if (textWidth(sized, text) <= area.width())
            return {sized, text, false, true};
    }
    const QFont smallest = valueFont(font, floor);
    const QStringList forms = NS_TextShortening::shorterForms(text);
    // The forms are tried in the order given, and the first that fits is taken.
    for (const QString& form : forms)
        if (textWidth(smallest, form) <= area.width())
            return {smallest, form, true, true};
    // Nothing fits: the last form is returned at the floor size, or the text itself if it has no
    // shorter form, and fits is false so that the caller can try another area.
    return {smallest, forms.isEmpty() ? text : forms.last(), !forms.isEmpty(), false};
}

} // namespace

TFittedText fitText(const QFont& font, const QString& text, const QSizeF& area)
{
    // The table has no lock, so other threads, and calls without an application object, measure
    // afresh.
    if (!qGuiApp || QThread::currentThread() != qGuiApp->thread())
        return measureFit(font, text, area);
    QHash<FitKey, TFittedText>& cache = fitCache();
    const FitKey key{font, text, area};
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return found.value();
    // A full table is emptied as a whole; texts still on show are measured again at their next
    // paint.
    if (cache.size() >= kFitCacheSize)
        cache.clear();
    // For a text of several lines measureFit() comes back into fitText() and may fill or empty the
    // table, so no iterator into it may be held across this call.
    return cache.insert(key, measureFit(font, text, area)).value();
}

TPlacedText placeText(const QFont& font, const QRectF& area, const QString& text)
{
    return {area, fitText(font, text, area.size()), false};
}

namespace {

TPlacedText placeBesideMark(const QFont& font, const QRectF& rect, double margin, const QString& text)
{
    // The mark and a gap of one pixel on each side.
    const QRectF besideMark = rect.adjusted(margin, 0, -(2 * menuMarkSize(rect) + 4), 0);
    // In a rectangle of 60 by 12 with margin 3 the mark takes 2 * 3 + 4 = 10, which leaves 47 for
    // the text; placeOverWindow() gives it 54. The last field tells the two placements apart.
    return {besideMark, fitText(font, text, besideMark.size()), true};
}

TPlacedText placeOverWindow(const QFont& font, const QRectF& rect, double margin, const QString& text)
{
    const QRectF whole = rect.adjusted(margin, 0, -margin, 0);
    return {whole, fitText(font, text, whole.size()), false};
}

} // namespace

TPlacedText placeMenuText(const QFont& font, const QRectF& rect, double margin, const QString& text)
{
    const TPlacedText beside = placeBesideMark(font, rect, margin, text);
    if (beside.fitted.fits && !beside.fitted.shortened)
        return beside;
    const TPlacedText wholeWindow = placeOverWindow(font, rect, margin, text);
    const bool showsMore = wholeWindow.fitted.text.size() > beside.fitted.text.size();
    // The whole window is taken only for a gain: more characters, or a fit where there was none
    // beside the mark. If both places show the same short form, the text stays beside the mark.
    return (wholeWindow.fitted.fits && (showsMore || !beside.fitted.fits)) ? wholeWindow : beside;
}

TPlacedText placeMarkedText(const QFont& font, const QRectF& rect, double margin, const QString& text)
{
    const TPlacedText beside = placeBesideMark(font, rect, margin, text);
    // Unlike placeMenuText(), this accepts a shortened text beside the mark and gives up the
    // mark's room only when no form fits there.
    if (beside.fitted.fits)
        return beside;
    const TPlacedText wholeWindow = placeOverWindow(font, rect, margin, text);
    return wholeWindow.fitted.fits ? wholeWindow : beside;
}

void drawPlacedText(QPainter& painter, const TPlacedText& placed, const QColor& color, int flags)
{
    painter.save();
    painter.setFont(placed.fitted.font);
    drawText(painter, placed.area, placed.fitted.text, color, flags);
    painter.restore();
}

bool showShortenedTextTip(QWidget& widget, QEvent* event, const std::function<TPlacedText()>& place,
                          const QString& text)
{
    // The event type is tested first, so the text is placed only for a tip event; that type also
    // makes the cast to QHelpEvent valid. On false no tip was shown, and the event is left to the
    // caller.
    if (event->type() != QEvent::ToolTip || !place().fitted.shortened)
        return false;
    // The control's own tip, if a form gave one, stays under the whole text.
    const QString tip = widget.toolTip().isEmpty() ? text : text + QLatin1Char('\n') + widget.toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, &widget);
    return true;
}

void drawFocusRing(QPainter& painter, const QRectF& rect, const QColor& color, bool round)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.0));
    // Without a brush only the outline is drawn, and what the control painted inside it stays
    // visible.
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        painter.drawEllipse(ring);
    else
        painter.drawRect(ring);
    painter.restore();
}

void drawMenuMark(QPainter& painter, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = menuMarkSize(rect);
    const QPointF corner(rect.right() - 2, rect.bottom() - 2);
    QPainterPath mark;
    mark.moveTo(corner);
    // A triangle with its right angle in the lower right corner and legs of twice the mark size: 6
    // pixels at height 12.
    mark.lineTo(corner - QPointF(size * 2, 0));
    mark.lineTo(corner - QPointF(0, size * 2));
    mark.closeSubpath();
    painter.fillPath(mark, color);
    painter.restore();
}

} // namespace NS_ControlLook
