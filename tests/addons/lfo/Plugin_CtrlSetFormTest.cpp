// The plug-in controller-set window as its constructor leaves it, without a
// memory interface: its controls, their addresses against the shipped set,
// what init changes, the settings that differ per control, the focus chain,
// and the background's lettering against the built window.
#include "addons/lfo/Plugin_CtrlSet.h"

#include "addons/lfo/LFOBackgrounds.h"
#include "addons/lfo/LFOImages.h"
#include "addons/lfo/forms/PluginCtrlSetForm.h"
#include "addons/shared/images/ImageCatalogue.h"
#include "tests/support/VoiceEditFixture.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include "tests/addons/lfo/CaptionTranslator.h"
#include "tests/addons/lfo/SourceRadios.h"
#include "tests/addons/lfo/WindowControls.h"
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace PluginCtrlSetForms;

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

// Builds a fresh window for each test, with the add-on's pictures registered around its whole life
// and no memory interface bound.
struct PluginCtrlSetFormTest : ::testing::Test {
    void SetUp() override
    {
        // The pictures are registered first, so that they can be found while the window sets up
        // its controls and palettes.
        ImageRegistry::instance().addCollection(&images);
        window = std::make_unique<Plugin_CtrlSet>();
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the window goes while its pictures are still served,
        // then the collection leaves the registry before the fixture destroys it.
        window.reset();
        ImageRegistry::instance().removeCollection(&images);
    }

    // Finds a control by its object name and casts it to the wanted class. A missing name or
    // another class records a failure and returns null without stopping the test, so a caller that
    // must not go on needs an ASSERT of its own.
    template <class T>
    T* control(const QString& name) const
    {
        T* found = qobject_cast<T*>(window->find(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <class T>
    T* control(const char* name) const
    {
        return control<T>(text(name));
    }

    // Declared ahead of the window and therefore destroyed after it.
    LFOImages images;
    std::unique_ptr<Plugin_CtrlSet> window;
};

TEST_F(PluginCtrlSetFormTest, FiftyFiveControlsOnAFixedWindowOverItsBackground)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("Plugin_CtrlSet"));
    // A name passed to the constructor takes the place of the default one.
    EXPECT_EQ(Plugin_CtrlSet(nullptr, "plugin").objectName(), QStringLiteral("plugin"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Control Set"));
    const QSize designed(565, 249);
    // Equal minimum and maximum sizes are what fix the window, so both are checked besides the
    // current size.
    EXPECT_EQ(window->minimumSize(), designed);
    EXPECT_EQ(window->maximumSize(), designed);
    EXPECT_EQ(window->size(), designed);
    EXPECT_TRUE(window->autoFillBackground());
    // The background is the texture of the window's palette brush; a picture that was not found
    // would leave it without this size.
    EXPECT_EQ(window->palette().brush(QPalette::Window).textureImage().size(), designed);

    EXPECT_EQ(window->findChildren<CDial*>().size(), 15);
    EXPECT_EQ(window->findChildren<CTextSlider*>().size(), 15);
    EXPECT_EQ(window->findChildren<CPopup*>().size(), 3);
    // The five counts add up to 55: 15 dials, 15 number boxes, 3 popups, 2 groups and 20 source
    // buttons.
    EXPECT_EQ(window->findChildren<QButtonGroup*>().size(), 2);
    EXPECT_EQ(window->findChildren<CRadioButton*>().size(), 20);
    // The source buttons sit in their groups, everything else on the window.
    EXPECT_EQ(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 55 - 20);
    // isNull is stricter than isEmpty: a button that was given an empty but non-null string would
    // fail as well.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        EXPECT_TRUE(button->text().isNull()) << button->objectName().toStdString();
}

TEST_F(PluginCtrlSetFormTest, InitRenumbersFC1AndFC2AndClosesTheStripsOverRB)
{
    for (int set = 1; set <= 2; ++set) {
        auto* frame = control<QFrame>(QStringLiteral("buttonGroupCSet%1").arg(set));
        ASSERT_NE(frame, nullptr);
        // The second set lies 30 lower, at y 72. The width of 215 is what nine buttons of 23 need
        // at a step of 24: 8 x 24 + 23.
        EXPECT_EQ(frame->geometry(), QRect(30, 42 + 30 * (set - 1), 215, 13));
        QButtonGroup* group = frame->findChild<QButtonGroup*>();
        ASSERT_NE(group, nullptr);
        // Each set has ten source buttons, and init takes RB out of the group, which leaves nine.
        EXPECT_EQ(group->buttons().size(), 9);
        const QString source = QStringLiteral("FEkPluginCommonController/kPlgComCtrlSrc%1").arg(set);
        // Gathers the values the nine buttons carry, to show afterwards that one number is left
        // unused.
        QSet<int> values;
        for (const SourceRadio& c : kSourceRadiosAfterInit) {
            auto* button = control<CRadioButton>(QStringLiteral("CSet%1_%2").arg(text(c.stem)).arg(set));
            ASSERT_NE(button, nullptr);
            const std::string name = button->objectName().toStdString();
            EXPECT_EQ(button->radioValue(), c.value) << name;
            EXPECT_EQ(button->geometry(), QRect(c.x, 0, 23, 13)) << name;
            EXPECT_EQ(button->group(), group) << name;
            // All nine buttons of a set share one parameter; they differ only in the value they
            // stand for.
            EXPECT_EQ(button->namedAddress(), source) << name;
            EXPECT_FALSE(button->isHidden()) << name;
            values.insert(button->radioValue());
        }
        EXPECT_FALSE(values.contains(2));
        auto* rb = control<CRadioButton>(QStringLiteral("CSetRB_%1").arg(set));
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isHidden());
        EXPECT_TRUE(rb->namedAddress().isEmpty());
        EXPECT_EQ(rb->group(), nullptr);
        // RB is hidden, unbound and out of its group, but it is not deleted: it stays a child of
        // the frame, so a lookup by name still finds it.
        EXPECT_EQ(rb->parentWidget(), frame);
    }
}

// Each depth is a dial and a number box on one parameter; the two
// destinations and AC1's controller number are the popups.
TEST_F(PluginCtrlSetFormTest, EachControlIsBoundToItsParameter)
{
    // One parameter and the controls that edit it; dial is null where a popup does the work alone.
    struct Case {
        const char* address;
        const char* dial;
        const char* box; // a popup where there is no dial
    };
    // These are 15 depths and 3 popups. The two source parameters, which the radio buttons share,
    // are checked in the test of the groups.
    const Case cases[] = {
        {"FEkPluginCommonController/kPlgComCtrlDepth1", "cDial1", "CCtrlDepth_1"},
        {"FEkPluginCommonController/kPlgComCtrlDepth2", "cDial1_2", "CCtrlDepth_2"},
        {"FEkPluginElement/kPlgElmMWFilterCtrl", "cDial1_3", "CCtrlDepth_2_2"},
        {"FEkPluginElement/kPlgElmMWPM", "cDial1_3_2", "CCtrlDepth_2_2_2"},
        {"FEkPluginElement/kPlgElmMWFM", "cDial1_3_3", "CCtrlDepth_2_2_2_2"},
        {"FEkPluginElement/kPlgElmMWAM", "cDial1_3_4", "CCtrlDepth_2_2_2_2_2"},
        {"FEkPluginElement/kPlgElmATPitch", "cDial1_3_5_3", "CCtrlDepth_2_2_3_3"},
        {"FEkPluginElement/kPlgElmATCutoff", "cDial1_3_5", "CCtrlDepth_2_2_3"},
        {"FEkPluginElement/kPlgElmATPM", "cDial1_3_2_2", "CCtrlDepth_2_2_2_3"},
        {"FEkPluginElement/kPlgElmATFM", "cDial1_3_3_2", "CCtrlDepth_2_2_2_2_3"},
        {"FEkPluginElement/kPlgElmATAM", "cDial1_3_4_2", "CCtrlDepth_2_2_2_2_2_2"},
        {"FEkPluginElement/kPlgElmAC1Cutoff", "cDial1_3_5_2", "CCtrlDepth_2_2_3_2"},
        {"FEkPluginElement/kPlgElmAC1PM", "cDial1_3_2_2_2", "CCtrlDepth_2_2_2_3_2"},
        {"FEkPluginElement/kPlgElmAC1FM", "cDial1_3_3_2_2", "CCtrlDepth_2_2_2_2_3_2"},
        {"FEkPluginElement/kPlgElmAC1AM", "cDial1_3_4_2_2", "CCtrlDepth_2_2_2_2_2_2_2"},
        {"FEkPluginCommonController/kPlgComCtrlDest1", nullptr, "cPullDownMenu1_1"},
        {"FEkPluginCommonController/kPlgComCtrlDest2", nullptr, "cPullDownMenu1_2"},
        {"FEkPluginElement/kPlgElmAC1CtrlNo", nullptr, "cPullDownMenu1_3"},
    };
    for (const Case& c : cases) {
        if (c.dial) {
            EXPECT_EQ(control<CDial>(c.dial)->namedAddress(), text(c.address)) << c.dial;
        }
        // The box column mixes number boxes and popups, so the address is read through TMemProxy,
        // which both have in common. A name that is not found ends in null here too.
        auto* proxy = dynamic_cast<TMemProxy*>(window->find(text(c.box)));
        ASSERT_NE(proxy, nullptr) << c.box;
        EXPECT_EQ(proxy->namedAddress(), text(c.address)) << c.box;
    }

    // 53 rows carry an address; init takes it from the two RB buttons.
    int rowsAddressed = 0;
    for (const FormRow& row : kRows)
        rowsAddressed += row.address ? 1 : 0;
    // The 55 rows less the two group frames, which have no parameter of their own.
    EXPECT_EQ(rowsAddressed, 53);
    const QList<TMemProxy*> bound = addressedControls(*window);
    // 53 less the two RB buttons that lost their address.
    EXPECT_EQ(bound.size(), 51);
    const QSet<QString> names = addressesOf(bound);
    // Several controls share an address: 15 depths, 3 popup parameters and 2 sources make 20
    // different names for 51 controls.
    EXPECT_EQ(names.size(), 20);
    for (const QString& name : names) {
        // A name that cannot be described gives an empty optional, so that is tested before its
        // field is read.
        const std::optional<VoiceEditFixture::Parameter> parameter = VoiceEditFixture::describe(name);
        EXPECT_TRUE(parameter && parameter->described) << name.toStdString();
    }
}

TEST_F(PluginCtrlSetFormTest, SettingsThatDifferPerControl)
{
    // The table switches the number tool tip on for five dials and leaves
    // the others to the control, which shows it too.
    QStringList tipped;
    // The flag is one bit among others in the row, hence the mask. Names are collected in table
    // order, and the comparison below depends on that order.
    for (const FormRow& row : kRows)
        if (row.extras.flags & kFlagNumberTipOn)
            tipped << text(row.name);
    EXPECT_EQ(tipped, (QStringList{"cDial1", "cDial1_2", "cDial1_3_5_3", "cDial1_3", "cDial1_3_5"}));
    for (CDial* dial : window->findChildren<CDial*>()) {
        const std::string name = dial->objectName().toStdString();
        EXPECT_TRUE(dial->numberToolTip()) << name;
        EXPECT_EQ(dial->focusPolicy(), Qt::StrongFocus) << name;
        EXPECT_EQ(dial->focusColor(), QColor(212, 255, 254)) << name;
        EXPECT_TRUE(dial->isTransparent()) << name;
        // The same 29 frames the knob strip is cut into; another number would show parts of two
        // neighbouring knob positions.
        EXPECT_EQ(dial->nSubImages(), 29) << name;
    }

    // Read from a newly made popup instead of being written down, so the first two popups are held
    // to whatever the class itself sets.
    const Qt::FocusPolicy popupDefault = CPopup(nullptr, QString()).focusPolicy();
    // The settings in which the three popups differ; what they share is checked in the loop
    // without a column here.
    struct PopupCase {
        const char* name;
        int columns;
        Qt::FocusPolicy focus;
    };
    for (const PopupCase& c : {PopupCase{"cPullDownMenu1_1", 6, popupDefault},
                               PopupCase{"cPullDownMenu1_2", 6, popupDefault},
                               PopupCase{"cPullDownMenu1_3", 4, Qt::StrongFocus}}) {
        auto* popup = control<CPopup>(c.name);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->columnsCount(), c.columns) << c.name;
        EXPECT_EQ(popup->focusPolicy(), c.focus) << c.name;
        EXPECT_EQ(popup->focusColor(), QColor(155, 255, 255)) << c.name;
        EXPECT_EQ(popup->buttonTextColor(), QColor(0, 255, 255)) << c.name;
        EXPECT_TRUE(popup->greyOnDisable()) << c.name;
    }

    for (CTextSlider* box : window->findChildren<CTextSlider*>()) {
        const std::string name = box->objectName().toStdString();
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 255, 255)) << name;
        EXPECT_TRUE(box->useTableId()) << name;
        EXPECT_EQ(box->tableId(), 0) << name;
        EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << name;
    }
}

TEST_F(PluginCtrlSetFormTest, GroupsAndSourceButtonsWearTheirPalettes)
{
    const QPalette group = control<QFrame>("buttonGroupCSet2")->palette();
    EXPECT_EQ(group.color(QPalette::Window), QColor(158, 164, 191));
    EXPECT_EQ(group.color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(group.color(QPalette::Disabled, QPalette::ButtonText), QColor(128, 128, 128));

    const QImage picture = ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV_CNTRLSET.png")).toImage();
    // Without a picture the comparison with the buttons' textures would prove nothing, so the test
    // ends here.
    ASSERT_FALSE(picture.isNull());
    for (CRadioButton* button : window->findChildren<CRadioButton*>()) {
        const std::string name = button->objectName().toStdString();
        EXPECT_EQ(button->focusPolicy(), Qt::ClickFocus) << name;
        EXPECT_EQ(button->nSubImages(), 3) << name;
        const QPalette palette = button->palette();
        // A palette keeps separate colours for the active, inactive and disabled states, so the
        // checks name the state they read.
        const QBrush background = palette.brush(QPalette::Disabled, QPalette::Window);
        EXPECT_EQ(background.color(), QColor(0, 0, 0)) << name;
        EXPECT_EQ(background.textureImage(), picture) << name;
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0)) << name;
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128)) << name;
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Midlight), QColor(220, 220, 220)) << name;
    }
}

// A dial shows one 26 x 26 frame of its knob strip, a source button one
// 23 x 13 frame of its three.
TEST(PluginCtrlSetTables, EachStripFrameIsTheSizeOfItsControl)
{
    // Compares the form table with the catalogue alone, so no window and no registered pictures
    // are needed.
    for (const FormRow& row : kRows) {
        if (!row.extras.image)
            continue;
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(text(row.extras.image));
        ASSERT_NE(entry, nullptr) << row.extras.image;
        EXPECT_EQ(entry->frames, row.extras.frameCount) << row.name;
        // The width is the strip's own, but the height is that of one frame, since the frames lie
        // one below the other.
        EXPECT_EQ(QSize(entry->size.width(), entry->frameHeight()), QSize(row.rect.w, row.rect.h)) << row.name;
    }
}

// The chain as the window's designer ordered it: set by set, the AT pitch
// cell and AC1's controller number, then the grid column by column.
// clang-format off
const char* const kDesignedChain[] = {
    "CSetFS_1", "CSetFC1_1", "CSetFC2_1", "CSetBC_1", "CSetAT_1", "CSetPB_1", "CSetMW_1", "CSetRB_1", "CSetAS1_1", "CSetAS2_1",
    "CCtrlDepth_1", "cDial1", "cPullDownMenu1_1",
    "CSetFS_2", "CSetFC1_2", "CSetFC2_2", "CSetBC_2", "CSetAT_2", "CSetPB_2", "CSetMW_2", "CSetRB_2", "CSetAS1_2", "CSetAS2_2",
    "CCtrlDepth_2", "cDial1_2", "cPullDownMenu1_2",
    "CCtrlDepth_2_2_3_3", "cDial1_3_5_3", "cPullDownMenu1_3",
    "CCtrlDepth_2_2", "cDial1_3", "CCtrlDepth_2_2_3", "cDial1_3_5", "CCtrlDepth_2_2_3_2", "cDial1_3_5_2",
    "CCtrlDepth_2_2_2", "cDial1_3_2", "CCtrlDepth_2_2_2_3", "cDial1_3_2_2", "CCtrlDepth_2_2_2_3_2", "cDial1_3_2_2_2",
    "CCtrlDepth_2_2_2_2", "cDial1_3_3", "CCtrlDepth_2_2_2_2_3", "cDial1_3_3_2", "CCtrlDepth_2_2_2_2_3_2", "cDial1_3_3_2_2",
    "CCtrlDepth_2_2_2_2_2", "cDial1_3_4", "CCtrlDepth_2_2_2_2_2_2", "cDial1_3_4_2", "CCtrlDepth_2_2_2_2_2_2_2", "cDial1_3_4_2_2",
};
// clang-format on

// The source buttons stand in the chain but Tab passes them by.
TEST_F(PluginCtrlSetFormTest, TabFollowsTheDesignedChain)
{
    // The test has two steps: the form's table must repeat the designed order, and then the built
    // window must follow it when focus moves.
    QStringList designed;
    for (const char* name : kDesignedChain)
        designed << text(name);
    QStringList table;
    for (const char* name : kTabChain)
        table << text(name);
    EXPECT_EQ(table, designed);

    QStringList expected;
    // Looks for the Tab bit in the policy. Strong focus includes it and click focus does not, so
    // the source buttons drop out and the rest keep their order.
    for (const QString& name : designed)
        if (window->find(name)->focusPolicy() & Qt::TabFocus)
            expected << name;
    // 33 controls remain: 15 dials, 15 number boxes and 3 popups. The count also proves that the
    // two popups with the default policy can be reached by Tab.
    ASSERT_EQ(expected.size(), 53 - 20);
    EXPECT_EQ(walkFocusChain(*window, expected), expected);
}

TEST_F(PluginCtrlSetFormTest, BeforeBindingCompareAndTheListsChangeNothing)
{
    // With no memory interface bound, none of these three calls may fail. The popups must end up
    // enabled although compare mode was announced, and their lists must stay empty.
    window->OnEnterCompareMode(true);
    window->initComboBoxesFromMemAPI();
    window->connectMemAPI();
    for (CPopup* popup : window->findChildren<CPopup*>()) {
        EXPECT_TRUE(popup->isEnabled()) << popup->objectName().toStdString();
        EXPECT_TRUE(popup->labels().isEmpty()) << popup->objectName().toStdString();
    }
}

// The background's lettering is placed against exactly the controls the
// window shows once set up.
TEST_F(PluginCtrlSetFormTest, TheBackgroundIsLetteredAgainstTheBuiltWindow)
{
    const QHash<QString, QRect> shown = visibleControls(*window);
    // The 55 controls less the two hidden RB buttons.
    EXPECT_EQ(shown.size(), 55 - 2);
    // Names and rectangles must both match, so moving a control in the form means updating what
    // the background is lettered against.
    EXPECT_EQ(LFOBackgrounds::controlRects(text(kBackground)), shown);
}

TEST(PluginCtrlSetTranslation, TheCaptionIsTranslatedAndAddressesAreNot)
{
    // The translator is given two addresses besides the caption, so that an address sent through
    // translation by mistake would be noticed.
    CaptionTranslator translator(
        "Plugin_CtrlSet", "Control Set", "FEkPluginElement/kPlgElmATPitch", "FEkPluginElement/kPlgElmATCutoff");
    QCoreApplication::installTranslator(&translator);
    Plugin_CtrlSet window;
    // Removed before the checks, so the title has to be the one the window took while it was being
    // constructed.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("translated caption"));
    auto* dial = qobject_cast<CDial*>(window.find(QStringLiteral("cDial1_3_5_3")));
    ASSERT_NE(dial, nullptr);
    // An address is a lookup key and not a text for the user, so it must come through unchanged in
    // every language.
    EXPECT_EQ(dial->namedAddress(), QStringLiteral("FEkPluginElement/kPlgElmATPitch"));
}

} // namespace
