// The effect forms' rows in their windows, bound to the memory interface
// built on the shipped set: for every effect type each row's name label shows and hides with its
// text slider and fader, and shows that type's parameter name; the number,
// Type and RETURN labels never hide, since no control pairs with them.
#include "tests/addons/detaildialogs/EffectFormShippedFixture.h"

#include <gtest/gtest.h>

namespace {

class EffectFormRowsTest : public EffectFormShippedFixture<> {
protected:
    const EffectFormCase& formCase() const override { return GetParam(); }
};

TEST_P(EffectFormRowsTest, EachRowsLabelFollowsItsControlsForEveryType)
{
    const EffectFormCase& c = GetParam();
    const auto [first, last] = typeRange();
    ASSERT_LT(first, last);
    int shownRows = 0;
    int hiddenRows = 0;
    for (int type = first; type <= last; ++type) {
        chooseType(type);
        for (int row = 1; row <= 16; ++row) {
            const QWidget* slider = widgetOf(form(), c.slider(row));
            const QWidget* fader = widgetOf(form(), c.fader(row));
            const auto* label = widgetOf<QLabel>(form(), c.nameLabel(row));
            ASSERT_TRUE(slider && fader && label) << row;
            EXPECT_EQ(fader->isHidden(), slider->isHidden()) << "type " << type << " row " << row;
            EXPECT_EQ(label->isHidden(), slider->isHidden()) << "type " << type << " row " << row;
            EXPECT_EQ(label->text(), parameterName(c.paramAddress(row))) << "type " << type << " row " << row;
            EXPECT_FALSE(widgetOf(form(), c.numberLabel(row))->isHidden()) << "type " << type << " row " << row;
            (slider->isHidden() ? hiddenRows : shownRows) += 1;
        }
        EXPECT_FALSE(widgetOf(form(), c.typeLabel())->isHidden()) << type;
        for (const ReturnRow& r : c.returnRows) {
            const auto* label = widgetOf<QLabel>(form(), QString::fromLatin1(r.label));
            EXPECT_FALSE(label->isHidden()) << r.label;
            EXPECT_EQ(label->text(), QString::fromLatin1(r.text));
        }
    }
    // Types differ in the rows they use, so both cases were seen.
    EXPECT_GT(shownRows, 0);
    EXPECT_GT(hiddenRows, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, EffectFormRowsTest, ::testing::ValuesIn(effectFormCases()),
                         [](const auto& info) { return std::string(info.param.className); });

} // namespace
