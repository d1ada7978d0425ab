/*
 * Checks two list controls, a popup and a pull-down menu, that are bound to the same parameter.
 * The point throughout is the mapping between an index in value order and a parameter whose
 * minimum is not 0, whatever order the labels are shown in. Selections come from setSelection(),
 * from a click in the popup's grid or from outside, and the tests compare the value written, the
 * text shown and the signals sent. Labels are independent of binding and may be set before it,
 * after it or not at all.
 */
#include "widgets/CPopup.h"
#include "tests/widgets/BoundControlFixture.h"
#include "widgets/CPullDownMenu.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>

namespace {

const QStringList kTexts{QStringLiteral("Saw"), QStringLiteral("Tri"), QStringLiteral("Sine"), QStringLiteral("Pulse")};
// The same texts as kTexts in the form the controls take, with a separator after the last one too.
const QString kLabels = QStringLiteral("Saw;Tri;Sine;Pulse;");

} // namespace

// A list parameter whose minimum is 5: value = minimum + index in value order.
class CPopupTest : public BoundControlTest {
protected:
    void SetUp() override
    {
        BoundControlTest::SetUp();
        // Range 5 to 8, starting at 7, so the first index after binding is 7 - 5 = 2, "Sine".
        addParam(QStringLiteral("kLfo/kWave"), 3, 4, 5, 8, 7, kTexts);
        popup = new CPopup(window, QStringLiteral("wave"));
        popup->setNamedAddress(QStringLiteral("00kLfo/kWave"));
        menu = new CPullDownMenu(window, QStringLiteral("waveMenu"));
        menu->setNamedAddress(QStringLiteral("00kLfo/kWave"));
    }

    CPopup* popup = nullptr;
    CPullDownMenu* menu = nullptr;
};

TEST_F(CPopupTest, SelectionIsTheIndexInValueOrderAlsoWhenSorted)
{
    popup->setLabels(kLabels);
    bind();
    EXPECT_EQ(popup->currentSelection(), 2);
    EXPECT_EQ(popup->currentText(), QStringLiteral("Sine"));

    // Sorting changes only the order of display; labels() and the index stay in value order.
    popup->setSorted(true);
    EXPECT_EQ(popup->shownLabels(), (QStringList{"Pulse", "Saw", "Sine", "Tri"}));
    EXPECT_EQ(popup->labels(), kTexts);
    EXPECT_EQ(popup->currentSelection(), 2);

    QSignalSpy changed(popup, &CPopup::selectionChanged);
    // Index 1 is "Tri" in value order but "Saw" in the sorted list, so the text tells the two
    // apart. The value written is 5 + 1 = 6.
    popup->setSelection(1);
    EXPECT_EQ(api->value(3, 4, 0), 6);
    EXPECT_EQ(popup->currentText(), QStringLiteral("Tri"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    popup->setSelection(4); // no such label
    popup->setSelection(-1);
    EXPECT_EQ(api->writes().size(), 1);
}

TEST_F(CPopupTest, ARefreshEmitsTheNewSelection)
{
    bind();
    // The spies start after bind(), because binding itself announces the first selection.
    QSignalSpy popupChanged(popup, &CPopup::selectionChanged);
    QSignalSpy menuChanged(menu, &CPullDownMenu::selectionChanged);
    changeFromOutside(3, 4, 5);
    ASSERT_TRUE(waitFor([&] { return popupChanged.size() == 1 && menuChanged.size() == 1; }));
    EXPECT_EQ(popupChanged.at(0).at(0).toInt(), 0);
    EXPECT_EQ(menuChanged.at(0).at(0).toInt(), 0);
    // The one write is the outside change; neither control may write the value back.
    EXPECT_EQ(api->writes().size(), 1);
}

TEST_F(CPopupTest, TheFormTextShowsUntilTheLabelsArrive)
{
    popup->setText(QStringLiteral("test"));
    menu->setText(QStringLiteral("test"));
    bind();
    // The selection is already 2 here, but there is no label to show for it. The labels set below
    // must bring up "Sine" without another refresh.
    EXPECT_EQ(popup->currentText(), QStringLiteral("test"));
    EXPECT_EQ(menu->text(), QStringLiteral("test"));
    popup->setLabels(kLabels);
    menu->setMenuItemList(kLabels);
    EXPECT_EQ(popup->currentText(), QStringLiteral("Sine"));
    EXPECT_EQ(menu->text(), QStringLiteral("Sine"));
}

TEST_F(CPopupTest, PullDownMenuMapsIndexAndValueTheSameWay)
{
    menu->setMenuItemList(kLabels);
    bind();
    EXPECT_EQ(menu->currentSelection(), 2);
    menu->setSelection(3);
    EXPECT_EQ(api->value(3, 4, 0), 8);
    EXPECT_EQ(menu->text(), QStringLiteral("Pulse"));
}

TEST_F(CPopupTest, ItemListsKeepEmptyTextsAndForgiveAMissingLastSeparator)
{
    // A separator ends an item and does not begin a new one, so ";" is one empty text and "a;;b;"
    // is three texts. An empty list has no items.
    const struct {
        QString list;
        QStringList texts;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral(";"), {QString()}},
        {QStringLiteral("a;;b;"), {"a", "", "b"}},
        {QStringLiteral("a;b"), {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        popup->setLabels(c.list);
        menu->setMenuItemList(c.list);
        EXPECT_EQ(popup->labels(), c.texts);
        EXPECT_EQ(menu->menuItems(), c.texts);
    }
}

TEST_F(CPopupTest, TheGridHasTheColumnsAndLabelSizeOfTheForm)
{
    bind();
    popup->setLabels(QStringLiteral("a;b;c;d;e;"));
    popup->setColumnsCount(2);
    popup->setLabelSize(QSize(77, 18));
    popup->click();
    QWidget* grid = popup->openGrid();
    ASSERT_NE(grid, nullptr);
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_NE(layout, nullptr);
    // Five labels in two columns need three rows. They run along the rows, so "c", index 2, is
    // first in the second row.
    EXPECT_EQ(layout->columnCount(), 2);
    EXPECT_EQ(layout->rowCount(), 3);
    auto* third = qobject_cast<QPushButton*>(layout->itemAtPosition(1, 0)->widget());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), QStringLiteral("c"));
    EXPECT_EQ(third->size(), QSize(77, 18));

    third->click();
    EXPECT_EQ(api->value(3, 4, 0), 7);
    EXPECT_EQ(popup->currentSelection(), 2);
    // The grid goes away through the event loop and not within the click.
    EXPECT_TRUE(waitFor([&] { return popup->openGrid() == nullptr; }));
}

TEST_F(CPopupTest, GroupingFillsTheGridColumnByColumn)
{
    // With three rows the first column takes "a", "b" and "c", which puts "d" at the top of the
    // second.
    popup->setLabels(QStringLiteral("a;b;c;d;e;"));
    popup->setColumnsCount(2);
    popup->setGrouping(true);
    popup->click();
    auto* layout = qobject_cast<QGridLayout*>(popup->openGrid()->layout());
    EXPECT_EQ(qobject_cast<QPushButton*>(layout->itemAtPosition(1, 0)->widget())->text(), QStringLiteral("b"));
    EXPECT_EQ(qobject_cast<QPushButton*>(layout->itemAtPosition(0, 1)->widget())->text(), QStringLiteral("d"));
    // Nothing was picked, so the grid is still open and has to be closed here.
    popup->openGrid()->close();
}

TEST_F(CPopupTest, EveryPickInTheGridIsActivatedButOnlyAChangeIsASelectionChange)
{
    popup->setLabels(kLabels);
    QSignalSpy changed(popup, &CPopup::selectionChanged);
    QList<int> activatedShowing; // the selection shown when activated arrives
    QObject::connect(
        popup, &CPopup::activated, popup, [&](int) { activatedShowing.append(popup->currentSelection()); });
    QSignalSpy activated(popup, &CPopup::activated);
    bind();
    // Binding moves the selection to 2, which is one change; it is cleared so that only the picks
    // count.
    EXPECT_EQ(changed.size(), 1);
    changed.clear();
    // Opens the grid and clicks the button with this label. An ASSERT in here leaves only the
    // lambda, so the caller goes on and its own checks fail as well.
    const auto pick = [&](const QString& label) {
        popup->click();
        ASSERT_NE(popup->openGrid(), nullptr);
        for (QPushButton* item : popup->openGrid()->findChildren<QPushButton*>())
            if (item->text() == label)
                return item->click();
        FAIL() << label.toStdString();
    };

    pick(QStringLiteral("Sine")); // the entry shown
    EXPECT_EQ(changed.size(), 0);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);

    pick(QStringLiteral("Pulse"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 3);
    // At the second signal the selection was already 3: activated is sent after the new choice is
    // in force.
    EXPECT_EQ(activatedShowing, (QList<int>{2, 3}));
    EXPECT_EQ(api->value(3, 4, 0), 8);

    // A selection by call and one from outside are changes two and three, but not picks, so
    // activated stays at 2.
    popup->setSelection(0);
    changeFromOutside(3, 4, 6);
    ASSERT_TRUE(waitFor([&] { return changed.size() == 3; }));
    EXPECT_EQ(activated.size(), 2);
}
