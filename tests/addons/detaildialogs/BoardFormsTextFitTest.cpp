// The board windows and the plug-in element window made by the add-on and
// bound to the memory interface built on the shipped set: their captions
// stay as drawn, and every text they show fits where it is drawn, in the
// font the window server gives editor windows and in the one it shows.
#include "tests/addons/detaildialogs/BoardFormCases.h"

#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "memapi/IEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using FormAndFont = std::tuple<BoardFormCase, int>;

class BoardFormTextFitTest : public ShippedSetFixture<::testing::TestWithParam<FormAndFont>> {
protected:
    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        if (HasFatalFailure())
            return;
        addOn = new DetailDialogsAddOn();
        ASSERT_EQ(addOn->GP_initialize(api, &cs), S_OK);
        window.reset(addOn->GP_create(formCase().editor, nullptr));
        form = qobject_cast<DetailForm*>(window.get());
        ASSERT_NE(form, nullptr);
        IEditorExtensions* extension = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extension, nullptr);
        ASSERT_EQ(extension->EX_postInitialize(api), S_OK);
        settle();
        window->setFont(QFont(QStringLiteral("Arial"), std::get<1>(GetParam())));
    }
    void TearDown() override
    {
        window.reset();
        if (addOn)
            addOn->Release();
        ShippedSetFixture::TearDown();
    }
    const BoardFormCase& formCase() const { return std::get<0>(GetParam()); }

    DetailDialogsAddOn* addOn = nullptr;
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
        const double width = QFontMetricsF(label->font()).horizontalAdvance(label->text());
        if (width > label->contentsRect().width())
            failures << QStringLiteral("%1 \"%2\" needs %3 of %4")
                            .arg(label->objectName(), label->text())
                            .arg(width)
                            .arg(label->contentsRect().width());
        EXPECT_LE(label->font().pointSizeF(), window->font().pointSizeF()) << qPrintable(label->text());
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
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
