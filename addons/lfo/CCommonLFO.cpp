#include "addons/lfo/CCommonLFO.h"

#include <QPainter>

namespace {

constexpr const char* kTimeAddresses[] = {
    "FEkNormalCommonLFO/kNrmComLFODelayTime",
    "FEkNormalCommonLFO/kNrmComLFOFadeInTime",
    "FEkNormalCommonLFO/kNrmComLFOHoldTime",
    "FEkNormalCommonLFO/kNrmComLFOFadeOutTime",
};

// The whole graph is shown and enabled by the delay time's edit state.
constexpr const char* kGraphAddress = "FEkNormalCommonLFO/kNrmComLFODelayTime";

constexpr int kLeft = 4;
// How far the envelope reaches above and below the middle line at full level.
constexpr int kLevel = 20;

constexpr int kDelay = 0;
constexpr int kFadeIn = 1;
constexpr int kHold = 2;
constexpr int kFadeOut = 3;

int segmentWidth(int width)
{
    return width / 4 - 2;
}

// A time's share of its segment; an empty range contributes nothing.
int segment(const CGraphEdit::GraphPoint& point, int width)
{
    const int range = point.xMax - point.xMin;
    return range == 0 ? 0 : (point.xValue - point.xMin) * width / range;
}

QPoint at(const CGraphEdit::GraphPoint& point)
{
    return {point.screenX, point.screenY};
}

} // namespace

CCommonLFO::CCommonLFO(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    m_middleLine = true;
    InitGraph();
}

CCommonLFO::~CCommonLFO() = default;

void CCommonLFO::InitGraph()
{
    for (const char* address : kTimeAddresses)
        AddPoint(GraphPoint(QString::fromLatin1(address)));
    setNamedAddress(QString::fromLatin1(kGraphAddress));
}

void CCommonLFO::paintEvent(QPaintEvent* event)
{
    CGraphEdit::paintEvent(event);
}

// Each corner stands after the one before it, so a time moves its own corner
// and every corner to its right.
void CCommonLFO::UpdatePoints(PointList& points)
{
    const int w = segmentWidth(width());
    const int mid = height() / 2;
    int x = kLeft;
    for (int k = 0; k < static_cast<int>(points.size()); ++k) {
        GraphPoint& point = points[k];
        x += segment(point, w);
        point.screenX = x;
        point.screenY = (k == kFadeIn || k == kHold) ? mid - kLevel : mid;
    }
}

// The envelope mirrored about the middle line: the upper half through the
// corners, the lower half through their reflections.
void CCommonLFO::DrawLines(QPainter& painter, PointList& points)
{
    if (static_cast<int>(points.size()) <= kFadeOut)
        return;
    const int low = height() / 2 + kLevel;
    const QPoint delay = at(points[kDelay]);
    const QPoint fadeIn = at(points[kFadeIn]);
    const QPoint hold = at(points[kHold]);
    const QPoint fadeOut = at(points[kFadeOut]);
    painter.drawLine(QPoint(kLeft, height() / 2), delay);
    painter.drawLine(delay, fadeIn);
    painter.drawLine(fadeIn, hold);
    painter.drawLine(hold, fadeOut);
    painter.drawLine(delay, QPoint(fadeIn.x(), low));
    painter.drawLine(QPoint(fadeIn.x(), low), QPoint(hold.x(), low));
    painter.drawLine(QPoint(hold.x(), low), fadeOut);
}

int CCommonLFO::GetAllowedDragModes(const GraphPoint& point, int x, int y) const
{
    return CGraphEdit::GetAllowedDragModes(point, x, y);
}
