#include "widgets/CDial.h"
#include "tests/widgets/BoundControlFixture.h"

#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Restores the process-wide dial mode whatever a test does.
class VerticalModeGuard {
public:
    explicit VerticalModeGuard(bool vertical) { CDial::setVerticalMode(vertical); }
    ~VerticalModeGuard() { CDial::setVerticalMode(false); }
};

void turnWheel(QWidget* widget, int notches)
{
    QWheelEvent event(QPointF(5, 5),
                      widget->mapToGlobal(QPointF(5, 5)),
                      QPoint(),
                      QPoint(0, notches * 120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class CDialTest : public BoundControlTest {
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        addParam(QStringLiteral("kCommon/kVolume"), 1, 2, 0, 127, 0);
        dial = new CDial(window, QStringLiteral("AmpVolumeNormal"));
        dial->setGeometry(0, 0, 100, 100);
        dial->setNamedAddress(QStringLiteral("00kCommon/kVolume"));
        dial->setPageStep(10);
        bind();
    }

    CDial* dial = nullptr;
};

TEST_F(CDialTest, TheFrameFollowsTheValueAcrossTheStrip)
{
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

TEST_F(CDialTest, RotaryDraggingCoversMinus135ToPlus135Degrees)
{
    const struct {
        QPoint at;
        int value;
    } cases[] = {
        {{50, 0}, 64},    // straight up: the middle
        {{0, 50}, 21},    // left: 45 of 270 degrees
        {{100, 50}, 106}, // right
        {{5, 99}, 0},     // the dead zone snaps to the nearer end
        {{95, 99}, 127},
    };
    for (const auto& c : cases) {
        QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, c.at);
        QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_EQ(dial->value(), c.value) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(api->value(1, 2, 0), c.value);
    }
}

TEST_F(CDialTest, VerticalModeDragsUpAndRightToRaise)
{
    const VerticalModeGuard vertical(true);
    dial->setValue(20);
    QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(dial->value(), 20); // a press alone changes nothing
    QTest::mouseMove(dial, QPoint(50, 10));
    EXPECT_EQ(dial->value(), 52); // 40 pixels of 160 for the range
    QTest::mouseMove(dial, QPoint(90, 10));
    EXPECT_EQ(dial->value(), 84);
    QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, QPoint(90, 10));
    EXPECT_EQ(api->value(1, 2, 0), 84);
}

TEST_F(CDialTest, WheelAndArrowsStepByOnePagesByThePageStep)
{
    dial->setValue(50);
    const struct {
        std::function<void()> gesture;
        int value;
    } cases[] = {
        {[&] { turnWheel(dial, 1); }, 51},
        {[&] { turnWheel(dial, -2); }, 49},
        {[&] { QTest::keyClick(dial, Qt::Key_Up); }, 50},
        {[&] { QTest::keyClick(dial, Qt::Key_Left); }, 49},
        {[&] { QTest::keyClick(dial, Qt::Key_PageUp); }, 59},
        {[&] { QTest::keyClick(dial, Qt::Key_PageDown); }, 49},
    };
    for (const auto& c : cases) {
        c.gesture();
        EXPECT_EQ(dial->value(), c.value);
    }
    EXPECT_EQ(api->value(1, 2, 0), 49);
}

TEST_F(CDialTest, TheNumberToolTipShowsTheValueTextWhileDragging)
{
    addParam(QStringLiteral("kCommon/kPan"), 1, 3, 0, 2, 0, {"L", "C", "R"});
    auto* pan = new CDial(window, QStringLiteral("AmpPanNormal"));
    pan->setGeometry(0, 0, 100, 100);
    pan->setNamedAddress(QStringLiteral("00kCommon/kPan"));
    window->show();
    bind();
    QTest::mousePress(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 0));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("C"));
    QTest::mouseRelease(pan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 0));
    EXPECT_TRUE(QToolTip::text().isEmpty() || !QToolTip::isVisible());

    pan->setNumberToolTip(false);
    QTest::mousePress(pan, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::mouseRelease(pan, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
}

TEST_F(CDialTest, TransparentMeansNoBackgroundFill)
{
    EXPECT_TRUE(dial->autoFillBackground());
    dial->setTransparent(true);
    EXPECT_FALSE(dial->autoFillBackground());
    dial->setProperty("pathPrefix", QStringLiteral("images/"));
    EXPECT_EQ(dial->pathPrefix(), QStringLiteral("images/"));
}
