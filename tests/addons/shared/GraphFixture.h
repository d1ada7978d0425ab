#pragma once

#include "addons/shared/graphs/CGraphEdit.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/addons/MockVoiceData.h"
#include "tests/widgets/BoundControlFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gmock/gmock.h>

// The document object as the graphs reach it through MAPI_qself: not in
// compare mode unless a test says so.
class VoiceDocument : public QObject, public testing::NiceMock<MockVoiceData> {};

// Graphs in a window bound to the fake memory interface on channel 0, with
// the document object present so that they are editable.
class GraphTest : public BoundControlTest {
public:
    // The element every parameter of the graph tests lives in.
    static constexpr short kElement = 9;

protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        document = new VoiceDocument;
        api->setQSelf(document);
    }

    // A parameter on channel 0 under the name an "FE" address gives after its channel.
    void addGraphParam(const char* address, short param, int min, int max, int value, const QStringList& texts = {})
    {
        addParam(QString::fromLatin1(address).mid(2), kElement, param, min, max, value, texts);
    }

    static void mouse(QWidget* widget, QEvent::Type type, QPoint pos)
    {
        QMouseEvent event(type,
                          pos,
                          widget->mapToGlobal(pos),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    // The whole picture of the graph as numbers.
    static void record(CGraphEdit& graph, RecordingPaintDevice& device)
    {
        QPainter painter(&device);
        graph.renderGraph(painter);
    }

    static QList<QPoint> screenPoints(const CGraphEdit::PointList& points)
    {
        QList<QPoint> result;
        for (const CGraphEdit::GraphPoint& point : points)
            result.append(QPoint(point.screenX, point.screenY));
        return result;
    }

    VoiceDocument* document = nullptr;
};
