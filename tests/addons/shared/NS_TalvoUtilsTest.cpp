/*
 * Checks how list controls are filled with the value texts of the parameters bound to them, and
 * how a menu item is found by its id. The filling tests register a parameter, give a control its
 * address, call bind() and then fill, and they compare the joined list the control was handed. The
 * last test needs no control and searches a plain QMenu.
 */
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "tests/widgets/BoundControlFixture.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QAction>
#include <QMenu>

namespace {

// Keeps every list it is given, then shows it as a popup does.
class RecordingPopup : public CPopup {
public:
    using CPopup::CPopup;
    // Has the signature of a list setter, so it can be passed where the real setter would go;
    // lists then shows how often it was called as well as with what.
    void takeLabels(const QString& list)
    {
        lists.append(list);
        setLabels(list);
    }
    QStringList lists;
};

} // namespace

class NS_TalvoUtilsTest : public BoundControlTest {
protected:
    // Must run before bind(). The control's address is the parameter's name with "00" in front,
    // and the window is the control's parent.
    RecordingPopup* makePopup(const QString& name, short param, int min, int max, int value, const QStringList& texts)
    {
        addParam(name, 6, param, min, max, value, texts);
        auto* popup = new RecordingPopup(window, name);
        popup->setNamedAddress(QStringLiteral("00") + name);
        return popup;
    }

    void populate(RecordingPopup* popup)
    {
        NS_TalvoUtils::populateList<RecordingPopup>(api, popup, &RecordingPopup::takeLabels);
    }
};

TEST_F(NS_TalvoUtilsTest, EveryValueOfTheRangeGivesOneTextEndedBySemicolon)
{
    RecordingPopup* popup = makePopup(QStringLiteral("k/kMode"), 1, 0, 2, 1, {"a", "b", "c"});
    RecordingPopup* texts = makePopup(QStringLiteral("k/kTexts"), 2, 0, 1, 0, {"x;y", "z"});
    bind();
    populate(popup);
    populate(texts);
    EXPECT_EQ(popup->lists, QStringList{QStringLiteral("a;b;c;")});
    // The value is 1, so the second text shows; the current value is still displayed after the
    // labels were replaced.
    EXPECT_EQ(popup->currentText(), QStringLiteral("b"));
    EXPECT_EQ(texts->lists, QStringList{QStringLiteral("x;y;z;")}); // a ";" inside a text passes unchanged
}

TEST_F(NS_TalvoUtilsTest, AMinimumAboveTheMaximumGivesAnEmptyListAndStillRefreshes)
{
    // With 5 as minimum and 2 as maximum the range holds no value, so no text is asked for.
    RecordingPopup* popup = makePopup(QStringLiteral("k/kBroken"), 1, 5, 2, 7, {});
    bind();
    popup->setSelection(0); // a selection the refresh must replace
    ASSERT_EQ(popup->currentSelection(), 0);
    populate(popup);
    ASSERT_EQ(popup->lists.size(), 1);
    // The setter is still called once, and with a null string, which is stricter than an empty
    // one.
    EXPECT_TRUE(popup->lists.first().isNull());
    // The selection is the value less the minimum, 7 - 5 = 2, although the list has no such entry.
    EXPECT_EQ(popup->currentSelection(), 2);
}

TEST_F(NS_TalvoUtilsTest, AnUnboundControlGetsTheTextOfValueZero)
{
    // It never gets an address, so bind() finds no parameter for it and the fill covers value 0
    // alone.
    auto* popup = new RecordingPopup(window, QStringLiteral("unbound"));
    bind();
    populate(popup);
    EXPECT_EQ(popup->lists, QStringList{QStringLiteral("0;")});
}

TEST_F(NS_TalvoUtilsTest, InitMenusFillsOnlyControlsOfItsClassInListOrder)
{
    RecordingPopup* popup = makePopup(QStringLiteral("k/kPopup"), 1, 0, 1, 0, {"Off", "On"});
    addParam(QStringLiteral("k/kMenu"), 6, 2, 0, 1, 1, {"Mono", "Poly"});
    auto* menu = new CPullDownMenu(window, QStringLiteral("menu"));
    menu->setNamedAddress(QStringLiteral("00k/kMenu"));
    // A control of a third class in the same window, which both fills have to pass over.
    new COnOffButton(window, QStringLiteral("switch"));
    bind();

    // A null object list is accepted and fills nothing.
    NS_TalvoUtils::initMenus<RecordingPopup>(api, nullptr, &RecordingPopup::takeLabels);
    EXPECT_TRUE(popup->lists.isEmpty());

    const QObjectList all = window->findChildren<QObject*>();
    NS_TalvoUtils::initMenus<RecordingPopup>(api, &all, &RecordingPopup::takeLabels);
    EXPECT_EQ(popup->lists, QStringList{QStringLiteral("Off;On;")});
    EXPECT_TRUE(menu->menuItems().isEmpty());

    NS_TalvoUtils::initMenus<CPullDownMenu>(api, &all, &CPullDownMenu::setMenuItemList);
    EXPECT_EQ(menu->menuItems(), (QStringList{"Mono", "Poly"}));
    EXPECT_EQ(menu->text(), QStringLiteral("Poly"));
    // Still the one list from before: filling the pull-down menus left the popup alone.
    EXPECT_EQ(popup->lists.size(), 1);
    // Filling only reads; no parameter was written on the way.
    EXPECT_TRUE(api->writes().isEmpty());
}

TEST(NS_TalvoUtilsMenuItem, FindsTheMenusOwnItemByTheIdInItsData)
{
    QMenu menu;
    menu.addAction(QStringLiteral("no id")); // first, so id 0 would find it if data-less items matched
    // Carries the same id as "Copy" and stands before it, so a search that took separators would
    // return it first.
    QAction* separator = menu.addSeparator();
    separator->setData(1101);
    QAction* copy = menu.addAction(QStringLiteral("Copy"));
    copy->setData(1101);
    QAction* zero = menu.addAction(QStringLiteral("zero"));
    zero->setData(0);
    QMenu* sub = menu.addMenu(QStringLiteral("sub"));
    sub->addAction(QStringLiteral("deep"))->setData(1102);

    EXPECT_EQ(NS_TalvoUtils::menuItem(&menu, 1101), copy) << "a separator is no item";
    EXPECT_EQ(NS_TalvoUtils::menuItem(&menu, 0), zero) << "an item without data never matches";
    EXPECT_EQ(NS_TalvoUtils::menuItem(&menu, 1102), nullptr) << "a submenu's items are not the menu's";
    EXPECT_EQ(NS_TalvoUtils::menuItem(&menu, 7), nullptr);
    EXPECT_EQ(NS_TalvoUtils::menuItem(nullptr, 1101), nullptr);
}
