/*
 * Draws each toolbar pictogram from lines, polygons and ellipses in a fixed 16-unit grid. paint()
 * moves and scales the painter to the frame, then picks one drawing function, which works purely
 * in grid units. Those functions change pen and brush freely and count on the save() and restore()
 * in paint() to undo it. Within each one, later shapes cover earlier ones, so the order of the
 * calls is part of the picture.
 */
#include "addons/shared/painters/PictogramPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace PictogramPainter {

namespace {

const QColor kInk(40, 44, 52);
const QColor kPaper(250, 250, 246);
const QColor kFolder(236, 184, 64);
const QColor kDisk(64, 104, 176);
const QColor kArrow(40, 150, 70);
const QColor kOut(200, 90, 40);
const QColor kMetal(130, 138, 150);
const QColor kPencil(240, 190, 60);
const QColor kSpeaker(70, 80, 96);

QPen ink(qreal width = 1.0)
{
    // The width is in grid units and grows with the scale. Many shapes sit on half units so that a
    // pen one unit wide fills whole grid cells.
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A solid arrow from the tail to the head, its head 4 units wide.
void arrow(QPainter& painter, QPointF tail, QPointF head, const QColor& colour)
{
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap));
    const QPointF along = head - tail;
    const qreal length = std::hypot(along.x(), along.y());
    // Tail and head must differ, since the length is a divisor. From (9, 0.5) to (9, 8.5) the unit
    // is (0, 1), the shaft ends at (9, 5.5) and the triangle has its corners at (9, 8.5), (6, 4.5)
    // and (12, 4.5).
    const QPointF unit = along / length;
    const QPointF side(-unit.y(), unit.x());
    // Stops 3 units before the tip while the triangle reaches back 4, so the two overlap without a
    // gap and the shaft does not blunt the point.
    painter.drawLine(tail, head - unit * 3.0);
    // The painter is left without a pen and with the arrow's brush, which is why callers draw
    // their arrow last.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({head, head - unit * 4.0 + side * 3.0, head - unit * 4.0 - side * 3.0}));
}

// The device's bulk data: a stack of two cards.
void cards(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kPaper);
    // The rear card goes first, and the front one, lower and further left, covers part of it.
    painter.drawRect(QRectF(4.5, 9.5, 10, 5));
    painter.drawRect(QRectF(1.5, 11.5, 10, 4));
}

void paintOpen(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kFolder.darker(115));
    painter.drawPath([] {
        QPainterPath back;
        back.moveTo(1.5, 13.5);
        back.lineTo(1.5, 3.5);
        back.lineTo(6.5, 3.5);
        back.lineTo(7.5, 5.5);
        back.lineTo(13.5, 5.5);
        back.lineTo(13.5, 13.5);
        back.closeSubpath();
        return back;
    }());
    // The slanted front flap lies over the darker back, leaving only the back's upper part and
    // left side in view.
    painter.setBrush(kFolder);
    painter.drawPolygon(QPolygonF({{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}}));
}

void paintSave(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kDisk);
    painter.drawPolygon(QPolygonF({{0.5, 0.5}, {12.5, 0.5}, {14.5, 2.5}, {14.5, 15.5}, {0.5, 15.5}}));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(3.5, 0.5, 8, 5));
    painter.setBrush(kMetal);
    painter.drawRect(QRectF(2.5, 9.5, 10, 6));
    painter.fillRect(QRectF(8.5, 1.5, 2, 3), kInk);
}

void paintSetup(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kMetal);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Saved for each tooth so that the turns do not add up: every tooth is rotated from the
        // upright position by its own multiple of 45 degrees around (8, 8).
        painter.save();
        painter.translate(8, 8);
        painter.rotate(tooth * 45.0);
        painter.drawRect(QRectF(-1.5, -7.5, 3, 3));
        painter.restore();
    }
    // Drawn after the teeth: they start 4.5 units from the centre, so the disc of radius 5 hides
    // their inner edges.
    painter.drawEllipse(QPointF(8, 8), 5.0, 5.0);
    painter.setBrush(kPaper);
    painter.drawEllipse(QPointF(8, 8), 2.0, 2.0);
}

void paintReceive(QPainter& painter)
{
    cards(painter);
    // The tip stops at 8.5, just above the rear card's outline. paintTransmit() uses the same two
    // points swapped, in another colour.
    arrow(painter, {9, 0.5}, {9, 8.5}, kArrow);
}

void paintTransmit(QPainter& painter)
{
    cards(painter);
    arrow(painter, {9, 8.5}, {9, 0.5}, kOut);
}

void paintMixer(QPainter& painter)
{
    painter.fillRect(QRectF(0, 0, 16, 16), kPaper);
    painter.setPen(ink());
    for (int fader = 0; fader < 3; ++fader) {
        // The tracks stand at 3.5, 8 and 12.5. The knobs' tops lie at 8.5, 3.5 and 10.5 from left
        // to right, so the faders show different settings.
        const qreal x = 3.5 + fader * 4.5;
        painter.drawLine(QPointF(x, 1.5), QPointF(x, 14.5));
        const qreal knob = (fader == 1 ? 3.5 : fader == 0 ? 8.5 : 10.5);
        painter.setBrush(kMetal);
        painter.drawRect(QRectF(x - 2, knob, 4, 3));
    }
}

void paintEdit(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kPencil);
    painter.drawPolygon(QPolygonF({{11.5, 1.5}, {14.5, 4.5}, {5.5, 13.5}, {2.5, 10.5}}));
    painter.setBrush(kPaper);
    // Shares the edge from (2.5, 10.5) to (5.5, 13.5) with the shaft, so the point joins it
    // without a gap.
    painter.drawPolygon(QPolygonF({{2.5, 10.5}, {5.5, 13.5}, {1.5, 14.5}}));
    // Both ends lie on the shaft's long edges, so moving the shaft means moving this line with it.
    painter.drawLine(QPointF(10.0, 3.0), QPointF(13.0, 6.0));
}

void paintStore(QPainter& painter)
{
    // A memory chip taking a voice in.
    painter.setPen(ink());
    painter.setBrush(kSpeaker);
    painter.drawRect(QRectF(2.5, 8.5, 11, 6));
    for (int pin = 0; pin < 4; ++pin)
        painter.drawLine(QPointF(4 + pin * 2.5, 14.5), QPointF(4 + pin * 2.5, 15.5));
    // Ends at 8, where the outer edge of the chip's outline begins.
    arrow(painter, {8, 0.5}, {8, 8}, kArrow);
}

void paintCompare(QPainter& painter)
{
    // Two voices side by side, the edited one and the stored one.
    painter.setPen(ink());
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(0.5, 2.5, 7, 11));
    painter.setBrush(kDisk.lighter(150));
    painter.drawRect(QRectF(8.5, 2.5, 7, 11));
    painter.setPen(QPen(kInk, 1.5));
    painter.drawLine(QPointF(2.5, 6), QPointF(5.5, 6));
    painter.drawLine(QPointF(2.5, 9.5), QPointF(5.5, 9.5));
    painter.drawLine(QPointF(10.5, 6), QPointF(13.5, 6));
    // One unit shorter than its counterpart on the left card, so that the two cards differ in
    // content as well as colour.
    painter.drawLine(QPointF(10.5, 9.5), QPointF(12.5, 9.5));
}

void paintMonitor(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kSpeaker);
    painter.drawPolygon(QPolygonF({{1.5, 5.5}, {4.5, 5.5}, {8.5, 1.5}, {8.5, 14.5}, {4.5, 10.5}, {1.5, 10.5}}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ink(1.2));
    // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock: from -60
    // degrees over 120 degrees gives the right-hand side of the ellipse. Both arcs are centred at
    // height 8, level with the speaker.
    painter.drawArc(QRectF(6.5, 4.5, 6, 7), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(5.5, 1.5, 10, 13), -60 * 16, 120 * 16);
}

void paintLibrary(QPainter& painter)
{
    painter.setPen(ink());
    const QColor spines[] = {kDisk, kOut, kArrow};
    for (int book = 0; book < 3; ++book) {
        painter.setBrush(spines[book]);
        // The middle book starts one unit lower and is one unit shorter, so all three end at 13.5.
        painter.drawRect(QRectF(1.5 + book * 4, 2.5 + (book == 1 ? 1 : 0), 3, 11 - (book == 1 ? 1 : 0)));
    }
    painter.setBrush(kMetal);
    painter.save();
    // The origin moves to the foot of the last book before the turn, so it leans left about its
    // foot. The shelf line comes after restore() and stays level.
    painter.translate(14, 13.5);
    painter.rotate(-15);
    painter.drawRect(QRectF(-2, -11, 3, 11));
    painter.restore();
    painter.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
}

void paintImport(QPainter& painter)
{
    painter.setPen(ink());
    painter.setBrush(kPaper);
    painter.drawPolygon(QPolygonF({{5.5, 0.5}, {12.5, 0.5}, {15.5, 3.5}, {15.5, 15.5}, {5.5, 15.5}}));
    // Crosses the sheet's left edge at 5.5 and ends inside it, so it has to be drawn over the
    // sheet.
    arrow(painter, {0.5, 8}, {11, 8}, kArrow);
}

} // namespace

void paint(QPainter& painter, const QRect& frame, Pictogram pictogram)
{
    painter.save();
    // Moved before scaling, so the frame's offset stays in the caller's pixels. In a frame 24 high
    // the scale is 1.5, and grid point (8, 8) lands 12 pixels right of and below the corner.
    painter.translate(frame.topLeft());
    // One scale for both axes: the save pictogram is a column narrower.
    const qreal scale = frame.height() / 16.0;
    painter.scale(scale, scale);
    // There is no default branch: a value outside the enumeration draws nothing, and a new
    // pictogram needs its own case here.
    switch (pictogram) {
    case kOpen:
        paintOpen(painter);
        break;
    case kReceiveMulti:
        paintReceive(painter);
        break;
    case kSave:
        paintSave(painter);
        break;
    case kSetup:
        paintSetup(painter);
        break;
    case kTransmitMulti:
        paintTransmit(painter);
        break;
    case kMixer:
        paintMixer(painter);
        break;
    case kEdit:
        paintEdit(painter);
        break;
    case kStore:
        paintStore(painter);
        break;
    case kCompare:
        paintCompare(painter);
        break;
    case kMonitor:
        paintMonitor(painter);
        break;
    case kLibrary:
        paintLibrary(painter);
        break;
    case kImport:
        paintImport(painter);
        break;
    }
    painter.restore();
}

} // namespace PictogramPainter
