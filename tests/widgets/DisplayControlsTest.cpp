/*
 * Tests the display controls and the range logic by calling setters, sending synthetic mouse and
 * key events, and reading back state and signals. HookedRange logs the hooks of CRangeControl as
 * they run, so the range test can check their order as well as the resulting values. The objects
 * keep their state from one step to the next, so the order of steps within a test matters.
 */
#include "widgets/CCombinedImage.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CRangeControl.h"
#include "widgets/CTabWidget.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records which hooks ran.
class HookedRange : public CRangeControl {
public:
    QStringList hooks;

protected:
    void valueChange() override { hooks.append(QStringLiteral("value")); }
    void rangeChange() override { hooks.append(QStringLiteral("range")); }
    void stepChange() override { hooks.append(QStringLiteral("step")); }
};

} // namespace

TEST(CRangeControlTest, KeepsTheValueInRangeAndTellsWhatChanged)
{
    HookedRange range;
    range.setRange(10, 20);
    EXPECT_EQ(range.value(), 10);
    // The range hook runs before the value hook, which runs here because the new lower limit
    // pushes the value up to 10.
    EXPECT_EQ(range.hooks, (QStringList{"range", "value"}));

    range.hooks.clear();
    // 25 is cut to 20 and runs the value hook; setting 20 again changes nothing and runs none. A
    // page of 5 down then gives 15, and a line of 2 up gives 17.
    range.setValue(25);
    range.setValue(20);
    range.setSteps(2, 5);
    range.subtractPage();
    range.addLine();
    EXPECT_EQ(range.value(), 17);
    EXPECT_EQ(range.hooks, (QStringList{"value", "step", "value", "value"}));

    range.setMinValue(30); // the maximum follows up
    EXPECT_EQ(range.maxValue(), 30);
    EXPECT_EQ(range.value(), 30);
    range.setMaxValue(0); // the minimum follows down
    EXPECT_EQ(range.minValue(), 0);
    EXPECT_EQ(range.value(), 0);
    // With the limits crossed the lower one wins: the maximum is raised from 1 to 5.
    range.setRange(5, 1);
    EXPECT_EQ(range.maxValue(), 5);
}

TEST(CRangeControlTest, ArrowsStepALineAndPageKeysAPage)
{
    // The line step is 2, the page step 10 and the start 50. All rows act on this one object, so
    // each expected value builds on the row before.
    CRangeControl range(0, 100, 2, 10, 50);
    const struct {
        int key;
        bool handled;
        int value;
    } cases[] = {{Qt::Key_Up, true, 52},
                 {Qt::Key_Right, true, 54},
                 {Qt::Key_Down, true, 52},
                 {Qt::Key_Left, true, 50},
                 {Qt::Key_PageUp, true, 60},
                 {Qt::Key_PageDown, true, 50},
                 {Qt::Key_Return, false, 50},
                 {Qt::Key_Home, false, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(range.stepByKey(c.key), c.handled) << c.key;
        EXPECT_EQ(range.value(), c.value) << c.key;
    }
}

TEST(CCombinedImageTest, FramesAreTheHeightDividedByTheCountRoundedDown)
{
    // The image size is in device pixels, the frame in logical ones: 34 / 3 gives 11 with a row
    // left over, and 68 / 3 gives 22, which is 11 again at ratio 2. A count of 0 yields the whole
    // image.
    const struct {
        QSize image;
        int count;
        qreal ratio;
        QSize frame;
    } cases[] = {
        {{26, 754}, 29, 1, {26, 26}},
        {{33, 34}, 3, 1, {33, 11}}, // the element links keep one spare row
        {{66, 68}, 3, 2, {33, 11}},
        {{10, 30}, 0, 1, {10, 30}},
    };
    for (const auto& c : cases) {
        QPixmap pixmap(c.image);
        pixmap.setDevicePixelRatio(c.ratio);
        CCombinedImage image;
        image.setImage(pixmap);
        image.setCount(c.count);
        EXPECT_EQ(image.frameSize(), c.frame) << c.image.height() << "/" << c.count;
    }
}

TEST(CSliderTest, HorDirLaysTheFaderOutAndThePointerSetsTheValue)
{
    CFader fader(nullptr, QStringLiteral("fader"));
    fader.setGeometry(0, 0, 110, 16);
    fader.setRange(0, 100);
    EXPECT_EQ(fader.orientation(), CSlider::Horizontal);
    EXPECT_EQ(static_cast<int>(CSlider::Horizontal), 0);
    // The results fit a travel of 100 pixels that starts 5 in from the end: 105 - 5 = 100 and 55 -
    // 5 = 50.
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, QPoint(105, 8));
    EXPECT_EQ(fader.value(), 100);
    // The button is still down, as no release was sent, so this move is a drag.
    QTest::mouseMove(&fader, QPoint(55, 8));
    EXPECT_EQ(fader.value(), 50);

    fader.setHorDir(false);
    EXPECT_EQ(fader.orientation(), CSlider::Vertical);
    fader.setGeometry(0, 0, 16, 110);
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, QPoint(8, 5));
    EXPECT_EQ(fader.value(), 100); // the top is the maximum
    fader.setHorDir(true);
    EXPECT_TRUE(fader.horDir());
}

TEST(CHotspotLabelTest, OnlyAClickOfAHotButtonInsideTheSpotCounts)
{
    CHotspotLabel label(nullptr, QStringLiteral("cHotspotLabelAuditionPhraseNormal"));
    label.setGeometry(0, 0, 100, 14);
    // The spot is higher than the label but ends at x = 81, so x = 90 is on the label and outside
    // the spot.
    label.setHotSpot(QRect(0, 0, 82, 34));
    QSignalSpy clicked(&label, &CHotspotLabel::hotspotClicked);
    // MouseButtons(3) is the left button (1) together with the right one (2); the middle button
    // (4) is not in it.
    const struct {
        Qt::MouseButtons hot;
        Qt::MouseButton button;
        QPoint at;
        bool counts;
    } cases[] = {
        {Qt::LeftButton, Qt::LeftButton, {50, 7}, true},
        {Qt::LeftButton, Qt::LeftButton, {90, 7}, false}, // right of the spot
        {Qt::LeftButton, Qt::RightButton, {50, 7}, false},
        {Qt::MouseButtons(3), Qt::RightButton, {50, 7}, true},
        {Qt::MouseButtons(3), Qt::MiddleButton, {50, 7}, false},
    };
    for (const auto& c : cases) {
        label.setHotButtons(c.hot);
        clicked.clear();
        QTest::mouseClick(&label, c.button, Qt::NoModifier, c.at);
        EXPECT_EQ(clicked.size(), c.counts ? 1 : 0) << c.button << " at " << c.at.x();
    }
}

TEST(CLabelDisplayTest, GreysTextOnlyWhenAskedAndDisabled)
{
    CLabelDisplay label(nullptr, QStringLiteral("label"));
    QPalette colours = label.palette();
    // Without a colour group this sets the colour for the disabled state too, so the grey below
    // can come only from greyOnDisable and not from the style's own disabled colour.
    colours.setColor(QPalette::WindowText, QColor(0, 255, 255));
    label.setPalette(colours);
    label.setEnabled(false);
    EXPECT_NE(label.shownTextColor(), QColor(128, 128, 128));
    label.setGreyOnDisable(true);
    EXPECT_EQ(label.shownTextColor(), QColor(128, 128, 128));
    label.setEnabled(true);
    EXPECT_EQ(label.shownTextColor(), QColor(0, 255, 255));
}

TEST(CNameEditorTest, TakesTenPrintableCharactersAndReportsReturnAndEscape)
{
    CNameEditor editor(nullptr, QStringLiteral("cNameEditorNormal"));
    EXPECT_FALSE(editor.hasFrame());
    QSignalSpy accepted(&editor, &CNameEditor::acceptEdit);
    QSignalSpy aborted(&editor, &CNameEditor::abortEdit);
    QTest::keyClicks(&editor, QStringLiteral("Grand Piano Stage"));
    EXPECT_EQ(editor.text(), QStringLiteral("Grand Pian"));
    // With ten characters the editor is full and would take none of the next keys.
    editor.clear();
    for (const QString& typed : {QStringLiteral("R"), QString::fromUtf8("é"), QStringLiteral("X")}) {
        // The key code is 0, so the editor can judge only by the event's text: é is refused, R and
        // X go in.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(&editor, &press);
    }
    EXPECT_EQ(editor.text(), QStringLiteral("RX"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Enter);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(accepted.size(), 2);
    EXPECT_EQ(aborted.size(), 1);
}

TEST(CPixmapSwitcherTest, TellsEachChangeOfItsPictureOnce)
{
    CPixmapSwitcher switcher(nullptr, QStringLiteral("routingDisplayNormal"));
    // Three frames in 258 rows make 86 rows each, the height the size hint must report.
    switcher.setCombinedImage(QPixmap(33, 258));
    switcher.setProperty("nSubImages", 3);
    EXPECT_EQ(switcher.sizeHint(), QSize(33, 86));
    QSignalSpy changed(&switcher, &CPixmapSwitcher::indexChanged);
    switcher.setCurrentImage(2);
    switcher.setCurrentImage(2);
    EXPECT_EQ(switcher.currentImage(), 2);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
}

TEST(CTabWidgetTest, HandsOutItsTabBar)
{
    CTabWidget tabs(nullptr, QStringLiteral("tabs"));
    EXPECT_EQ(tabs.getTabBar(), tabs.findChild<QTabBar*>());
    // Needed beside the line above, where two null pointers would also compare equal.
    EXPECT_NE(tabs.getTabBar(), nullptr);
}
