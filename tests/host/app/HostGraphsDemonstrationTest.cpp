// The graphs of the element and drum key windows as a user meets them in the
// host, played against the embedded simulated device: the voice edit window
// opened from the application toolbar, element 1's window from its element
// button, a drag of the filter cutoff, the same drag refused in compare mode,
// and the drum key window on a drum voice. PNGs go to the folder named by
// VORN_DEMO_SHOTS (names end in @2x when the screen is scaled by 2), the
// device's message log to the file named by VORN_DEMO_DEVICE_LOG.
#include "tests/host/app/HostDemonstration.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace demo;

// The new voice's cutoff point on the element filter graph, and where the
// drag takes it: 55 pixels to the left, cutoff 255 to 200.
const QPoint kCutoff(115, 53);
const QPoint kDragged(60, 53);
// Inside a point's square, above the curve's line through it.
const QPoint kOnSquare(0, -2);
// The cutoff point after the drag: cutoff 200.
const QPoint kCutoff200(94, 53);
const QColor kBlack(0, 0, 0);
const QByteArray kCutoff200Edit = QByteArray::fromHex("F07D104B4300010148F7");
const QColor kCurve(0, 255, 255);
const QColor kGrey(128, 128, 128);
const char* const kElementGraphs[] = {
    "note_vel_limit", "filter_edit", "eq_edit", "pitch_env_edit", "filter_env_edit", "amp_env_edit"};
const char* const kDrumKeyGraphs[] = {"drumkey_filter_graph", "drumkey_amplitudeEG_edit", "drumkey_eq_edit"};

// A press on the point, a move of the held button, a release.
void drag(QWidget& graph, QPoint from, QPoint to)
{
    sendMouse(graph, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The colour a graph shows at a point of its own, as painted now.
QColor colourAt(QWidget& graph, QPoint at)
{
    const QImage image = graph.grab().toImage();
    return image.pixelColor(at * image.devicePixelRatio());
}

// The window holding the named graphs once all are shown, or null.
QWidget* shownGraphWindow(const char* const* names, int count)
{
    QWidget* window = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < count; ++i) {
                QWidget* graph = findWidget(names[i], "CGraphEdit");
                if (!graph || !graph->isVisible())
                    return false;
                window = graph->parentWidget();
            }
            return true;
        },
        kDeadline);
    return shown ? window : nullptr;
}

class HostGraphsDemonstration : public HostDemonstration {};

TEST_F(HostGraphsDemonstration, ElementAndDrumKeyGraphsEditTheDeviceOutsideCompareMode)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";

    // Element 1's window from the voice edit window's element button.
    ASSERT_TRUE(click("butt_normal_elt_1", "COnOffButton"));
    QWidget* element = shownGraphWindow(kElementGraphs, std::size(kElementGraphs));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->windowTitle(), QStringLiteral("Normal Element 1"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(element->window()));
    ASSERT_TRUE(idle());
    QWidget& filter = *findWidget("filter_edit", "CFilterEdit");
    EXPECT_EQ(colourAt(filter, kCutoff + kOnSquare), kCurve) << "the cutoff point is not where the new voice puts it";
    saveShots(*element, "graphs-element1");

    // The cutoff dragged 55 pixels to the left: one accepted edit.
    int logged = device->messageLog().size();
    drag(filter, kCutoff, kDragged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editsSince(logged).isEmpty(); }, kDeadline));
    ASSERT_TRUE(idle());
    EXPECT_EQ(editsSince(logged), QList<QByteArray>{kCutoff200Edit});
    EXPECT_TRUE(accepted(kCutoff200Edit));
    EXPECT_EQ(colourAt(filter, kCutoff200 + kOnSquare), kCurve) << "the cutoff point did not follow the drag";
    saveShots(*element, "graphs-element1-dragged");

    // Compare mode shows the voice as stored, cutoff 255, in grey; the same
    // drag writes nothing and moves nothing.
    ASSERT_TRUE(click("CompareButton", "QToolButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->compareMode(); }, kDeadline));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourAt(filter, kCutoff + kOnSquare) == kGrey; }, kDeadline));
    saveShots(*element, "graphs-element1-compare");
    logged = device->messageLog().size();
    drag(filter, kCutoff, kDragged);
    QTest::qWait(500);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(editsSince(logged).isEmpty());
    EXPECT_EQ(colourAt(filter, kCutoff + kOnSquare), kGrey) << "the point left its place in compare mode";
    EXPECT_EQ(colourAt(filter, kDragged + kOnSquare), kBlack) << "the point moved in compare mode";
    ASSERT_TRUE(click("CompareButton", "QToolButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->compareMode(); }, kDeadline));
    ASSERT_TRUE(idle());

    // A drum voice, and the drum key window from the drum page's key button.
    loadDrumVoice();
    ASSERT_TRUE(click("cOnOffButtonKeyDrum", "COnOffButton"));
    QWidget* drumKey = shownGraphWindow(kDrumKeyGraphs, std::size(kDrumKeyGraphs));
    ASSERT_NE(drumKey, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drumKey->window()));
    ASSERT_TRUE(idle());
    saveShots(*drumKey, "graphs-drumkey");

    EXPECT_TRUE(device->rejectLog().isEmpty());
}

} // namespace
