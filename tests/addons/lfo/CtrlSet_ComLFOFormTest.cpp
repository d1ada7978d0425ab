// The common controller-set and LFO window as its constructor leaves it,
// without a memory interface: its controls by class, texts, caption, size,
// the changes init makes, the graph and the focus chain.
#include "addons/lfo/CtrlSet_ComLFO.h"

#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "widgets/CDial.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include "tests/addons/lfo/CaptionTranslator.h"
#include "tests/addons/lfo/SourceRadios.h"
#include "tests/addons/lfo/WindowControls.h"
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace CtrlSetComLFOForms;

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

struct CtrlSetComLFOFormTest : ::testing::Test {
    // A new window for each test, built with default arguments, so what a test sees is the
    // constructor's work alone.
    void SetUp() override { window = std::make_unique<CtrlSet_ComLFO>(); }

    template <class T>
    T* control(const QString& name) const
    {
        // A missing name and a control of another class both end as null here. The failure is
        // recorded but not fatal, so a caller that goes on to use the pointer has to assert on it
        // first.
        T* found = qobject_cast<T*>(window->find(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    std::unique_ptr<CtrlSet_ComLFO> window;
};

template <class T>
int countExactly(const QWidget& root, const char* className)
{
    int count = 0;
    // findChildren searches the whole tree, so radios inside the groups are found, and it also
    // returns objects of derived classes. Comparing the class name keeps those out of the count.
    for (T* child : root.findChildren<T*>())
        count += qstrcmp(child->metaObject()->className(), className) == 0 ? 1 : 0;
    return count;
}

TEST_F(CtrlSetComLFOFormTest, ControlsByClass)
{
    EXPECT_EQ(countExactly<CDial>(*window, "CDial"), 9);
    EXPECT_EQ(countExactly<CTextSlider>(*window, "CTextSlider"), 24);
    EXPECT_EQ(countExactly<CPopup>(*window, "CPopup"), 17);
    EXPECT_EQ(countExactly<CRadioButton>(*window, "CRadioButton"), 60);
    EXPECT_EQ(countExactly<COnOffButton>(*window, "COnOffButton"), 37);
    EXPECT_EQ(window->findChildren<QButtonGroup*>().size(), 6);
    EXPECT_EQ(window->findChildren<CCommonLFO*>().size(), 1);
    // Every control but the radios sits straight on the window.
    EXPECT_EQ(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 153 - 60 + 1);
}

TEST_F(CtrlSetComLFOFormTest, NoControlShowsATextAndTheCaptionIsTheDesignOne)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("CtrlSet_ComLFO"));
    EXPECT_EQ(window->windowTitle(), text(kDesignCaption));
    int buttons = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // isNull is stricter than isEmpty: a button given an empty text would fail, so this shows
        // that no text was set.
        EXPECT_TRUE(button->text().isNull()) << button->objectName().toStdString();
        ++buttons;
    }
    // Radios, popups and on/off buttons together, 114. The count shows that the loop above met
    // them all.
    EXPECT_EQ(buttons, 60 + 17 + 37);
    for (int set = 1; set <= 6; ++set)
        EXPECT_TRUE(control<QFrame>(QStringLiteral("buttonGroupCSet%1").arg(set))->windowTitle().isNull());
}

TEST_F(CtrlSetComLFOFormTest, TheWindowHasOneFixedSize)
{
    const QSize designed(kWindowWidth, kWindowHeight);
    // Equal minimum and maximum sizes are what stop the window from being resized.
    EXPECT_EQ(window->minimumSize(), designed);
    EXPECT_EQ(window->maximumSize(), designed);
    EXPECT_EQ(window->size(), designed);
    EXPECT_TRUE(window->autoFillBackground());
}

TEST_F(CtrlSetComLFOFormTest, ANameGivenIsKept)
{
    CtrlSet_ComLFO named(nullptr, "commonWindow");
    EXPECT_EQ(named.objectName(), QStringLiteral("commonWindow"));
}

TEST_F(CtrlSetComLFOFormTest, SourceRadiosAfterInit)
{
    for (int set = 1; set <= 6; ++set) {
        auto* groupFrame = control<QFrame>(QStringLiteral("buttonGroupCSet%1").arg(set));
        ASSERT_NE(groupFrame, nullptr);
        EXPECT_EQ(groupFrame->geometry(), QRect(30, 42 + 30 * (set - 1), 215, 13));
        QButtonGroup* group = groupFrame->findChild<QButtonGroup*>();
        ASSERT_NE(group, nullptr);
        // Nine of the ten radios, because init takes RB out of the group.
        EXPECT_EQ(group->buttons().size(), 9);
        const QString source = QStringLiteral("FEkNormalCommonController/kNrmComCtrlSrc%1").arg(set);
        for (const SourceRadio& c : kSourceRadiosAfterInit) {
            auto* radio = control<CRadioButton>(QStringLiteral("CSet%1_%2").arg(text(c.stem)).arg(set));
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->radioValue(), c.value) << radio->objectName().toStdString();
            EXPECT_EQ(radio->geometry(), QRect(c.x, 0, 23, 13)) << radio->objectName().toStdString();
            EXPECT_EQ(radio->group(), group) << radio->objectName().toStdString();
            EXPECT_EQ(radio->namedAddress(), source);
            // isHidden tells whether the widget itself was hidden. isVisible would be false for
            // the whole window here, as it is never shown.
            EXPECT_FALSE(radio->isHidden());
        }
        auto* rb = control<CRadioButton>(QStringLiteral("CSetRB_%1").arg(set));
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isHidden());
        EXPECT_TRUE(rb->namedAddress().isEmpty());
        EXPECT_EQ(rb->group(), nullptr);
        // RB leaves the button group but stays a child of the frame, so the frame still owns it
        // and destroys it.
        EXPECT_EQ(rb->parentWidget(), groupFrame);
    }
}

// The controls this model has no parameter for are hidden and bound to nothing.
TEST_F(CtrlSetComLFOFormTest, InitHidesAndEmptiesTwentyThreeControls)
{
    int hidden = 0;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // A dynamic_cast reaches the proxy base across from QWidget. It gives null for widgets
        // without that base, and those are skipped even when hidden.
        auto* proxy = dynamic_cast<TMemProxy*>(child);
        if (!child->isHidden() || !proxy)
            continue;
        EXPECT_TRUE(proxy->namedAddress().isEmpty()) << child->objectName().toStdString();
        ++hidden;
    }
    EXPECT_EQ(hidden, 23);
}

TEST_F(CtrlSetComLFOFormTest, LFODestinationRowsAndTheGraph)
{
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"CCtrlDepth_7", {280, 297, 25, 13}},
        {"cDial1_4", {309, 321, 26, 26}},
        {"cPullDownMenu1_7_3", {341, 359, 74, 13}},
        {"CLFOEl1_3", {424, 358, 35, 13}},
    };
    for (const Case& c : cases) {
        // Asking for a plain QWidget lets one loop cover controls of different classes, since just
        // their geometry is compared.
        QWidget* found = control<QWidget>(text(c.name));
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->geometry(), c.rect) << c.name;
    }
    CCommonLFO* graph = window->graph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->parentWidget(), window.get());
    EXPECT_EQ(graph->geometry(), QRect(104, 300, 145, 80));
    EXPECT_FALSE(graph->isHidden());
}

TEST_F(CtrlSetComLFOFormTest, KindSettingsReachTheControls)
{
    auto* userLFO = control<COnOffButton>(QStringLiteral("cOnOffButton1"));
    ASSERT_NE(userLFO, nullptr);
    // This button shows the reverse of its value, while the element switches checked next do not,
    // so the setting must come from the row and not from the class.
    EXPECT_TRUE(userLFO->invertedLogic());
    auto* elementSwitch = control<COnOffButton>(QStringLiteral("CSetEl3_5"));
    ASSERT_NE(elementSwitch, nullptr);
    EXPECT_TRUE(elementSwitch->isToggleButton());
    EXPECT_FALSE(elementSwitch->invertedLogic());
    // Two popups with different column counts show that the number is taken from each one's row.
    EXPECT_EQ(control<CPopup>(QStringLiteral("cPullDownMenu1_4"))->columnsCount(), 7);
    EXPECT_EQ(control<CPopup>(QStringLiteral("cPullDownMenu1_7_2"))->columnsCount(), 1);
    auto* slider = control<CTextSlider>(QStringLiteral("CCtrlDepth_3"));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->useTableId());
    EXPECT_EQ(slider->tableId(), 0);
    auto* radio = control<CRadioButton>(QStringLiteral("CSetBC_2"));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(radio->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
}

// Tab runs through the controls in the form's chain; a control that takes no
// focus is passed over.
TEST_F(CtrlSetComLFOFormTest, TheFocusChainFollowsTheTabChain)
{
    QStringList expected;
    // The test is for the tab bit: StrongFocus contains it and ClickFocus does not, so a control
    // that takes focus by mouse alone is left out of the expected order.
    for (const char* name : kTabChain)
        if (window->find(text(name))->focusPolicy() & Qt::TabFocus)
            expected << text(name);
    // Guards against an empty or very short list, with which the comparison below would prove
    // little. More than 71 controls have to accept Tab.
    ASSERT_GT(expected.size(), 60 + 11);
    EXPECT_EQ(walkFocusChain(*window, expected), expected);
}

TEST(CtrlSetComLFOTranslation, TheCaptionIsTranslatedAndAddressesAreNot)
{
    // Two parameter addresses are handed to the translator beside the caption, so an address
    // passed through translation by mistake would show up in the last check.
    CaptionTranslator translator(
        "CtrlSet_ComLFO", kDesignCaption, "FEkNormalCommonLFO/kNrmComLFOWave", "FEkNormalCommonLFO/kNrmComLFOPhase");
    // The translator has to be in place before the window is built, because the constructor sets
    // the caption. It is removed right after, so later tests are not affected.
    QCoreApplication::installTranslator(&translator);
    CtrlSet_ComLFO window;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("translated caption"));
    auto* wave = qobject_cast<CPopup*>(window.find(QStringLiteral("cPullDownMenu1_7_4")));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->namedAddress(), QStringLiteral("FEkNormalCommonLFO/kNrmComLFOWave"));
}

} // namespace
