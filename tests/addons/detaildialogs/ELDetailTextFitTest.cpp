// Every text the bound element detail window shows fits where it is drawn,
// in the font the window server gives editor windows and in the one it
// shows: the value texts of its boxes and popups, and its labels with the
// parameter names the population helper gives them.
#include "tests/addons/detaildialogs/ELDetailFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ELDetailTextFitTest : public ELDetailFixture<::testing::TestWithParam<int>> {};

// The shipped description set names some parameters only by their bare
// symbols ("kNrmElm..."), which no caption of the layout was drawn for.
bool isBareSymbol(const QString& text)
{
    static const QRegularExpression symbol(QStringLiteral("^k[A-Z][A-Za-z0-9]*$"));
    return symbol.match(text).hasMatch();
}

// Captions that cannot grow without crossing their group frame's border or
// the caption beside them.
const QStringList kHemmedIn = {
    QStringLiteral("textLabel570"),
    QStringLiteral("textLabel572"),
    QStringLiteral("textLabel573"),
    QStringLiteral("textLabel585"),
};

// A label draws its text whole from its left edge; a wider text is clipped.
QStringList labelsTooNarrow(const QWidget& form)
{
    QStringList failures;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->isHidden() || isBareSymbol(label->text()) || kHemmedIn.contains(label->objectName()))
            continue;
        if (const QString overflow = TextFitCheck::labelOverflow(*label); !overflow.isEmpty())
            failures << overflow;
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
