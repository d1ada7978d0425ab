// The EQ graph: its addresses by kind, the points of each type, what the
// shelving pair, the bell and the flat types place and draw.
#include "addons/shared/graphs/CEQEdit.h"

#include "memapi/CSimpleNotifier.h"
#include "tests/addons/shared/GraphFixture.h"
#include "tests/addons/shared/GraphPieces.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

using EQType = CEQEdit::EQType;

// Opens the protected points and middle-line flag to the tests. It has no Q_OBJECT macro, so its
// metaObject() is that of CEQEdit, which the lookup by name below relies on.
class TestEQ : public CEQEdit {
public:
    using CEQEdit::CEQEdit;
    PointList& points() { return m_points; }
    bool middleLine() const { return m_middleLine; }
};

// kEQ is the group under which the fake memory files these parameters; the rest are the numbers
// inside it. The graph finds a parameter by name while set() changes it by number, so kNewVoice
// must pair the two correctly.
enum : short { kEQ = 0x44, kResonance = 0x01, kLowFreq = 0x02, kLowGain = 0x04, kHighFreq = 0x05, kHighGain = 0x07 };

// The name goes without the leading FE that the graph's point addresses carry.
struct Param {
    const char* name;
    short param;
    int min;
    int max;
    int value;
};

// The new voice's element EQ, at the shipped ranges.
const Param kNewVoice[] = {
    {"kNormalElementEQ/kNrmElmEQResonance", kResonance, 1, 120, 7},
    {"kNormalElementEQ/kNrmElmEQ1Freq", kLowFreq, 4, 40, 14},
    {"kNormalElementEQ/kNrmElmEQ1Gain", kLowGain, 52, 76, 64},
    {"kNormalElementEQ/kNrmElmEQ2Freq", kHighFreq, 28, 58, 50},
    {"kNormalElementEQ/kNrmElmEQ2Gain", kHighGain, 52, 76, 64},
};

// An element EQ graph of the window's size bound on channel 0 to a fake
// memory holding the new voice's EQ.
class CEQEditTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // The parameters go in before bind(), so that the graph finds its ranges and values when
        // it is joined to the memory.
        for (const Param& p : kNewVoice)
            addParam(QString::fromLatin1(p.name), kEQ, p.param, p.min, p.max, p.value);
        // The expected coordinates hold only for this size, which gives the curve an area from (4,
        // 4) to (137, 69).
        graph.resize(142, 74);
        bind();
    }
    void set(short param, int value) { changeFromOutside(kEQ, param, value); }
    QList<QPoint> placed() { return screenPoints(graph.points()); }

    // Never deleted here: the graph is a child of window, and a Qt parent deletes its children.
    // The initializer runs before SetUp(), so window must already exist once the base class is
    // constructed.
    TestEQ& graph = *new TestEQ(CEQEdit::NormalElementEQ, window);
};

TEST(CEQEditConstruction, StartsFlatInTheMiddleWithoutPoints)
{
    TestEQ graph;
    EXPECT_EQ(graph.eqType(), CEQEdit::FlatMiddle);
    EXPECT_TRUE(graph.middleLine());
    graph.setEQType(CEQEdit::FlatMiddle);
    EXPECT_TRUE(graph.points().empty());
    // Points depend on the type alone: without a kind the shelving pair still has both, only with
    // empty addresses.
    graph.setEQType(CEQEdit::LoHi);
    ASSERT_EQ(graph.points().size(), 2u);
    EXPECT_TRUE(graph.points()[0].xAddress.isEmpty());
}

// The windows set the type by name through the meta-object.
TEST(CEQEditConstruction, TypeIsAPropertyAndASlotByName)
{
    TestEQ graph(CEQEdit::DrumKeyEQ);
    EXPECT_STREQ(graph.metaObject()->className(), "CEQEdit");
    EXPECT_GE(graph.metaObject()->indexOfSlot("setEQType(EQType)"), 0);
    // setProperty() returns false for a name that is not a declared property, even though it then
    // stores a dynamic one, so this assertion fails if the declaration is lost.
    ASSERT_TRUE(graph.setProperty("eqType", QVariant::fromValue(CEQEdit::Parametric)));
    EXPECT_EQ(graph.eqType(), CEQEdit::Parametric);
    EXPECT_EQ(graph.points().size(), 2u);
    EXPECT_EQ(graph.property("eqType").value<CEQEdit::EQType>(), CEQEdit::Parametric);
}

// An empty string stands for an axis without a parameter: the bell's second point has the
// resonance on x and nothing on y. The kind cast from 2 matches neither set of names, yet both
// points must still be there, without addresses.
TEST(CEQEditConstruction, KindChoosesTheAddressesOfEachType)
{
    struct Case {
        CEQEdit::EQVoiceEditType kind;
        EQType type;
        QStringList addresses; // x, y of each point
    } cases[] = {
        {CEQEdit::NormalElementEQ,
         CEQEdit::LoHi,
         {"FEkNormalElementEQ/kNrmElmEQ1Freq",
          "FEkNormalElementEQ/kNrmElmEQ1Gain",
          "FEkNormalElementEQ/kNrmElmEQ2Freq",
          "FEkNormalElementEQ/kNrmElmEQ2Gain"}},
        {CEQEdit::NormalElementEQ,
         CEQEdit::Parametric,
         {"FEkNormalElementEQ/kNrmElmEQ1Freq",
          "FEkNormalElementEQ/kNrmElmEQ1Gain",
          "FEkNormalElementEQ/kNrmElmEQResonance",
          ""}},
        {CEQEdit::DrumKeyEQ,
         CEQEdit::LoHi,
         {"FEkDrumKeyEQ/kDrmKeyEQ1Freq",
          "FEkDrumKeyEQ/kDrmKeyEQ1Gain",
          "FEkDrumKeyEQ/kDrmKeyEQ2Freq",
          "FEkDrumKeyEQ/kDrmKeyEQ2Gain"}},
        {CEQEdit::DrumKeyEQ,
         CEQEdit::Parametric,
         {"FEkDrumKeyEQ/kDrmKeyEQ1Freq", "FEkDrumKeyEQ/kDrmKeyEQ1Gain", "FEkDrumKeyEQ/kDrmKeyEQResonance", ""}},
        {CEQEdit::EQVoiceEditType(2), CEQEdit::LoHi, {"", "", "", ""}},
        {CEQEdit::NormalElementEQ, CEQEdit::Flat40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.type);
        TestEQ graph(c.kind);
        graph.setEQType(c.type);
        QStringList addresses;
        for (const auto& point : graph.points()) {
            addresses << point.xAddress << point.yAddress;
            EXPECT_EQ(point.xDragFactor, 1);
        }
        EXPECT_EQ(addresses, c.addresses);
        EXPECT_TRUE(graph.namedAddress().isEmpty());
    }
}

// A low shelf runs level to its point and then steps back to the middle within 20 pixels, so from
// 39 it ends at 59. The high shelf mirrors it: its step ends at its point, starting at 120 - 20 =
// 100. With that point at 137 the step starts at 117 and keeps 19 strokes. A bell has its gain
// point at half its width and its resonance point at its far end: from 44, a width of 10 gives 49
// and 54, a width of 40 gives 64 and 84.
TEST_F(CEQEditTest, TypesPlaceTheirPointsAndDrawTheirLines)
{
    struct Case {
        const char* name;
        EQType type;
        std::vector<std::pair<short, int>> changes;
        QList<QPoint> points;
        // Listed in drawing order. The flat types have a single piece, whose height is the
        // fraction of the full widget height cut to an integer: 0.4 of 74 is 29.6, hence 29.
        std::vector<GraphPiece> pieces;
    } cases[] = {
        {"new voice shelving pair",
         CEQEdit::LoHi,
         {},
         {{66, 37}, {120, 37}},
         {straight(4, 37, 66, 37),
          flat(66, 20, 37),
          straight(137, 37, 86, 37),
          straight(4, 37, 100, 37),
          flat(100, 20, 37),
          straight(137, 37, 120, 37)}},
        {"shelving pair at its extremes, the high step cut before the right edge",
         CEQEdit::LoHi,
         {{kLowGain, 76}, {kLowFreq, 4}, {kHighGain, 52}, {kHighFreq, 58}},
         {{39, 4}, {137, 69}},
         {straight(4, 4, 39, 4),
          curve(39, 20, 4, 35),
          straight(137, 37, 59, 37),
          straight(4, 37, 117, 37),
          curve(117, 19, 37, 68),
          straight(137, 69, 137, 69)}},
        {"narrowest bell",
         CEQEdit::Parametric,
         {{kLowFreq, 14}, {kLowGain, 76}, {kResonance, 1}},
         {{49, 4}, {54, 37}},
         {straight(4, 37, 44, 37), curve(44, 10, 4, 37), straight(137, 37, 54, 37)}},
        {"new voice's resonance keeps the bell narrowest",
         CEQEdit::Parametric,
         {{kLowFreq, 14}, {kLowGain, 76}},
         {{49, 4}, {54, 37}},
         {straight(4, 37, 44, 37), curve(44, 10, 4, 37), straight(137, 37, 54, 37)}},
        {"widest bell",
         CEQEdit::Parametric,
         {{kLowFreq, 14}, {kLowGain, 76}, {kResonance, 120}},
         {{64, 4}, {84, 37}},
         {straight(4, 37, 44, 37), curve(44, 40, 4, 37), straight(137, 37, 84, 37)}},
        {"flat at 0.4", CEQEdit::Flat40, {}, {}, {straight(4, 29, 137, 29)}},
        {"flat at 0.3", CEQEdit::Flat30, {}, {}, {straight(4, 22, 137, 22)}},
        {"flat at 0.1", CEQEdit::Flat10, {}, {}, {straight(4, 7, 137, 7)}},
        {"flat in the middle", CEQEdit::FlatMiddle, {}, {}, {straight(4, 37, 137, 37)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all five values first. Otherwise the resonance of 1 from the narrowest bell
        // would leak into the next case, which is about the new voice's 7.
        for (const Param& p : kNewVoice)
            set(p.param, p.value);
        for (const auto& [param, value] : c.changes)
            set(param, value);
        // A type change re-reads every point.
        graph.setEQType(c.type == CEQEdit::FlatMiddle ? CEQEdit::Flat40 : CEQEdit::FlatMiddle);
        // Setting the current type again keeps the old points, so two shelving cases in a row need
        // the detour through another type above.
        graph.setEQType(c.type);
        // Drawing comes before placed() because it is what gives the points their screen
        // positions.
        const QList<QLine> lines = curveLines(graph);
        EXPECT_EQ(placed(), c.points);
        EXPECT_EQ(matchPieces(lines, c.pieces), "");
    }
}

TEST_F(CEQEditTest, BellStrokesRiseFromTheMiddleToTheGainPoint)
{
    set(kLowGain, 76);
    graph.setEQType(CEQEdit::Parametric);
    const QList<QLine> lines = curveLines(graph);
    // One level line on either side and ten strokes between them, one for each pixel of the
    // narrowest width. The strokes start at x = 44, so lines[5] is the fifth, at 48, and its tip
    // is the gain point (49, 4).
    ASSERT_EQ(lines.size(), 12);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lines[i].y1(), 37);
    EXPECT_EQ(lines[5], QLine(48, 37, 49, 4));
}

TEST_F(CEQEditTest, SameTypeAgainKeepsThePointsAndNotifiers)
{
    graph.setEQType(CEQEdit::LoHi);
    // A QPointer turns null when its object is deleted. Comparing raw addresses alone could miss a
    // rebuild that happened to reuse the same memory.
    const QPointer<CSimpleNotifier> notifier = graph.points()[0].xNotifier;
    ASSERT_FALSE(notifier.isNull());
    graph.setEQType(CEQEdit::LoHi);
    EXPECT_FALSE(notifier.isNull());
    EXPECT_EQ(graph.points()[0].xNotifier, notifier.data());
}

// No bind() here, so minimum and maximum coincide and scaling by their difference would divide by
// zero. The points have to land at the low end instead: 39 is also where the bound low point sits
// at its minimum frequency of 4.
TEST_F(CEQEditTest, UnboundShapesDrawWithEmptyRangesWithoutDividing)
{
    TestEQ unbound(CEQEdit::NormalElementEQ);
    unbound.resize(142, 74);
    unbound.setEQType(CEQEdit::LoHi);
    // Two shelves, each with 20 strokes and a level line on both sides: 2 * 22.
    EXPECT_EQ(curveLines(unbound).size(), 44);
    EXPECT_EQ(screenPoints(unbound.points()), (QList<QPoint>{{39, 69}, {75, 69}}));
    unbound.setEQType(CEQEdit::Parametric);
    // The lines are dropped; the drawing is needed to place the new points before they are read.
    curveLines(unbound);
    EXPECT_EQ(screenPoints(unbound.points()), (QList<QPoint>{{29, 69}, {34, 37}}));
}

} // namespace
