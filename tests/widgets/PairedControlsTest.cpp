/*
 * Binds two controls of different kinds to one parameter and checks that both start at its value,
 * that a change in either reaches the other, and which writes the memory interface receives.
 */
#include "tests/widgets/BoundControlFixture.h"
#include "widgets/CDial.h"
#include "widgets/CTextSlider.h"

// The arpeggio tempo has a dial and a text slider on one address.
TEST_F(BoundControlTest, ADialAndATextSliderOfOneAddressFollowEachOther)
{
    addParam(QStringLiteral("kNormalCommon/kNrmComARPTempo"), 1, 20, 1, 300, 120);
    auto* dial = new CDial(window, QStringLiteral("cArpTempoNormal"));
    auto* slider = new CTextSlider(window, QStringLiteral("cTextSliderArpTempoNormal"));
    dial->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComARPTempo"));
    slider->setNamedAddress(QStringLiteral("00kNormalCommon/kNrmComARPTempo"));
    bind();
    EXPECT_EQ(dial->value(), 120);
    EXPECT_EQ(slider->value(), 120);
    EXPECT_EQ(slider->displayText(), QStringLiteral("120"));

    dial->setValue(200);
    EXPECT_TRUE(waitFor([&] { return slider->value() == 200; }));
    slider->setValue(90);
    EXPECT_TRUE(waitFor([&] { return dial->value() == 90; }));
    // Lets pending events run first, so that a control writing back a value it had just received
    // would show up as an extra write.
    QCoreApplication::processEvents();
    EXPECT_EQ(api->writes(), (QList<FakeMemAPI::Write>{{1, 20, 0, 200}, {1, 20, 0, 90}}));
}
