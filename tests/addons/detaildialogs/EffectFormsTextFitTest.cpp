// Every text the effect forms can show fits where it is drawn, in the font
// the window server gives editor windows and in its enlarged one, for every
// effect type of the shipped set: the value texts of the text sliders and
// the type popup, and the labels, the parameter names the population helper
// gives the rows included.
#include "tests/addons/detaildialogs/EffectFormShippedFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using FormAndFont = std::tuple<EffectFormCase, int>;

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
        const double width = QFontMetricsF(label->font()).horizontalAdvance(label->text());
        if (width > label->contentsRect().width())
            failures << QStringLiteral("type %1: %2 \"%3\" needs %4 of %5")
                            .arg(type)
                            .arg(label->objectName(), label->text())
                            .arg(width)
                            .arg(label->contentsRect().width());
    }
    return failures;
}

TEST_P(EffectFormTextFitTest, EveryTextFitsForEveryEffectType)
{
    form().setFont(QFont(QStringLiteral("Arial"), std::get<1>(GetParam())));
    const auto [first, last] = typeRange();
    ASSERT_LT(first, last);
    TextFitCheck check;
    QStringList labelFailures;
    for (int type = first; type <= last; ++type) {
        chooseType(type);
        // At least the type popup and the RETURN page's sliders.
        EXPECT_GT(check.checkBoundControls(form()), 0) << type;
        labelFailures << labelsTooNarrow(form(), type);
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
    EXPECT_TRUE(labelFailures.isEmpty()) << labelFailures.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(FormsAndFonts,
                         EffectFormTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(effectFormCases()), ::testing::Values(8, 11)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).className) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
