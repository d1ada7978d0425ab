/*
 * Checks the geometry and texts of a graph that spans a note and a velocity range with two points,
 * the low limits at index 0 and the high limits at index 1. Tests bind four parameters through
 * bindGraph; the positions they expect hold once UpdatePoints or a grab has placed the points. On
 * the 112 by 51 graph those positions fit x = 4 + note * 103 / 127, rounded down, and y = 46 -
 * (velocity - 1) / 3, so note 36 with velocity 100 lands on 33, 13.
 */
#include "addons/shared/graphs/CNoteVeloLimit.h"
#include "tests/addons/shared/GraphFixture.h"

namespace {

class NoteVeloProbe : public CNoteVeloLimit {
public:
    explicit NoteVeloProbe(QWidget* parent) : CNoteVeloLimit(parent) { resize(112, 51); }
    using CNoteVeloLimit::m_fixedLabel;
    using CNoteVeloLimit::m_points;
};

struct Limits {
    const char* what;
    int lowNote;
    int highNote;
    int lowVelocity;
    int highVelocity;
    QList<QPoint> points;
    QList<QRect> fills;
};

} // namespace

class CNoteVeloLimitTest : public GraphTest {
protected:
    // Notes 0..127 (from noteMin), velocities 1..127.
    NoteVeloProbe* bindGraph(int lowNote, int highNote, int lowVelocity, int highVelocity, int noteMin = 0)
    {
        addGraphParam("FEkNormalElement/kNrmElmNoteLimitLow", 1, noteMin, 127, lowNote);
        addGraphParam("FEkNormalElement/kNrmElmVeloLimitLow", 2, 1, 127, lowVelocity);
        addGraphParam("FEkNormalElement/kNrmElmNoteLimitHigh", 3, noteMin, 127, highNote);
        addGraphParam("FEkNormalElement/kNrmElmVeloLimitHigh", 4, 1, 127, highVelocity);
        auto* graph = new NoteVeloProbe(window);
        bind();
        return graph;
    }

    // The label a drag of the point shows once the drag step has painted twice.
    static QString dragLabel(NoteVeloProbe& graph, int index)
    {
        // The position is the one the last painting left in the point, so the graph must have been
        // painted before this is called.
        const QPoint at(graph.m_points[index].screenX, graph.m_points[index].screenY);
        mouse(&graph, QEvent::MouseButtonPress, at);
        graph.grab();
        graph.grab();
        return graph.m_fixedLabel;
    }
};

class CNoteVeloShapeTest : public CNoteVeloLimitTest, public testing::WithParamInterface<Limits> {};

TEST_P(CNoteVeloShapeTest, CrosshairsRunThroughThePointsAndTheCellsInsideBothRangesAreFilled)
{
    const Limits& c = GetParam();
    NoteVeloProbe* graph = bindGraph(c.lowNote, c.highNote, c.lowVelocity, c.highVelocity);
    RecordingPaintDevice device(112, 51);
    QPainter painter(&device);
    graph->UpdatePoints(graph->m_points);
    graph->DrawLines(painter, graph->m_points);
    painter.end();
    EXPECT_EQ(screenPoints(graph->m_points), c.points);
    EXPECT_EQ(device.fillGeometry(), c.fills);
    EXPECT_EQ(device.lines.size(), 8);
    for (const QPoint& at : c.points)
        EXPECT_TRUE(device.lineGeometry().contains(QLine(at, QPoint(107, at.y()))));
}

// Fills lie strictly between the lines: x 33 and 81 give the columns 34 to 80, 47 pixels. Reversed
// notes fill the two outer parts instead, 5 to 32 and 82 to 106. Reversed velocities leave only
// the strip on top, since velocity 1 already lies on the bottom edge at y 46.
INSTANTIATE_TEST_SUITE_P(
    Limits, CNoteVeloShapeTest,
    testing::Values(
        Limits{"normal", 36, 96, 1, 100, {{33, 46}, {81, 13}}, {QRect(34, 14, 47, 32)}},
        Limits{"reversed notes", 96, 36, 1, 100, {{81, 46}, {33, 13}}, {QRect(5, 14, 28, 32), QRect(82, 14, 25, 32)}},
        Limits{"reversed velocities", 36, 96, 100, 1, {{33, 13}, {81, 46}}, {QRect(34, 5, 47, 8)}},
        Limits{"both reversed", 96, 36, 100, 1, {{81, 13}, {33, 46}}, {QRect(5, 5, 28, 8), QRect(82, 5, 25, 8)}},
        Limits{"equal notes", 60, 60, 1, 100, {{52, 46}, {52, 13}}, {}},
        Limits{"one pixel apart", 36, 37, 1, 100, {{33, 46}, {34, 13}}, {}},
        Limits{"two pixels apart", 36, 39, 1, 100, {{33, 46}, {35, 13}}, {}}));

TEST_F(CNoteVeloLimitTest, AnUnknownSectorIsTheEmptyRectangle)
{
    NoteVeloProbe* graph = bindGraph(36, 96, 1, 100);
    // Right and bottom lie one before left and top, which is a QRect of width and height 0. This
    // holds even before the points are placed.
    for (int sector : {0, 10, -1})
        EXPECT_EQ(graph->GetSector(sector, graph->m_points), QRect(QPoint(4, 4), QPoint(3, 3)));
    graph->UpdatePoints(graph->m_points);
    // A sector stops one pixel short of its right and bottom lines, so sector 1 ends at 80, 45
    // before the lines at 81 and 46.
    EXPECT_EQ(graph->GetSector(1, graph->m_points), QRect(QPoint(4, 4), QPoint(80, 45)));
    EXPECT_EQ(graph->GetSector(9, graph->m_points), QRect(QPoint(33, 13), QPoint(106, 45)));
}

TEST_F(CNoteVeloLimitTest, ADraggedPointReadsNoteNameOctaveAndVelocity)
{
    struct Case {
        int note;
        int velocity;
        int point;
        const char* label;
    };
    // The octave is the note divided by 12, rounded down, less 2: 63 gives 5 - 2 = 3 and remainder
    // 3, D#. For -1 the rounding down matters, giving octave -3 and remainder 11, B.
    const Case cases[] = {
        {63, 100, 0, "D#  3, 100"},
        {127, 127, 1, "G  8, 127"},
        {0, 1, 0, "C  -2, 1"},
        {11, 1, 0, "B  -2, 1"},
        {12, 1, 0, "C  -1, 1"},
        {23, 1, 0, "B  -1, 1"},
        {-1, 1, 0, "B  -3, 1"},
    };
    for (const Case& c : cases) {
        const bool low = c.point == 0;
        NoteVeloProbe* graph =
            bindGraph(low ? c.note : 0, low ? 127 : c.note, low ? c.velocity : 1, low ? 127 : c.velocity, -1);
        graph->grab();
        EXPECT_EQ(dragLabel(*graph, c.point), QString::fromLatin1(c.label)) << c.note;
        // The next case binds a new graph to the same window, so this one has to go first.
        delete graph;
    }
}

TEST_F(CNoteVeloLimitTest, WithoutADragTheHoveredPointShowsTheDisplayTexts)
{
    NoteVeloProbe* graph = bindGraph(36, 96, 1, 100);
    graph->grab();
    mouse(graph, QEvent::MouseMove, {81, 13});
    graph->grab();
    EXPECT_TRUE(graph->m_fixedLabel.isEmpty());
    RecordingPaintDevice device(112, 51);
    record(*graph, device);
    ASSERT_EQ(device.texts.size(), 1);
    EXPECT_EQ(device.texts[0].text, QStringLiteral("96,100"));
}
