// The drum controller-set window bound to the memory interface built on the
// shipped set: the parameters it binds, its popups' lists, the bytes its
// sources send, knob and slider in step, and a second binding.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "tests/addons/lfo/DrumPopups.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/addons/lfo/WindowControls.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The window as the add-on makes it, counting the compare calls that reach it.
class CountingWindow : public CommonLFOIEditorExtensions<Drum_CtrlSet> {
public:
    explicit CountingWindow(IClientServices* cs)
        : CommonLFOIEditorExtensions<Drum_CtrlSet>(nullptr, nullptr, nullptr, {}, QString(), cs)
    {
    }
    // The count comes on top of the window's own work: the qualified call runs the form's slot, so
    // the popups are still greyed while the calls are counted.
    void OnEnterCompareMode(bool on) override
    {
        ++compareCalls;
        Drum_CtrlSet::OnEnterCompareMode(on);
    }

    void clearCounts() { compareCalls = 0; }

    int compareCalls = 0;
};

using DrumCtrlSetBehaviourTest = ShippedWindowFixture<CountingWindow>;

TEST_F(DrumCtrlSetBehaviourTest, EveryAddressedControlIsBoundToItsParameter)
{
    bind();
    // Six sets with twelve bound controls each, nine source radios plus popup, knob and slider,
    // make the 72 expected below.
    const QList<TMemProxy*> bound = addressedControls(*window);
    for (const TMemProxy* control : bound)
        EXPECT_TRUE(control->memAPIReady()) << control->namedAddress().toStdString();
    // Six RB radios are left unbound of the 78 addressed.
    EXPECT_EQ(bound.size(), 72);
    // Controls of a set share parameters: its nine radios one source, its knob and slider one
    // depth, and its popup has the destination. Three addresses for each of six sets make 18.
    EXPECT_EQ(addressesOf(bound).size(), 18);
}

TEST_F(DrumCtrlSetBehaviourTest, EachPopupListsEveryValueOfItsParameter)
{
    bind();
    const QList<CPopup*> popups = window->findChildren<CPopup*>();
    ASSERT_EQ(popups.size(), 6);
    for (const CPopup* popup : popups) {
        // The range is asked for with the popup's own element, parameter and channel. Both ends
        // count, so a range of 0 to 5 needs 6 labels.
        const int min = api->MAPI_getIndParamMin(popup->element, popup->param, popup->channel, nullptr);
        const int max = api->MAPI_getIndParamMax(popup->element, popup->param, popup->channel, nullptr);
        ASSERT_LT(min, max) << popup->objectName().toStdString();
        const QStringList labels = popup->labels();
        EXPECT_EQ(labels.size(), max - min + 1) << popup->objectName().toStdString();
        for (const QString& label : labels)
            EXPECT_FALSE(label.isEmpty()) << popup->objectName().toStdString();
    }
}

TEST_F(DrumCtrlSetBehaviourTest, SourcesSendTheirControllerNumbers)
{
    struct Case {
        const char* radio;
        const char* source;
        const char* bytes;
    };
    // The rows use three different sources in sets 4, 1 and 6, and each expects one whole message
    // from F0 to F7.
    const Case cases[] = {
        {"CSetAS2_4", "FEkDrumCommonController/kDrmComCtrlSrc4", "F07D104B46050F09F7"},
        {"CSetFC1_1", "FEkDrumCommonController/kDrmComCtrlSrc1", "F07D104B46050006F7"},
        {"CSetFC2_6", "FEkDrumCommonController/kDrmComCtrlSrc6", "F07D104B46051904F7"},
    };
    bind();
    for (const Case& c : cases) {
        // The source is put to 0 first and the recorded messages are cleared after that, so the
        // list compared below holds only what the click sent. An extra message fails as surely as
        // a missing one.
        write(c.source, 0);
        proxy.clear();
        control<CRadioButton>(c.radio)->click();
        settle();
        EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex(c.bytes)}) << c.radio;
        EXPECT_TRUE(control<CRadioButton>(c.radio)->isChecked()) << c.radio;
    }
}

TEST_F(DrumCtrlSetBehaviourTest, KnobAndSliderOfASetFollowEachOther)
{
    bind();
    // Both belong to set 4: a knob's name gains one "_2" for each set after the first, while a
    // slider's name ends in the set number.
    auto* dial = control<CDial>("cDial1_2_2_2");
    auto* slider = control<CTextSlider>("CCtrlDepth_4");
    ASSERT_TRUE(dial && slider);
    // The new value must differ from the present one, or there would be no change to follow: 90
    // normally, 80 if the knob already stands at 90.
    dial->setValue(dial->value() == 90 ? 80 : 90);
    EXPECT_TRUE(waitFor([&] { return slider->value() == dial->value(); }));
    // 100 is neither of the values used above, so the knob can reach it only by following the
    // slider.
    slider->setValue(100);
    EXPECT_TRUE(waitFor([&] { return dial->value() == 100; }));
}

TEST_F(DrumCtrlSetBehaviourTest, BindingTwiceLeavesOneCompareCallPerSignal)
{
    bind();
    // The fixture has already bound the window. If this second call added another connection, the
    // single signal below would reach the slot twice.
    window->connectMemAPI();
    settle();
    // Reset only after settling, so calls made by the binding itself are not counted.
    window->compareCalls = 0;
    emit doc->enterCompareMode(true);
    EXPECT_EQ(window->compareCalls, 1);
    EXPECT_EQ(disabledControls(*window), drumPopups());
}

} // namespace
