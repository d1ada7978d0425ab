/*
 * Drives a CCommonLFO graph of fixed size with fake parameters and checks where its four corners
 * stand, what it paints and what a mouse drag writes back. Times go in through bindGraph, which
 * registers the parameters before it binds and connects the graph; placed then recomputes the
 * corners and hands them out as screen points. Each corner's x builds on the one to its left, so a
 * change to one time has to be checked on the later corners too. The literal coordinates hold only
 * for the size the probe sets.
 */
#include "addons/lfo/CCommonLFO.h"
#include "tests/addons/shared/GraphFixture.h"

namespace {

// Opens the points and the drag index to the tests. The expected pixels follow from the size of
// 145 by 80: x runs from 4 to 140, which leaves 34 pixels for each full time.
class LFOProbe : public CCommonLFO {
public:
    explicit LFOProbe(QWidget* parent) : CCommonLFO(parent) { resize(145, 80); }
    using CCommonLFO::m_dragIndex;
    using CCommonLFO::m_points;
};

// The order counts: index k becomes parameter k + 1 in bindGraph and is also the corner whose x
// address must match.
const char* const kTimes[] = {
    "FEkNormalCommonLFO/kNrmComLFODelayTime",
    "FEkNormalCommonLFO/kNrmComLFOFadeInTime",
    "FEkNormalCommonLFO/kNrmComLFOHoldTime",
    "FEkNormalCommonLFO/kNrmComLFOFadeOutTime",
};

// Delay, fade-in, hold and fade-out; each time is parameter 1 + its index.
using Times = std::array<int, 4>;
constexpr short kFadeInParam = 2;

} // namespace

class CCommonLFOTest : public GraphTest {
protected:
    LFOProbe* bindGraph(const Times& times, int min = 0, int max = 127)
    {
        for (int k = 0; k < 4; ++k)
            addGraphParam(kTimes[k], static_cast<short>(k + 1), min, max, times[k]);
        auto* graph = new LFOProbe(window);
        bind();
        // The binding reads nothing while it holds the graph silent; the
        // window's own connectMemAPI makes the first read.
        graph->connectMemAPI();
        return graph;
    }

    // The screen positions are recomputed from the present values first, so call this again after
    // a drag or a new value.
    static QList<QPoint> placed(LFOProbe& graph)
    {
        graph.UpdatePoints(graph.m_points);
        return screenPoints(graph.m_points);
    }
};

TEST_F(CCommonLFOTest, EachTimeMovesItsCornerAndEveryCornerToItsRight)
{
    struct Case {
        Times times;
        QList<int> xs;
    };
    // A time of 127 takes 34 pixels and fractions are cut: 64 gives 17 and 32 gives 8, so the
    // first row is 4 + 17 = 21, 21 + 34 = 55, 55 + 0 = 55 and 55 + 8 = 63.
    const Case cases[] = {
        {{64, 127, 0, 32}, {21, 55, 55, 63}},
        {{127, 127, 127, 127}, {38, 72, 106, 140}},
        {{0, 0, 0, 0}, {4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        LFOProbe* graph = bindGraph(c.times);
        const QList<QPoint> points = placed(*graph);
        EXPECT_EQ(points, (QList<QPoint>{{c.xs[0], 40}, {c.xs[1], 20}, {c.xs[2], 20}, {c.xs[3], 40}}))
            << c.times[0] << " " << c.times[1] << " " << c.times[2] << " " << c.times[3];
        delete graph;
    }
}

TEST_F(CCommonLFOTest, TheGraphIsBoundByTheDelayTimeAndDrawsItsMiddleLine)
{
    LFOProbe* graph = bindGraph({64, 127, 0, 32});
    EXPECT_EQ(graph->namedAddress(), QString::fromLatin1(kTimes[0]));
    ASSERT_EQ(graph->m_points.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(graph->m_points[k].xAddress, QString::fromLatin1(kTimes[k]));
        EXPECT_TRUE(graph->m_points[k].yAddress.isEmpty());
        EXPECT_EQ(graph->m_points[k].yNotifier, nullptr);
        EXPECT_EQ(graph->m_points[k].xMax, 127);
        EXPECT_EQ(graph->GetAllowedDragModes(graph->m_points[k], 0, 0), CGraphEdit::kDragHorizontal);
    }
}

TEST_F(CCommonLFOTest, TheOutlineIsSevenSegmentsMirroredAboutTheMiddleLine)
{
    LFOProbe* graph = bindGraph({64, 127, 0, 32});
    RecordingPaintDevice device(145, 80);
    record(*graph, device);
    // The hold time is 0, so its level segment has no length but is still drawn. Mirroring about y
    // 40 turns 20 into 60.
    const QList<QLine> expected{
        {4, 40, 140, 40}, // the base's middle line
        {4, 40, 21, 40},
        {21, 40, 55, 20},
        {55, 20, 55, 20},
        {55, 20, 63, 40},
        {21, 40, 55, 60},
        {55, 60, 55, 60},
        {55, 60, 63, 40},
    };
    EXPECT_EQ(device.lineGeometry(), expected);
}

TEST_F(CCommonLFOTest, DraggingTheFadeInCornerWritesOneStepPerPixelAndShiftsTheLaterCorners)
{
    struct Case {
        int fadeIn;
        int written; // ten steps on, within the range
        int shift;   // where the placement puts the new time
    };
    // Ten pixels make 60 into 70, while 120 stops at 127. On screen 60 takes 16 pixels and 70
    // takes 18, 120 takes 32 and 127 takes 34, so both cases shift by 2.
    for (const Case c : {Case{60, 70, 2}, Case{120, 127, 2}}) {
        LFOProbe* graph = bindGraph({64, c.fadeIn, 20, 32});
        const qsizetype writesBefore = api->writes().size();
        const QList<QPoint> before = placed(*graph);
        mouse(graph, QEvent::MouseButtonPress, before[1]);
        mouse(graph, QEvent::MouseMove, before[1] + QPoint(10, 0));
        mouse(graph, QEvent::MouseButtonRelease, before[1] + QPoint(10, 0));
        EXPECT_EQ(api->writes().mid(writesBefore), (QList<FakeMemAPI::Write>{{kElement, kFadeInParam, 0, c.written}}));
        const QList<QPoint> after = placed(*graph);
        EXPECT_EQ(after[0], before[0]);
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ(after[k], before[k] + QPoint(c.shift, 0)) << k;
        delete graph;
    }
}

TEST_F(CCommonLFOTest, VerticalMovementWritesNothing)
{
    LFOProbe* graph = bindGraph({64, 60, 20, 32});
    const QPoint corner = placed(*graph)[1];
    mouse(graph, QEvent::MouseButtonPress, corner);
    mouse(graph, QEvent::MouseMove, corner + QPoint(0, 10));
    mouse(graph, QEvent::MouseButtonRelease, corner + QPoint(0, 10));
    EXPECT_TRUE(api->writes().isEmpty());
}

TEST_F(CCommonLFOTest, OfCoincidingCornersAPressTakesTheLaterOne)
{
    LFOProbe* graph = bindGraph({0, 0, 0, 0});
    placed(*graph);
    // With all times 0 the corners share x 4: 0 and 3 meet at y 40, 1 and 2 at y 20.
    for (auto [at, index] : {std::pair{QPoint(4, 40), 3}, {QPoint(4, 20), 2}}) {
        mouse(graph, QEvent::MouseButtonPress, at);
        EXPECT_EQ(graph->m_dragIndex, index) << at.y();
        mouse(graph, QEvent::MouseButtonRelease, at);
    }
}

TEST_F(CCommonLFOTest, AnEmptyRangeAllowsOnlyTheUselessVerticalDrag)
{
    LFOProbe unbound(nullptr);
    const QList<QPoint> corners = placed(unbound);
    EXPECT_EQ(corners, (QList<QPoint>{{4, 40}, {4, 20}, {4, 20}, {4, 40}}));
    for (const CGraphEdit::GraphPoint& point : unbound.m_points)
        EXPECT_EQ(unbound.GetAllowedDragModes(point, 4, 40), CGraphEdit::kDragVertical);

    // Minimum and maximum are both 5, so a bound graph without any range must act like the unbound
    // one.
    LFOProbe* single = bindGraph({5, 5, 5, 5}, 5, 5);
    EXPECT_EQ(placed(*single), corners);
    EXPECT_EQ(single->GetAllowedDragModes(single->m_points[1], 4, 20), CGraphEdit::kDragVertical);
}
