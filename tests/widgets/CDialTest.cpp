/*
 * Checks the dial from the gesture to the written parameter: frame choice, rotary and vertical
 * dragging, wheel, keys and the value tool tip. Free helpers send the wheel and hover events and
 * build mouse paths on a circle that fits a dial of 100 x 100 pixels. The first fixture binds a
 * volume dial to the fake api, and a second adds a pan dial with value texts in a shown window.
 * The last fixture uses the interface built from the shipped descriptions instead. The dial mode
 * and the tool tip are shared by the whole process, so the tests have to put them back.
 */
#include "widgets/CDial.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/widgets/BoundControlFixture.h"

#include <QHelpEvent>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Restores the process-wide dial mode whatever a test does.
class VerticalModeGuard {
public:
    // The destructor goes to rotary mode, not to the mode found before, so guards are not meant to
    // be nested.
    explicit VerticalModeGuard(bool vertical) { CDial::setVerticalMode(vertical); }
    ~VerticalModeGuard() { CDial::setVerticalMode(false); }
};

// eighths: 120 is one notch of an ordinary wheel.
void turnWheel(QWidget* widget, int eighths)
{
    // Only the angle delta is filled in; the pixel delta stays empty, as with an ordinary mouse
    // wheel.
    QWheelEvent event(QPointF(5, 5),
                      widget->mapToGlobal(QPointF(5, 5)),
                      QPoint(),
                      QPoint(0, eighths),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(widget, &event);
}

// Sends the help event directly, so no test has to wait for the time Qt lets pass before it asks
// for a tool tip.
void hover(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QCoreApplication::sendEvent(widget, &event);
}

// The place at degrees clockwise from straight up, 40 pixels from the centre
// of a 100 x 100 dial.
QPoint onCircle(double degrees)
{
    // Screen y grows downwards, hence the minus before the cosine: 0 degrees gives (50, 10) and 90
    // degrees gives (90, 50).
    const double radians = degrees * std::numbers::pi / 180.0;
    return QPoint(static_cast<int>(std::lround(50 + 40 * std::sin(radians))),
                  static_cast<int>(std::lround(50 - 40 * std::cos(radians))));
}

// The hand's way round the centre through the given angles, in steps of 5 degrees.
std::vector<QPoint> arc(std::initializer_list<double> angles)
{
    std::vector<QPoint> path;
    const double* from = angles.begin();
    path.push_back(onCircle(*from));
    for (const double* to = from + 1; to != angles.end(); from = to++) {
        const int steps = static_cast<int>(std::abs(*to - *from) / 5);
        for (int i = 1; i <= steps; ++i)
            path.push_back(onCircle(*from + (*to - *from) * i / steps));
    }
    return path;
}

// The path must not be empty. The first move repeats the place of the press, so it adds no turn.
void drag(QWidget* widget, const std::vector<QPoint>& path)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, path.front());
    for (const QPoint& at : path)
        QTest::mouseMove(widget, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, path.back());
}

// Qt takes a tool tip away after a short delay, so its absence has to be waited for.
bool toolTipGone()
{
    return waitFor([] { return !QToolTip::isVisible(); });
}

} // namespace

class CDialTest : public BoundControlTest {
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        // Element 1, param 2, range 0 to 127; the worked values in the tests follow from this
        // range.
        addParam(QStringLiteral("kCommon/kVolume"), 1, 2, 0, 127, 0);
        dial = new CDial(window, QStringLiteral("AmpVolumeNormal"));
        // onCircle() counts on this size, with the centre at (50, 50).
        dial->setGeometry(0, 0, 100, 100);
        dial->setNamedAddress(QStringLiteral("00kCommon/kVolume"));
        dial->setPageStep(10);
        bind();
    }

    CDial* dial = nullptr;
};

TEST_F(CDialTest, TheFrameFollowsTheValueAcrossTheStrip)
{
    // 754 pixels are 29 square frames of 26. The frame is value * 28 / 127 rounded to nearest: 63
    // gives 13.9 and so 14, 2 gives 0.44 and so 0, 3 gives 0.66 and so 1.
    QPixmap strip(26, 754);
    dial->setCombinedImage(strip);
    dial->setProperty("nSubImages", 29);
    const struct {
        int value;
        int frame;
    } cases[] = {{0, 0}, {127, 28}, {64, 14}, {63, 14}, {2, 0}, {3, 1}};
    for (const auto& c : cases) {
        dial->setValue(c.value);
        EXPECT_EQ(dial->currentFrame(), c.frame) << c.value;
    }
}

TEST_F(CDialTest, APressLeavesTheValueWhereverItLands)
{
    // Includes the exact centre, where the hand has no angle, and the corners below, which lie in
    // the gap of the scale.
    const QPoint places[] = {{50, 0}, {0, 50}, {100, 50}, {5, 99}, {95, 99}, {50, 50}, {60, 45}};
    for (const bool vertical : {false, true}) {
        const VerticalModeGuard mode(vertical);
        dial->setValue(37);
        for (const QPoint& at : places) {
            QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(dial->value(), 37) << vertical << " " << at.x() << "," << at.y();
        }
    }
    EXPECT_EQ(api->value(1, 2, 0), 37);
}

// The range lies over 270 degrees, so the pointer turns with the hand: a
// quarter turn moves the value by a third of its range.
TEST_F(CDialTest, RotaryDraggingFollowsTheTurnOfTheHandFromThePress)
{
    // A quarter turn is 127 * 90 / 270 = 42.3, so 20 becomes 62 and 100 becomes 58. The paths
    // advance by about 2.35 per step, so fractions must be kept between moves: rounding at every
    // step would add only 18 * 2 = 36. Past the stop the surplus is dropped: 100 reaches 127 and
    // 45 degrees back takes off 21.2, giving 106. On the straight line through the centre the
    // angle jumps by a half turn, which must count for nothing.
    const struct {
        const char* what;
        int from;
        std::vector<QPoint> path;
        int value;
    } cases[] = {
        {"a quarter turn clockwise", 20, arc({0, 90}), 62},
        {"a quarter turn anticlockwise", 100, arc({0, -90}), 58},
        {"pressed low on the left, turned up", 64, arc({-120, -30}), 106},
        {"across the gap at the bottom", 64, arc({150, 210}), 92},
        {"past the stop, then back", 100, arc({0, 135, 90}), 106},
        {"through the centre", 30, {{50, 10}, {50, 30}, {50, 50}, {50, 70}, {50, 90}}, 30},
    };
    for (const auto& c : cases) {
        dial->setValue(c.from);
        drag(dial, c.path);
        EXPECT_EQ(dial->value(), c.value) << c.what;
        EXPECT_EQ(api->value(1, 2, 0), c.value) << c.what;
    }
}

TEST_F(CDialTest, VerticalModeDragsUpAndRightToRaise)
{
    const VerticalModeGuard vertical(true);
    dial->setValue(20);
    QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(dial, QPoint(50, 10));
    EXPECT_EQ(dial->value(), 52); // 40 pixels of 160 for the range
    QTest::mouseMove(dial, QPoint(90, 10));
    // Up and right add together: 80 of 160 pixels are 63.5, and 20 + 63.5 rounds to 84.
    EXPECT_EQ(dial->value(), 84);
    QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, QPoint(90, 10));
    EXPECT_EQ(api->value(1, 2, 0), 84);
}

TEST_F(CDialTest, WheelAndArrowsStepByOnePagesByThePageStep)
{
    dial->setValue(50);
    // The steps build on each other: each expected value starts from the one before, so their
    // order matters.
    const struct {
        std::function<void()> gesture;
        int value;
    } cases[] = {
        {[&] { turnWheel(dial, 120); }, 51},
        {[&] { turnWheel(dial, -240); }, 49},
        {[&] { turnWheel(dial, 60); }, 49}, // half a notch of a fine wheel waits
        {[&] { turnWheel(dial, 60); }, 50}, // for the other half
        {[&] { QTest::keyClick(dial, Qt::Key_Up); }, 51},
        {[&] { QTest::keyClick(dial, Qt::Key_Left); }, 50},
        {[&] { QTest::keyClick(dial, Qt::Key_PageUp); }, 60},
        {[&] { QTest::keyClick(dial, Qt::Key_PageDown); }, 50},
    };
    for (const auto& c : cases) {
        c.gesture();
        EXPECT_EQ(dial->value(), c.value);
    }
    EXPECT_EQ(api->value(1, 2, 0), 50);
}

class CDialToolTipTest : public CDialTest {
protected:
    void SetUp() override
    {
        CDialTest::SetUp();
        // Five values with a text each, starting at 2, which is "C".
        addParam(QStringLiteral("kCommon/kPan"), 1, 3, 0, 4, 2, {"L2", "L1", "C", "R1", "R2"});
        pan = new CDial(window, QStringLiteral("AmpPanNormal"));
        pan->setGeometry(0, 0, 100, 100);
        pan->setNamedAddress(QStringLiteral("00kCommon/kPan"));
        // The tool tip tests need a visible window, unlike those of the base fixture.
        window->show();
        bind();
    }
    void TearDown() override
    {
        // The tool tip belongs to the process, not to the dial, and would otherwise last into the
        // next test.
        QToolTip::hideText();
        CDialTest::TearDown();
    }

    CDial* pan = nullptr;
};

TEST_F(CDialToolTipTest, ShowsTheValueTextOnHoverAndFollowsTheHand)
{
    // A quarter turn is 4 * 90 / 270 = 1.33 values. From 2 it leads to 3.33, shown as "R1"; a
    // quarter turn to the other side of the press leads to 0.67, shown as "L1". The wheel then
    // goes down to 0, and a page up from there ends at the top, 4.
    const struct {
        const char* what;
        std::function<void()> gesture;
        const char* text;
    } steps[] = {
        {"hover", [&] { hover(pan); }, "C"},
        {"press", [&] { QTest::mousePress(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10)); }, "C"},
        {"drag a quarter turn", [&] { QTest::mouseMove(pan, QPoint(90, 50)); }, "R1"},
        {"drag back a half turn",
         [&] {
             // Goes back over the top in two moves, because a single jump from right to left would
             // be a half turn with no clear direction.
             QTest::mouseMove(pan, QPoint(50, 10));
             QTest::mouseMove(pan, QPoint(10, 50));
         },
         "L1"},
        {"wheel after the release",
         [&] {
             QTest::mouseRelease(pan, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));
             turnWheel(pan, -120);
         },
         "L2"},
        {"key", [&] { QTest::keyClick(pan, Qt::Key_PageUp); }, "R2"},
    };
    for (const auto& step : steps) {
        step.gesture();
        EXPECT_TRUE(QToolTip::isVisible()) << step.what;
        EXPECT_EQ(QToolTip::text().toStdString(), step.text) << step.what;
    }
}

TEST_F(CDialToolTipTest, ReleasingTheDialPutsTheToolTipAway)
{
    QTest::mousePress(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::mouseRelease(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    EXPECT_TRUE(toolTipGone());
}

TEST_F(CDialToolTipTest, WithTheNumberToolTipOffNoneShows)
{
    pan->setNumberToolTip(false);
    ASSERT_TRUE(toolTipGone()); // whatever an earlier test left
    const std::function<void()> gestures[] = {
        [&] { hover(pan); },
        [&] { QTest::mousePress(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10)); },
        [&] { QTest::mouseMove(pan, QPoint(90, 50)); },
        [&] { QTest::mouseRelease(pan, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50)); },
        [&] { turnWheel(pan, 120); },
    };
    for (const auto& gesture : gestures) {
        gesture();
        EXPECT_FALSE(QToolTip::isVisible());
    }
    // The quarter turn led from 2 to 3 and the wheel notch to 4.
    EXPECT_EQ(pan->value(), 4); // the gestures did reach the dial
}

TEST_F(CDialTest, TransparentMeansNoBackgroundFill)
{
    EXPECT_TRUE(dial->autoFillBackground());
    dial->setTransparent(true);
    EXPECT_FALSE(dial->autoFillBackground());
    // Set by property name and read back through the getter, so both must reach the same value.
    dial->setProperty("pathPrefix", QStringLiteral("images/"));
    EXPECT_EQ(dial->pathPrefix(), QStringLiteral("images/"));
}

// Dials of the voice edit window on the memory interface built on the
// shipped description set: the tool tip is the description's text.
class CDialShippedTest : public testing::Test {
protected:
    // Keeps the standard paths away from the user's own folders while these tests run.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        // The interface is handed pointers to members of this fixture, so TearDown() has to detach
        // them before the members go.
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        window->show();
    }
    void TearDown() override
    {
        QToolTip::hideText();
        // The dials go with the window while the interface they are bound to still exists.
        window.reset();
        // GoogleTest runs TearDown() even after the ASSERT in SetUp() has failed, and api is null
        // then.
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        // Delivers what is still queued before the server is released.
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    CAppServer* server = nullptr;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_F(CDialShippedTest, TheToolTipIsTheParametersOwnTextOfTheValue)
{
    const struct {
        const char* address;
        int value;
        const char* text;
    } cases[] = {
        {"00kNormalCommonExtra/kNrmComPan", 44, "L20"},
        {"00kNormalCommonExtra/kNrmComPan", 64, "C"},
        {"00kNormalCommonExtra/kNrmComEQLowGain", 76, "+12dB"},
        {"00kNormalCommonExtra/kNrmComEQLowGain", 52, "-12dB"},
    };
    QList<CDial*> dials;
    for (const auto& c : cases) {
        // One dial per case, though two cases share an address. A text is read right after its
        // value is set, before the next dial changes the same parameter.
        auto* dial = new CDial(window.get());
        dial->setGeometry(30 * int(dials.size()), 0, 26, 26);
        dial->setNamedAddress(QString::fromLatin1(c.address));
        dials << dial;
    }
    // Comes after the addresses are set, since the dials are bound here to the parameters they
    // name.
    ASSERT_EQ(api->MAPI_assignServer(window.get(), 0), S_OK);
    for (int i = 0; i < dials.size(); ++i) {
        dials[i]->setValue(cases[i].value);
        hover(dials[i]);
        EXPECT_EQ(QToolTip::text().toStdString(), cases[i].text) << cases[i].address << " " << cases[i].value;
    }
}
