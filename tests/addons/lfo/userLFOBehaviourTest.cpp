// The User LFO window bound to the memory interface built on the shipped
// set: the popups' labels, the patterns and the reset with the bytes they
// send, compare mode, the total step's greying and a second binding.
#include "addons/lfo/CUserLFO.h"
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/userLFO.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "widgets/CDial.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

const char* const kTotalStep = "FEkNormalCommonLFO/kNrmComUserWaveTotalStep";
const char* const kSlope = "FEkNormalCommonLFO/kNrmComUserWaveSlope";

QString stepAddress(int step)
{
    return QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveStepValue%1").arg(step);
}

QString knobOf(int step)
{
    return QStringLiteral("m_Step%1").arg(step);
}

QString fieldOf(int step)
{
    return step == 1 ? QStringLiteral("stepVal") : QStringLiteral("stepVal_%1").arg(step);
}

// One parameter message of the common LFO block: F0 7D 10 4B 40 06 <param> <value> F7.
QByteArray message(int param, int value)
{
    return QByteArray::fromHex("F07D104B4006") + char(param) + char(value) + char(0xF7);
}

// The window as the add-on makes it, counting the slot calls that reach it.
class CountingWindow : public CommonLFOIEditorExtensions<userLFO> {
public:
    explicit CountingWindow(IClientServices* cs)
        : CommonLFOIEditorExtensions<userLFO>(nullptr, nullptr, nullptr, {}, QString(), cs)
    {
    }
    void onEnterCompareMode(bool on) override
    {
        ++calls["onEnterCompareMode"];
        userLFO::onEnterCompareMode(on);
    }
    void stepsChanged(int value) override
    {
        ++calls["stepsChanged"];
        userLFO::stepsChanged(value);
    }
    void slotTemplateChange(int pattern) override
    {
        ++calls["slotTemplateChange"];
        userLFO::slotTemplateChange(pattern);
    }

    void clearCounts() { calls.clear(); }

    std::map<std::string, int> calls;
};

struct userLFOBehaviourTest : ShippedWindowFixture<CountingWindow> {
    CPopup* patterns() const { return control<CPopup>(QStringLiteral("templateComboBox")); }
    // A pick in the pattern popup's grid, as the user makes it.
    void pick(int pattern)
    {
        CPopup* popup = patterns();
        popup->click();
        QWidget* grid = popup->openGrid();
        ASSERT_NE(grid, nullptr);
        const QString label = popup->labels().at(pattern);
        for (QPushButton* item : grid->findChildren<QPushButton*>())
            if (item->text() == label) {
                item->click();
                settle();
                return;
            }
        FAIL() << "no grid item " << label.toStdString();
    }

    // Every control the form made, by name.
    QStringList named() const
    {
        QStringList names{QStringLiteral("output"),
                          QStringLiteral("TotSteps"),
                          QStringLiteral("SlopeComboBox"),
                          QStringLiteral("templateComboBox"),
                          QStringLiteral("ResetButton")};
        for (int step = 1; step <= 16; ++step)
            names << knobOf(step) << fieldOf(step);
        return names;
    }
};

TEST_F(userLFOBehaviourTest, TheSlopePopupTakesItsLabelsFromTheBindingAndThePatternPopupKeepsItsOwn)
{
    const QStringList patternLabels = patterns()->labels();
    ASSERT_EQ(patternLabels.size(), 8);
    bind();
    auto* slope = control<CPopup>(QStringLiteral("SlopeComboBox"));
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->labels().size(), 4);
    EXPECT_FALSE(slope->labels().contains(QString()));
    EXPECT_EQ(patterns()->labels(), patternLabels);
}

// Four steps: a saw, the reset, a second reset that changes nothing, and
// "Even Step", which leaves the slope where the reset put it.
TEST_F(userLFOBehaviourTest, PatternsAndTheResetSendTheirSteps)
{
    bind();
    write(QLatin1String(kTotalStep), 2);
    window->resetDefaults();
    settle();
    proxy.clear();

    pick(4);
    EXPECT_EQ(
        proxy.messages(),
        QList<QByteArray>(
            {message(0x15, 0x00), message(0x16, 0x2A), message(0x17, 0x54), message(0x18, 0x7F), message(0x14, 0x03)}));
    proxy.clear();
    control<COnOffButton>(QStringLiteral("ResetButton"))->click();
    settle();
    EXPECT_EQ(
        proxy.messages(),
        QList<QByteArray>(
            {message(0x15, 0x40), message(0x16, 0x40), message(0x17, 0x40), message(0x18, 0x40), message(0x14, 0x00)}));
    proxy.clear();
    window->resetDefaults();
    settle();
    EXPECT_TRUE(proxy.messages().isEmpty());
    pick(6);
    EXPECT_EQ(proxy.messages(),
              QList<QByteArray>({message(0x15, 0x7F), message(0x16, 0x00), message(0x17, 0x7F), message(0x18, 0x00)}));
}

TEST_F(userLFOBehaviourTest, TheResetSetsTheCurrentStepsToSixtyFourAndShowsAllSixtyFour)
{
    bind();
    write(QLatin1String(kTotalStep), 3);
    write(stepAddress(7), 5);
    pick(7);
    ASSERT_EQ(patterns()->currentSelection(), 7);
    window->calls.clear();
    control<COnOffButton>(QStringLiteral("ResetButton"))->click();
    settle();
    for (int step = 1; step <= 6; ++step) {
        EXPECT_EQ(read(stepAddress(step)), 64) << step;
        EXPECT_EQ(control<CDial>(knobOf(step))->value(), 64) << step;
    }
    EXPECT_EQ(read(stepAddress(7)), 5);
    EXPECT_EQ(read(QLatin1String(kSlope)), 0);
    EXPECT_EQ(patterns()->currentSelection(), 2);
    EXPECT_EQ(patterns()->currentText(), QStringLiteral("All 64"));
    // The popup is only told: nothing is applied through it.
    EXPECT_EQ(window->calls["slotTemplateChange"], 0);
}

// A pattern already shown applies again when picked: "Random" each time,
// and "All 0" puts back a step changed since.
TEST_F(userLFOBehaviourTest, APatternPickedAgainAppliesAgain)
{
    bind();
    pick(0);
    pick(0);
    EXPECT_EQ(window->calls["slotTemplateChange"], 2);
    pick(1);
    write(stepAddress(1), 50);
    pick(1);
    EXPECT_EQ(read(stepAddress(1)), 0);
    EXPECT_EQ(window->calls["slotTemplateChange"], 4);
}

TEST_F(userLFOBehaviourTest, CompareOnAtBindingGreysEveryControlButTheGraph)
{
    doc->setCompareMode(true);
    settle();
    ASSERT_TRUE(doc->compareMode());
    bind();
    for (const QString& name : named())
        EXPECT_FALSE(window->find(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(window->graph()->isEnabled());
}

// The signal itself greys the value windows, popups and buttons; the knobs
// keep their state.
TEST_F(userLFOBehaviourTest, TheCompareSignalGreysAllButTheKnobsAndTheGraph)
{
    bind();
    for (const bool on : {true, false}) {
        emit doc->enterCompareMode(on);
        EXPECT_EQ(window->calls["onEnterCompareMode"], on ? 1 : 2);
        for (const QString& name : named()) {
            const bool knob = name.startsWith(QLatin1String("m_Step"));
            EXPECT_EQ(window->find(name)->isEnabled(), knob || !on) << name.toStdString() << " " << on;
        }
        EXPECT_TRUE(window->graph()->isEnabled());
    }
}

// While comparing, a total-step change gives every control with a parameter
// its state: the knobs are greyed as well.
TEST_F(userLFOBehaviourTest, ATotalStepChangeWhileComparingGreysTheKnobs)
{
    bind();
    doc->setCompareMode(true);
    settle();
    ASSERT_TRUE(doc->compareMode());
    for (int step = 1; step <= 16; ++step)
        window->find(knobOf(step))->setEnabled(true);
    window->calls.clear();
    write(QLatin1String(kTotalStep), (read(QLatin1String(kTotalStep)) + 1) % 7);
    EXPECT_GE(window->calls["stepsChanged"], 1);
    for (int step = 1; step <= 16; ++step)
        EXPECT_FALSE(window->find(knobOf(step))->isEnabled()) << step;
    EXPECT_TRUE(window->graph()->isEnabled());
}

TEST_F(userLFOBehaviourTest, AStepCountFromSixteenToTwoLeavesEveryKnobAndField)
{
    bind();
    write(QLatin1String(kTotalStep), 6);
    write(QLatin1String(kTotalStep), 0);
    EXPECT_EQ(read(QLatin1String(kTotalStep)), 0);
    for (int step = 1; step <= 16; ++step) {
        for (const QString& name : {knobOf(step), fieldOf(step)}) {
            EXPECT_FALSE(window->find(name)->isHidden()) << name.toStdString();
            EXPECT_TRUE(window->find(name)->isEnabled()) << name.toStdString();
        }
    }
}

// A second binding leaves one notifier of each kind and one call per signal.
TEST_F(userLFOBehaviourTest, BindingTwiceLeavesOneNotifierOfEachAndOneCallPerSignal)
{
    bind();
    window->connectMemAPI();
    settle();
    const auto notifiersOn = [](const QObject& owner, const char* address) {
        int count = 0;
        for (const CSimpleNotifier* notifier : owner.findChildren<CSimpleNotifier*>())
            count += notifier->namedAddress() == QLatin1String(address) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(window->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(notifiersOn(*window->graph(), kTotalStep), 1);
    EXPECT_EQ(notifiersOn(*window->graph(), kSlope), 1);

    window->calls.clear();
    emit doc->enterCompareMode(false);
    EXPECT_EQ(window->calls["onEnterCompareMode"], 1);
    write(QLatin1String(kTotalStep), (read(QLatin1String(kTotalStep)) + 1) % 7);
    EXPECT_EQ(window->calls["stepsChanged"], 1);
}

} // namespace
