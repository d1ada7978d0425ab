// The user LFO's step graph bound to the fake memory interface: the steps
// the total-step parameter gives and where they stand, the outline of each
// slope, the patterns, the random wave, dragging and a second binding.
#include "addons/lfo/CUserLFO.h"
#include "memapi/CSimpleNotifier.h"
#include "tests/addons/shared/GraphFixture.h"

#include <cstdlib>

namespace {

const char* const kTotalStep = "FEkNormalCommonLFO/kNrmComUserWaveTotalStep";
const char* const kSlope = "FEkNormalCommonLFO/kNrmComUserWaveSlope";
const QString kStep = QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveStepValue");
constexpr short kTotalStepParam = 0x13;
constexpr short kSlopeParam = 0x14;

// Steps count from 1 and their parameters follow one another, so step 5 is 0x19 and step 16 is
// 0x24.
short stepParam(int step)
{
    return static_cast<short>(0x15 + step - 1);
}

// Opens the points and the drag and hover indexes to the tests. At 241 by 256 the steps spread
// over x 4 to 236, and a value stands between y 251 for 0 and y 4 for 127.
class UserLFOProbe : public CUserLFO {
public:
    explicit UserLFOProbe(QWidget* parent) : CUserLFO(parent) { resize(241, 256); }
    using CUserLFO::m_dragIndex;
    using CUserLFO::m_hoverIndex;
    using CUserLFO::m_points;

    // Recomputes the screen positions before reading them, so the result fits the present step
    // count and values.
    QList<QPoint> placed()
    {
        UpdatePoints(m_points);
        QList<QPoint> points;
        for (const GraphPoint& point : m_points)
            points.append({point.screenX, point.screenY});
        return points;
    }
};

// Each change of the graph's enabled state, with the number of writes made by then.
class EnabledLog : public QObject {
public:
    EnabledLog(QWidget* graph, const FakeMemAPI& api) : m_graph(graph), m_api(api) { graph->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
        // state. The write count beside it tells where among the writes the change fell.
        if (event->type() == QEvent::EnabledChange)
            changes.append({m_graph->isEnabled(), m_api.writes().size()});
        // False lets the event go on to the graph, so watching does not alter what it does.
        return false;
    }
    QList<std::pair<bool, qsizetype>> changes;

private:
    QWidget* m_graph;
    const FakeMemAPI& m_api;
};

} // namespace

class CUserLFOTest : public GraphTest {
protected:
    // Steps without a value given hold 0. The total step and the slope take
    // values outside the device's range too.
    UserLFOProbe* bindGraph(int stepIndex, int slope, const QList<int>& steps = {})
    {
        addGraphParam(kTotalStep, kTotalStepParam, -1, 7, stepIndex);
        addGraphParam(kSlope, kSlopeParam, 0, 7, slope);
        // All sixteen step parameters exist whatever the total step says, since the count can
        // change after the binding.
        for (int k = 1; k <= 16; ++k)
            addGraphParam(qPrintable(kStep + QString::number(k)), stepParam(k), 0, 127, steps.value(k - 1));
        auto* graph = new UserLFOProbe(window);
        bind();
        // Comes after bind() because the step points are made here from the bound total step.
        // Until then the graph has no notifiers to write through.
        graph->connectNotifiers();
        return graph;
    }

    // Reads the interface, not the graph's points, so it shows what was really stored.
    QList<int> stepValues(int count) const
    {
        QList<int> values;
        for (int k = 1; k <= count; ++k)
            values.append(api->value(kElement, stepParam(k), 0));
        return values;
    }

    // Take start from writes().size() just before the action to be checked; earlier writes are
    // then left out.
    QList<FakeMemAPI::Write> writesSince(qsizetype start) const { return api->writes().mid(start); }
};

TEST_F(CUserLFOTest, TheTotalStepGivesTheStepsSpreadOverTheWidth)
{
    // Index 0 means 2 steps and 6 means 16; 7 and -1 lie outside the table and give 16 as well.
    // The width of 232 is divided by the count and fractions are cut: 232 / 16 = 14.5 puts the
    // first steps at 4, 18 and 33.
    const struct {
        int index;
        QList<int> xs;
    } cases[] = {
        {0, {4, 120}},
        {6, {4, 18, 33, 47, 62, 76, 91, 105, 120, 134, 149, 163, 178, 192, 207, 221}},
        {7, {4, 18, 33, 47, 62, 76, 91, 105, 120, 134, 149, 163, 178, 192, 207, 221}},
        {-1, {4, 18, 33, 47, 62, 76, 91, 105, 120, 134, 149, 163, 178, 192, 207, 221}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        UserLFOProbe* graph = bindGraph(c.index, 0, {0, 64, 127});
        // Values 0, 64, 127, then 0 for the rest.
        const int ys[] = {251, 127, 4};
        QList<QPoint> expected;
        for (int k = 0; k < c.xs.size(); ++k)
            expected.append({c.xs[k], k < 3 ? ys[k] : 251});
        EXPECT_EQ(graph->placed(), expected);
        for (int k = 0; k < static_cast<int>(graph->m_points.size()); ++k) {
            const CGraphEdit::GraphPoint& point = graph->m_points[k];
            EXPECT_EQ(point.yAddress, kStep + QString::number(k + 1));
            EXPECT_TRUE(point.xAddress.isEmpty());
            EXPECT_NE(point.yNotifier, nullptr);
            EXPECT_EQ(point.yMax, 127);
            EXPECT_EQ(graph->GetAllowedDragModes(point, 0, 0), CGraphEdit::kDragVertical);
        }
        // The graph itself is bound to no address; the addresses belong to its steps.
        EXPECT_TRUE(graph->namedAddress().isEmpty());
        delete graph;
    }
}

TEST_F(CUserLFOTest, TheOutlineFollowsTheSlope)
{
    const QLine middle(4, 128, 236, 128);
    // Index 1 gives three steps, 232 / 3 = 77.3 pixels apart: 4, 81 and 158, with the tail running
    // on to 236. Slope 5 is none of the four known shapes and leaves only the middle line.
    const struct {
        int slope;
        QList<int> steps;
        QList<QLine> outline;
    } cases[] = {
        // Every step held to the next step's x.
        {0,
         {0, 127, 0},
         {{4, 251, 4, 251},
          {4, 251, 4, 251},
          {4, 251, 81, 251},
          {81, 251, 81, 4},
          {81, 4, 158, 4},
          {158, 4, 158, 251},
          {158, 251, 236, 251}}},
        // A ramp up, the level held, a drop, a level tail.
        {1,
         {0, 127, 0},
         {{4, 251, 4, 251}, {4, 251, 81, 4}, {81, 4, 158, 4}, {158, 4, 158, 251}, {158, 251, 236, 251}}},
        // The level held, a rise, a ramp down, a tail back to step 1's level.
        {2,
         {0, 127, 64},
         {{4, 251, 4, 251}, {4, 251, 81, 251}, {81, 251, 81, 4}, {81, 4, 158, 127}, {158, 127, 236, 251}}},
        {3, {0, 127, 64}, {{4, 251, 4, 251}, {4, 251, 81, 4}, {81, 4, 158, 127}, {158, 127, 236, 251}}},
        {5, {0, 127, 64}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        UserLFOProbe* graph = bindGraph(1, c.slope, c.steps);
        RecordingPaintDevice device(241, 256);
        record(*graph, device);
        EXPECT_EQ(device.lineGeometry(), QList<QLine>{middle} + c.outline);
        // Three steps give three fills, even for the slope that draws no outline.
        EXPECT_EQ(device.fills.size(), 3);
        delete graph;
    }
}

TEST_F(CUserLFOTest, APatternWritesEveryStepThenTheSlopeWhileTheGraphIsDisabled)
{
    enum { kSawUp = 4, kSawDown = 5, kEvenStep = 6, kOddStep = 7 };
    // A saw divides 127 by the number of steps less one and cuts fractions. Three steps up give 0,
    // 63, 127; down, the same amounts are taken from 127, so 127 - 63 = 64. With four steps down
    // the amounts are 42 and 84, which gives 85 and 43.
    const struct {
        int pattern;
        int stepIndex;
        QList<int> steps;
        int slope;
    } cases[] = {
        {kSawUp, 1, {0, 63, 127}, 3},
        {kSawDown, 1, {127, 64, 0}, 3},
        {kSawDown, 2, {127, 85, 43, 0}, 3},
        {kEvenStep, 2, {127, 0, 127, 0}, 0},
        {kOddStep, 2, {0, 127, 0, 127}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The starting steps of 50 and slope 1 differ from every expected result, so a write that
        // is left out shows.
        UserLFOProbe* graph = bindGraph(c.stepIndex, 1, {50, 50, 50, 50});
        EnabledLog log(graph, *api);
        const qsizetype start = api->writes().size();
        graph->setFromTemplate(c.pattern);
        QList<FakeMemAPI::Write> expected;
        for (int k = 1; k <= c.steps.size(); ++k)
            expected.append({kElement, stepParam(k), 0, c.steps[k - 1]});
        expected.append({kElement, kSlopeParam, 0, c.slope});
        EXPECT_EQ(writesSince(start), expected);
        // The graph goes disabled before the first write and enabled after the last. Three steps
        // and the slope are four writes, so the second entry is start + 4.
        EXPECT_EQ(log.changes, (QList<std::pair<bool, qsizetype>>{{false, start}, {true, start + expected.size()}}));
        EXPECT_EQ(stepValues(static_cast<int>(graph->m_points.size())), c.steps);
        delete graph;
    }
}

TEST_F(CUserLFOTest, AnUnknownPatternOrOneBeforeTheBindingWritesNothing)
{
    UserLFOProbe* graph = bindGraph(2, 1, {50, 50, 50, 50});
    // On a bound graph even an unknown pattern goes through disabling and enabling, with no write
    // in between.
    for (int pattern : {8, -1}) {
        EnabledLog log(graph, *api);
        const qsizetype start = api->writes().size();
        graph->setFromTemplate(pattern);
        EXPECT_TRUE(writesSince(start).isEmpty()) << pattern;
        EXPECT_EQ(log.changes, (QList<std::pair<bool, qsizetype>>{{false, start}, {true, start}})) << pattern;
    }

    // Bound to the interface, but the notifiers not yet made.
    auto* early = new UserLFOProbe(window);
    bind();
    const qsizetype start = api->writes().size();
    for (int pattern : {0, 4})
        early->setFromTemplate(pattern);
    EXPECT_TRUE(writesSince(start).isEmpty());
    EXPECT_TRUE(early->isEnabled());
    // This one has no interface at all: connecting its notifiers makes no points, and a pattern
    // then finds nothing to fill.
    UserLFOProbe unbound(nullptr);
    unbound.connectNotifiers();
    unbound.setFromTemplate(0);
    EXPECT_TRUE(unbound.m_points.empty());
}

TEST_F(CUserLFOTest, RandomTwiceInOneSecondGivesTheSameWave)
{
    UserLFOProbe* graph = bindGraph(6, 0);
    struct Wave {
        int slope;
        int stepIndex;
        QList<int> steps;
        bool operator==(const Wave&) const = default;
    };
    // The point count is read at each call, because a random wave may have changed the number of
    // steps.
    const auto wave = [&] {
        return Wave{api->value(kElement, kSlopeParam, 0),
                    api->value(kElement, kTotalStepParam, 0),
                    stepValues(static_cast<int>(graph->m_points.size()))};
    };
    // Pattern 0 depends on the time source, so a fixed second makes the wave repeatable. The
    // lambda keeps its own copy of the second, as the graph holds on to it after this call
    // returns.
    const auto randomAt = [&](std::time_t second) {
        graph->setTimeSource([second] { return second; });
        graph->setFromTemplate(0);
        return wave();
    };

    const Wave first = randomAt(1700000000);
    const int counts[] = {2, 3, 4, 6, 8, 12, 16};
    // These two must stop the test on failure, since the value is used as an index into counts
    // below.
    ASSERT_GE(first.stepIndex, 0);
    ASSERT_LT(first.stepIndex, 7);
    EXPECT_LT(first.slope, 4);
    // The new count rebuilt the steps before they were filled.
    EXPECT_EQ(static_cast<int>(graph->m_points.size()), counts[first.stepIndex]);
    // Each point keeps a copy of its value beside the notifier; after the fill the two must agree.
    for (const CGraphEdit::GraphPoint& point : graph->m_points)
        EXPECT_EQ(point.yNotifier->getValue(), point.yValue);
    EXPECT_TRUE(graph->isEnabled());

    graph->setFromTemplate(1); // all 0 in between, so the second must write again
    EXPECT_EQ(randomAt(1700000000), first);
    EXPECT_NE(randomAt(1700000001), first);

    // The host's own generator is left alone.
    std::srand(7);
    // This is the first number after seed 7. The same seed is set again and a random wave is made
    // before the next draw, so a draw or a new seed inside the graph would give another number.
    const int expected = std::rand();
    std::srand(7);
    graph->setFromTemplate(0);
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(CUserLFOTest, DraggingAStepUpRaisesItOneStepPerPixel)
{
    // A drag counts one value per pixel, although a value takes nearly two pixels when drawn (247
    // / 127). Ten pixels up make 60 into 70, and 120 stops at 127.
    const struct {
        int value;
        int written;
    } cases[] = {{60, 70}, {120, 127}};
    for (const auto& c : cases) {
        UserLFOProbe* graph = bindGraph(6, 0, {0, 0, 0, 0, c.value});
        const QPoint step = graph->placed()[4];
        const qsizetype start = api->writes().size();
        mouse(graph, QEvent::MouseButtonPress, step);
        mouse(graph, QEvent::MouseMove, step - QPoint(0, 10));
        mouse(graph, QEvent::MouseButtonRelease, step - QPoint(0, 10));
        EXPECT_EQ(writesSince(start), (QList<FakeMemAPI::Write>{{kElement, stepParam(5), 0, c.written}})) << c.value;
        EXPECT_EQ(graph->m_points[4].yValue, c.written);
        delete graph;
    }
}

TEST_F(CUserLFOTest, AStepCountDropWhileAStepIsHeldEndsTheDrag)
{
    UserLFOProbe* graph = bindGraph(6, 0, QList<int>(16, 60));
    const QPoint step12 = graph->placed()[11];
    mouse(graph, QEvent::MouseButtonPress, step12);
    ASSERT_EQ(graph->m_dragIndex, 11);
    // Index 0 leaves two steps, so the held index 11 no longer names a point. The drag must end
    // with the rebuild, or the next mouse move would reach past the end of the points.
    changeFromOutside(kElement, kTotalStepParam, 0);
    ASSERT_TRUE(waitFor([&] { return graph->m_points.size() == 2; }));
    EXPECT_EQ(graph->m_dragIndex, -1);
    const qsizetype start = api->writes().size();
    mouse(graph, QEvent::MouseMove, step12 - QPoint(0, 10));
    mouse(graph, QEvent::MouseButtonRelease, step12 - QPoint(0, 10));
    EXPECT_TRUE(writesSince(start).isEmpty());
    EXPECT_EQ(graph->m_hoverIndex, -1);
}

TEST_F(CUserLFOTest, BindingTwiceLeavesOneSlopeAndOneStepCountNotifier)
{
    UserLFOProbe* graph = bindGraph(2, 1);
    graph->connectNotifiers();
    const auto bound = [&](const QString& address) {
        int count = 0;
        for (const CSimpleNotifier* notifier : graph->findChildren<CSimpleNotifier*>())
            count += notifier->namedAddress() == address;
        return count;
    };
    EXPECT_EQ(bound(QLatin1String(kSlope)), 1);
    EXPECT_EQ(bound(QLatin1String(kTotalStep)), 1);
    // Total step and slope make two and index 2 gives four steps. A second binding that kept the
    // old notifiers would raise this count.
    EXPECT_EQ(graph->findChildren<CSimpleNotifier*>().size(), 2 + 4);
    // The notifiers replaced are off the interface: a change reaches only the new ones.
    changeFromOutside(kElement, kTotalStepParam, 0);
    EXPECT_TRUE(waitFor([&] { return graph->m_points.size() == 2; }));
}
