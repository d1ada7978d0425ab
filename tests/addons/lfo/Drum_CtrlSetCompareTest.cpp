// The drum controller-set window's own part in compare mode, over a memory
// interface whose parameters never grey a control themselves: what the
// window greys is exactly what its compare slot greys.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "tests/addons/lfo/DrumPopups.h"
#include "tests/addons/lfo/WindowControls.h"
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

    std::unique_ptr<FakeMemAPI, ReleaseMemAPI> api{new FakeMemAPI};
    FakeVoiceData& document = *new FakeVoiceData;
    DrumWindow window{nullptr, nullptr, nullptr, {}, QString(), nullptr};
};

TEST_F(DrumCtrlSetCompareTest, AWindowOpenedWhileComparingStartsWithItsPopupsGreyed)
{
    document.compare = true;
    window.EX_postInitialize(api.get());
    EXPECT_EQ(disabledControls(window), drumPopups());
}

TEST_F(DrumCtrlSetCompareTest, SwitchingCompareModeGreysAndRestoresExactlyThePopups)
{
    window.EX_postInitialize(api.get());
    ASSERT_TRUE(disabledControls(window).isEmpty());
    emit document.enterCompareMode(true);
    EXPECT_EQ(disabledControls(window), drumPopups());
    emit document.enterCompareMode(false);
    EXPECT_TRUE(disabledControls(window).isEmpty());
}

// A document that cannot say counts as not comparing: the binding enables.
TEST_F(DrumCtrlSetCompareTest, WithoutADocumentCompareModeCountsAsOff)
{
    api->setQSelf(new QObject);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setEnabled(false);
    window.EX_postInitialize(api.get());
    const QSet<QString> disabled = disabledControls(window);
    EXPECT_EQ(disabled.size(), 84 - 6);
    EXPECT_FALSE(disabled.intersects(drumPopups()));
}

} // namespace
