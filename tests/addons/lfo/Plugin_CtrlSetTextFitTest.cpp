// Every value text the plug-in controller-set window can show fits its
// control as the control draws it: the texts of its popups and number boxes.
#include "addons/lfo/Plugin_CtrlSet.h"
#include "tests/addons/lfo/WindowTextFitFixture.h"

#include <gtest/gtest.h>

namespace {

using PluginCtrlSetTextFitTest = WindowTextFitFixture<Plugin_CtrlSet>;

TEST_P(PluginCtrlSetTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Three popups and fifteen number boxes.
    EXPECT_EQ(check.checkBoundControls(*window), 18);
    // The three cutoff depths run from -127 to +127: at the smallest size a
    // plus and three digits need more than their 25-pixel boxes hold, so
    // "+100" is drawn "100".
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, PluginCtrlSetTextFitTest, kWindowFontSizes);

} // namespace
