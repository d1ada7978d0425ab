/*
 * Checks how the interface server turns the menu records of add-ons into menus, from the order of
 * the records to the items a user sees and triggers. The sorter is tested alone on hand-made
 * pairs; the other tests run on the server fixture, which has the test add-on's menus in place
 * before a test body starts. Two helpers read the result back from the widgets, so most checks
 * compare visible labels. Some tests add records or look menus up themselves, and the last one
 * unbinds and binds the server again to compare what is left with what was there before.
 */
#include "component/CUserInterfaceServer.h"

#include "component/SInfoPairSorter.h"
#include "component/TMenuEntry.h"
#include "component/TSlotRouter.h"
#include "tests/component/ServerFixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace TestAddOnEditor;

const QUuid kModule = TestAddOnModule::guid;

// Separators become "-", so one list comparison covers labels, order and the place of each
// separator. Labels keep their "&" marks. Taking a QWidget lets the same helper read a menu and
// the menu bar.
QStringList texts(const QWidget* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        list.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

// The text must match exactly, "&" included. The first match wins, so a second menu of the same
// title would go unnoticed here.
QMenu* menuNamed(const QMenuBar* bar, const QString& text)
{
    for (QAction* action : bar->actions())
        if (action->text() == text)
            return action->menu();
    return nullptr;
}

TEST(SInfoPairSorter, MenuOrderThenItemOrderThenPathByCodeUnits)
{
    struct Row {
        uint16_t menuOrder;
        uint16_t itemOrder;
        const char* path;
    };
    struct Case {
        Row a;
        Row b;
        bool aFirst;
        bool bFirst;
    };
    // Each row lists the expected answer for a before b, then for b before a. In the first row
    // menu order 1 against 3 decides, although item order (9 against 1) and path ("z" against "a")
    // both point the other way.
    const Case cases[] = {
        {{1, 9, "z"}, {3, 1, "a"}, true, false},
        {{2, 1, "z"}, {2, 2, "a"}, true, false},
        {{2, 2, "B"}, {2, 2, "a"}, true, false}, // code units: 'B' before 'a'
        {{2, 2, "x"}, {2, 2, "x"}, false, false},
    };
    for (const Case& c : cases) {
        QString pathA = QLatin1String(c.a.path);
        QString pathB = QLatin1String(c.b.path);
        TGP_Information a;
        a.menuOrder = c.a.menuOrder;
        a.itemOrder = c.a.itemOrder;
        a.menuPath = &pathA;
        TGP_Information b;
        b.menuOrder = c.b.menuOrder;
        b.itemOrder = c.b.itemOrder;
        b.menuPath = &pathB;
        // The pairs differ in their last member, 1 and 2, yet the row with equal records expects
        // false both ways: that member must not break a tie.
        TInfoPair pa{&a, nullptr, 1};
        TInfoPair pb{&b, nullptr, 2};
        EXPECT_EQ(SInfoPairSorter()(&pa, &pb), c.aFirst) << c.a.path << " " << c.b.path;
        EXPECT_EQ(SInfoPairSorter()(&pb, &pa), c.bFirst) << c.a.path << " " << c.b.path;
        // A sort needs a comparison that is false for an element against itself. A null left side
        // also has to give false.
        EXPECT_FALSE(SInfoPairSorter()(&pa, &pa));
        EXPECT_FALSE(SInfoPairSorter()(nullptr, &pa));
    }
}

using CUserInterfaceServerMenusTest = ServerFixture;

TEST_F(CUserInterfaceServerMenusTest, AddOnItemsAreSortedWithTheirSeparatorIdAndAccelerator)
{
    QMenu* test = menuNamed(mainWindow->menuBar(), QStringLiteral("&Test"));
    ASSERT_NE(test, nullptr);
    // The labels stand in code unit order: "&" (0x26) comes before the letters, so "After
    // &Separator" and "M&odal" follow "&Tool Window".
    EXPECT_EQ(texts(test),
              QStringList({QStringLiteral("&Default"),
                           QStringLiteral("&Exclusive"),
                           QStringLiteral("&Hidden On Close"),
                           QStringLiteral("&Multiple"),
                           QStringLiteral("&Tool Window"),
                           QStringLiteral("-"),
                           QStringLiteral("After &Separator"),
                           QStringLiteral("M&odal")}));
    QAction* item = test->actions().first();
    EXPECT_EQ(item->data().toInt(), 1101);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_EQ(received().lastUiEvent, 0u);
}

TEST_F(CUserInterfaceServerMenusTest, ChoosingAnItemOpensItsEditor)
{
    QMenu* test = menuNamed(mainWindow->menuBar(), QStringLiteral("&Test"));
    ASSERT_NE(test, nullptr);
    // The index counts from zero in the sorted list checked above; an add-on item sorted before
    // this one would shift it.
    test->actions().at(3)->trigger(); // "&Multiple"
    QWidget* opened = nullptr;
    server->CS_isEditorOpened(kModule, kMultiple, &opened);
    ASSERT_NE(opened, nullptr);
    QWidget* active = nullptr;
    server->CS_activeWindow(&active);
    EXPECT_EQ(active, opened);
}

TEST_F(CUserInterfaceServerMenusTest, SharedMenuTakesTheLastRecordsIdAndAFirstItemGetsNoSeparator)
{
    QString first = QStringLiteral("&Shared[/]One");
    QString second = QStringLiteral("&Shared[/]Two");
    TGP_Information one;
    one.menuPath = &first;
    one.menuId = 7;
    one.flags |= TGP_Information::kSeparator;
    // The copy takes the separator flag along, so both records ask for a separator. Only the
    // second gets one, because the menu is still empty when the first arrives. The path is held by
    // pointer and has to be set anew.
    TGP_Information two = one;
    two.menuPath = &second;
    two.menuId = 9;
    ASSERT_TRUE(server->insertMenuItem(one, descriptor, kSingle));
    ASSERT_TRUE(server->insertMenuItem(two, descriptor, kSingle));

    QMenu* shared = menuNamed(mainWindow->menuBar(), QStringLiteral("&Shared"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(texts(shared), QStringList({QStringLiteral("One"), QStringLiteral("-"), QStringLiteral("Two")}));
    QMenu* found = nullptr;
    EXPECT_EQ(server->CS_menuObjectFromID(9, &found), S_OK);
    EXPECT_EQ(found, shared);
    // The second record moved the menu from id 7 to id 9. The failed lookup must also clear the
    // pointer, which still held the shared menu from the call before.
    EXPECT_EQ(server->CS_menuObjectFromID(7, &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
    // Counted over the whole bar, since finding the menu by name would not reveal a duplicate
    // entry.
    int sharedEntries = 0;
    for (const QAction* action : mainWindow->menuBar()->actions())
        sharedEntries += action->menu() == shared ? 1 : 0;
    EXPECT_EQ(sharedEntries, 1);
}

TEST_F(CUserInterfaceServerMenusTest, PathsOfFewerThanTwoElementsMakeNoItem)
{
    // Empty elements do not count: "[/]&Lone" has one element and "[/][/]" has none, while an item
    // needs a menu and a label.
    for (const QString& text :
         {QString(), QStringLiteral("&Lone"), QStringLiteral("[/]&Lone"), QStringLiteral("[/][/]")}) {
        QString path = text;
        TGP_Information record;
        record.menuPath = &path;
        EXPECT_FALSE(server->insertMenuItem(record, descriptor, kSingle)) << text.toStdString();
    }
    // A refused record must not leave an empty menu behind either.
    EXPECT_EQ(menuNamed(mainWindow->menuBar(), QStringLiteral("&Lone")), nullptr);
}

TEST_F(CUserInterfaceServerMenusTest, WindowsMenuBeginsWithCloseItemsEnabledOnlyWithAVisibleWindow)
{
    QMenu* windows = nullptr;
    ASSERT_EQ(server->CS_menuObjectFromID(CUserInterfaceServer::kWindowsMenuId, &windows), S_OK);
    // The add-ons' own entries follow the separator.
    EXPECT_EQ(texts(windows).mid(0, 3),
              QStringList({QStringLiteral("Close"), QStringLiteral("Close All"), QStringLiteral("-")}));
    QAction* close = windows->actions().at(0);
    QAction* closeAll = windows->actions().at(1);
    EXPECT_EQ(close->data().toInt(), 82);
    EXPECT_EQ(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(closeAll->data().toInt(), 81);
    EXPECT_EQ(closeAll->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    // The stand-in add-ons may have opened windows of their own.
    server->CS_closeEditor(nullptr);
    runDeferredDeletions();

    // The enabled states are brought up to date when the menu is about to show, so the test emits
    // that signal instead of opening the menu. It has to be repeated after each change of the
    // windows.
    emit windows->aboutToShow();
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(closeAll->isEnabled());

    QWidget* window = nullptr;
    ASSERT_EQ(server->CS_openEditor(kModule, kSingle, &window, nullptr, true), S_OK);
    emit windows->aboutToShow();
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(closeAll->isEnabled());

    close->trigger();
    runDeferredDeletions();
    emit windows->aboutToShow();
    EXPECT_FALSE(close->isEnabled());
}

TEST_F(CUserInterfaceServerMenusTest, MenuObjectByTextDropsTheIdItWasFoundBy)
{
    QMenu* byId = nullptr;
    ASSERT_EQ(server->CS_menuObjectFromID(CUserInterfaceServer::kWindowsMenuId, &byId), S_OK);
    QMenu* byText = nullptr;
    ASSERT_EQ(server->CS_menuObject(byId->title(), &byText), S_OK);
    EXPECT_EQ(byText, byId);
    // Looking the menu up by its title took its id away. The comparison with byId stands before
    // this call because the failed lookup sets byId to null.
    EXPECT_EQ(server->CS_menuObjectFromID(CUserInterfaceServer::kWindowsMenuId, &byId), E_FAIL);
    EXPECT_EQ(byId, nullptr);
    // Without a place for the result the call fails; the same text then succeeds once a pointer is
    // given.
    EXPECT_EQ(server->CS_menuObject(QStringLiteral("&New Menu"), nullptr), E_FAIL);
    EXPECT_EQ(server->CS_menuObject(QStringLiteral("&New Menu"), &byText), S_OK);
    EXPECT_NE(byText, nullptr);
}

TEST_F(CUserInterfaceServerMenusTest, EachActivationReplacesTheMenusOfTheLast)
{
    const qsizetype popups = workspace->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
    const qsizetype routers = server->findChildren<TSlotRouter*>().size();
    const QStringList bar = texts(mainWindow->menuBar());
    // Guards the later comparison, which would also hold if there were no routers at all.
    ASSERT_GT(routers, 0);
    // Three rounds make a leftover add up: one menu or router kept per activation would end three
    // above the first count.
    for (int i = 0; i < 3; ++i) {
        server->UI_assignContext(nullptr, nullptr);
        bind();
    }
    EXPECT_EQ(workspace->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), popups);
    EXPECT_EQ(server->findChildren<TSlotRouter*>().size(), routers);
    EXPECT_EQ(texts(mainWindow->menuBar()), bar);

    // Unbinding without binding again shows that the teardown itself removes the menus, routers
    // and bar entries, not the next activation.
    server->UI_assignContext(nullptr, nullptr);
    EXPECT_TRUE(workspace->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_TRUE(server->findChildren<TSlotRouter*>().isEmpty());
    EXPECT_TRUE(mainWindow->menuBar()->actions().isEmpty());
}

} // namespace
