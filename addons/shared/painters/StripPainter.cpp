/*
 * Draws knobs, rubber keys and LEDs as shapes scaled from the frame they are given. A button goes
 * through one chain: keyRect shrinks the frame to the body, ledOf places the LED in it, and the
 * label gets the room that is left. The two fit queries run the same geometry helpers as the
 * painting, so a change to a helper moves the drawing and the answer together. The paint calls
 * change the painter's pen, brush or font and do not restore them, so a caller that needs the old
 * ones must save them first.
 */
#include "addons/shared/painters/StripPainter.h"

#include "addons/shared/painters/PanelPainter.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {

constexpr qreal kSweepDegrees = 270.0;
// Qt counts angles counter-clockwise from three o'clock; the minimum sits at
// 135 degrees left of twelve o'clock.
constexpr qreal kMinimumQtAngle = 225.0;

const QColor kRubber(58, 61, 66);
const QColor kLabel(214, 218, 224);

QPointF onCircle(const QPointF& centre, qreal radius, qreal qtAngle)
{
    const qreal radians = qDegreesToRadians(qtAngle);
    // Screen y grows downwards while the angle turns counter-clockwise, hence the minus: at 90
    // degrees the point lies straight above the centre.
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

bool linesFit(const QRectF& area, const QStringList& lines, int pixelSize)
{
    const QFontMetricsF metrics(PanelPainter::font(pixelSize));
    // Up to two pixels of excess height are tolerated, so 22 pixels of text pass in an area 20
    // high; the width has no such slack.
    bool fits = metrics.height() * lines.size() <= area.height() + 2;
    for (const QString& line : lines)
        fits = fits && metrics.horizontalAdvance(line) <= area.width();
    return fits;
}

constexpr int kLargestLabel = 8;
constexpr int kSmallestLabel = 6;

// The largest of the small panel sizes at which every line fits; below the
// smallest the label is squeezed.
int labelPixelSize(const QRectF& area, const QStringList& lines)
{
    for (int pixelSize = kLargestLabel; pixelSize >= kSmallestLabel; --pixelSize)
        if (linesFit(area, lines, pixelSize))
            return pixelSize;
    // Size 5 is returned without being measured, so a label that gets here may still overrun its
    // area.
    return kSmallestLabel - 1;
}

void paintLabel(QPainter& painter, const QRectF& area, const QString& label, const QColor& colour)
{
    painter.setFont(PanelPainter::font(labelPixelSize(area, label.split(QLatin1Char('\n')))));
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, label);
}

QRectF keyRect(const QRect& frame, bool held)
{
    // The body is two pixels smaller than the frame each way, which leaves room for the outline
    // and for the half-pixel shift of a held key: a frame 22 wide at the origin gives 0.5 to 20.5,
    // held 1 to 21.
    const QRectF key = QRectF(frame).adjusted(0.5, 0.5, -1.5, -1.5);
    return held ? key.translated(0.5, 0.5) : key;
}

// The rounded rubber body of a key; held, it is pressed in.
void paintKey(QPainter& painter, const QRectF& key, bool held)
{
    QLinearGradient rubber(key.topLeft(), key.bottomLeft());
    rubber.setColorAt(0.0, held ? kRubber.darker(120) : kRubber.lighter(130));
    rubber.setColorAt(1.0, held ? kRubber.darker(105) : kRubber.darker(115));
    painter.setPen(QPen(QColor(8, 9, 10), 1.0));
    painter.setBrush(rubber);
    const qreal corner = qMin<qreal>(3.0, key.height() / 3);
    painter.drawRoundedRect(key, corner, corner);
}

struct Led {
    QPointF centre;
    qreal size;
    bool tall;
};

// A tall key has its LED above the label; a flat one at its left end; a key
// without a label in its middle.
Led ledOf(const QRectF& key, const QString& label)
{
    // Tall means at least two thirds as high as wide: a 26 x 26 frame gives a 24 x 24 key, which
    // is tall, and a 22 x 11 frame a 20 x 9 key, which is flat.
    const bool tall = key.height() >= 2 * key.width() / 3;
    const qreal size = tall ? 3.0 : qMin<qreal>(3.0, key.height() / 3);
    const QPointF centre = label.isEmpty() ? key.center()
                           : tall          ? QPointF(key.center().x(), key.top() + 5)
                                           : QPointF(key.left() + 4, key.center().y());
    return {centre, size, tall};
}

// Cuts the LED's share off the key, at the top of a tall key or at the left of a flat one. The LED
// is painted 0.3 larger than its nominal radius, so the 0.5 added on a flat key still leaves a
// small gap.
QRectF buttonLabelArea(const QRectF& key, const Led& led)
{
    QRectF text = key.adjusted(1, 1, -1, -1);
    if (led.tall)
        text.setTop(led.centre.y() + led.size);
    else
        text.setLeft(led.centre.x() + led.size / 2 + 0.5);
    return text;
}

QRectF faceLabelArea(const QRectF& key)
{
    return key.adjusted(1, 0, -1, 0);
}

// Measures at the smallest regular size only, so a label that labelPixelSize would have to squeeze
// to 5 counts as not fitting.
bool labelFits(const QRectF& area, const QString& label)
{
    return linesFit(area, label.split(QLatin1Char('\n')), kSmallestLabel);
}

} // namespace

void StripPainter::paintKnob(QPainter& painter, const QRect& frame, int position, const QColor& arc)
{
    // The cast keeps the division real; in integers the pointer would stay at the minimum until
    // the last position.
    const qreal fraction = qreal(position) / (kKnobPositions - 1);
    const QRectF square = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal side = qMin(square.width(), square.height());
    const QPointF centre = square.center();
    // The inset of 1.5 keeps the two-pixel arc inside the square: half the pen's width lies
    // outside the ring's own line.
    const QRectF ring(centre.x() - side / 2 + 1.5, centre.y() - side / 2 + 1.5, side - 3, side - 3);

    // The scale track and the lit part of it up to the value.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(12, 13, 15), 2.0, Qt::SolidLine, Qt::FlatCap));
    // Arc angles are in sixteenths of a degree, and a negative span runs clockwise from the
    // minimum.
    painter.drawArc(ring, int(kMinimumQtAngle * 16), int(-kSweepDegrees * 16));
    if (position > 0) {
        painter.setPen(QPen(arc, 2.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, int(kMinimumQtAngle * 16), int(-kSweepDegrees * fraction * 16));
    }

    // The machined cap: a shadowed rim and a turned metal face.
    const qreal radius = side / 2 - 4;
    // The shadow is centred one pixel below the cap and is one pixel larger, so it shows mainly
    // under the lower edge. It must be painted before the face, which covers its middle.
    QRadialGradient rim(centre + QPointF(0, 1), radius + 1);
    rim.setColorAt(0.8, QColor(0, 0, 0, 200));
    rim.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(centre + QPointF(0, 1), radius + 1, radius + 1);
    // Five stops alternate light and dark around the cap; the first and last are both light, so no
    // seam shows where the gradient closes.
    QConicalGradient face(centre, 45);
    for (int i = 0; i <= 4; ++i)
        face.setColorAt(i / 4.0, i % 2 ? QColor(96, 100, 106) : QColor(168, 172, 178));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(20, 21, 24), 0.8));
    painter.drawEllipse(centre, radius, radius);

    // Position 14 of 0 to 28 gives a fraction of 0.5 and 225 - 135 = 90 degrees, straight up;
    // position 28 gives -45, the lower right.
    const qreal pointer = kMinimumQtAngle - kSweepDegrees * fraction;
    painter.setPen(QPen(QColor(250, 250, 250), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onCircle(centre, radius * 0.3, pointer), onCircle(centre, radius * 0.9, pointer));
}

void StripPainter::paintButton(QPainter& painter, const QRect& frame, int state, const QString& label)
{
    const bool held = state == kHeld;
    const QRectF key = keyRect(frame, held);
    paintKey(painter, key, held);
    const Led led = ledOf(key, label);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state != kOff ? PanelPainter::kValueTextColour : QColor(20, 50, 52));
    painter.drawEllipse(led.centre, led.size / 2 + 0.3, led.size / 2 + 0.3);
    if (!label.isEmpty())
        paintLabel(painter, buttonLabelArea(key, led), label, held ? kLabel.darker(130) : kLabel);
}

void StripPainter::paintFace(QPainter& painter, const QRect& frame, const QString& label)
{
    const QRectF key = keyRect(frame, false);
    paintKey(painter, key, false);
    paintLabel(painter, faceLabelArea(key), label, kLabel);
}

bool StripPainter::buttonLabelFits(const QRect& frame, const QString& label)
{
    // Holding a key shifts it without resizing it, so the answer serves the released key too.
    const QRectF key = keyRect(frame, true);
    return labelFits(buttonLabelArea(key, ledOf(key, label)), label);
}

bool StripPainter::faceLabelFits(const QRect& frame, const QString& label)
{
    return labelFits(faceLabelArea(keyRect(frame, false)), label);
}

void StripPainter::paintLed(QPainter& painter, const QRect& frame, int state, const QColor& lit)
{
    const QRectF lens = QRectF(frame).adjusted(1, 1, -1, -1);
    const qreal radius = qMin(lens.width(), lens.height()) / 2;
    painter.setPen(QPen(QColor(6, 6, 8), 1.0));
    // A state other than off or on takes the held colour.
    const QColor core = state == kOff ? lit.darker(420) : state == kOn ? lit : lit.darker(150);
    // The gradient's centre sits up and to the left of the lens, which puts the highlight there
    // and makes the LED look domed.
    QRadialGradient glow(lens.center() - QPointF(radius / 3, radius / 3), radius * 1.2);
    glow.setColorAt(0.0, core.lighter(state == kOff ? 130 : 160));
    glow.setColorAt(1.0, core);
    painter.setBrush(glow);
    painter.drawEllipse(lens.center(), radius, radius);
}
