// Every text the arpeggio window can show fits where it is drawn, in both
// fonts an editor window has: the value texts of its rows and bank popup,
// its captions, and the type name of every type in every bank.
#include "tests/addons/detaildialogs/ArpeggioFixture.h"
#include "tests/support/TextFitCheck.h"
#include "widgets/CHotspotLabel.h"

#include <QFont>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

constexpr const char kBank[] = "00kNormalCommonExtra/kNrmComARPTypeBank";
constexpr const char kType[] = "00kNormalCommonExtra/kNrmComARPType";

class ArpeggioTextFitTest : public ArpeggioFixture<::testing::TestWithParam<int>> {};

QStringList labelsTooNarrow(const QWidget& form)
{
    QStringList failures;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&form) || qobject_cast<const CHotspotLabel*>(label))
            continue;
        if (const QString overflow = TextFitCheck::labelOverflow(*label); !overflow.isEmpty())
            failures << overflow;
    }
    return failures;
}

TEST_P(ArpeggioTextFitTest, EveryTextFitsInBothWindowFonts)
{
    open(DetailDialogsPopulationHelper::NormalEditor);
    window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
    TextFitCheck check;
    EXPECT_GT(check.checkBoundControls(*window), 0);

    // The type names change with the bank; each bank's list is measured.
    auto* typeLabel = widget<CHotspotLabel>("cWaveLabel2442");
    CSimpleNotifier* bank = CSimpleNotifier::Create(*api, &owner, QLatin1String(kBank), 0, nullptr, nullptr, nullptr);
    CSimpleNotifier* type = CSimpleNotifier::Create(*api, &owner, QLatin1String(kType), 0, nullptr, nullptr, nullptr);
    HRESULT err = S_OK;
    const int first = api->MAPI_getIndParamMin(bank->element, bank->param, bank->channel, &err);
    const int last = api->MAPI_getIndParamMax(bank->element, bank->param, bank->channel, &err);
    ASSERT_LT(first, last);
    for (int index = first; index <= last; ++index) {
        write(kBank, index);
        check.check(*typeLabel, TextFitCheck::valueTexts(type));
    }
    delete bank;
    delete type;

    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
    const QStringList narrow = labelsTooNarrow(*window);
    EXPECT_TRUE(narrow.isEmpty()) << narrow.join(QLatin1Char('\n')).toStdString();
}

// The window server gives an editor window Arial 8, then its own font a quarter larger.
INSTANTIATE_TEST_SUITE_P(Fonts, ArpeggioTextFitTest, ::testing::Values(8, 10));

} // namespace
