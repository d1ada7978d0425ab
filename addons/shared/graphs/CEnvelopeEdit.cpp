/*
 * Turns an envelope's times and levels into a polyline in which a time is normally counted from
 * the point before it. setEnvType() replaces the points with those of the kind's address table and
 * connects them; the kind given to the constructor is only stored, and applyConnection() builds
 * its points later. UpdatePoints() places the points from left to right, and DrawLines() joins
 * those positions, adding a fixed sustain segment after the second decay. Both methods refer to
 * points by index, so they depend on the order of the tables.
 */
#include "addons/shared/graphs/CEnvelopeEdit.h"

#include <QPainter>

#include <span>

namespace {

struct PointAddresses {
    const char* x; // nullptr: the coordinate is fixed
    const char* y;
};

// An entry's index becomes its point's index, from left to right on the graph. Entry 3 must stay
// the second decay, because the sustain segment follows it.
constexpr PointAddresses kPitchPoints[] = {
    {"FEkNormalElementPitch/kNrmElmPEGHoldTime", "FEkNormalElementPitch/kNrmElmPEGHoldLevel"},
    {"FEkNormalElementPitch/kNrmElmPEGAttackTime", "FEkNormalElementPitch/kNrmElmPEGAttackLevel"},
    {"FEkNormalElementPitch/kNrmElmPEGDecay1Time", "FEkNormalElementPitch/kNrmElmPEGDecay1Level"},
    {"FEkNormalElementPitch/kNrmElmPEGDecay2Time", "FEkNormalElementPitch/kNrmElmPEGDecay2Level"},
    {"FEkNormalElementPitch/kNrmElmPEGReleaseTime", "FEkNormalElementPitch/kNrmElmPEGReleaseLevel"},
};

// The sustain-time parameter does not exist on the device: that point never
// resolves and stays on the floor at the release point's x.
constexpr PointAddresses kAmplitudePoints[] = {
    {nullptr, "FEkNormalElementAmplitude/kNrmElmAEGInitLevel"},
    {"FEkNormalElementAmplitude/kNrmElmAEGAttackTime", nullptr},
    {"FEkNormalElementAmplitude/kNrmElmAEGDecay1Time", "FEkNormalElementAmplitude/kNrmElmAEGDecay1Level"},
    {"FEkNormalElementAmplitude/kNrmElmAEGDecay2Time", "FEkNormalElementAmplitude/kNrmElmAEGDecay2Level"},
    {"FEkNormalElementAmplitude/kNrmElmAEGReleaseTime", nullptr},
    {"FEkNormalElementAmplitude/kNrmElmAEGSustainTime", nullptr},
};

constexpr PointAddresses kFilterPoints[] = {
    {"FEkNormalElementFilter/kNrmElmFEGHoldTime", "FEkNormalElementFilter/kNrmElmFEGHoldLevel"},
    {"FEkNormalElementFilter/kNrmElmFEGAttackTime", "FEkNormalElementFilter/kNrmElmFEGAttackLevel"},
    {"FEkNormalElementFilter/kNrmElmFEGDecay1Time", "FEkNormalElementFilter/kNrmElmFEGDecay1Level"},
    {"FEkNormalElementFilter/kNrmElmFEGDecay2Time", "FEkNormalElementFilter/kNrmElmFEGDecay2Level"},
    {"FEkNormalElementFilter/kNrmElmFEGReleaseTime", "FEkNormalElementFilter/kNrmElmFEGReleaseLevel"},
};

constexpr PointAddresses kDrumKeyPoints[] = {
    {"FEkDrumKeyAmplitude/kDrmKeyAEGAttackTime", nullptr},
    {"FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Time", "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Level"},
    {"FEkDrumKeyAmplitude/kDrmKeyAEGDecay2Time", nullptr},
};

std::span<const PointAddresses> pointsOf(CEnvelopeEdit::EnvType kind)
{
    switch (kind) {
    case CEnvelopeEdit::kPitch:
        return kPitchPoints;
    case CEnvelopeEdit::kAmplitude:
    case CEnvelopeEdit::kAmplitudeFilled:
        return kAmplitudePoints;
    case CEnvelopeEdit::kFilter:
        return kFilterPoints;
    case CEnvelopeEdit::kDrumKeyAmplitude:
        return kDrumKeyPoints;
    }
    return {};
}

QString address(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

constexpr int kTop = 4;
constexpr int kLeft = 4;
// The sustain segment after the second decay.
constexpr int kSustainWidth = 20;
// The points before and after the sustain segment.
constexpr int kDecay2Point = 3;
constexpr int kReleasePoint = 4;
constexpr int kSustainTimePoint = 5;

QPoint at(const CGraphEdit::GraphPoint& point)
{
    return {point.screenX, point.screenY};
}

// Where the sustain segment ends.
QPoint sustainEnd(const CGraphEdit::PointList& points)
{
    return at(points[kDecay2Point]) + QPoint(kSustainWidth, 0);
}

} // namespace

CEnvelopeEdit::CEnvelopeEdit(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
}

CEnvelopeEdit::CEnvelopeEdit(EnvType kind, QWidget* parent, const QString& name)
    : CGraphEdit(parent, name), m_envType(kind)
{
    m_middleLine = true;
}

CEnvelopeEdit::EnvType CEnvelopeEdit::envType() const
{
    return m_envType;
}

void CEnvelopeEdit::applyConnection(int channel)
{
    CGraphEdit::applyConnection(channel);
    // A later attachment keeps the points already built.
    if (m_points.empty())
        setEnvType(m_envType);
}

void CEnvelopeEdit::setEnvType(const EnvType kind)
{
    m_envType = kind;
    ClearPoints();
    for (const PointAddresses& point : pointsOf(kind))
        AddPoint(GraphPoint(address(point.x), address(point.y)));
    // The whole graph follows the edit state of the first time it shows.
    if (m_points.size() > 1)
        setNamedAddress(m_points[1].xAddress);
    connectMemAPI();
    update();
}

int CEnvelopeEdit::segmentWidth() const
{
    // The width of a segment at its parameter's maximum. From the left edge, pitch and filter
    // reach at most 4 + 5 * 22 + 20 = 134, the amplitude's release point 4 + 4 * 27 + 20 = 132,
    // and a drum key 4 + 3 * 40 = 124.
    switch (m_envType) {
    case kPitch:
    case kFilter:
        return 22;
    case kDrumKeyAmplitude:
        return 40;
    default:
        return 27;
    }
}

int CEnvelopeEdit::bottom() const
{
    return height() - 5;
}

void CEnvelopeEdit::UpdatePoints(PointList& points)
{
    const int w = segmentWidth();
    const int floor = bottom();
    const bool amplitude = m_envType == kAmplitude || m_envType == kAmplitudeFilled;
    int x0 = kLeft;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        GraphPoint& point = points[i];
        // Equal limits would divide by zero, so such a point stays at x0, or on the floor for its
        // level. With limits of 0 and 127, a value of 64 and w = 22 the point stands 64 * 22 / 127
        // = 11 pixels after x0.
        point.screenX =
            point.xMax == point.xMin ? x0 : x0 + (point.xValue - point.xMin) * w / (point.xMax - point.xMin);
        point.screenY = point.yMax == point.yMin
                            ? floor
                            : floor + (point.yValue - point.yMin) * (kTop - floor) / (point.yMax - point.yMin);
        // The fixed places from here on overrule the computed ones: an attack ends at the top, a
        // drum key's second decay ends on the floor, and the amplitude starts at the left edge.
        if (m_envType == kDrumKeyAmplitude && i == 0)
            point.screenY = kTop;
        if (m_envType == kDrumKeyAmplitude && i == 2)
            point.screenY = floor;
        if (amplitude && i == 0)
            point.screenX = kLeft;
        if (amplitude && i == 1)
            point.screenY = kTop;
        if (m_envType == kAmplitudeFilled && i == kReleasePoint)
            point.screenY = floor;
        // Taken after the overrides, so the next segment starts where this point really stands.
        x0 = point.screenX;
        if (i == kDecay2Point)
            x0 += kSustainWidth;
        // The sustain time counts from the end of the sustain segment.
        if (m_envType == kAmplitudeFilled && i == kReleasePoint)
            x0 = sustainEnd(points).x();
    }
}

void CEnvelopeEdit::fillSustainArea(QPainter& painter, const PointList& points)
{
    const QColor colour = isEditable() ? palette().color(foregroundRole()).darker(200) : QColor(128, 128, 128);
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    // Without a pen the triangle gets no outline. The old pen and brush are put back below because
    // DrawLines() goes on to draw the polyline with them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPoint triangle[] = {sustainEnd(points), at(points[kReleasePoint]), at(points[kSustainTimePoint])};
    painter.drawPolygon(triangle, 3);
    painter.setPen(pen);
    painter.setBrush(brush);
}

void CEnvelopeEdit::DrawLines(QPainter& painter, PointList& points)
{
    if (points.empty())
        return;
    // A drum key starts on the floor, so its first line is the attack. Pitch and filter start at
    // the hold level, which makes their first line flat. The amplitude kinds start at point 0
    // itself, so their loop begins with point 1.
    QPoint start(kLeft, bottom());
    int first = 0;
    if (m_envType == kPitch || m_envType == kFilter) {
        start.setY(points[0].screenY);
    } else if (m_envType == kAmplitude || m_envType == kAmplitudeFilled) {
        start = at(points[0]);
        first = 1;
    }
    // The size test covers the highest index the fill uses. Filling comes first so that the lines
    // lie over it.
    if (m_envType == kAmplitudeFilled && points.size() > kSustainTimePoint)
        fillSustainArea(painter, points);
    for (int i = first; i < static_cast<int>(points.size()); ++i) {
        painter.drawLine(start, at(points[i]));
        start = at(points[i]);
        if (i == kDecay2Point) {
            painter.drawLine(start, sustainEnd(points));
            start = sustainEnd(points);
        }
        // The release and the sustain time both start at the end of the sustain segment, so the
        // last line goes back there instead of on from the release point.
        if (m_envType == kAmplitudeFilled && i == kReleasePoint)
            start = sustainEnd(points);
    }
}
