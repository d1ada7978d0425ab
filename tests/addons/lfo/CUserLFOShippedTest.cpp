// The user LFO's step graph bound to the memory interface built on the
// shipped set: re-writing the steps after a binding sends nothing to the
// device and leaves the edit buffer's dirty flag.
#include "addons/lfo/CUserLFO.h"
#include "tests/addons/lfo/ShippedSetFixture.h"

#include <gtest/gtest.h>

namespace {

const QString kTotalStep = QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveTotalStep");
const QString kStep = QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveStepValue");

// Counts the re-reads each step write makes.
class CountingGraph : public CUserLFO {
public:
    using CUserLFO::CUserLFO;
    using CUserLFO::m_points;
    int changes = 0;

protected:
    void memapiChangeEvent(int value) override
    {
        ++changes;
        CUserLFO::memapiChangeEvent(value);
    }
};

struct CUserLFOShippedTest : ShippedSetFixture<> {
    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        graph = new CountingGraph(&window);
    }
    void TearDown() override
    {
        delete graph;
        ShippedSetFixture::TearDown();
    }

    QList<int> steps() const
    {
        QList<int> values;
        for (const CGraphEdit::GraphPoint& point : graph->m_points)
            values.append(point.yNotifier->getValue());
        return values;
    }

    QWidget window;
    CountingGraph* graph = nullptr;
};

TEST_F(CUserLFOShippedTest, RewritingTheStepsSendsNothingAndKeepsTheDirtyFlag)
{
    api->MAPI_assignServer(&window, 0);
    write(kTotalStep, 2);
    const QList<int> values{10, 0, 127, 64};
    for (int k = 1; k <= 4; ++k)
        write(kStep + QString::number(k), values[k - 1]);
    graph->connectNotifiers();
    settle();
    ASSERT_EQ(steps(), values);

    for (bool dirty : {false, true}) {
        SCOPED_TRACE(dirty);
        doc->setEditBufferDirty(dirty);
        proxy.clear();
        graph->changes = 0;
        graph->initPoints();
        // Each step written away and back, re-read at least at each write.
        EXPECT_GE(graph->changes, 2 * 4);
        settle();
        EXPECT_EQ(steps(), values);
        EXPECT_EQ(doc->isEditBufferDirty(), dirty);
        EXPECT_TRUE(proxy.messages().isEmpty());
    }

    // The same writes outside the re-writing do reach the device.
    graph->setPointYValue(0, 11);
    settle();
    EXPECT_EQ(proxy.messages().size(), 1);
}

} // namespace
