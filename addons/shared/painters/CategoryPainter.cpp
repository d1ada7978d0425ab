/*
 * Draws a dark badge and, for a known category, a line pictogram on top. The category value
 * indexes a table of drawing functions, each working in fixed 24 x 24 coordinates with the light
 * pen and empty brush that paint has set up. A pictogram may change the brush for its solid parts,
 * because paint saves the painter before the call and restores it after. The table and the list of
 * texts must keep the same order.
 */
#include "addons/shared/painters/CategoryPainter.h"

#include "addons/shared/painters/PanelPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace {

// Each pictogram draws in a 24 x 24 box centred in the frame.
using Pictogram = void (*)(QPainter&);

void noAssign(QPainter& p)
{
    p.drawEllipse(QPointF(12, 12), 7, 7);
    // The ends lie 5 across and 5 down or up from the centre, about 7.07 away, so the slash just
    // spans the circle of radius 7.
    p.drawLine(QPointF(7, 17), QPointF(17, 7));
}

void piano(QPainter& p)
{
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(2 + 5 * i, 5, 5, 14));
    // Filled from here on, so the white keys stay outlines. Each black key is centred on a border:
    // 5.5 to 8.5 around x = 7.
    p.setBrush(p.pen().color());
    for (const qreal x : {5.5, 10.5, 15.5})
        p.drawRect(QRectF(x, 5, 3, 8));
}

void chromaticPercussion(QPainter& p)
{
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(2 + 4.2 * i, 6 + i, 3, 14 - 2 * i));
    p.drawLine(QPointF(14, 3), QPointF(21, 10));
    p.drawEllipse(QPointF(13, 3), 1.5, 1.5);
}

void organ(QPainter& p)
{
    const qreal heights[] = {10, 14, 18, 14, 10};
    for (int i = 0; i < 5; ++i) {
        // Measured up from a common foot at y = 21; the tallest pipe, 18, starts at y = 3.
        const QRectF pipe(3 + 4 * i, 21 - heights[i], 3, heights[i]);
        p.drawRect(pipe);
        p.drawLine(QPointF(pipe.left(), pipe.bottom() - 4), QPointF(pipe.right(), pipe.bottom() - 5));
    }
}

void guitar(QPainter& p)
{
    p.drawEllipse(QPointF(8, 17), 5, 5);
    p.drawEllipse(QPointF(11.5, 12.5), 3.5, 3.5);
    p.drawLine(QPointF(12, 12), QPointF(21, 3));
    p.drawEllipse(QPointF(8, 17), 1.5, 1.5);
}

void bass(QPainter& p)
{
    QPainterPath body;
    body.moveTo(4, 21);
    body.cubicTo(1, 15, 6, 11, 10, 13);
    body.cubicTo(13, 10, 16, 15, 12, 19);
    // The last curve returns to the starting point, so the body is closed without closeSubpath.
    body.cubicTo(10, 22, 6, 23, 4, 21);
    p.drawPath(body);
    p.drawLine(QPointF(10, 15), QPointF(22, 2));
    for (const qreal y : {2.0, 4.5})
        p.drawLine(QPointF(19, y), QPointF(22, y + 1));
}

void strings(QPainter& p)
{
    p.drawEllipse(QRectF(6, 4, 10, 8));
    p.drawEllipse(QRectF(5, 11, 12, 10));
    p.drawLine(QPointF(2, 20), QPointF(22, 6));
    // Runs through x = 11, the centre of both body ellipses, which overlap between y 11 and 12 to
    // form the waist.
    p.drawLine(QPointF(11, 1), QPointF(11, 23));
}

void brass(QPainter& p)
{
    QPainterPath horn;
    horn.moveTo(2, 13);
    horn.lineTo(14, 13);
    horn.lineTo(22, 7);
    horn.lineTo(22, 19);
    // Back to the end of the tube, which closes the bell within a single path.
    horn.lineTo(14, 13);
    p.drawPath(horn);
    for (const qreal x : {6.0, 9.0, 12.0})
        p.drawLine(QPointF(x, 13), QPointF(x, 8));
}

void reed(QPainter& p)
{
    QPainterPath sax;
    sax.moveTo(7, 2);
    sax.lineTo(9, 5);
    sax.lineTo(9, 17);
    sax.cubicTo(9, 23, 17, 23, 17, 17);
    sax.lineTo(19, 13);
    p.drawPath(sax);
    for (const qreal y : {8.0, 11.0, 14.0})
        p.drawEllipse(QPointF(9, y), 1, 1);
}

void pipe(QPainter& p)
{
    p.drawRoundedRect(QRectF(1, 10, 22, 4), 1.5, 1.5);
    // Set after the tube is drawn, so the tube stays hollow and only the holes are solid.
    p.setBrush(p.pen().color());
    for (const qreal x : {9.0, 12.0, 15.0, 18.0})
        p.drawEllipse(QPointF(x, 12), 0.8, 0.8);
    p.drawEllipse(QPointF(4, 12), 1, 1);
}

void synthLead(QPainter& p)
{
    // A sawtooth: each tooth rises over 6 units and drops straight down.
    p.drawPolyline(QPolygonF({{2, 17}, {8, 7}, {8, 17}, {14, 7}, {14, 17}, {20, 7}, {20, 17}, {22, 14}}));
}

void synthPad(QPainter& p)
{
    QPainterPath wave;
    wave.moveTo(2, 12);
    wave.cubicTo(6, 3, 8, 3, 12, 12);
    // The control points on both sides of (12, 12) lie on one line, so the halves join without a
    // kink.
    wave.cubicTo(16, 21, 18, 21, 22, 12);
    p.drawPath(wave);
    p.drawLine(QPointF(2, 20), QPointF(22, 20));
}

void synthComp(QPainter& p)
{
    p.drawPolyline(QPolygonF({{2, 17}, {2, 7}, {7, 7}, {7, 17}, {12, 17}, {12, 7}, {17, 7}, {17, 17}, {22, 17}}));
}

void musicalFx(QPainter& p)
{
    // Four tips 10 units from the centre, with inner corners 2.5 units off it in both directions.
    QPainterPath star;
    star.moveTo(12, 2);
    star.lineTo(14.5, 9.5);
    star.lineTo(22, 12);
    star.lineTo(14.5, 14.5);
    star.lineTo(12, 22);
    star.lineTo(9.5, 14.5);
    star.lineTo(2, 12);
    star.lineTo(9.5, 9.5);
    star.closeSubpath();
    p.drawPath(star);
}

void ethnic(QPainter& p)
{
    p.drawLine(QPointF(3, 4), QPointF(21, 4));
    p.drawLine(QPointF(12, 4), QPointF(12, 7));
    p.drawEllipse(QPointF(12, 14), 7, 7);
    p.drawEllipse(QPointF(12, 14), 2.5, 2.5);
}

void percussive(QPainter& p)
{
    p.drawEllipse(QRectF(4, 10, 16, 5));
    p.drawLine(QPointF(4, 12.5), QPointF(4, 19));
    p.drawLine(QPointF(20, 12.5), QPointF(20, 19));
    // Angles are in sixteenths of a degree, counter-clockwise: from the left end through the
    // bottom to the right, so only the lower half shows. Its ends are at y = 19, where the side
    // lines stop.
    p.drawArc(QRectF(4, 16.5, 16, 5), 180 * 16, 180 * 16);
    p.drawLine(QPointF(7, 2), QPointF(11, 10));
    p.drawLine(QPointF(17, 2), QPointF(13, 10));
}

void soundFx(QPainter& p)
{
    // The last point repeats the first, as a polyline does not close itself.
    p.drawPolyline(QPolygonF({{14, 2}, {7, 13}, {12, 13}, {9, 22}, {17, 10}, {12, 10}, {14, 2}}));
}

// The position is the category value. An entry short of 17 would compile as a null pointer, which
// paint would then call.
constexpr std::array<Pictogram, 17> kPictograms = {
    noAssign,
    piano,
    chromaticPercussion,
    organ,
    guitar,
    bass,
    strings,
    brass,
    reed,
    pipe,
    synthLead,
    synthPad,
    synthComp,
    musicalFx,
    ethnic,
    percussive,
    soundFx,
};

} // namespace

// count() follows this list while paint checks the size of kPictograms, so a new category goes
// into both at the same position.
QStringList CategoryPainter::categoryTexts()
{
    return {QStringLiteral("No Assign"),
            QStringLiteral("Piano"),
            QStringLiteral("Chromatic Perc"),
            QStringLiteral("Organ"),
            QStringLiteral("Guitar"),
            QStringLiteral("Bass"),
            QStringLiteral("Strings"),
            QStringLiteral("Brass"),
            QStringLiteral("Reed"),
            QStringLiteral("Pipe"),
            QStringLiteral("Synth Lead"),
            QStringLiteral("Synth Pad"),
            QStringLiteral("Synth Comp"),
            QStringLiteral("Musical FX"),
            QStringLiteral("Ethnic"),
            QStringLiteral("Percussive"),
            QStringLiteral("Sound FX")};
}

void CategoryPainter::paint(QPainter& painter, const QRect& frame, int category)
{
    const QRectF badge = QRectF(frame).adjusted(1, 1, -1, -1);
    // This pen and brush are set outside the save and restore below, so they remain on the
    // caller's painter.
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.setBrush(QColor(14, 16, 19));
    painter.drawRoundedRect(badge, 4, 4);
    if (category < 0 || category >= int(kPictograms.size()))
        return;
    painter.save();
    // Centred but not scaled: in a 30 x 30 frame at the origin the badge centre is (15, 15), so
    // the box covers 3 to 27.
    painter.translate(badge.center() - QPointF(12, 12));
    painter.setPen(QPen(PanelPainter::kValueTextColour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    kPictograms[category](painter);
    painter.restore();
}
