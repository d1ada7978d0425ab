/*
 * Tests the library's icon view: its selection range, what it lets a drag enter, and what a drop
 * does to the document. The fixture switches the shared window to icon mode and works on one
 * bank's page. Drags are real payloads built from a view, sent through the fixture's enter, move
 * and drop helpers; the fake document logs its calls as text and the window logs its refreshes,
 * and the tests read both logs. Cases that drop more than once rebuild the banks and clear the
 * logs each time.
 */
#include "addons/library/VIconView.h"

#include "addons/library/VIconViewItem.h"
#include "addons/library/VListView.h"
#include "tests/addons/library/LiveVoiceDrag.h"
#include "tests/addons/library/ViewTestSupport.h"

#include <QMimeData>

namespace {

// The page is looked up after the switch to icon mode, since that is when the bank's page is a
// VIconView. The events are then processed so that the icons have their places before a test asks
// for a rectangle.
struct IconViewTest : ViewFixture {
    void SetUp() override
    {
        ViewFixture::SetUp();
        window->OnViewModeList();
        view = window->page<VIconView>(kBank);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->count(), kVoices);
        QCoreApplication::processEvents();
    }
    QPoint iconCentre(int row) const { return view->visualItemRect(view->item(row)).center(); }
    // Lists the voice numbers that the selected icons carry, not their rows. The cast has no null
    // check, so it relies on each item being a VVoiceItem.
    QList<int> selectedVoices() const
    {
        QList<int> voices;
        for (QListWidgetItem* item : view->selectedItems())
            voices.append(dynamic_cast<VVoiceItem*>(item)->voice);
        return voices;
    }

    VIconView* view = nullptr;
};

// The setter takes a column as the list's items do, but an icon has one text: column 2 is dropped
// and only column 0 changes the label.
TEST_F(IconViewTest, AnIconKeepsTheNameOnly)
{
    auto* icon = dynamic_cast<VIconViewItem*>(view->item(4));
    icon->SetText(2, QStringLiteral("Strings"));
    EXPECT_EQ(icon->text(), QStringLiteral("B1V4"));
    icon->SetText(0, QStringLiteral("Warm Pad"));
    EXPECT_EQ(icon->text(), QStringLiteral("Warm Pad"));
}

// With nothing selected the range is the largest int and -1, so first is above last and a loop
// over it does nothing. Selecting icon 6 deselects icon 2, so the range is 6 to 6 and not 2 to 6.
TEST_F(IconViewTest, OneIconAtATimeMakesTheRange)
{
    int first = 0, last = 0;
    view->getSelectedRange(first, last);
    EXPECT_EQ(first, 2147483647);
    EXPECT_EQ(last, -1);
    view->item(2)->setSelected(true);
    view->item(6)->setSelected(true);
    view->getSelectedRange(first, last);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 6);
}

TEST_F(IconViewTest, EachIconUnderThePointerDecides)
{
    VIconView otherType(window.get(), 0);
    new VIconViewItem(&otherType, QString(), 0, 0);
    VIconView noOwner;
    noOwner.setBank(kBank);
    new VIconViewItem(&noOwner, QString(), kBank, 0);

    LiveVoiceDrag sameBank(*view, 5, 5);
    LiveVoiceDrag fromOtherType(otherType, 0, 0);
    // The voice type comes second here, after plain text. The icon view still finds it; the list
    // view refuses the same order.
    QMimeData typeSecond;
    typeSecond.setData(QStringLiteral("text/plain"), "x");
    typeSecond.setData(QStringLiteral("application/x-veldra-VORN_DIZ"),
                       sameBank.data->data(QStringLiteral("application/x-veldra-VORN_DIZ")));

    EXPECT_TRUE(entersAndMoves(*view, sameBank.data.get(), iconCentre(9)));
    EXPECT_TRUE(entersAndMoves(*view, &typeSecond, iconCentre(9))) << "the type at any position";
    // A point just inside the bottom right corner, checked to have no icon under it.
    const QPoint empty(view->viewport()->width() - 3, view->viewport()->height() - 3);
    ASSERT_EQ(view->itemAt(empty), nullptr);
    EXPECT_FALSE(entersAndMoves(*view, sameBank.data.get(), empty)) << "no icon";
    EXPECT_FALSE(entersAndMoves(*view, fromOtherType.data.get(), iconCentre(9))) << "differing types";
    // This view is not on screen, so its check is called directly instead of through events.
    EXPECT_FALSE(noOwner.acceptDrop(sameBank.data.get())) << "no owner";
    // Locked last, because the bank stays locked for the rest of the test.
    doc->banks[kBank].editable = false;
    EXPECT_FALSE(entersAndMoves(*view, sameBank.data.get(), iconCentre(9))) << "not editable";
}

TEST_F(IconViewTest, AMovedVoiceIsSelectedWhereItLands)
{
    // A voice dropped on a later place comes to lie just before it: taking voice 5 out moves the
    // icon at 9 to 8, and the moved voice ends at 8, next to its target's new place. Dropped on
    // the earlier place 2 it takes 2 itself.
    struct Case {
        int onto;
        QString call;
        int selected;
    } cases[] = {
        {9, QStringLiteral("moveVoices(1,5,5,9)"), 8},
        {2, QStringLiteral("moveVoices(1,5,5,2)"), 2},
    };
    for (const Case& c : cases) {
        // The earlier case moved voices, so the banks are made anew and shown. The logs are
        // cleared after that, or the refresh made here would be counted as the drop's.
        doc->makeBanks(3, kVoices);
        window->UpdateLibrary(kBank, -1);
        doc->calls.clear();
        window->refreshes.clear();
        view->item(5)->setSelected(true);
        LiveVoiceDrag drag(*view, 5, 5);
        EXPECT_TRUE(drops(*view, drag.data.get(), drag.data.get(), iconCentre(c.onto)));
        EXPECT_TRUE(doc->calls.contains(c.call)) << c.call.toStdString();
        EXPECT_EQ(selectedVoices(), QList<int>{c.selected}) << c.call.toStdString();
        EXPECT_EQ(view->currentRow(), c.selected);
        // The name B1V5 means voice 5 of bank 1, so the label shows that the voice itself moved
        // and not just the selection.
        EXPECT_EQ(view->item(c.selected)->text(), QStringLiteral("B1V5"));
        EXPECT_EQ(window->refreshes, (QList<QPair<int, int>>{{kBank, -1}}));
    }
}

TEST_F(IconViewTest, ImportVoicesStopAtTheLastIcon)
{
    // Only the address of this variable matters: it stands as the handle of an open import file,
    // and the call log prints it as "file".
    int importHandle = 0;
    VListView importList;
    importList.setBank(kBank);
    importList.setImportFile(&importHandle);
    LiveVoiceDrag drag(importList, 0, 4);
    doc->calls.clear();
    // The target is icon 18 of 20. Of the five voices dragged, 0 and 1 go to 18 and 19, and the
    // other three have no place and are left out.
    EXPECT_TRUE(drops(*view, drag.data.get(), drag.data.get(), iconCentre(kVoices - 2)));
    QStringList copies;
    for (const QString& call : doc->calls)
        if (call.startsWith(QLatin1String("copyToMainVoices(")))
            copies.append(call);
    EXPECT_EQ(copies,
              (QStringList{QStringLiteral("copyToMainVoices(file,1,0,1,18,true)"),
                           QStringLiteral("copyToMainVoices(file,1,1,1,19,true)")}));
}

} // namespace
