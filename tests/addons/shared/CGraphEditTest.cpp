/*
 * Checks what CGraphEdit does by itself: finding the point under the mouse, turning a drag into
 * parameter writes, showing the label, refusing edits and rebinding to another memory. A test
 * registers parameters with the fake memory, adds points that name them, binds, and then sends
 * mouse events to the widget. Results are read from the log of writes, from the values that come
 * back into the points and from a paint device that records what is drawn. Parameters have to be
 * registered before bind(), which makes the first read.
 */
#include "addons/shared/graphs/CGraphEdit.h"
#include "memapi/CSimpleNotifier.h"
#include "tests/addons/shared/GraphFixture.h"

#include <QFontMetrics>
#include <QPointer>

#include <functional>

using testing::Return;

namespace {

const QColor kCyan(0, 255, 255);
const QColor kGrey(128, 128, 128);

// Points stay where a test puts them; the curve joins them in order.
class PlacedGraph : public CGraphEdit {
public:
    // The fixed size yields the frame (4, 4, 133, 65) and the middle line at y 37 that the drawing
    // tests expect.
    explicit PlacedGraph(QWidget* parent) : CGraphEdit(parent, QStringLiteral("graph")) { resize(142, 74); }

    using CGraphEdit::m_dragging;
    using CGraphEdit::m_dragIndex;
    using CGraphEdit::m_fixedLabel;
    using CGraphEdit::m_hoverIndex;
    using CGraphEdit::m_middleLine;
    using CGraphEdit::m_points;

    void UpdatePoints(PointList&) override {}
    void DrawLines(QPainter& painter, PointList& points) override
    {
        for (size_t i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1].screenX, points[i - 1].screenY, points[i].screenX, points[i].screenY);
    }

    // Returns the stored point rather than the local one, so that a caller can set its range or
    // drag factor right away.
    GraphPoint& add(QPoint at, const QString& x = QString(), const QString& y = QString())
    {
        GraphPoint point(x, y);
        point.screenX = at.x();
        point.screenY = at.y();
        AddPoint(point);
        return m_points.back();
    }

    void place(int index, QPoint at)
    {
        m_points[index].screenX = at.x();
        m_points[index].screenY = at.y();
    }

    // What a subclass does when its kind changes.
    void rebuild(const QString& x)
    {
        // The old points go first, and the new one needs connectMemAPI(), because the interface
        // was bound before this point existed.
        ClearPoints();
        add({50, 50}, x);
        connectMemAPI();
    }
};

// The memory keeps only multiples of 8, as a device rounds a coarse parameter.
class SteppedMemAPI : public ActionLogMemAPI {
public:
    HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                             EPostAction action) override
    {
        // Integer division drops the remainder, so 71 is kept as 64.
        return ActionLogMemAPI::MAPI_setIndParam(element, param, channel, value / 8 * 8, flags, action);
    }
};

const char kX[] = "FEk/kX";
const char kY[] = "FEk/kY";

} // namespace

// The accessors are public because the lambdas of EditabilityCase stand outside the class and
// cannot reach its protected members.
class CGraphEditTest : public GraphTest {
public:
    PlacedGraph* graphWidget() const { return graph; }
    FakeMemAPI* memory() const { return api; }
    VoiceDocument* voiceDocument() const { return document; }

protected:
    PlacedGraph* graph = new PlacedGraph(window);

    // A point at (50, 50) bound to x and y, both 0..127 at 60. The y notifier,
    // which always tells, makes the first read.
    void bindOnePoint()
    {
        addGraphParam(kX, 1, 0, 127, 60);
        addGraphParam(kY, 2, 0, 127, 60);
        graph->add({50, 50}, QString::fromLatin1(kX), QString::fromLatin1(kY));
        bind();
    }

    // Leaves the button down, so that a test can go on moving, release elsewhere or look at the
    // state during the drag.
    void drag(QPoint from, QPoint to)
    {
        mouse(graph, QEvent::MouseButtonPress, from);
        mouse(graph, QEvent::MouseMove, to);
    }
};

// A point is hit from 2 pixels away but not from 3. Of several equal matches the second wins, so
// three on one spot give index 1, and a movable point beats a fixed one whether it was added
// before or after it.
TEST_F(CGraphEditTest, TheHitTestPrefersTheSecondOfTwoMatchesAndAMovablePointOverAFixedOne)
{
    struct Spot {
        QPoint at;
        bool movable;
    };
    struct Case {
        const char* what;
        std::vector<Spot> points;
        QPoint mouse;
        int expected;
    };
    const std::vector<Spot> spread = {{{10, 10}, false}, {{12, 11}, false}, {{30, 30}, false}};
    const Case cases[] = {
        {"two within reach: the later", spread, {11, 10}, 1},
        {"two pixels below", spread, {30, 32}, 2},
        {"three pixels aside", spread, {33, 30}, -1},
        {"three on one spot: the second", {{{5, 5}, false}, {{5, 5}, false}, {{5, 5}, false}}, {5, 5}, 1},
        {"fixed after movable", {{{5, 5}, true}, {{5, 5}, false}}, {5, 5}, 0},
        {"movable after fixed", {{{5, 5}, false}, {{5, 5}, true}}, {5, 5}, 1},
        {"two movable and a fixed one", {{{5, 5}, true}, {{5, 5}, true}, {{5, 5}, false}}, {5, 5}, 1},
    };
    for (const Case& c : cases) {
        // No parent and no binding, so the ranges stay as set here. A point is movable with a
        // maximum above 0 and fixed with 0.
        PlacedGraph probe(nullptr);
        for (const Spot& spot : c.points)
            probe.add(spot.at).xMax = spot.movable ? 127 : 0;
        EXPECT_EQ(probe.findPoint(c.mouse.x(), c.mouse.y()), c.expected) << c.what;
    }
}

TEST_F(CGraphEditTest, TheRangesChooseTheDragModeAndTheCursorAndAFixedPointStays)
{
    struct Case {
        int xMax;
        int yMax;
        int mode;
        Qt::CursorShape cursor;
    };
    // With neither range the mode falls back to vertical and so does the cursor, yet the values
    // stay at 0.
    const Case cases[] = {
        {127, 127, CGraphEdit::kDragBoth, Qt::SizeAllCursor},
        {0, 127, CGraphEdit::kDragVertical, Qt::SizeVerCursor},
        {127, 0, CGraphEdit::kDragHorizontal, Qt::SizeHorCursor},
        {0, 0, CGraphEdit::kDragVertical, Qt::SizeVerCursor},
    };
    for (const Case& c : cases) {
        PlacedGraph probe(nullptr);
        CGraphEdit::GraphPoint& point = probe.add({20, 20});
        point.xMax = c.xMax;
        point.yMax = c.yMax;
        EXPECT_EQ(probe.GetAllowedDragModes(point, 0, 0), c.mode);
        mouse(&probe, QEvent::MouseButtonPress, {20, 20});
        EXPECT_EQ(probe.cursor().shape(), c.cursor) << c.xMax << " " << c.yMax;
        // Ten pixels right and ten up. Screen y grows downwards, so moving up raises y, and each
        // movable value goes from 0 to 10. The unbound graph changes its points without a memory.
        mouse(&probe, QEvent::MouseMove, {30, 10});
        EXPECT_EQ(probe.m_points[0].xValue, c.xMax ? 10 : 0);
        EXPECT_EQ(probe.m_points[0].yValue, c.yMax ? 10 : 0);
    }
}

TEST_F(CGraphEditTest, ADragWritesOneUnitPerPixelAndStopsAtTheMaximum)
{
    bindOnePoint();
    drag({50, 50}, {60, 50});
    EXPECT_EQ(api->writes(), (QList<FakeMemAPI::Write>{{kElement, 1, 0, 70}}));
    EXPECT_EQ(graph->m_points[0].xValue, 70);
    EXPECT_EQ(graph->m_hoverIndex, -1);

    // From the press at x 50 this is 110 pixels, and 60 + 110 = 170 is held at 127. The next move
    // asks for more, the value stays, and no write follows.
    mouse(graph, QEvent::MouseMove, {160, 50});
    EXPECT_EQ(api->writes().last().value, 127);
    EXPECT_EQ(api->value(kElement, 1, 0), 127);
    mouse(graph, QEvent::MouseMove, {170, 50});
    EXPECT_EQ(api->writes().size(), 2); // nothing past the limit
}

TEST_F(CGraphEditTest, ReleasingOverAnotherPointEndsTheDragAndHoversThatPoint)
{
    bindOnePoint();
    graph->add({90, 30});
    drag({50, 50}, {60, 50});
    // One pixel below the second point, within the reach of the hit test. The release itself
    // writes nothing, so the count stays at 1.
    mouse(graph, QEvent::MouseButtonRelease, {90, 31});
    EXPECT_FALSE(graph->m_dragging);
    EXPECT_EQ(graph->m_dragIndex, -1);
    EXPECT_EQ(graph->m_hoverIndex, 1);
    EXPECT_EQ(graph->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(api->writes().size(), 1);
}

// The memory interface finds the graph among a window's controls by its binding side.
TEST_F(CGraphEditTest, TheCastByClassNameAnswersTheBindingForTMemProxy)
{
    // Goes through a QObject pointer, as a search among child objects would. A base class can lie
    // at another address than the whole object, so the answer has to be the converted pointer and
    // not the graph's own.
    QObject* object = graph;
    EXPECT_EQ(object->qt_metacast("TMemProxy"), static_cast<TMemProxy*>(graph));
    EXPECT_EQ(object->qt_metacast("CGraphEdit"), graph);
    EXPECT_EQ(object->qt_metacast("QWidget"), static_cast<QWidget*>(graph));
}

TEST_F(CGraphEditTest, AReversedFactorLowersXToTheRightAndMovingUpRaisesY)
{
    addGraphParam(kX, 1, 0, 127, 60);
    addGraphParam(kY, 2, 0, 127, 60);
    graph->add({50, 50}, QString::fromLatin1(kX), QString::fromLatin1(kY)).xDragFactor = -1;
    bind();
    // Five pixels right times -1 takes 60 to 55; three pixels up takes 60 to 63.
    drag({50, 50}, {55, 47});
    EXPECT_EQ(api->value(kElement, 1, 0), 55);
    EXPECT_EQ(api->value(kElement, 2, 0), 63);
}

TEST_F(CGraphEditTest, ThePointTakesTheValueTheMemoryKeeps)
{
    // The memory is exchanged before anything is registered or bound. It needs its own document,
    // because a graph whose memory has no document is not editable and would start no drag.
    api->Release();
    api = new SteppedMemAPI;
    api->setQSelf(new VoiceDocument);
    bindOnePoint();
    drag({50, 50}, {61, 50});
    // 60 + 11 = 71, which the memory stores as 64; the point shows the stored value and not the
    // requested one.
    EXPECT_EQ(api->value(kElement, 1, 0), 64);
    EXPECT_EQ(graph->m_points[0].xValue, 64);
}

TEST_F(CGraphEditTest, TheLabelShowsTheMovableCoordinatesOrTheFixedText)
{
    struct Case {
        const char* what;
        bool x;
        int yMax;
        QString fixed;
        QString expected;
    };
    const Case cases[] = {
        {"both ranges", true, 1, QString(), QStringLiteral("b,lo")},
        {"fixed x", false, 1, QString(), QStringLiteral("lo")},
        {"fixed x, empty y range", false, 0, QString(), QStringLiteral("lo")},
        {"fixed label", true, 1, QStringLiteral("Fixed"), QStringLiteral("Fixed")},
    };
    for (const Case& c : cases) {
        auto* probe = new PlacedGraph(window);
        const QString x = QStringLiteral("FEk/kX") + QString::fromLatin1(c.what);
        const QString y = QStringLiteral("FEk/kY") + QString::fromLatin1(c.what);
        addParam(x.mid(2), kElement, 10, 0, 2, 1, {"a", "b", "c"});
        addParam(y.mid(2), kElement, 11, 0, c.yMax, 0, {"lo", "hi"});
        probe->add({40, 20}, c.x ? x : QString(), y);
        probe->m_fixedLabel = c.fixed;
        bind();
        probe->m_hoverIndex = 0;
        RecordingPaintDevice device(142, 74);
        record(*probe, device);
        ASSERT_EQ(device.texts.size(), 1) << c.what;
        EXPECT_EQ(device.texts[0].text, c.expected) << c.what;
        EXPECT_EQ(device.texts[0].colour, QColor(255, 255, 0));
        delete probe;
    }
}

TEST_F(CGraphEditTest, TheLabelSitsFivePixelsFromItsPointTowardsTheMiddle)
{
    graph->m_fixedLabel = QStringLiteral("Label");
    RecordingPaintDevice device(142, 74);
    QRect box = QFontMetrics(graph->font(), &device).boundingRect(graph->m_fixedLabel);
    box.setSize(box.size() + QSize(1, 1));
    struct Case {
        QPoint at;
        QPoint topLeft;
    };
    // A box to the left of its point has its inclusive right edge 5 pixels away: at x 120 with a
    // width of 30 it starts at 115 - 30 + 1 = 86 and ends at 115. The bottom edge works the same
    // way.
    const Case cases[] = {
        {{20, 20}, {25, 25}},
        {{120, 20}, {115 - box.width() + 1, 25}},
        {{20, 60}, {25, 55 - box.height() + 1}},
        {{120, 60}, {115 - box.width() + 1, 55 - box.height() + 1}},
    };
    graph->add({0, 0});
    graph->m_hoverIndex = 0;
    for (const Case& c : cases) {
        graph->place(0, c.at);
        device.clear();
        record(*graph, device);
        ASSERT_EQ(device.texts.size(), 1);
        EXPECT_EQ(device.texts[0].rect.topLeft().toPoint(), c.topLeft) << c.at.x() << "," << c.at.y();
    }
}

struct EditabilityCase {
    const char* what;
    std::function<void(CGraphEditTest&)> arrange;
    bool bound;
    bool editable;
};

class CGraphEditabilityTest : public CGraphEditTest, public testing::WithParamInterface<EditabilityCase> {};

TEST_P(CGraphEditabilityTest, FollowsTheWidgetTheDocumentAndTheParameters)
{
    // Left unbound, the graph has no memory to refuse the edit and counts as editable.
    if (GetParam().bound)
        bindOnePoint();
    GetParam().arrange(*this);
    EXPECT_EQ(graph->isEditable(), GetParam().editable) << GetParam().what;
}

// One disabled parameter locks the whole graph: only parameter 2, the y side, is switched off and
// x remains enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, CGraphEditabilityTest,
    testing::Values(
        EditabilityCase{"bound", [](CGraphEditTest&) {}, true, true},
        EditabilityCase{"disabled", [](CGraphEditTest& t) { t.graphWidget()->setEnabled(false); }, true, false},
        EditabilityCase{"no memory interface", [](CGraphEditTest&) {}, false, true},
        EditabilityCase{"no document object", [](CGraphEditTest& t) { t.memory()->setQSelf(nullptr); }, true, false},
        EditabilityCase{
            "compare mode",
            [](CGraphEditTest& t) { ON_CALL(*t.voiceDocument(), compareMode()).WillByDefault(Return(true)); },
            true,
            false},
        EditabilityCase{
            "a parameter not enabled",
            [](CGraphEditTest& t) { t.memory()->setEditState(CGraphEditTest::kElement, 2, 0, true, false); },
            true,
            false}));

TEST_F(CGraphEditTest, InCompareModeTheCurveIsGreyAPressStartsNoDragAndHoverStillShowsTheLabel)
{
    ON_CALL(*document, compareMode()).WillByDefault(Return(true));
    bindOnePoint();
    graph->add({90, 30});
    drag({50, 50}, {60, 50});
    EXPECT_FALSE(graph->m_dragging);
    EXPECT_TRUE(api->writes().isEmpty());
    EXPECT_EQ(graph->m_hoverIndex, -1);

    mouse(graph, QEvent::MouseMove, {50, 51});
    EXPECT_EQ(graph->m_hoverIndex, 0);
    EXPECT_EQ(graph->cursor().shape(), Qt::PointingHandCursor);
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    ASSERT_EQ(device.lines.size(), 1);
    EXPECT_EQ(device.lines[0].colour, kGrey);
    EXPECT_EQ(device.fills[0].colour, kGrey);
    ASSERT_EQ(device.texts.size(), 1);
    EXPECT_EQ(device.texts[0].text, QStringLiteral("60,60"));
}

TEST_F(CGraphEditTest, ADisabledGraphDrawsOnlyItsFrameAndMiddleLine)
{
    graph->add({20, 20});
    graph->add({60, 40});
    // Hover and label text are set so that the missing text further down comes from the disabled
    // state and not from a lack of something to show.
    graph->m_hoverIndex = 0;
    graph->m_fixedLabel = QStringLiteral("label");
    graph->m_middleLine = true;
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    EXPECT_EQ(device.lines.size(), 2); // middle line and curve
    EXPECT_EQ(device.fills.size(), 2);
    EXPECT_EQ(device.lines[1].colour, kCyan);

    graph->setEnabled(false);
    device.clear();
    record(*graph, device);
    EXPECT_EQ(device.outlines, (QList<RecordingPaintDevice::Box>{{QRect(4, 4, 133, 65), kGrey}}));
    EXPECT_EQ(device.lines, (QList<RecordingPaintDevice::Line>{{QLine(4, 37, 137, 37), kGrey}}));
    EXPECT_TRUE(device.fills.isEmpty());
    EXPECT_TRUE(device.texts.isEmpty());
}

TEST_F(CGraphEditTest, ANewChannelOrANewInterfaceRebindsTheNotifiersAndTheSameOneDoesNothing)
{
    bindOnePoint();
    QPointer<CSimpleNotifier> first = graph->m_points[0].xNotifier;
    ASSERT_FALSE(first.isNull());
    bind();
    EXPECT_EQ(graph->m_points[0].xNotifier, first);

    // Channel 1 gets values of its own before the switch, so that 90 can only come from there.
    api->addParam(kElement, 1, 1, 0, 127, 90);
    api->addParam(kElement, 2, 1, 0, 127, 90);
    api->MAPI_assignServer(window, 1);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(graph->m_points[0].xNotifier->channel, 1);
    EXPECT_EQ(graph->m_points[0].xValue, 90);

    // The graph alone, on the same channel: its notifiers must not stay with the old interface.
    QPointer<CSimpleNotifier> second = graph->m_points[0].xNotifier;
    // Keeps channel 1 so that the interface is the only thing that changes.
    auto* other = new ActionLogMemAPI;
    other->setQSelf(new VoiceDocument);
    other->addName(QString::fromLatin1(kX).mid(2), kElement, 1);
    other->addName(QString::fromLatin1(kY).mid(2), kElement, 2);
    other->addParam(kElement, 1, 1, 0, 127, 33);
    other->addParam(kElement, 2, 1, 0, 127, 33);
    other->MAPI_assignServerChannel(graph, 1);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(graph->m_points[0].xNotifier->m_memApi, other);
    EXPECT_EQ(graph->m_points[0].yNotifier->m_memApi, other);
    EXPECT_EQ(graph->m_points[0].xValue, 33);
    // The notifiers point at the second interface, so the window goes first, taking the graph with
    // it, and the interface is released after. The null pointer keeps the window from being
    // deleted twice.
    delete window;
    window = nullptr;
    other->Release();
}

TEST_F(CGraphEditTest, ARebuildDuringADragEndsItAndTheNextMoveWritesNothing)
{
    bindOnePoint();
    mouse(graph, QEvent::MouseButtonPress, {50, 50});
    ASSERT_TRUE(graph->m_dragging);
    graph->rebuild(QString::fromLatin1(kY));
    EXPECT_FALSE(graph->m_dragging);
    EXPECT_EQ(graph->m_dragIndex, -1);
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor);

    // A drag still alive would take these 20 pixels as 60 + 20 = 80 and write it.
    mouse(graph, QEvent::MouseMove, {70, 50});
    EXPECT_TRUE(api->writes().isEmpty());
    EXPECT_EQ(graph->m_points[0].xValue, 60);
    EXPECT_FALSE(graph->m_dragging);
}
