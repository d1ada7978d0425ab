// The board windows and the plug-in element window made by the add-on and
// bound to the memory interface built on the shipped set: their captions
// stay as drawn, and every text they show fits where it is drawn, in the
// font the window server gives editor windows and in the one it shows.
#include "tests/addons/detaildialogs/BoardFormCases.h"

#include "tests/addons/detaildialogs/DetailWindowsFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>
#include <QMap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

QString describe(const QMap<qreal, QStringList>& sizes)
{
    QStringList lines;
    for (auto size = sizes.cbegin(); size != sizes.cend(); ++size)
        lines << QStringLiteral("%1 pt: %2").arg(size.key()).arg(size.value().join(QStringLiteral(", ")));
    return lines.join(QLatin1String("; "));
}

using FormAndFont = std::tuple<BoardFormCase, int>;

class BoardFormTextFitTest : public DetailWindowsFixture<::testing::TestWithParam<FormAndFont>> {
protected:
    void SetUp() override
    {
        DetailWindowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = open(formCase().editor);
        form = qobject_cast<DetailForm*>(window.get());
        ASSERT_NE(form, nullptr);
        window->setFont(QFont(QStringLiteral("Arial"), std::get<1>(GetParam())));
    }
    void TearDown() override
    {
        window.reset();
        DetailWindowsFixture::TearDown();
    }
    const BoardFormCase& formCase() const { return std::get<0>(GetParam()); }

    std::unique_ptr<QWidget> window;
    DetailForm* form = nullptr;
};

// Binding gives no caption a parameter name: each keeps its row's text.
TEST_P(BoardFormTextFitTest, CaptionsKeepTheirTextsOnceBound)
{
    EXPECT_TRUE(form->addressLookupTable().empty());
    for (const BoardTables::BoardRow& row : formCase().form->rows) {
        const auto* caption = boardWidget<QLabel>(*form, captionName(row));
        ASSERT_NE(caption, nullptr) << row.caption;
        EXPECT_EQ(caption->text(), QString::fromLatin1(row.caption));
    }
}

TEST_P(BoardFormTextFitTest, EveryValueTextFits)
{
    TextFitCheck check;
    EXPECT_GT(check.checkBoundControls(*window), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

// A label draws its text whole from its left edge; a wider text is clipped.
// Captions too long for their place are drawn smaller than the window's font.
TEST_P(BoardFormTextFitTest, EveryCaptionFits)
{
    QStringList failures;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (const QString overflow = TextFitCheck::labelOverflow(*label); !overflow.isEmpty())
            failures << overflow;
        EXPECT_LE(label->font().pointSizeF(), window->font().pointSizeF()) << qPrintable(label->text());
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// The form sets no font: a page's captions, shrunk for the longest, share
// one size.
TEST_P(BoardFormTextFitTest, ThePagesCaptionsShareOneSize)
{
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int page = 0; page < tabs->count(); ++page) {
        QMap<qreal, QStringList> sizes;
        for (const QLabel* caption : tabs->widget(page)->findChildren<QLabel*>())
            sizes[caption->font().pointSizeF()] << caption->text();
        EXPECT_EQ(sizes.size(), 1) << "page " << page << ": " << describe(sizes).toStdString();
    }
}

// The window server gives an editor window Arial 8, then enlarges the
// window's own font by a quarter, the fraction cut off: 10 points.
INSTANTIATE_TEST_SUITE_P(FormsAndFonts, BoardFormTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(boardFormCases()), ::testing::Values(8, 10)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).className) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
