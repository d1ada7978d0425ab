// The filter graph: its type table, the points and addresses of each type,
// what each shape places and draws, and a drag written to the device.
#include "addons/shared/graphs/CFilterEdit.h"

#include "memapi/CSimpleNotifier.h"
#include "tests/addons/shared/GraphFixture.h"
#include "tests/addons/shared/GraphPieces.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QPointer>

#include <gtest/gtest.h>

#include <set>

namespace {

using FilterType = CFilterEdit::FilterType;

// Opens the point list and the middle line flag to the tests. It has no Q_OBJECT of its own, so
// metaObject() still answers as CFilterEdit, which the meta-object test relies on.
class TestFilter : public CFilterEdit {
public:
    using CFilterEdit::CFilterEdit;
    PointList& points() { return m_points; }
    bool middleLine() const { return m_middleLine; }
};

enum : short { kFilter = 0x43, kDrumFilter = 0x49 };

// One row registers one parameter with the fake memory. Its name lacks the "FE" that the addresses
// of the points start with.
struct Param {
    const char* name;
    short element;
    short param;
    int min;
    int max;
    int value;
};

// The new voice's and the new drum key's filter, at the shipped ranges.
const Param kNewVoice[] = {
    {"kNormalElementFilter/kNrmElmFilterCutoffFreq", kFilter, 0x01, 0, 255, 255},
    {"kNormalElementFilter/kNrmElmFilterResonance", kFilter, 0x05, 0, 70, 0},
    {"kNormalElementFilter/kNrmElmDistance", kFilter, 0x0A, 0, 255, 0},
    {"kNormalElementFilter/kNrmElmFilterGain", kFilter, 0x0C, 0, 255, 128},
    {"kDrumKeyFilter/kDrmKeyFilterCutoffFreq", kDrumFilter, 0x01, 0, 255, 255},
    {"kDrumKeyFilter/kDrmKeyFilterResonance", kDrumFilter, 0x04, 0, 70, 0},
    {"kDrumKeyFilter/kDrmKeyHPFCutoffFreq", kDrumFilter, 0x06, 0, 127, 0},
};
// Parameter numbers within kFilter, which must agree with the rows above. They do not carry over
// to kDrumFilter as a set: resonance is 0x04 there and 0x05 here.
enum : short { kCutoff = 0x01, kResonance = 0x05, kDistance = 0x0A, kGain = 0x0C };

// A filter graph of the window's size bound on channel 0 to a fake memory
// holding the new voice's filter.
class CFilterEditTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // The parameters must be known before bind(), so that the type a test sets later finds its
        // addresses and ranges.
        for (const Param& p : kNewVoice)
            addParam(QString::fromLatin1(p.name), p.element, p.param, p.min, p.max, p.value);
        // At this size the frame runs from x 4 to 137 and from y 4 to 69; the expected pixels
        // below depend on it.
        graph.resize(142, 74);
        bind();
    }
    // Positions as the last drawing left them, so tests call curveLines() first.
    QList<QPoint> placed() { return screenPoints(graph.points()); }

    // Created while the fixture is constructed, before SetUp(), so the base must have its window
    // ready by then. The window is the parent and deletes the graph with itself.
    TestFilter& graph = *new TestFilter(window);
};

TEST_F(CFilterEditTest, TypeTableHoldsEveryTypeOnceWithItsPointsAndWidths)
{
    std::set<int> types;
    for (const auto& record : CFilterEdit::s_MasterFilterList) {
        types.insert(record.type);
        EXPECT_GE(record.pointCount, 1) << record.name;
        EXPECT_LE(record.pointCount, 4) << record.name;
    }
    // Twenty-three distinct numbers between 0 and 22 leave no gap, so every type number has a
    // record. A new type changes these figures and the loop bound in the unbound test.
    EXPECT_EQ(types.size(), 23u);
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 22);
    const auto& dualBef = CFilterEdit::s_MasterFilterList[17];
    EXPECT_STREQ(dualBef.name, "DualBEF");
    EXPECT_EQ(dualBef.pointCount, 4);
    // The third point uses index 5 and the fourth index 4, against the numeric order. This makes
    // the third point the resonance and the fourth the distance, as the DualBEF case in the next
    // test spells out.
    EXPECT_EQ(dualBef.points[2].xAddressIndex, 5);
    EXPECT_EQ(dualBef.points[3].xAddressIndex, 4);
}

TEST_F(CFilterEditTest, EachTypeBindsItsAddressesAndTakesTheLastMovableXAsItsOwn)
{
    const QString block = QStringLiteral("FEkNormalElementFilter/");
    const QString cutoff = block + QStringLiteral("kNrmElmFilterCutoffFreq");
    const QString resonance = block + QStringLiteral("kNrmElmFilterResonance");
    const QString gain = block + QStringLiteral("kNrmElmFilterGain");
    const QString distance = block + QStringLiteral("kNrmElmDistance");
    const QString hpf = QStringLiteral("FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq");
    struct Case {
        FilterType type;
        QStringList addresses; // x, y of each point
        // Change of x per pixel to the right: 1 raises the value, -1 lowers it.
        QList<int> dragFactors;
        // The x address that names the graph. It is that of the last point with one, except for
        // DrumKey, where it is that of the first point; Thru binds no x and ends up with an empty
        // name.
        QString own;
        bool middleLine;
    } cases[] = {
        {CFilterEdit::Lpf24D, {"", gain, cutoff, resonance}, {1, 1}, cutoff, true},
        {CFilterEdit::Lpf6, {"", gain, cutoff, ""}, {1, 1}, cutoff, true},
        {CFilterEdit::Bpf12D, {cutoff, gain, resonance, ""}, {1, -1}, resonance, false},
        {CFilterEdit::Bef6, {"", gain, cutoff, "", resonance, ""}, {1, 1, -1}, resonance, false},
        {CFilterEdit::DualBEF, {"", gain, cutoff, "", resonance, "", distance, ""}, {1, 1, -1, 1}, distance, false},
        {CFilterEdit::Lpf12_Bpf6, {"", gain, cutoff, resonance, distance, ""}, {1, 1, 1}, distance, true},
        {CFilterEdit::Thru, {"", gain}, {1}, "", true},
        {CFilterEdit::DrumKey,
         {hpf,
          "",
          QStringLiteral("FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq"),
          QStringLiteral("FEkDrumKeyFilter/kDrmKeyFilterResonance")},
         {1, 1},
         hpf,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        graph.setFilterType(c.type);
        EXPECT_EQ(graph.filterType(), c.type);
        QStringList addresses;
        QList<int> factors;
        for (const auto& point : graph.points()) {
            addresses << point.xAddress << point.yAddress;
            factors << point.xDragFactor;
            // Setting the type on a bound graph must connect it at once, with no further bind(): a
            // side with an address has a notifier and a side without one has none.
            EXPECT_EQ(point.xNotifier != nullptr, !point.xAddress.isEmpty());
            EXPECT_EQ(point.yNotifier != nullptr, !point.yAddress.isEmpty());
        }
        EXPECT_EQ(addresses, c.addresses);
        EXPECT_EQ(factors, c.dragFactors);
        EXPECT_EQ(graph.namedAddress(), c.own);
        EXPECT_EQ(graph.middleLine(), c.middleLine);
    }
}

// The windows set the type by name through the meta-object.
TEST(CFilterEditMeta, TypeIsAPropertyAndASlotByName)
{
    TestFilter graph;
    EXPECT_STREQ(graph.metaObject()->className(), "CFilterEdit");
    EXPECT_GE(graph.metaObject()->indexOfSlot("setFilterType(FilterType)"), 0);
    ASSERT_TRUE(graph.setProperty("filterType", QVariant::fromValue(CFilterEdit::DualBPF)));
    EXPECT_EQ(graph.filterType(), CFilterEdit::DualBPF);
    EXPECT_EQ(graph.points().size(), 3u);
    EXPECT_EQ(graph.property("filterType").value<CFilterEdit::FilterType>(), CFilterEdit::DualBPF);
    // Ties the number 19 to this name; a type inserted ahead of it would shift the number and fail
    // here.
    EXPECT_STREQ(QMetaEnum::fromType<CFilterEdit::FilterType>().valueToKey(19), "Lpf12_Bpf6");
}

TEST_F(CFilterEditTest, TypeWithoutRecordLeavesNoPointsAndKeepsTheOwnAddress)
{
    graph.setFilterType(CFilterEdit::Lpf24D);
    // The numbers just past the last type and just before the first. Both are stored and reported,
    // but without a record there is nothing to build points from, and the own address stays that
    // of Lpf24D.
    for (const int type : {23, -1}) {
        graph.setFilterType(FilterType(type));
        EXPECT_EQ(graph.filterType(), type);
        EXPECT_TRUE(graph.points().empty());
        EXPECT_TRUE(curveLines(graph).isEmpty());
        EXPECT_EQ(graph.namedAddress(), QStringLiteral("FEkNormalElementFilter/kNrmElmFilterCutoffFreq"));
    }
}

TEST_F(CFilterEditTest, SameTypeAgainRebuildsTheNotifiersAndRereads)
{
    graph.setFilterType(CFilterEdit::Lpf24D);
    const QPointer<CSimpleNotifier> old = graph.points()[1].xNotifier;
    changeFromOutside(kFilter, kCutoff, 200);
    graph.setFilterType(CFilterEdit::Lpf24D);
    // Carries out deletions postponed with deleteLater(), since no event loop runs in the test to
    // do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(graph.points()[1].xNotifier, nullptr);
    // The new point holds the 200 read from memory, not the 255 of the first binding.
    EXPECT_EQ(graph.points()[1].xValue, 200);
    EXPECT_EQ(graph.points()[1].xMax, 255);
}

TEST_F(CFilterEditTest, ShapesPlaceTheirPointsAndDrawTheirLines)
{
    // On a dual type the distance shifts the second stage: 100 moves the low pass flat from 49 to
    // 70, and 50 moves the high pass flat from 56 to 66. At distance 0 the two stages of DualBEF
    // coincide, so its four pieces are listed twice.
    struct Case {
        const char* name;
        FilterType type;
        // These go on top of the new voice's values and to kFilter only. Lpf6 is given resonance
        // 70 and still stays flat at 53, because it has no address for the resonance.
        std::vector<std::pair<short, int>> changes; // filter param, value
        QList<QPoint> points;
        // The flat part is centred on the cutoff point: Lpf24D starts it at 105 with a width of
        // 20, around the point at 115, and its slope then falls 16 pixels over 4. Lpf6 takes a
        // width of 30 around 86 and falls 16 over 16.
        std::vector<GraphPiece> pieces;
    } cases[] = {
        {"new voice low pass",
         CFilterEdit::Lpf24D,
         {},
         {{4, 53}, {115, 53}},
         {straight(4, 53, 105, 53), flat(105, 20, 53), straight(125, 53, 129, 69)}},
        {"low pass at cutoff 200",
         CFilterEdit::Lpf24D,
         {{kCutoff, 200}},
         {{4, 53}, {94, 53}},
         {straight(4, 53, 84, 53), flat(84, 20, 53), straight(104, 53, 108, 69)}},
        {"low pass without resonance parameter",
         CFilterEdit::Lpf6,
         {{kResonance, 70}},
         {{4, 53}, {86, 53}},
         {straight(4, 53, 71, 53), flat(71, 30, 53), straight(101, 53, 117, 69)}},
        {"high pass at full gain and resonance",
         CFilterEdit::Hpf24D,
         {{kGain, 255}, {kCutoff, 0}, {kResonance, 70}},
         {{137, 37}, {18, 3}},
         {straight(137, 37, 28, 37), curve(8, 20, 3, 37), straight(8, 37, 4, 69)}},
        {"band pass, the bump cut at the floor and the left edge",
         CFilterEdit::Bpf12D,
         {{kCutoff, 128}, {kGain, 255}},
         {{44, 22}, {90, 69}},
         {curve(5, 84, 22, 68)}},
        {"band pass at full resonance, 52 wide",
         CFilterEdit::Bpf12D,
         {{kCutoff, 128}, {kGain, 255}, {kResonance, 70}},
         {{44, 22}, {66, 69}},
         {curve(20, 47, 22, 70)}},
        {"band exclude, the notch cut at the floor and restarting from it",
         CFilterEdit::Bef12,
         {},
         {{4, 48}, {85, 69}, {131, 48}},
         {straight(4, 48, 39, 48), curve(39, 13, 48, 68), curve(117, 14, 48, 69), straight(131, 48, 137, 48)}},
        {"dual low pass, the second stage placed by the distance",
         CFilterEdit::DualLPF,
         {{kCutoff, 128}, {kDistance, 100}},
         {{4, 53}, {64, 53}, {124, 69}},
         {straight(4, 53, 49, 53),
          flat(49, 30, 53),
          straight(79, 53, 91, 69),
          straight(4, 53, 70, 53),
          flat(70, 30, 53),
          straight(100, 53, 112, 69)}},
        {"dual high pass, the second stage placed by the distance",
         CFilterEdit::DualHPF,
         {{kCutoff, 100}, {kDistance, 50}},
         {{137, 53}, {71, 53}, {42, 69}},
         {straight(137, 53, 86, 53),
          flat(56, 30, 53),
          straight(56, 53, 43, 69),
          straight(137, 53, 96, 53),
          flat(66, 30, 53),
          straight(66, 53, 53, 69)}},
        {"dual band pass, the second bump placed by the distance",
         CFilterEdit::DualBPF,
         {{kCutoff, 128}, {kGain, 255}, {kDistance, 100}},
         {{44, 22}, {90, 69}, {131, 69}},
         {curve(5, 84, 22, 68), curve(39, 91, 22, 70)}},
        {"dual band exclude",
         CFilterEdit::DualBEF,
         {},
         {{4, 48}, {85, 69}, {131, 48}, {131, 48}},
         {straight(4, 48, 39, 48),
          curve(39, 17, 48, 68),
          curve(113, 18, 48, 69),
          straight(137, 48, 131, 48),
          straight(4, 48, 39, 48),
          curve(39, 17, 48, 68),
          curve(113, 18, 48, 69),
          straight(137, 48, 131, 48)}},
        {"low pass beside a band pass",
         CFilterEdit::Lpf12_Bpf6,
         {},
         {{4, 53}, {94, 53}, {15, 53}},
         {straight(4, 53, 79, 53), flat(79, 30, 53), straight(109, 53, 133, 90), curve(5, 55, 53, 68)}},
        {"high pass beside a low pass",
         CFilterEdit::Lpf12_Hpf12,
         {},
         {{137, 53}, {98, 53}, {137, 69}},
         {straight(113, 53, 137, 53),
          flat(83, 30, 53),
          straight(83, 53, 70, 69),
          straight(4, 53, 83, 53),
          flat(83, 30, 53),
          straight(113, 53, 125, 69)}},
        {"high pass beside a band pass",
         CFilterEdit::Hpf12_Bpf6,
         {},
         {{137, 53}, {103, 53}, {103, 53}},
         {straight(118, 53, 137, 53), flat(88, 30, 53), straight(88, 53, 75, 69), curve(57, 91, 53, 69)}},
        {"thru", CFilterEdit::Thru, {}, {{4, 53}}, {straight(4, 53, 137, 53)}},
        {"new drum key",
         CFilterEdit::DrumKey,
         {},
         {{39, 37}, {102, 37}},
         {straight(15, 69, 39, 37),
          straight(39, 37, 137, 37),
          straight(4, 37, 87, 37),
          flat(87, 30, 37),
          straight(117, 37, 137, 69)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous case changed, so that its cutoff or gain does not carry
        // over.
        for (const Param& p : kNewVoice)
            changeFromOutside(p.element, p.param, p.value);
        for (const auto& [param, value] : c.changes)
            changeFromOutside(kFilter, param, value);
        // Comes after the changes, because building the points reads the current values from
        // memory.
        graph.setFilterType(c.type);
        const QList<QLine> lines = curveLines(graph);
        EXPECT_EQ(placed(), c.points);
        EXPECT_EQ(matchPieces(lines, c.pieces), "");
    }
}

TEST_F(CFilterEditTest, BumpsEndWhereTheFrameAndTheirShortHalfTurnLeaveThem)
{
    changeFromOutside(kFilter, kCutoff, 128);
    changeFromOutside(kFilter, kGain, 255);
    graph.setFilterType(CFilterEdit::Bpf12D);
    const QList<QLine> bandPass = curveLines(graph);
    ASSERT_FALSE(bandPass.isEmpty());
    EXPECT_EQ(bandPass.first(), QLine(5, 58, 6, 56));
    EXPECT_EQ(bandPass.last(), QLine(88, 66, 89, 68));

    // The half turn falls just short of pi: the peak ends a pixel above the level.
    changeFromOutside(kFilter, kCutoff, 0);
    changeFromOutside(kFilter, kResonance, 70);
    graph.setFilterType(CFilterEdit::Hpf24D);
    const QList<QLine> highPass = curveLines(graph);
    // One line for the level, 20 for the peak at one per pixel from x 8 to 28, and one for the
    // slope. Index 20 is thus the last line of the peak, ending at y 36 with the level at 37.
    ASSERT_EQ(highPass.size(), 22);
    EXPECT_EQ(highPass[20], QLine(27, 31, 28, 36));
}

TEST_F(CFilterEditTest, DraggingTheBandWidthRightLowersTheResonance)
{
    changeFromOutside(kFilter, kCutoff, 128);
    changeFromOutside(kFilter, kGain, 255);
    changeFromOutside(kFilter, kResonance, 35);
    graph.setFilterType(CFilterEdit::Bpf12D);
    curveLines(graph);
    // Resonance 0 puts this point at x 90 and 70 puts it at 66, so 35 lies halfway, at 78.
    ASSERT_EQ(placed().value(1), QPoint(78, 69));
    mouse(&graph, QEvent::MouseButtonPress, QPoint(78, 69));
    // Ten pixels right at a drag factor of -1 take 10 from 35 and give the 25 written below.
    mouse(&graph, QEvent::MouseMove, QPoint(88, 69));
    mouse(&graph, QEvent::MouseButtonRelease, QPoint(88, 69));
    EXPECT_EQ(api->writes().last(), (FakeMemAPI::Write{kFilter, kResonance, 0, 25}));
    curveLines(graph);
    // The value changes by one per pixel, but the point covers only 24 pixels over the 70 units:
    // 90 - 25 * 24 / 70 is about 81.
    EXPECT_EQ(placed().value(1), QPoint(81, 69));
}

// A voice load may change the type mid-drag; the new points owe the old drag nothing.
TEST_F(CFilterEditTest, RebuildDuringADragEndsIt)
{
    graph.setFilterType(CFilterEdit::Lpf24D);
    curveLines(graph);
    const qsizetype writes = api->writes().size();
    mouse(&graph, QEvent::MouseButtonPress, QPoint(115, 53));
    ASSERT_EQ(graph.cursor().shape(), Qt::SizeAllCursor);
    graph.setFilterType(CFilterEdit::Lpf24D);
    EXPECT_EQ(graph.cursor().shape(), Qt::ArrowCursor);
    curveLines(graph);
    mouse(&graph, QEvent::MouseMove, QPoint(60, 53));
    mouse(&graph, QEvent::MouseButtonRelease, QPoint(60, 53));
    EXPECT_EQ(api->writes().size(), writes);
    // The cutoff is still 255, which belongs to x 115.
    EXPECT_EQ(placed().value(1), QPoint(115, 53));
}

// Unbound, every range reads 0: no shape may divide by one or run a slope.
TEST(CFilterEditUnbound, EveryTypeDrawsWithoutAMemoryInterface)
{
    TestFilter graph;
    graph.resize(142, 74);
    for (int type = 0; type <= 22; ++type) {
        SCOPED_TRACE(type);
        graph.setFilterType(FilterType(type));
        EXPECT_FALSE(graph.points().empty());
        curveLines(graph);
    }
    graph.setFilterType(CFilterEdit::Lpf24D);
    // Values and maxima read 0, so both lines lie on the floor at y 69 and the slope shrinks to
    // the single spot (30, 69).
    EXPECT_EQ(matchPieces(curveLines(graph), {straight(4, 69, 10, 69), straight(30, 69, 30, 69)}), "");
}

} // namespace
