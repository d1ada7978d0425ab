/*
 * Draws small signal-flow diagrams: wires in grey, effect boxes and arrow heads in the panel's
 * value colour. paint() chooses between a parallel, a serial and a plain picture by the
 * connection's text, while paintSignal() draws any polyline with a head along its last segment,
 * which paintDrumKeyOutput() uses. Pens, brushes and fonts are set on the caller's painter and not
 * restored, so a caller that needs its own must save them.
 */
#include "addons/shared/painters/RoutingPainter.h"

#include "addons/shared/painters/PanelPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

namespace {

const QColor kWire(150, 156, 164);
const QColor kFlow = PanelPainter::kValueTextColour;

void drawArrowHead(QPainter& painter, const QPointF& tip)
{
    // Points straight down only, with its base 4 above the tip; paintSignal() builds a head for
    // other directions.
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-3, -4));
    head.lineTo(tip + QPointF(3, -4));
    head.closeSubpath();
    painter.fillPath(head, kFlow);
}

void drawEffect(QPainter& painter, const QRectF& box, const QString& name)
{
    painter.setPen(QPen(kFlow, 1.0));
    // The opaque fill hides a wire already drawn beneath the box, which the serial picture relies
    // on.
    painter.setBrush(QColor(10, 30, 34));
    painter.drawRoundedRect(box, 2, 2);
    painter.setFont(PanelPainter::font(PanelPainter::kTitlePixelSize));
    painter.setPen(PanelPainter::kCaptionColour);
    painter.drawText(box, Qt::AlignCenter, name);
}

void drawWire(QPainter& painter, const QPolygonF& points)
{
    painter.setPen(QPen(kWire, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
}

} // namespace

QStringList RoutingPainter::connectionTexts()
{
    // paint() recognises these texts by their exact spelling, so a changed wording has to be
    // changed there as well, or the diagram falls back to a plain wire.
    return {QStringLiteral("Parallel"), QStringLiteral("Ins A to B"), QStringLiteral("Ins B to A")};
}

void RoutingPainter::paint(QPainter& painter, const QRect& frame, const QString& connection)
{
    const QRectF area = QRectF(frame).adjusted(2, 3, -2, -3);
    const qreal x = area.center().x();
    const qreal top = area.top();
    const qreal bottom = area.bottom();
    // At most a fifth of the height, so the boxes shrink in a low frame. The serial boxes stand 35
    // percent of the height apart and therefore do not overlap.
    const qreal boxHeight = qMin<qreal>(16, area.height() / 5);
    // Anchored at both ends, and the two captured letters become the box names in signal order:
    // "Ins B to A" puts B above A.
    static const QRegularExpression serial(QStringLiteral("^Ins ([AB]) to ([AB])$"));
    const QRegularExpressionMatch match = serial.match(connection);

    if (connection == QLatin1String("Parallel")) {
        // Two equal boxes with 3 pixels between them. A frame of 60 x 106 at the origin gives an
        // area 56 x 100 and boxes 26.5 wide, starting at x 2 and 31.5.
        const qreal boxWidth = (area.width() - 3) / 2;
        const qreal middle = area.center().y();
        const QRectF a(area.left(), middle - boxHeight / 2, boxWidth, boxHeight);
        const QRectF b(area.right() - boxWidth, a.top(), boxWidth, boxHeight);
        // The branch and the junction lie halfway between the boxes and the area's ends. In that
        // same frame the boxes span 45 to 61, so the wire splits at 24 and joins again at 82.
        const qreal split = top + (a.top() - top) / 2;
        const qreal join = a.bottom() + (bottom - a.bottom()) / 2;
        drawWire(painter, {{x, top}, {x, split}});
        drawWire(
            painter,
            {{a.center().x(), a.top()}, {a.center().x(), split}, {b.center().x(), split}, {b.center().x(), b.top()}});
        drawWire(painter,
                 {{a.center().x(), a.bottom()},
                  {a.center().x(), join},
                  {b.center().x(), join},
                  {b.center().x(), b.bottom()}});
        // Ends 4 above the bottom, where the base of the arrow head begins.
        drawWire(painter, {{x, join}, {x, bottom - 4}});
        drawEffect(painter, a, QStringLiteral("A"));
        drawEffect(painter, b, QStringLiteral("B"));
    } else if (match.hasMatch()) {
        const qreal boxWidth = qMin<qreal>(area.width(), 18);
        const QRectF first(x - boxWidth / 2, top + area.height() * 0.3 - boxHeight / 2, boxWidth, boxHeight);
        const QRectF second = first.translated(0, area.height() * 0.35);
        // One wire runs the whole way and the boxes are painted over it, so it seems to pass
        // through them.
        drawWire(painter, {{x, top}, {x, bottom - 4}});
        drawEffect(painter, first, match.captured(1));
        drawEffect(painter, second, match.captured(2));
    } else {
        // Any other text, an empty one included, gets a straight wire without effects.
        drawWire(painter, {{x, top}, {x, bottom - 4}});
    }
    drawArrowHead(painter, QPointF(x, bottom));
}

void RoutingPainter::paintSignal(QPainter& painter, const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    drawWire(painter, points);
    const QPointF tip = points.last();
    // Only the last segment sets the direction of the head. If its two points coincide there is no
    // direction, and the wire stays without a head.
    const QPointF along = tip - points.at(points.size() - 2);
    const qreal length = std::hypot(along.x(), along.y());
    if (length <= 0)
        return;
    const QPointF unit = along / length;
    const QPointF across(-unit.y(), unit.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - unit * 4 + across * 3);
    head.lineTo(tip - unit * 4 - across * 3);
    head.closeSubpath();
    painter.fillPath(head, kFlow);
}

void RoutingPainter::paintDrumKeyOutput(QPainter& painter, const QRect& frame, bool intoInsertion)
{
    // The popup's middle and the lower output line, as the drum key panel draws them.
    const qreal line = frame.top() + kDrumKeyOutputLine;
    const qreal lower = frame.top() + kDrumKeyLowerLine;
    const qreal left = frame.left();
    // One past the frame's last column, hence the - 1 at the tips: left 10 and width 40 give 50,
    // and the arrow ends at 49.
    const qreal right = frame.left() + frame.width();
    // Into the insertion the signal runs straight across; otherwise it turns at half the width and
    // leaves on the lower line.
    if (intoInsertion)
        paintSignal(painter, {{left, line}, {right - 1, line}});
    else
        paintSignal(painter,
                    {{left, line},
                     {left + frame.width() / 2.0, line},
                     {left + frame.width() / 2.0, lower},
                     {right - 1, lower}});
}
