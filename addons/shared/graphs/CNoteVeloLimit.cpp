/*
 * Turns a low and a high limit point into screen positions, crosshair lines, filled grid cells and
 * a drag label. UpdatePoints places the points and stores note index, octave and velocity in the
 * members; the fill and the label read those members instead of the points, so it has to run
 * before either shows current values. DrawLines draws the crosshairs and then has the selected
 * cells filled.
 */
#include "addons/shared/graphs/CNoteVeloLimit.h"

#include <QPainter>

#include <array>

namespace {

const std::array<const char*, 12> noteNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Margin in pixels on the left and top; the matching right and bottom limits are width() - 5 and
// height() - 5.
constexpr int kInner = 4;
constexpr int kLow = 0;
constexpr int kHigh = 1;

// Counted from the note below, so a negative note never reads outside the
// table: -1 is B two octaves below octave -1.
int noteIndex(int note)
{
    return ((note % 12) + 12) % 12;
}

int octave(int note)
{
    // Taking the index off first makes the division exact, also below zero: 60 gives 60 / 12 - 2 =
    // 3, and -1 gives -12 / 12 - 2 = -3.
    return (note - noteIndex(note)) / 12 - 2;
}

// Which cells lie inside both ranges, by how the limits are ordered.
std::vector<int> filledSectors(int lowNote, int highNote, int lowVelocity, int highVelocity)
{
    // Equal limits leave a range without any area, so nothing is filled.
    if (lowNote == highNote || lowVelocity == highVelocity)
        return {};
    // Notes choose the columns and velocities the rows. With notes in order and velocities
    // reversed, the middle column is filled above and below the crossing, cells 2 and 8.
    if (lowNote < highNote)
        return lowVelocity < highVelocity ? std::vector<int>{5} : std::vector<int>{2, 8};
    return lowVelocity < highVelocity ? std::vector<int>{4, 6} : std::vector<int>{1, 3, 7, 9};
}

} // namespace

CNoteVeloLimit::CNoteVeloLimit(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    // The order matters: the first point added is the one kLow indexes, the second the one kHigh
    // indexes.
    AddPoint(GraphPoint(QStringLiteral("FEkNormalElement/kNrmElmNoteLimitLow"),
                        QStringLiteral("FEkNormalElement/kNrmElmVeloLimitLow")));
    AddPoint(GraphPoint(QStringLiteral("FEkNormalElement/kNrmElmNoteLimitHigh"),
                        QStringLiteral("FEkNormalElement/kNrmElmVeloLimitHigh")));
    connectMemAPI();
}

QString CNoteVeloLimit::dragLabel() const
{
    // Note 60 at velocity 100 reads "C  3, 100".
    auto text = [](int index, int octaveNumber, int velocity) {
        return QString::fromLatin1(noteNames[index]) + QStringLiteral("  ") + QString::number(octaveNumber)
               + QStringLiteral(", ") + QString::number(velocity);
    };
    if (m_dragIndex == kLow)
        return text(m_lowNoteIndex, m_lowOctave, m_lowVelocity);
    if (m_dragIndex == kHigh)
        return text(m_highNoteIndex, m_highOctave, m_highVelocity);
    return QString();
}

// The label shows the values of the previous paint; every drag step paints
// twice, so it settles on the current ones.
void CNoteVeloLimit::paintEvent(QPaintEvent* event)
{
    m_fixedLabel = dragLabel();
    CGraphEdit::paintEvent(event);
}

void CNoteVeloLimit::UpdatePoints(PointList& points)
{
    const int yb = height() - 5;
    for (GraphPoint& point : points) {
        // Maps the minimum to column 4 and the maximum to width() - 5. Multiplying before dividing
        // keeps the precision: at width 137 and range 0 to 127, note 60 lands on 4 + 60 * 128 /
        // 127 = 64.
        point.screenX = point.xMax == point.xMin
                            ? kInner
                            : kInner + (point.xValue - point.xMin) * (width() - 9) / (point.xMax - point.xMin);
        // The span kInner - yb is negative, so a higher velocity lies further up.
        point.screenY = point.yMax == point.yMin
                            ? yb
                            : yb + (point.yValue - point.yMin) * (kInner - yb) / (point.yMax - point.yMin);
    }
    if (points.size() <= kHigh)
        return;
    m_lowNoteIndex = qint16(noteIndex(points[kLow].xValue));
    m_lowOctave = qint16(octave(points[kLow].xValue));
    m_lowVelocity = qint16(points[kLow].yValue);
    m_highNoteIndex = qint16(noteIndex(points[kHigh].xValue));
    m_highOctave = qint16(octave(points[kHigh].xValue));
    m_highVelocity = qint16(points[kHigh].yValue);
}

void CNoteVeloLimit::DrawLines(QPainter& painter, PointList& points)
{
    const int xr = width() - 5;
    const int yb = height() - 5;
    for (int i = kLow; i <= kHigh && i < static_cast<int>(points.size()); ++i) {
        const QPoint at(points[i].screenX, points[i].screenY);
        painter.drawLine(at, QPoint(at.x(), kInner));
        painter.drawLine(at, QPoint(at.x(), yb));
        painter.drawLine(at, QPoint(kInner, at.y()));
        painter.drawLine(at, QPoint(xr, at.y()));
    }
    FillNoteVelocityContainingRects(painter, points);
}

QRect CNoteVeloLimit::GetSector(int sector, const PointList& points) const
{
    if (sector < 1 || sector > 9 || points.size() <= kHigh)
        return QRect(QPoint(kInner, kInner), QPoint(kInner - 1, kInner - 1));
    const GraphPoint& low = points[kLow];
    const GraphPoint& high = points[kHigh];
    // These edges fit only the cells filledSectors picks for the current order. Column 0 ends at
    // the high point because it is used when the notes are reversed and the high point is the left
    // one.
    const int lefts[] = {kInner, low.screenX, low.screenX};
    const int rights[] = {high.screenX - 1, high.screenX - 1, width() - 6};
    const int tops[] = {kInner, high.screenY, high.screenY};
    const int bottoms[] = {low.screenY - 1, low.screenY - 1, height() - 6};
    const int row = (sector - 1) / 3;
    const int column = (sector - 1) % 3;
    return QRect(QPoint(lefts[column], tops[row]), QPoint(rights[column], bottoms[row]));
}

void CNoteVeloLimit::FillNoteVelocityContainingRects(QPainter& painter, PointList& points)
{
    const QColor colour = isEditable() ? palette().color(foregroundRole()).darker(200) : QColor(128, 128, 128);
    // Rebuilds each note minus 24 (60 becomes 3 * 12 + 0 = 36). Both limits shift alike, so their
    // order is unchanged.
    const int low = m_lowOctave * 12 + m_lowNoteIndex;
    const int high = m_highOctave * 12 + m_highNoteIndex;
    for (int sector : filledSectors(low, high, m_lowVelocity, m_highVelocity)) {
        QRect cell = GetSector(sector, points);
        // Kept off the crosshair lines at its left and top edges.
        cell.setRight(cell.right() - 1);
        cell.setBottom(cell.bottom() - 1);
        // Points two pixels apart leave a cell one pixel wide here, which is skipped.
        if (cell.width() < 2 || cell.height() < 2)
            continue;
        painter.fillRect(cell.translated(1, 1), colour);
    }
}
