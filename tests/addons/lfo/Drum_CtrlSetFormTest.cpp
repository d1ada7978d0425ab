// The drum controller-set window as its constructor leaves it, without a
// memory interface: its controls in creation order, texts and addresses, the
// changes init makes, palettes, the focus chain and a translation.
#include "addons/lfo/Drum_CtrlSet.h"

#include "addons/lfo/LFOImages.h"
#include "utilities/ImageRegistry.h"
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
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order matters: it is the order of creation inside a group and of the Tab key inside a set.
// RB is listed although init hides it, because the radio still exists.
constexpr const char* kStems[] = {"FS", "FC1", "FC2", "BC", "AT", "PB", "MW", "RB", "AS1", "AS2"};
// Sliders and groups are created in this order, set 4 last. Tests of creation order use this list;
// tests of position or focus count from 1 to 6.
constexpr int kCreatedSets[] = {1, 2, 3, 5, 6, 4};

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

// Top of a set's row in window coordinates: 42 for set 1 and 30 pixels more for each further set,
// so set 4 is at 132 and set 6 at 192. Groups, sliders and popups stand on it; knobs have heights
// of their own.
int rowY(int set)
{
    return 42 + 30 * (set - 1);
}

// Set 1 carries the bare stem and later sets add their number: "CCtrlDepth" for set 1,
// "CCtrlDepth_5" for set 5.
QString suffixed(const char* stem, int set)
{
    return set == 1 ? text(stem) : QStringLiteral("%1_%2").arg(text(stem)).arg(set);
}

// Unlike sliders and popups, radios number the first set too: "CSetFS_1".
QString radioName(const char* stem, int set)
{
    return QStringLiteral("CSet%1_%2").arg(text(stem)).arg(set);
}

QString groupName(int set)
{
    return QStringLiteral("buttonGroupCSet%1").arg(set);
}

QString sliderName(int set)
{
    return suffixed("CCtrlDepth", set);
}

// One "_2" is added per set after the first, so set 3 is "cDial1_2_2" and not "cDial1_3".
QString knobName(int set)
{
    return QStringLiteral("cDial1") + QStringLiteral("_2").repeated(set - 1);
}

QString popupName(int set)
{
    return suffixed("cPullDownMenu1", set);
}

struct DrumCtrlSetFormTest : ::testing::Test {
    // The add-on's pictures, as its library registers them when loaded.
    static void SetUpTestSuite() { qInitImages_vorn_zar21_editor_voicelfo_addon(); }
    // A new window for each test, so texts or states changed by one test cannot reach the next.
    void SetUp() override { window = std::make_unique<Drum_CtrlSet>(); }

    // A missing name and a control of another type both end as null here, since qobject_cast gives
    // null for either. The failure is recorded with the name and the test continues, so callers
    // that need the control assert on the pointer themselves.
    template <class T>
    T* control(const QString& name) const
    {
        T* found = qobject_cast<T*>(window->find(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    std::unique_ptr<Drum_CtrlSet> window;
};

TEST_F(DrumCtrlSetFormTest, EightyFourControlsInCreationOrder)
{
    // Three runs in creation order: popups from set 6 down to 1, knobs from 1 up to 6, then slider
    // and group in pairs in the order of kCreatedSets.
    QStringList onWindow;
    for (int set = 6; set >= 1; --set)
        onWindow << popupName(set);
    for (int set = 1; set <= 6; ++set)
        onWindow << knobName(set);
    for (int set : kCreatedSets)
        onWindow << sliderName(set) << groupName(set);
    QStringList made;
    // QObject keeps its children in the order they were added, which is what makes creation order
    // visible. Objects that are not widgets are passed over.
    for (const QObject* child : window->children())
        if (child->isWidgetType())
            made << child->objectName();
    EXPECT_EQ(made, onWindow);

    for (int set : kCreatedSets) {
        QStringList radios;
        for (const char* stem : kStems)
            radios << radioName(stem, set);
        // Radios are children of their group's frame, not of the window, so each frame is listed
        // separately.
        QStringList inGroup;
        for (const QObject* child : control<QFrame>(groupName(set))->children())
            if (child->isWidgetType())
                inGroup << child->objectName();
        EXPECT_EQ(inGroup, radios) << set;
    }

    EXPECT_EQ(window->findChildren<CPopup*>().size(), 6);
    EXPECT_EQ(window->findChildren<CDial*>().size(), 6);
    EXPECT_EQ(window->findChildren<CTextSlider*>().size(), 6);
    EXPECT_EQ(window->findChildren<CRadioButton*>().size(), 60);
    EXPECT_EQ(window->findChildren<QButtonGroup*>().size(), 6);
    // The grand total, 6 popups, 6 knobs, 6 sliders, 60 radios and 6 frames, leaves no room for
    // another widget. The QButtonGroup objects are not widgets and do not count.
    EXPECT_EQ(window->findChildren<QWidget*>().size(), 84);
}

TEST_F(DrumCtrlSetFormTest, NameCaptionAndFixedSize)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("Drum_CtrlSet"));
    // A name given to the constructor replaces the default one.
    EXPECT_EQ(Drum_CtrlSet(nullptr, "drumWindow").objectName(), QStringLiteral("drumWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Control Set"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    const QSize designed(431, 223);
    EXPECT_EQ(window->minimumSize(), designed);
    EXPECT_EQ(window->maximumSize(), designed);
    EXPECT_EQ(window->size(), designed);
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->palette().brush(QPalette::Window).style(), Qt::TexturePattern);
}

// Texts start out as something, so the null ones are languageChange's own.
TEST_F(DrumCtrlSetFormTest, LanguageChangeGivesNullTextsAndTitlesAndSeventyEightAddresses)
{
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        button->setText(QStringLiteral("x"));
    const QList<QFrame*> groups = window->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^buttonGroup")));
    for (QFrame* group : groups)
        group->setWindowTitle(QStringLiteral("x"));
    // The caption is emptied so that finding it again below proves languageChange set it, not the
    // constructor.
    window->setWindowTitle(QString());

    // Called by name through the meta-object, so the slot must stay known to it under exactly this
    // name.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "languageChange"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Control Set"));
    EXPECT_EQ(buttons.size(), 66);
    // Null is stricter than empty: a text set to "" would be empty but not null, and would fail.
    for (const QAbstractButton* button : buttons)
        EXPECT_TRUE(button->text().isNull()) << button->objectName().toStdString();
    EXPECT_EQ(groups.size(), 6);
    for (const QFrame* group : groups)
        EXPECT_TRUE(group->windowTitle().isNull()) << group->objectName().toStdString();

    const QList<TMemProxy*> addressed = addressedControls(*window);
    // All 84 widgets but the six frames. Here languageChange has given the RB radios an address as
    // well, although the constructor leaves them without one, as the next test shows. They add no
    // new parameter: the distinct addresses are still 18.
    EXPECT_EQ(addressed.size(), 78);
    EXPECT_EQ(addressesOf(addressed).size(), 18);
}

TEST_F(DrumCtrlSetFormTest, EachSetBindsItsThreeParameters)
{
    for (int set = 1; set <= 6; ++set) {
        // Builds the expected address from parameter and set, for instance
        // "FEkDrumCommonController/kDrmComCtrlDepth4". Plain std::string keeps failure messages
        // readable.
        const auto address = [set](const char* parameter) {
            return QStringLiteral("FEkDrumCommonController/kDrmComCtrl%1%2")
                .arg(text(parameter))
                .arg(set)
                .toStdString();
        };
        EXPECT_EQ(control<CPopup>(popupName(set))->namedAddress().toStdString(), address("Dest"));
        EXPECT_EQ(control<CDial>(knobName(set))->namedAddress().toStdString(), address("Depth"));
        EXPECT_EQ(control<CTextSlider>(sliderName(set))->namedAddress().toStdString(), address("Depth"));
        for (const char* stem : kStems) {
            // qstrcmp gives 0 for equal strings. The RB radio must have no address, so that it is
            // not bound with the other nine.
            const std::string expected = qstrcmp(stem, "RB") == 0 ? std::string() : address("Src");
            EXPECT_EQ(control<CRadioButton>(radioName(stem, set))->namedAddress().toStdString(), expected)
                << stem << set;
        }
    }
}

TEST_F(DrumCtrlSetFormTest, NineSourcesPerSetAfterInit)
{
    for (int set = 1; set <= 6; ++set) {
        auto* groupFrame = control<QFrame>(groupName(set));
        ASSERT_NE(groupFrame, nullptr);
        EXPECT_EQ(groupFrame->geometry(), QRect(30, rowY(set), 215, 13));
        QButtonGroup* group = groupFrame->findChild<QButtonGroup*>();
        ASSERT_NE(group, nullptr);
        // Ten radios were created in the frame, but RB has been taken out of the button group.
        EXPECT_EQ(group->buttons().size(), 9);
        for (const SourceRadio& c : kSourceRadiosAfterInit) {
            auto* radio = control<CRadioButton>(radioName(c.stem, set));
            ASSERT_NE(radio, nullptr);
            const std::string name = radio->objectName().toStdString();
            EXPECT_EQ(radio->radioValue(), c.value) << name;
            // Radio positions are relative to the group's frame, hence y is 0 in every set; in set
            // 3 that is y 102 of the window.
            EXPECT_EQ(radio->geometry(), QRect(c.x, 0, 23, 13)) << name;
            EXPECT_EQ(radio->group(), group) << name;
            // The window is never shown here, so isVisible would be false for every control.
            // isHidden tells only whether the radio itself was hidden.
            EXPECT_FALSE(radio->isHidden()) << name;
        }
        // RB is hidden and out of the button group, but not deleted: it keeps its parent frame and
        // its x of 168, and can still be found by name.
        auto* rb = control<CRadioButton>(radioName("RB", set));
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isHidden());
        EXPECT_EQ(rb->group(), nullptr);
        EXPECT_EQ(rb->parentWidget(), groupFrame);
        EXPECT_EQ(rb->geometry().x(), 168);
    }
}

TEST_F(DrumCtrlSetFormTest, SliderKnobAndPopupOfEachSet)
{
    // Knobs do not follow the 30-pixel grid: their steps are 30, 29, 32, 28 and 31, and the knob
    // of set 3 stands one pixel further left. Deriving these from rowY would give wrong positions.
    const int knobY[] = {34, 64, 93, 125, 153, 184};
    for (int set = 1; set <= 6; ++set) {
        EXPECT_EQ(control<QWidget>(sliderName(set))->geometry(), QRect(279, rowY(set), 25, 12)) << set;
        EXPECT_EQ(control<QWidget>(knobName(set))->geometry(), QRect(set == 3 ? 308 : 309, knobY[set - 1], 26, 26))
            << set;
        EXPECT_EQ(control<QWidget>(popupName(set))->geometry(), QRect(343, rowY(set), 69, 12)) << set;
    }
}

TEST_F(DrumCtrlSetFormTest, KindSettingsReachTheControls)
{
    // One control of each kind stands for the rest, each taken from a different set.
    auto* popup = control<CPopup>(popupName(4));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->columnsCount(), 6);
    EXPECT_EQ(popup->focusColor(), QColor(155, 255, 255));
    auto* knob = control<CDial>(knobName(2));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->nSubImages(), 29);
    EXPECT_TRUE(knob->numberToolTip());
    EXPECT_EQ(knob->focusColor(), QColor(212, 255, 254));
    auto* slider = control<CTextSlider>(sliderName(5));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->useTableId());
    EXPECT_TRUE(slider->clickStepping());
    EXPECT_EQ(slider->tableId(), 0);
    EXPECT_EQ(control<CRadioButton>(radioName("AT", 3))->nSubImages(), 3);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Frames must refuse focus so that Tab goes from control to control without stopping on
        // the group around the radios.
        const bool isGroup = child->objectName().startsWith(QStringLiteral("buttonGroup"));
        EXPECT_EQ(child->focusPolicy(), isGroup ? Qt::NoFocus : Qt::StrongFocus) << child->objectName().toStdString();
    }
}

TEST_F(DrumCtrlSetFormTest, GroupAndRadioPalettes)
{
    const QColor white(255, 255, 255);
    const QColor lavender(158, 164, 191);
    // The FS radio of set 2 is the exception among the 60: white text on plain lavender in all
    // three colour groups, where the others have black text on a picture.
    const QPalette first = control<QWidget>(radioName("FS", 2))->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(first.color(group, QPalette::WindowText), white) << group;
        EXPECT_EQ(first.brush(group, QPalette::Window), QBrush(lavender)) << group;
    }
    for (int set = 1; set <= 6; ++set) {
        const QPalette group = control<QWidget>(groupName(set))->palette();
        // Only the group of set 6 greys its text when disabled; the other five stay white.
        EXPECT_EQ(group.color(QPalette::Disabled, QPalette::WindowText), set == 6 ? QColor(128, 128, 128) : white)
            << set;
        EXPECT_EQ(group.color(QPalette::Active, QPalette::Window), lavender) << set;
        EXPECT_EQ(group.color(QPalette::Active, QPalette::Midlight), QColor(223, 223, 223)) << set;
        EXPECT_EQ(group.color(QPalette::Inactive, QPalette::Midlight), QColor(220, 220, 220)) << set;
    }

    const QImage picture = ImageRegistry::instance().pixmap(QStringLiteral("talvo_TLV_CNTRLSET.png")).toImage();
    // Needed before the comparisons: a missing picture would be a null image, and it would equal
    // the null image of a radio without a texture.
    ASSERT_FALSE(picture.isNull());
    int pictured = 0;
    for (const CRadioButton* radio : window->findChildren<CRadioButton*>()) {
        if (radio->objectName() == QStringLiteral("CSetFS_2"))
            continue;
        const QPalette palette = radio->palette();
        const QBrush background = palette.brush(QPalette::Active, QPalette::Window);
        // The pixels are compared as images, so it does not matter whether the radio's pixmap is
        // the same object as the registry's.
        EXPECT_EQ(background.texture().toImage(), picture) << radio->objectName().toStdString();
        EXPECT_EQ(background.color(), QColor(0, 0, 0)) << radio->objectName().toStdString();
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
        ++pictured;
    }
    // 60 radios less CSetFS_2, which shows that the loop really met them all.
    EXPECT_EQ(pictured, 59);
}

// Tab runs set by set, so it leaves set 3 for set 4, made after sets 5 and 6.
TEST_F(DrumCtrlSetFormTest, TheFocusChainRunsSetBySet)
{
    // Thirteen stops per set, ten radios, slider, knob and popup, make 78. The hidden RB radios
    // are in the chain too.
    QStringList expected;
    for (int set = 1; set <= 6; ++set) {
        for (const char* stem : kStems)
            expected << radioName(stem, set);
        expected << sliderName(set) << knobName(set) << popupName(set);
    }
    ASSERT_EQ(expected.size(), 78);
    ASSERT_NE(window->find(expected.first()), nullptr);
    EXPECT_EQ(walkFocusChain(*window, expected), expected);

    // Steps past widgets that do not take Tab, such as group frames. The focus chain is a ring, so
    // the loop ends at the latest when it comes back to the popup it started from.
    QWidget* next = control<QWidget>(popupName(3))->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->objectName(), QStringLiteral("CSetFS_4"));
}

TEST_F(DrumCtrlSetFormTest, WithoutAMemoryInterfaceNothingChanges)
{
    // All three calls must cope with having no interface. Even with compare mode on, the controls
    // stay enabled, and the popups stay empty because nothing supplies their lists.
    window->connectMemAPI();
    window->initComboBoxesFromMemAPI();
    window->OnEnterCompareMode(true);
    for (const QWidget* child : window->findChildren<QWidget*>())
        EXPECT_TRUE(child->isEnabled()) << child->objectName().toStdString();
    for (const CPopup* popup : window->findChildren<CPopup*>())
        EXPECT_TRUE(popup->labels().isEmpty()) << popup->objectName().toStdString();
}

TEST(DrumCtrlSetTranslation, TheCaptionIsTranslatedAndAddressesAreNot)
{
    // The last two texts are the addresses of sets 3 and 4. The popup of set 3 must keep its own
    // address, or it would edit another set's parameter in a translated program.
    CaptionTranslator translator("Drum_CtrlSet",
                                 "Control Set",
                                 "FEkDrumCommonController/kDrmComCtrlDest3",
                                 "FEkDrumCommonController/kDrmComCtrlDest4");
    // The translator has to be in place while the constructor sets the texts. It is removed at
    // once so that later tests are not translated, and the caption keeps what it was given.
    QCoreApplication::installTranslator(&translator);
    Drum_CtrlSet window;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("translated caption"));
    auto* popup = qobject_cast<CPopup*>(window.find(QStringLiteral("cPullDownMenu1_3")));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->namedAddress(), QStringLiteral("FEkDrumCommonController/kDrmComCtrlDest3"));
}

} // namespace
