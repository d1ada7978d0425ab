// The routing and category pictures are drawn for the value texts of their
// parameters; these must be the texts the shipped description gives.
#include "addons/shared/painters/CategoryPainter.h"
#include "addons/shared/painters/RoutingPainter.h"

#include "ShippedValueTexts.h"

#include <gtest/gtest.h>

TEST(CataloguePainterTexts, RoutingDiagramsFollowTheConnectionValues)
{
    ShippedValueTexts description;
    ASSERT_TRUE(description.loaded());
    const QStringList all = RoutingPainter::connectionTexts();
    EXPECT_EQ(description.texts({0x40, 0x00, 0x40}), all) << "normal voice";
    EXPECT_EQ(description.texts({0x46, 0x00, 0x40}), all) << "drum voice";
    EXPECT_EQ(description.texts({0x4C, 0x00, 0x0A}), all.mid(0, 2)) << "plug-in voice";
}

TEST(CataloguePainterTexts, CategoryPictogramsFollowTheMainCategoryList)
{
    ShippedValueTexts description;
    ASSERT_TRUE(description.loaded());
    EXPECT_EQ(CategoryPainter::count(), 17);
    EXPECT_EQ(description.texts({0x40, 0x70, 0x0C}), CategoryPainter::categoryTexts());
    EXPECT_EQ(description.texts({0x4C, 0x70, 0x0C}), CategoryPainter::categoryTexts());
}
