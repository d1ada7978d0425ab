/*
 * Checks radios that share one parameter and switches that write either end of a range. A radio
 * writes its own value when chosen and learns from a refresh that another value is set, so the
 * tests wait for the group to settle after a change. A switch works out its value from the state
 * it shows, with inverted logic swapping the ends and command mode writing nothing. Most checks
 * count writes, because a control that answers a refresh or a repeated click with a write of its
 * own would go unnoticed in the value alone.
 */
#include "widgets/CRadioButton.h"
#include "tests/widgets/BoundControlFixture.h"
#include "widgets/COnOffButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>

// One element's insertion-effect switch: effect A 1, effect B 2, through 0.
class CRadioButtonTest : public BoundControlTest {
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        addParam(QStringLiteral("kElement/kInsSw"), 2, 7, 0, 3, 0);
        auto* frame = new QFrame(window);
        new QButtonGroup(frame);
        // The radio for 0 comes last, so an index in radios is not the radio's value: index 2
        // stands for 0.
        const int values[] = {1, 2, 0};
        for (int value : values) {
            auto* radio = new CRadioButton(frame, QStringLiteral("radio%1").arg(value));
            radio->setRadioValue(value);
            radio->setNamedAddress(QStringLiteral("00kElement/kInsSw"));
            radios.append(radio);
        }
        bind();
    }

    // One flag per radio in the order of radios, so a comparison also shows when two or none are
    // chosen.
    QList<bool> chosen() const
    {
        QList<bool> states;
        for (const CRadioButton* radio : radios)
            states.append(radio->isChecked());
        return states;
    }

    QList<CRadioButton*> radios;
};

TEST_F(CRadioButtonTest, EachRadioWritesAndShowsItsValue)
{
    // The parameter starts at 0, which belongs to the third radio.
    EXPECT_EQ(chosen(), (QList<bool>{false, false, true}));
    const struct {
        int radio;
        int value;
        QList<bool> chosen;
    } clicks[] = {{0, 1, {true, false, false}}, {1, 2, {false, true, false}}, {2, 0, {false, false, true}}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.value);
        radios.at(c.radio)->click();
        EXPECT_EQ(api->value(2, 7, 0), c.value);
        EXPECT_EQ(api->writes().last().value, c.value);
        EXPECT_TRUE(waitFor([&] { return chosen() == c.chosen; }));
    }
    // One write per click: the radio that loses the choice must not write.
    EXPECT_EQ(api->writes().size(), 3);
}

// A press and release of the mouse changes the state without checkStateSet():
// the choice is still written, once, as by click().
TEST_F(CRadioButtonTest, AMouseClickWritesTheChoiceOnce)
{
    QTest::mouseClick(radios.at(0), Qt::LeftButton, {}, radios.at(0)->rect().center());
    EXPECT_EQ(api->value(2, 7, 0), 1);
    ASSERT_EQ(api->writes().size(), 1);
    // The radio is chosen already, so a second click has nothing to write.
    QTest::mouseClick(radios.at(0), Qt::LeftButton, {}, radios.at(0)->rect().center());
    EXPECT_EQ(api->writes().size(), 1) << "the chosen radio wrote again";
    radios.at(1)->click();
    EXPECT_EQ(api->writes().size(), 2);
    EXPECT_EQ(api->writes().last().value, 2);
}

TEST_F(CRadioButtonTest, AValueNoRadioStandsForShowsNoneChosen)
{
    // 3 is within the range but belongs to no radio. In Qt an exclusive group normally keeps its
    // checked button checked, so showing none is a case of its own.
    changeFromOutside(2, 7, 3);
    EXPECT_TRUE(waitFor([&] { return chosen() == QList<bool>{false, false, false}; }));
    // The radios must still follow the parameter after a state in which none was chosen.
    changeFromOutside(2, 7, 2);
    EXPECT_TRUE(waitFor([&] { return chosen() == QList<bool>{false, true, false}; }));
    EXPECT_EQ(api->writes().size(), 2);
}

TEST_F(CRadioButtonTest, AClickOnTheChosenRadioKeepsItChosenAlsoWithoutAGroup)
{
    // Its parent is the window and not the frame, so it stands outside the group that holds the
    // other radios.
    auto* alone = new CRadioButton(window, QStringLiteral("alone"));
    alone->setRadioValue(3);
    alone->setNamedAddress(QStringLiteral("00kElement/kInsSw"));
    // Binds again to take in the radio just added.
    bind();
    radios.at(2)->click();
    EXPECT_TRUE(radios.at(2)->isChecked());
    EXPECT_TRUE(api->writes().isEmpty());
    // The first click writes 3; the second finds the radio chosen and must neither write nor clear
    // it.
    alone->click();
    alone->click();
    EXPECT_TRUE(alone->isChecked());
    EXPECT_EQ(api->value(2, 7, 0), 3);
    EXPECT_EQ(api->writes().size(), 1);
}

TEST_F(CRadioButtonTest, ALightFollowsItsRadioAndTogglesIt)
{
    auto* light = new COnOffButton(window, QStringLiteral("light"));
    // The light has no address and reaches the parameter only through the radio. Its click toggles
    // the radio, the radio writes 1, and toggled() sets the light. These connections go by name at
    // run time, so a changed signature shows up only when the test runs.
    QObject::connect(radios.at(0), SIGNAL(toggled(bool)), light, SLOT(setOn(bool)));
    QObject::connect(light, SIGNAL(clicked()), radios.at(0), SLOT(toggle()));
    light->click();
    EXPECT_EQ(api->value(2, 7, 0), 1);
    EXPECT_TRUE(light->isOn());
    changeFromOutside(2, 7, 0);
    EXPECT_TRUE(waitFor([&] { return !light->isOn(); }));
}

class COnOffButtonTest : public BoundControlTest {
protected:
    // Makes a parameter of element 4 with range 0 to 127 and a switch addressed to it. Each switch
    // in a test needs its own param, and the caller has to call bind() afterwards.
    COnOffButton* makeSwitch(const QString& name, short param, int value)
    {
        addParam(name, 4, param, 0, 127, value);
        auto* button = new COnOffButton(window, name);
        button->setNamedAddress(QStringLiteral("00") + name);
        return button;
    }
};

TEST_F(COnOffButtonTest, AClickWritesTheOtherEndAndInvertedLogicSwapsThem)
{
    // A value other than 0 shows as on, so 64 is on and a click writes 0. With inverted logic 0
    // shows as on, and the click that turns it off writes 127.
    const struct {
        bool inverted;
        int start;
        bool shownOn;
        int written;
    } cases[] = {{false, 0, false, 127}, {false, 64, true, 0}, {true, 0, true, 127}, {true, 127, false, 0}};
    QList<COnOffButton*> buttons;
    for (const auto& c : cases) {
        COnOffButton* button =
            makeSwitch(QStringLiteral("k/k%1").arg(buttons.size()), static_cast<short>(buttons.size()), c.start);
        button->setInvertedLogic(c.inverted);
        buttons.append(button);
    }
    bind();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons.at(i)->isOn(), cases[i].shownOn);
        buttons.at(i)->click();
        EXPECT_EQ(api->value(4, static_cast<short>(i), 0), cases[i].written);
        EXPECT_EQ(buttons.at(i)->isOn(), !cases[i].shownOn);
    }
}

TEST_F(COnOffButtonTest, CommandButtonsAndTheStateSetterWriteNothing)
{
    COnOffButton* command = makeSwitch(QStringLiteral("k/kCommand"), 1, 0);
    command->setCommandMode(true);
    COnOffButton* checkableCommand = makeSwitch(QStringLiteral("k/kToggle"), 2, 0);
    // In command mode a toggle button still changes its own state; it only leaves the parameter
    // alone.
    checkableCommand->setCommandMode(true);
    checkableCommand->setToggleButton(true);
    COnOffButton* shown = makeSwitch(QStringLiteral("k/kShown"), 3, 0);
    bind();

    QSignalSpy clicks(command, SIGNAL(clicked()));
    command->click();
    command->click();
    EXPECT_EQ(clicks.size(), 2);
    // A plain command button reports its clicks but has no state to keep.
    EXPECT_FALSE(command->isOn());

    checkableCommand->click();
    EXPECT_TRUE(checkableCommand->isOn());

    QSignalSpy toggled(shown, &COnOffButton::toggled);
    QSignalSpy states(shown, &COnOffButton::stateChanged);
    // Setting the state from code sends both signals once, yet it is not a user edit and must not
    // write.
    shown->setOn(true);
    EXPECT_TRUE(shown->isOn());
    EXPECT_EQ(toggled.size(), 1);
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.at(0).at(0).toInt(), COnOffButton::On);
    EXPECT_TRUE(api->writes().isEmpty());
}

TEST_F(COnOffButtonTest, CheckableStateSetterTellsToggledOnce)
{
    COnOffButton* button = makeSwitch(QStringLiteral("k/kToggle"), 1, 0);
    button->setToggleButton(true);
    bind();
    QSignalSpy toggled(button, &COnOffButton::toggled);
    button->setOn(true);
    // Repeats the state on purpose: no change, so no second toggled.
    button->setOn(true);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(toggled.size(), 1);
    // The parameter is still 0, since setOn() wrote nothing. The click goes by the state shown,
    // on, and so turns the button off and writes 0.
    button->click();
    EXPECT_EQ(api->value(4, 1, 0), 0);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(toggled.size(), 2);
}
