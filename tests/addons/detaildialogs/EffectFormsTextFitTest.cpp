// Every text the effect forms can show fits where it is drawn, in the font
// the window server gives editor windows and in the one it shows, for every
// effect type of the shipped set: the value texts of the text sliders and
// the type popup, and the labels, the parameter names the population helper
// gives the rows included.
#include "tests/addons/detaildialogs/EffectFormShippedFixture.h"
#include "tests/support/TextFitCheck.h"
#include "widgets/CTextSlider.h"

#include <QFont>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using FormAndFont = std::tuple<EffectFormCase, int>;

// The window server gives an editor window Arial 8 and then enlarges the
// window's own font by a quarter, the fraction cut off: 10 points.
const auto kWindowFontSizes = ::testing::Values(8, 10);

class EffectFormTextFitTest : public EffectFormShippedFixture<::testing::TestWithParam<FormAndFont>> {
protected:
    const EffectFormCase& formCase() const override { return std::get<0>(GetParam()); }
};

// Labels draw their text whole from their left edge; a text wider than the
// label is clipped.
QStringList labelsTooNarrow(const QWidget& form, int type)
{
    QStringList failures;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->isHidden())
            continue;
        if (const QString overflow = TextFitCheck::labelOverflow(*label); !overflow.isEmpty())
            failures << QStringLiteral("type %1: %2").arg(type).arg(overflow);
    }
    return failures;
}

TEST_P(EffectFormTextFitTest, EveryTextFitsForEveryEffectType)
{
    form().setFont(QFont(QStringLiteral("Arial"), std::get<1>(GetParam())));
    const auto [first, last] = typeRange();
    ASSERT_LT(first, last);
    const EffectFormCase& c = formCase();
    TextFitCheck check;
    std::set<QString> checked;
    QStringList labelFailures;
    for (int type = first; type <= last; ++type) {
        chooseType(type);
        for (int row = 1; row <= 16; ++row) {
            auto* slider = widgetOf<CTextSlider>(form(), c.slider(row));
            if (slider->isHidden())
                continue;
            // Many types share a parameter's texts; each list is measured once per slider.
            const QStringList texts = TextFitCheck::valueTexts(slider);
            if (!checked.insert(c.slider(row) + texts.join(QLatin1Char('\n'))).second)
                continue;
            check.check(*slider, texts);
        }
        labelFailures << labelsTooNarrow(form(), type);
    }
    // The popup and the RETURN page show the same texts whatever the type.
    EXPECT_GT(check.checkBoundControls(form()), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
    EXPECT_TRUE(labelFailures.isEmpty()) << labelFailures.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(FormsAndFonts, EffectFormTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(effectFormCases()), kWindowFontSizes),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).className) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
