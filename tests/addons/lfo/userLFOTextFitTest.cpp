// Every text the User LFO window can show fits its control as the control
// draws it: the value texts of its step fields, step count and slope, and
// the pattern names over the pattern popup's picture.
#include "addons/lfo/userLFO.h"
#include "tests/addons/lfo/WindowTextFitFixture.h"
#include "widgets/CPopup.h"

#include <gtest/gtest.h>

namespace {

using userLFOTextFitTest = WindowTextFitFixture<userLFO>;

TEST_P(userLFOTextFitTest, EveryTextFitsItsControl)
{
    TextFitCheck check;
    // The step count, the slope and the sixteen step fields.
    EXPECT_EQ(check.checkBoundControls(*window), 18);
    auto* patterns = qobject_cast<CPopup*>(window->find(QStringLiteral("templateComboBox")));
    ASSERT_NE(patterns, nullptr);
    check.check(*patterns, patterns->labels());
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, userLFOTextFitTest, kWindowFontSizes);

} // namespace
