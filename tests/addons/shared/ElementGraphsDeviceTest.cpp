// The element graphs bound to the memory interface built on the shipped
// set: a drag of the cutoff point sends the device its message, and the
// amplitude envelope's point without a parameter leaves the graph editable.
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens the protected point list, so that a test can aim the mouse at a point's screen position
// and read its value after a drag.
class TestFilter : public CFilterEdit {
public:
    using CFilterEdit::CFilterEdit;
    PointList& points() { return m_points; }
};

void sendMouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // A move has no button of its own in Qt; what is held down during it travels in buttons. A
    // release names the left button here but is passed no held buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

struct ElementGraphsDeviceTest : ::testing::Test {
    // Test mode turns the standard paths to separate test folders, so the user's own settings are
    // neither read nor written.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs,
        // which is why that one checks api before using it.
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        // As the element 1 window makes it: bound first, then told its type.
        graph = std::make_unique<TestFilter>(nullptr, QStringLiteral("filter_edit"));
        graph->resize(142, 74);
        ASSERT_EQ(api->MAPI_assignServer(graph.get(), 0), S_OK);
        graph->setFilterType(CFilterEdit::Lpf24D);
        // Drops whatever binding and the filter type have sent, so that a test sees only the
        // messages of its own actions.
        proxy.clear();
    }
    void TearDown() override
    {
        // The graph is bound to the interface and goes first, while api still exists. The
        // interface is then detached from the proxy, preferences and services of this fixture
        // before it is released.
        graph.reset();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // The whole picture as the graph paints it, with its points placed.
    std::unique_ptr<RecordingPaintDevice> paint()
    {
        auto device = std::make_unique<RecordingPaintDevice>(graph->width(), graph->height());
        QPainter painter(device.get());
        graph->renderGraph(painter);
        return device;
    }
    // Asks the interface for the text of any value of the notifier's parameter, not only the
    // current one. The picture is a second output that is not used here.
    QString displayText(const CSimpleNotifier& notifier, int value) const
    {
        QString text;
        QPixmap picture;
        api->MAPI_getDisplayStringForValue(
            notifier.channel, 0, &text, &picture, value, 0, notifier.element, notifier.param);
        return text;
    }

    CAppServer* server = nullptr;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<TestFilter> graph;
};

TEST_F(ElementGraphsDeviceTest, DragOfTheCutoffPointSendsTheNewCutoff)
{
    // Places the points; their screen positions are needed for the mouse events below.
    paint();
    ASSERT_EQ(graph->points().size(), 2u);
    const auto& cutoff = graph->points()[1];
    ASSERT_EQ(QPoint(cutoff.screenX, cutoff.screenY), QPoint(115, 53));

    sendMouse(*graph, QEvent::MouseMove, QPoint(115, 53), Qt::NoButton);
    const auto hovered = paint();
    ASSERT_EQ(hovered->texts.size(), 1);
    EXPECT_EQ(hovered->texts[0].text,
              displayText(*cutoff.xNotifier, 255) + QLatin1Char(',') + displayText(*cutoff.yNotifier, 0));

    sendMouse(*graph, QEvent::MouseButtonPress, QPoint(115, 53), Qt::LeftButton);
    // The drag is relative, one value step for each pixel of the pointer: 115 - 60 = 55 to the
    // left takes 255 down to 200. The point itself moves only from x 115 to 94, so it does not
    // stay under the pointer.
    sendMouse(*graph, QEvent::MouseMove, QPoint(60, 53), Qt::LeftButton);
    sendMouse(*graph, QEvent::MouseButtonRelease, QPoint(60, 53), Qt::NoButton);
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B4300010148F7")});
    // The screen position follows the value only with the next painting.
    paint();
    EXPECT_EQ(graph->points()[1].xValue, 200);
    EXPECT_EQ(graph->points()[1].screenX, 94);
}

TEST_F(ElementGraphsDeviceTest, TheAmplitudeEnvelopeStaysEditableBesideItsSustainTimePoint)
{
    // As a local the envelope is destroyed at the end of the test, before TearDown releases the
    // interface it is bound to.
    CEnvelopeEdit envelope(CEnvelopeEdit::kAmplitude, nullptr, QStringLiteral("amplitudeEG_edit"));
    envelope.resize(142, 74);
    ASSERT_EQ(api->MAPI_assignServer(&envelope, 0), S_OK);
    EXPECT_TRUE(envelope.isEditable());
}

} // namespace
