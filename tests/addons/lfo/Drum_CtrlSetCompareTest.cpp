// The drum controller-set window's own part in compare mode, over a memory
// interface whose parameters never grey a control themselves: what the
// window greys is exactly what its compare slot greys.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

using DrumWindow = CommonLFOIEditorExtensions<Drum_CtrlSet>;

struct ReleaseMemAPI {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};

// The interface owns its document object.
struct DrumCtrlSetCompareTest : ::testing::Test {
    void SetUp() override { api->setQSelf(&document); }

    QSet<QString> disabledControls() const
    {
        QSet<QString> disabled;
        for (const QWidget* child : window.findChildren<QWidget*>())
            if (!child->isEnabled())
                disabled.insert(child->objectName());
        return disabled;
    }

    static QSet<QString> popups()
    {
        return {QStringLiteral("cPullDownMenu1"),
                QStringLiteral("cPullDownMenu1_2"),
                QStringLiteral("cPullDownMenu1_3"),
                QStringLiteral("cPullDownMenu1_4"),
                QStringLiteral("cPullDownMenu1_5"),
                QStringLiteral("cPullDownMenu1_6")};
    }

    std::unique_ptr<FakeMemAPI, ReleaseMemAPI> api{new FakeMemAPI};
    FakeVoiceData& document = *new FakeVoiceData;
    DrumWindow window{nullptr, nullptr, nullptr, {}, QString(), nullptr};
};

TEST_F(DrumCtrlSetCompareTest, AWindowOpenedWhileComparingStartsWithItsPopupsGreyed)
{
    document.compare = true;
    window.EX_postInitialize(api.get());
    EXPECT_EQ(disabledControls(), popups());
}

TEST_F(DrumCtrlSetCompareTest, SwitchingCompareModeGreysAndRestoresExactlyThePopups)
{
    window.EX_postInitialize(api.get());
    ASSERT_TRUE(disabledControls().isEmpty());
    emit document.enterCompareMode(true);
    EXPECT_EQ(disabledControls(), popups());
    emit document.enterCompareMode(false);
    EXPECT_TRUE(disabledControls().isEmpty());
}

// A document that cannot say counts as not comparing: the binding enables.
TEST_F(DrumCtrlSetCompareTest, WithoutADocumentCompareModeCountsAsOff)
{
    api->setQSelf(new QObject);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setEnabled(false);
    window.EX_postInitialize(api.get());
    const QSet<QString> disabled = disabledControls();
    EXPECT_EQ(disabled.size(), 84 - 6);
    EXPECT_FALSE(disabled.intersects(popups()));
}

} // namespace
