// The plug-in controller-set window bound to the memory interface built on
// the shipped set: the bytes its controls send, the popups' lists, compare
// mode, a second binding, and a binding without a document.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Plugin_CtrlSet.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/TextFitCheck.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <gtest/gtest.h>

namespace {

// The window as the add-on makes it, counting the compare calls that reach it.
class CountingWindow : public CommonLFOIEditorExtensions<Plugin_CtrlSet> {
public:
    explicit CountingWindow(IClientServices* cs)
        : CommonLFOIEditorExtensions<Plugin_CtrlSet>(nullptr, nullptr, nullptr, {}, QString(), cs)
    {
    }
    void OnEnterCompareMode(bool on) override
    {
        ++compareCalls;
        Plugin_CtrlSet::OnEnterCompareMode(on);
    }

    void clearCounts() { compareCalls = 0; }

    int compareCalls = 0;
};

struct PluginCtrlSetBehaviourTest : ShippedWindowFixture<CountingWindow> {
    // The controls whose enabled state differs from the given one.
    QStringList enabledOtherThan(bool enabled) const
    {
        QStringList names;
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (!child->objectName().isEmpty() && child->isEnabled() != enabled)
                names << child->objectName();
        names.sort();
        return names;
    }
};

const QStringList kPopups{"cPullDownMenu1_1", "cPullDownMenu1_2", "cPullDownMenu1_3"};

TEST_F(PluginCtrlSetBehaviourTest, SourceButtonsSendTheValuesInitGaveThem)
{
    bind();
    struct Case {
        const char* button;
        const char* message;
    };
    // A set's source at 4C 05 00 or 05; FC1 stands for 6, FC2 for 4.
    const Case cases[] = {
        {"CSetFC2_2", "F07D104B4C050504F7"},
        {"CSetFC1_1", "F07D104B4C050006F7"},
        {"CSetAS2_1", "F07D104B4C050009F7"},
    };
    for (const Case& c : cases) {
        proxy.clear();
        control<CRadioButton>(c.button)->click();
        settle();
        EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex(c.message)}) << c.button;
        EXPECT_TRUE(control<CRadioButton>(c.button)->isChecked()) << c.button;
    }
}

TEST_F(PluginCtrlSetBehaviourTest, ADialSendsItsDepthAndItsNumberBoxFollows)
{
    bind();
    auto* dial = control<CDial>("cDial1_3_5_3");
    auto* box = control<CTextSlider>("CCtrlDepth_2_2_3_3");
    ASSERT_TRUE(dial && box);
    ASSERT_NE(dial->value(), 70);
    dial->setValue(70);
    settle();
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B4C100E46F7")});
    EXPECT_TRUE(waitFor([&] { return box->value() == 70; }));

    // And the other way round, on a set's depth.
    auto* setBox = control<CTextSlider>("CCtrlDepth_2");
    auto* setDial = control<CDial>("cDial1_2");
    ASSERT_TRUE(setBox && setDial);
    const int depth = setBox->value() == 90 ? 80 : 90;
    setBox->setValue(depth);
    EXPECT_TRUE(waitFor([&] { return setDial->value() == depth; }));
}

TEST_F(PluginCtrlSetBehaviourTest, EachPopupListsEveryValueOfItsParameter)
{
    for (const QString& name : kPopups)
        EXPECT_TRUE(control<CPopup>(name)->labels().isEmpty());
    bind();
    for (const QString& name : kPopups) {
        auto* popup = control<CPopup>(name);
        const QStringList texts = TextFitCheck::valueTexts(popup);
        EXPECT_GT(texts.size(), 1) << name.toStdString();
        EXPECT_EQ(popup->labels(), texts) << name.toStdString();
    }
}

// The window greys its popups only; what the memory interface itself greys
// while comparing comes with the refresh of each control.
TEST_F(PluginCtrlSetBehaviourTest, TheCompareSignalGreysExactlyTheThreePopups)
{
    bind();
    ASSERT_TRUE(enabledOtherThan(true).isEmpty());
    emit doc->enterCompareMode(true);
    EXPECT_EQ(enabledOtherThan(true), kPopups);
    emit doc->enterCompareMode(false);
    EXPECT_TRUE(enabledOtherThan(true).isEmpty());
}

TEST_F(PluginCtrlSetBehaviourTest, AWindowOpenedWhileComparingStartsWithItsPopupsGreyed)
{
    doc->setCompareMode(true);
    settle();
    ASSERT_TRUE(doc->compareMode());
    bind();
    for (const QString& name : kPopups)
        EXPECT_FALSE(control<CPopup>(name)->isEnabled()) << name.toStdString();
    doc->setCompareMode(false);
    settle();
    EXPECT_TRUE(enabledOtherThan(true).isEmpty());
}

TEST_F(PluginCtrlSetBehaviourTest, BindingTwiceLeavesOneCompareCallPerSignal)
{
    bind();
    window->connectMemAPI();
    settle();
    for (const bool on : {true, false}) {
        window->compareCalls = 0;
        emit doc->enterCompareMode(on);
        EXPECT_EQ(window->compareCalls, 1) << on;
    }
}

// An interface whose Qt object is no document: compare counts as off.
TEST(PluginCtrlSetWithoutDocument, CompareCountsAsOff)
{
    FakeMemAPI* fake = new FakeMemAPI;
    fake->setQSelf(new QObject);
    {
        CommonLFOIEditorExtensions<Plugin_CtrlSet> window(nullptr, nullptr, nullptr, {}, QString(), nullptr);
        ASSERT_EQ(window.EX_postInitialize(fake), S_OK);
        window.OnEnterCompareMode(true);
        const QList<CPopup*> popups = window.findChildren<CPopup*>();
        ASSERT_EQ(popups.size(), 3);
        for (const CPopup* popup : popups)
            EXPECT_FALSE(popup->isEnabled());
        window.connectMemAPI();
        for (const CPopup* popup : popups)
            EXPECT_TRUE(popup->isEnabled()) << popup->objectName().toStdString();
    }
    fake->Release();
}

} // namespace
