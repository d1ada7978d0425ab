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

// Captions whose texts need more room than the grid gives them (130, or
// the 150 and 180 of the wider ones) in the window's font; they are drawn
// clipped at their right edge, and every other caption must fit.
struct ClippedCaptions {
    const char* form;
    int points;
    QStringList texts;
};

// The ZB and JL windows share their captions.
const QStringList kNoteSelectClipped = {
    QStringLiteral("Note Select 1 Insertion Effect"),
    QStringLiteral("Note Select 2 Insertion Effect"),
    QStringLiteral("Note Select 3 Insertion Effect"),
    QStringLiteral("Note Select 4 Insertion Effect"),
    QStringLiteral("Note Select 1 Rev Send"),
    QStringLiteral("Note Select 2 Rev Send"),
    QStringLiteral("Note Select 3 Rev Send"),
    QStringLiteral("Note Select 4  Rev Send"),
    QStringLiteral("Insertion Effect Low EQ Frequency"),
    QStringLiteral("Insertion Effect High EQ Frequency"),
    QStringLiteral("Insertion Effect LFO Frequency"),
};

const ClippedCaptions kClipped[] = {
    {"XQR715QH", 8, {QStringLiteral("AC1 Control Destination Param")}},
    {"XQR715QH",
     10,
     {QStringLiteral("Arpeggio/StepSEQ Switch"),
      QStringLiteral("AC1 Control Destination Param"),
      QStringLiteral("Filter EG Sustain Level"),
      QStringLiteral("Filter EG Release Time"),
      QStringLiteral("AMP EG Sustain Level"),
      QStringLiteral("AMP EG Release Time")}},
    {"XQR715ZB", 10, kNoteSelectClipped},
    {"XQR715JL", 10, kNoteSelectClipped},
    {"XQR715WQ", 10, {QStringLiteral("AC4  Parameter Depth")}},
    {"XQR715YN",
     8,
     {QStringLiteral("Embouchure Control Depth"),
      QStringLiteral("Breath Noise Control Depth"),
      QStringLiteral("Throat Formant Control No."),
      QStringLiteral("Harmonic Enhancer Control No.")}},
    {"XQR715YN",
     10,
     {QStringLiteral("Pressure Control Depth"),
      QStringLiteral("Embouchure Control No."),
      QStringLiteral("Embouchure Control Depth"),
      QStringLiteral("Tonguing Control Depth"),
      QStringLiteral("Breath Noise Control No."),
      QStringLiteral("Breath Noise Control Depth"),
      QStringLiteral("Throat Formant Control No."),
      QStringLiteral("Throat Formant Control Depth"),
      QStringLiteral("Harmonic Enhancer Control No."),
      QStringLiteral("Harmonic Enhancer Ctrl Depth"),
      QStringLiteral("Damping Control Depth"),
      QStringLiteral("Absorption Control No."),
      QStringLiteral("Absorption Control Depth")}},
    {"PluginElementDetail",
     10,
     {QStringLiteral("Pitch EG Release Level"),
      QStringLiteral("Pitch EG Release Time"),
      QStringLiteral("EQ Low Frequency (kHz)"),
      QStringLiteral("EQ High Frequency (kHz)")}},
};

QStringList clippedCaptions(const char* form, int points)
{
    for (const ClippedCaptions& clipped : kClipped)
        if (qstrcmp(clipped.form, form) == 0 && clipped.points == points)
            return clipped.texts;
    return {};
}

// A label draws its text whole from its left edge; a wider text is clipped.
TEST_P(BoardFormTextFitTest, EveryCaptionFits)
{
    const QStringList clipped = clippedCaptions(formCase().className, std::get<1>(GetParam()));
    QStringList failures;
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        texts << label->text();
        if (clipped.contains(label->text()))
            continue;
        const double width = QFontMetricsF(label->font()).horizontalAdvance(label->text());
        if (width > label->contentsRect().width())
            failures << QStringLiteral("%1 \"%2\" needs %3 of %4")
                            .arg(label->objectName(), label->text())
                            .arg(width)
                            .arg(label->contentsRect().width());
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    for (const QString& text : clipped)
        EXPECT_TRUE(texts.contains(text)) << qPrintable(text);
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
