/*
 * Checks how an envelope graph turns times and levels into points, lines, a fill and mouse edits.
 * Tests hand lists of addresses with ranges and values to the fixture, which stores them in a fake
 * memory, creates the graph under the window and binds it. The graph then paints onto a recording
 * device, and the recorded geometry and colours are compared with fixed coordinates for a widget
 * of 142 by 74 pixels. Screen positions are valid only after a draw, so each test paints before it
 * reads them or uses the mouse.
 */
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "memapi/CSimpleNotifier.h"
#include "tests/addons/shared/GraphFixture.h"

#include <QImage>

namespace {

class EnvelopeProbe : public CEnvelopeEdit {
public:
    // The size is fixed here because the expected coordinates in this file depend on it.
    EnvelopeProbe(EnvType kind, QWidget* parent) : CEnvelopeEdit(kind, parent) { resize(142, 74); }
    using CEnvelopeEdit::m_points;
};

struct Param {
    const char* address;
    int max;
    int value;
};

// Levels of the pitch and filter envelopes run to 1023, everything else to 127.
const char kPitch[] = "FEkNormalElementPitch/kNrmElmPEG";
const char kAmp[] = "FEkNormalElementAmplitude/kNrmElmAEG";
const char kDrum[] = "FEkDrumKeyAmplitude/kDrmKeyAEG";

// Joins the two parts without a separator, so kPitch and "HoldTime" give
// "FEkNormalElementPitch/kNrmElmPEGHoldTime".
QString name(const char* block, const char* param)
{
    return QString::fromLatin1(block) + QString::fromLatin1(param);
}

const QColor kCyan(0, 255, 255);

struct ShapeCase {
    const char* what;
    CEnvelopeEdit::EnvType kind;
    std::vector<std::pair<QString, std::pair<int, int>>> params; // address, (max, value)
    QList<QPoint> points;
    // Curve segments in drawing order. The frame and the middle line are not among them, since
    // drawShape() bypasses the full paint.
    QList<QLine> lines;
};

// Each pitch time spans up to 22 pixels, cut to an integer. From x = 4, the full hold time leads
// to 26, an attack of 64 adds 64 * 22 / 127 = 11 for 37, a decay of 0 adds nothing and the next
// full decay leads to 59. A fixed sustain of 20 pixels ends at 79 and the full release at 101.
// Levels rise from y = 69 by up to 65, so 512 of 1023 gives 69 - 32 = 37.
std::vector<std::pair<QString, std::pair<int, int>>> pitchParams()
{
    return {{name(kPitch, "HoldTime"), {127, 127}},
            {name(kPitch, "AttackTime"), {127, 64}},
            {name(kPitch, "Decay1Time"), {127, 0}},
            {name(kPitch, "Decay2Time"), {127, 127}},
            {name(kPitch, "ReleaseTime"), {127, 127}},
            {name(kPitch, "HoldLevel"), {1023, 0}},
            {name(kPitch, "AttackLevel"), {1023, 1023}},
            {name(kPitch, "Decay1Level"), {1023, 512}},
            {name(kPitch, "Decay2Level"), {1023, 512}},
            {name(kPitch, "ReleaseLevel"), {1023, 0}}};
}

// The sustain time is left out: the device has no such parameter.
std::vector<std::pair<QString, std::pair<int, int>>> amplitudeParams()
{
    // Here a full time is 27 pixels wide: the attack ends at 4 + 27 = 31, the second decay at 58,
    // the sustain at 78, and a release of 64 adds 13 for 91. The first decay of 0 puts two points
    // on the same spot, which yields a segment of no length.
    return {{name(kAmp, "AttackTime"), {127, 127}},
            {name(kAmp, "Decay1Time"), {127, 0}},
            {name(kAmp, "Decay2Time"), {127, 127}},
            {name(kAmp, "ReleaseTime"), {127, 64}},
            {name(kAmp, "InitLevel"), {127, 0}},
            {name(kAmp, "Decay1Level"), {127, 127}},
            {name(kAmp, "Decay2Level"), {127, 64}}};
}

} // namespace

class CEnvelopeEditTest : public GraphTest {
protected:
    EnvelopeProbe* bindGraph(CEnvelopeEdit::EnvType kind,
                             const std::vector<std::pair<QString, std::pair<int, int>>>& params)
    {
        // mid(2) strips the leading FE, as addParam() takes the name without it. Numbers are
        // handed out in list order, so a test has to ask paramOf() for the one it needs.
        for (const auto& [address, range] : params)
            addParam(address.mid(2), kElement, static_cast<short>(m_nextParam++), 0, range.first, range.second);
        auto* graph = new EnvelopeProbe(kind, window);
        // Last, so that it meets both the parameters and the new graph. A graph created after this
        // call needs another bind().
        bind();
        return graph;
    }

    // Looks through the notifiers below window for the one listening to this address, so it works
    // only after binding. The result is -1 if there is none, a number that bindGraph() never hands
    // out.
    short paramOf(const QString& address) const
    {
        const CSimpleNotifier* found = nullptr;
        for (CSimpleNotifier* notifier : window->findChildren<CSimpleNotifier*>())
            if (notifier->namedAddress() == address)
                found = notifier;
        return found ? found->param : short(-1);
    }

    // Places the points and draws the curve, as a paint does.
    static RecordingPaintDevice* drawShape(EnvelopeProbe& graph, RecordingPaintDevice& device)
    {
        QPainter painter(&device);
        // The graph's own paint is bypassed, so the pen has to be set here.
        painter.setPen(kCyan);
        // Must precede DrawLines(), which takes its coordinates from the points placed here.
        graph.UpdatePoints(graph.m_points);
        graph.DrawLines(painter, graph.m_points);
        return &device;
    }

private:
    // Keeps counting across calls of bindGraph(), so that two lists in one test never share a
    // number.
    int m_nextParam = 1;
};

class CEnvelopeShapeTest : public CEnvelopeEditTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(CEnvelopeShapeTest, PointsAndLinesFollowTheTimesAndLevels)
{
    EnvelopeProbe* graph = bindGraph(GetParam().kind, GetParam().params);
    RecordingPaintDevice device(142, 74);
    drawShape(*graph, device);
    EXPECT_EQ(screenPoints(graph->m_points), GetParam().points);
    EXPECT_EQ(device.lineGeometry(), GetParam().lines);
}

// The drum key has only three times, each up to 40 pixels wide, and no sustain segment: 4 + 40 =
// 44, then 20 for a decay of 64, then 40 again to 104. The two amplitude kinds share their values
// and differ only in the sixth point: on the release point at 91 for the plain one, below the end
// of the sustain segment at 78 for the filled one, where the last line drops straight down.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CEnvelopeShapeTest,
    testing::Values(
        ShapeCase{
            "pitch",
            CEnvelopeEdit::kPitch,
            pitchParams(),
            {{26, 69}, {37, 4}, {37, 37}, {59, 37}, {101, 69}},
            {{4, 69, 26, 69}, {26, 69, 37, 4}, {37, 4, 37, 37}, {37, 37, 59, 37}, {59, 37, 79, 37}, {79, 37, 101, 69}}},
        ShapeCase{"drum key",
                  CEnvelopeEdit::kDrumKeyAmplitude,
                  {{name(kDrum, "AttackTime"), {127, 127}},
                   {name(kDrum, "Decay1Time"), {127, 64}},
                   {name(kDrum, "Decay1Level"), {127, 64}},
                   {name(kDrum, "Decay2Time"), {127, 127}}},
                  {{44, 4}, {64, 37}, {104, 69}},
                  {{4, 69, 44, 4}, {44, 4, 64, 37}, {64, 37, 104, 69}}},
        ShapeCase{
            "amplitude",
            CEnvelopeEdit::kAmplitude,
            amplitudeParams(),
            {{4, 69}, {31, 4}, {31, 4}, {58, 37}, {91, 69}, {91, 69}},
            {{4, 69, 31, 4}, {31, 4, 31, 4}, {31, 4, 58, 37}, {58, 37, 78, 37}, {78, 37, 91, 69}, {91, 69, 91, 69}}},
        ShapeCase{
            "amplitude, sustain area filled",
            CEnvelopeEdit::kAmplitudeFilled,
            amplitudeParams(),
            {{4, 69}, {31, 4}, {31, 4}, {58, 37}, {91, 69}, {78, 69}},
            {{4, 69, 31, 4}, {31, 4, 31, 4}, {31, 4, 58, 37}, {58, 37, 78, 37}, {78, 37, 91, 69}, {78, 37, 78, 69}}}));

TEST_F(CEnvelopeEditTest, TheFilledKindFillsTheTriangleAfterTheSustainSegmentWithoutOutline)
{
    EnvelopeProbe* graph = bindGraph(CEnvelopeEdit::kAmplitudeFilled, amplitudeParams());
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    ASSERT_EQ(device.polygons.size(), 1);
    // The corners are the end of the sustain segment, the release point and the sixth point below
    // the sustain end.
    EXPECT_EQ(device.polygons[0].points, QPolygon({{78, 37}, {91, 69}, {78, 69}}));
    // darker(200) halves the brightness of the curve's colour.
    EXPECT_EQ(device.polygons[0].colour, kCyan.darker(200));
    EXPECT_FALSE(device.polygons[0].outlined);
    EXPECT_EQ(device.lines.last().colour, kCyan); // the pen comes back after the fill

    // From here on the document reports compare mode, in which the fill turns grey instead of dark
    // cyan.
    ON_CALL(*document, compareMode()).WillByDefault(testing::Return(true));
    // Drops the first picture; its polygon would otherwise be counted again below.
    device.clear();
    record(*graph, device);
    ASSERT_EQ(device.polygons.size(), 1);
    EXPECT_EQ(device.polygons[0].colour, QColor(128, 128, 128));
}

TEST_F(CEnvelopeEditTest, AllTimesAtTheirMaximumEndTheCurveAtItsWidth)
{
    std::vector<std::pair<QString, std::pair<int, int>>> params;
    // Each block gets the same ten names, whether or not its envelope has a use for them. The
    // levels stay at 0 because only the horizontal extent is checked.
    for (const char* block : {kPitch, "FEkNormalElementFilter/kNrmElmFEG", kDrum}) {
        for (const char* time : {"HoldTime", "AttackTime", "Decay1Time", "Decay2Time", "ReleaseTime"})
            params.push_back({name(block, time), {127, 127}});
        for (const char* level : {"HoldLevel", "AttackLevel", "Decay1Level", "Decay2Level", "ReleaseLevel"})
            params.push_back({name(block, level), {127, 0}});
    }
    EnvelopeProbe* pitch = bindGraph(CEnvelopeEdit::kPitch, params);
    auto* filter = new EnvelopeProbe(CEnvelopeEdit::kFilter, window);
    auto* drum = new EnvelopeProbe(CEnvelopeEdit::kDrumKeyAmplitude, window);
    // bindGraph() bound only the pitch graph; the other two came later.
    bind();
    RecordingPaintDevice device(142, 74);
    // Pitch and filter have five times of 22 pixels and a sustain of 20: 4 + 110 + 20 = 134. The
    // drum key has three times of 40: 4 + 120 = 124. Only the first entry spells out std::pair, as
    // its type fixes that of the others.
    for (auto [graph, end] : {std::pair{pitch, 134}, {filter, 134}, {drum, 124}}) {
        record(*graph, device);
        EXPECT_EQ(graph->m_points.back().screenX, end) << graph->envType();
    }
}

TEST_F(CEnvelopeEditTest, TheReleasePointIsDraggedThoughTheSustainTimePointLiesOnIt)
{
    EnvelopeProbe* graph = bindGraph(CEnvelopeEdit::kAmplitude, amplitudeParams());
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    ASSERT_EQ(screenPoints(graph->m_points).mid(4), (QList<QPoint>{{91, 69}, {91, 69}}));
    // Points 4 and 5 share this position, and the search has to settle on the release. The sustain
    // time has no parameter in the memory, so grabbing its point would leave the release
    // unchanged.
    EXPECT_EQ(graph->findPoint(91, 69), 4);
    mouse(graph, QEvent::MouseButtonPress, {91, 69});
    mouse(graph, QEvent::MouseMove, {101, 69});
    const short release = paramOf(name(kAmp, "ReleaseTime"));
    // One pixel counts as one step: dragging from 91 to 101 raises the release from 64 to 74, in a
    // single write.
    EXPECT_EQ(api->writes(), (QList<FakeMemAPI::Write>{{kElement, release, 0, 74}}));
}

TEST_F(CEnvelopeEditTest, TheSameKindAgainRebuildsAndRereads)
{
    EnvelopeProbe* graph = bindGraph(CEnvelopeEdit::kPitch, pitchParams());
    EXPECT_EQ(graph->namedAddress(), name(kPitch, "AttackTime"));
    const short attack = paramOf(name(kPitch, "AttackTime"));
    api->addParam(kElement, attack, 0, 0, 127, 100); // changed without telling anyone
    // The graph still shows the value it read when bound, which proves that the 100 below comes
    // from the rebuild.
    EXPECT_EQ(graph->m_points[1].xValue, 64);
    graph->setEnvType(CEnvelopeEdit::kPitch);
    // Five again, not ten: the old points are replaced, not added to.
    ASSERT_EQ(graph->m_points.size(), 5u);
    EXPECT_EQ(graph->m_points[1].xValue, 100);
}

TEST_F(CEnvelopeEditTest, AnUnknownKindLeavesTheFrameAndMiddleLineAndTheOwnAddress)
{
    EnvelopeProbe* graph = bindGraph(CEnvelopeEdit::kPitch, pitchParams());
    // 7 matches no kind. The points go, while the address set for the pitch kind stays.
    graph->setEnvType(static_cast<CEnvelopeEdit::EnvType>(7));
    EXPECT_TRUE(graph->m_points.empty());
    EXPECT_EQ(graph->namedAddress(), name(kPitch, "AttackTime"));
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    // The middle line alone, at half the height: 74 / 2 = 37.
    EXPECT_EQ(device.lineGeometry(), QList<QLine>{QLine(4, 37, 137, 37)});
    EXPECT_EQ(device.outlines.size(), 1);
    EXPECT_TRUE(device.fills.isEmpty());
    EXPECT_TRUE(device.polygons.isEmpty());
}

// At a device pixel ratio of 2 the picture is the same, drawn at twice the detail.
TEST_F(CEnvelopeEditTest, AtRatioTwoThePixmapHasTwiceTheDevicePixelsAndTheCurveLiesOnThem)
{
    EnvelopeProbe* graph = bindGraph(CEnvelopeEdit::kPitch, pitchParams());
    const QPixmap pixmap = graph->renderPixmap(2.0);
    EXPECT_EQ(pixmap.size(), QSize(284, 148));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    const QImage image = pixmap.toImage();
    RecordingPaintDevice device(142, 74);
    record(*graph, device);
    // The middle line comes first and is skipped below, which leaves the six segments of the pitch
    // curve.
    ASSERT_EQ(device.lines.size(), 7);
    for (const RecordingPaintDevice::Line& line : device.lines.mid(1)) {
        // At ratio 2 the sum of both ends is the midpoint in device pixels, with no halving to
        // round. From (26, 69) to (37, 4) it is (63, 73), a pixel between the whole coordinates of
        // ratio 1.
        const QPoint middle = line.line.p1() + line.line.p2(); // twice the midpoint
        for (QPoint at : {line.line.p1() * 2, line.line.p2() * 2, middle})
            EXPECT_EQ(image.pixelColor(at), kCyan) << at.x() << "," << at.y();
    }
    // Device pixel (8, 8) is (4, 4) in widget coordinates, the top left corner of the curve area;
    // (0, 0) lies outside it on the background.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
}
