// Every text the bound element detail window shows fits where it is drawn,
// in the font the window server gives editor windows and in the one it
// shows: the value texts of its boxes and popups, and its labels with the
// parameter names the population helper gives them; a caption too long for
// its place is drawn smaller.
#include "tests/addons/detaildialogs/ELDetailFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ELDetailTextFitTest : public ELDetailFixture<::testing::TestWithParam<int>> {};

// A label draws its text whole from its left edge; a wider text is clipped.
// A parameter's label shows the name the set gives it: words, never a symbol.
QStringList labelsTooNarrow(const QWidget& form)
{
    static const QRegularExpression symbol(QStringLiteral("^k[A-Z][A-Za-z0-9]*$"));
    QStringList failures;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->isHidden())
            continue;
        if (const QString overflow = TextFitCheck::labelOverflow(*label); !overflow.isEmpty())
            failures << overflow;
        if (symbol.match(label->text()).hasMatch())
            failures << label->objectName() + QStringLiteral(" shows the symbol ") + label->text();
    }
    return failures;
}

TEST_P(ELDetailTextFitTest, EveryValueTextFits)
{
    window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
    TextFitCheck check;
    EXPECT_GT(check.checkBoundControls(*window), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

TEST_P(ELDetailTextFitTest, EveryLabelFits)
{
    window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
    const QStringList failures = labelsTooNarrow(*window);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// The window server gives an editor window Arial 8, then enlarges the
// window's own font by a quarter, the fraction cut off: 10 points.
INSTANTIATE_TEST_SUITE_P(WindowFonts, ELDetailTextFitTest, ::testing::Values(8, 10));

} // namespace
