/*
 * Tests the library's list view: selection, naming in place, clicks and menus, scrolling during a
 * drag, and drops. Names typed by the user go through the view to the document and come back as
 * the text of the row, while a refresh goes only from the document to the rows. Drops end in calls
 * on the fake document followed by a refresh of the window, both read from logs that a test clears
 * before the step it measures. Pages belong to the window and can be rebuilt by it, so a page
 * pointer must be fetched again after a rebuild.
 */
#include "addons/library/VListView.h"

#include "addons/library/VListViewItem.h"
#include "tests/addons/library/LiveVoiceDrag.h"
#include "tests/addons/library/NestedDragLoop.h"
#include "tests/addons/library/ViewTestSupport.h"
#include "tests/support/RecordingDialogs.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

struct ListViewTest : ViewFixture {
    void SetUp() override
    {
        ViewFixture::SetUp();
        view = window->page<VListView>(kBank);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->topLevelItemCount(), kVoices);
    }

    QPoint rowCentre(int row) const { return view->visualItemRect(view->topLevelItem(row)).center(); }
    // Voice numbers of the selected rows, sorted because the order in which Qt returns selected
    // items is not one to rely on.
    QList<int> selectedVoices() const
    {
        QList<int> voices;
        for (QTreeWidgetItem* item : view->selectedItems())
            voices.append(dynamic_cast<VVoiceItem*>(item)->voice);
        std::sort(voices.begin(), voices.end());
        return voices;
    }
    // Counts the logged calls of one function. The opening bracket is part of the match, so a
    // function whose name merely begins with the given one is not counted.
    int callsOf(const char* name) const
    {
        return static_cast<int>(std::count_if(doc->calls.begin(), doc->calls.end(), [&](const QString& call) {
            return call.startsWith(QLatin1String(name) + QLatin1Char('('));
        }));
    }
    // Types a name into the in-place editor of the row, as the user does.
    void renameInPlace(int row, const QString& text)
    {
        // F2 edits the current item, so the row must be made current first.
        view->setCurrentItem(view->topLevelItem(row));
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits from the event loop, and the editor goes later.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    VListView* view = nullptr;
};

// An empty selection gives the largest int and -1. Voices 5 and 2, selected in that order, give 2
// to 5: the range runs over the unselected rows between them as well.
TEST_F(ListViewTest, SelectedRangeSpansTheLowestToTheHighestVoice)
{
    int first = 0, last = 0;
    view->clearSelection();
    view->getSelectedRange(first, last);
    EXPECT_EQ(first, 2147483647);
    EXPECT_EQ(last, -1);
    view->topLevelItem(5)->setSelected(true);
    view->topLevelItem(2)->setSelected(true);
    view->getSelectedRange(first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
}

TEST_F(ListViewTest, WalksEveryItemOnceThenEnds)
{
    QList<int> voices;
    // begin() and next() share a position kept in the view, so two walks over one view cannot be
    // nested. Past the end next() gives null, and an empty list gives null from both.
    for (VVoiceItem* item = view->begin(); item; item = view->next())
        voices.append(item->voice);
    EXPECT_EQ(voices.size(), kVoices);
    EXPECT_EQ(voices.first(), 0);
    EXPECT_EQ(voices.last(), kVoices - 1);
    EXPECT_EQ(view->next(), nullptr);
    VListView importList;
    EXPECT_EQ(importList.begin(), nullptr);
    EXPECT_EQ(importList.next(), nullptr);
}

TEST_F(ListViewTest, TheUsersEditStoresTheNameAndShowsIt)
{
    RecordingDialogs dialogs;
    // An empty or blank name is stored as Untitled. The yen sign, though outside ASCII, is stored
    // as the backslash and raises no warning; other names are stored as typed.
    struct Case {
        QString typed;
        QString stored;
    } cases[] = {
        {QString(), QStringLiteral("Untitled")},
        {QStringLiteral("   "), QStringLiteral("Untitled")},
        {QStringLiteral("A") + QChar(0x00A5) + QStringLiteral("B"), QStringLiteral("A\\B")},
        {QStringLiteral("Warm Pad"), QStringLiteral("Warm Pad")},
    };
    for (const Case& c : cases) {
        renameInPlace(3, c.typed);
        EXPECT_EQ(doc->banks[kBank].names[3], c.stored) << c.typed.toStdString();
        EXPECT_EQ(view->topLevelItem(3)->text(0), c.stored);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(ListViewTest, ANameOutsideAsciiWarnsOnceAndKeepsTheStoredName)
{
    RecordingDialogs dialogs;
    // The e with acute accent is 0xE9, above the ASCII limit of 0x7F. The typed text must vanish
    // from the row again, since the document kept its old name.
    renameInPlace(3, QStringLiteral("Caf") + QChar(0x00E9));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN Editor"));
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Use the ASCII characters only"));
    EXPECT_EQ(doc->banks[kBank].names[3], QStringLiteral("B1V3"));
    EXPECT_EQ(view->topLevelItem(3)->text(0), QStringLiteral("B1V3"));
}

// A click on the selected voice opens its name, a click on another voice
// confirms it; a name confirmed as it stood, or refused, leaves the library
// unmarked.
TEST_F(ListViewTest, ANameThatDidNotChangeMarksNothing)
{
    RecordingDialogs dialogs;
    // Editing by click depends on focus, so the window has to be active before the first click.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char* name;
        std::function<void()> confirm;
    } cases[] = {
        {"left as it stood",
         [&] {
             // The point lies in the middle of column 0, since that is the column that can be
             // renamed; the centre of the whole row could fall in another.
             const QPoint name(view->columnWidth(0) / 2, rowCentre(3).y());
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name);
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name);
             // The second click on the selected row opens the editor only after a delay, because
             // Qt first waits to see whether it was a double click.
             ASSERT_TRUE(QTest::qWaitFor([&] { return view->viewport()->findChild<QLineEdit*>() != nullptr; }));
             ASSERT_EQ(view->viewport()->findChild<QLineEdit*>()->text(), QStringLiteral("B1V3"));
             // Clicking another row takes the focus from the editor, and that commits the
             // unchanged name.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(6));
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"refused", [&] { renameInPlace(3, QStringLiteral("Caf") + QChar(0x00E9)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->calls.clear();
        c.confirm();
        // The name does reach the document once in both cases. The library is left unmarked
        // because of the result of that call, not because the call was skipped.
        EXPECT_EQ(callsOf("setVoiceName"), 1);
        EXPECT_EQ(doc->banks[kBank].names[3], QStringLiteral("B1V3"));
        EXPECT_EQ(view->topLevelItem(3)->text(0), QStringLiteral("B1V3"));
        EXPECT_EQ(callsOf("setVoiceLibraryDirty"), 0);
        EXPECT_FALSE(doc->libraryDirty);
    }
}

TEST_F(ListViewTest, OnlyColumnZeroOfAnEditableRowIsRenamed)
{
    // The row itself can be edited, so it is the current column 1 that keeps F2 from opening an
    // editor.
    view->setCurrentItem(view->topLevelItem(4), 1);
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(view->viewport()->findChild<QLineEdit*>(), nullptr);

    doc->banks[2].editable = false;
    // The lock is read when the rows are made, so the lists are created again and the page of bank
    // 2 is fetched afterwards.
    window->CreateVoiceLists();
    auto* locked = window->page<VListView>(2);
    ASSERT_NE(locked, nullptr);
    locked->setCurrentItem(locked->topLevelItem(4));
    QTest::keyClick(locked, Qt::Key_F2);
    EXPECT_EQ(locked->viewport()->findChild<QLineEdit*>(), nullptr);
}

// Setting an item's text from code raises the same itemChanged signal as a user's edit. A refresh
// must not be taken for one, or each refresh would write names back to the document.
TEST_F(ListViewTest, ARefreshRenamesNothing)
{
    doc->banks[kBank].names[6] = QStringLiteral("Elsewhere");
    doc->calls.clear();
    window->UpdateLibrary(kBank, -1);
    EXPECT_EQ(view->topLevelItem(6)->text(0), QStringLiteral("Elsewhere"));
    EXPECT_EQ(callsOf("setVoiceName"), 0);
}

// With Control held the selection stays on voice 2 and no click is reported, yet the release still
// signals a possible change. The plain click then selects voice 5 and raises both signals, which
// brings the first count to 2.
TEST_F(ListViewTest, AControlPressSelectsNothingButItsReleaseIsReported)
{
    view->topLevelItem(2)->setSelected(true);
    QSignalSpy possible(view, &VListView::signalPossibleSelectionChange);
    QSignalSpy clicks(view, &VListView::clicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(5));
    EXPECT_EQ(selectedVoices(), QList<int>{2});
    EXPECT_EQ(possible.count(), 1);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(5));
    EXPECT_EQ(selectedVoices(), QList<int>{5});
    EXPECT_EQ(possible.count(), 2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<QTreeWidgetItem*>(), view->topLevelItem(5));
}

TEST_F(ListViewTest, AClickOnEmptySpaceIsAClickOnNoItem)
{
    QSignalSpy clicks(view, &VListView::clicked);
    // Sixty pixels below the centre of the last row, checked to be free of items. The click is
    // still reported, with a null item, so receivers have to allow for null.
    const QPoint below(rowCentre(kVoices - 1) + QPoint(0, 60));
    ASSERT_EQ(view->itemAt(below), nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<QTreeWidgetItem*>(), nullptr);
}

TEST_F(ListViewTest, AHeaderClickDoesNotSort)
{
    QHeaderView* header = view->header();
    // Clicked twice because a second click on a sorting header turns the order round. Voices in
    // row order after both show that neither direction was applied.
    QTest::mouseClick(header->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    QTest::mouseClick(header->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    for (int row = 0; row < kVoices; ++row)
        EXPECT_EQ(dynamic_cast<VVoiceItem*>(view->topLevelItem(row))->voice, row);
}

TEST_F(ListViewTest, TheContextMenuNamesTheItemUnderThePoint)
{
    QSignalSpy menus(view, &VListView::contextMenuRequested);
    // The signal is raised directly with a point in viewport coordinates. The view passes the
    // point on in global ones, as a menu needs it, and gives a null item where there is no row.
    emit view->customContextMenuRequested(rowCentre(7));
    emit view->customContextMenuRequested(rowCentre(kVoices - 1) + QPoint(0, 60));
    ASSERT_EQ(menus.count(), 2);
    EXPECT_EQ(menus[0][0].value<QTreeWidgetItem*>(), view->topLevelItem(7));
    EXPECT_EQ(menus[0][1].toPoint(), view->viewport()->mapToGlobal(rowCentre(7)));
    EXPECT_EQ(menus[1][0].value<QTreeWidgetItem*>(), nullptr);
}

// The low window makes the rows overflow, so there is something to scroll. The bar needs a range
// of at least 80, because each tick is measured from its middle and must have 40 pixels free
// either way.
struct ListScrollTest : ListViewTest {
    void SetUp() override
    {
        ListViewTest::SetUp();
        window->resize(616, 240);
        QCoreApplication::processEvents();
        ASSERT_GE(view->verticalScrollBar()->maximum(), 80);
    }
    // The scrolling one tick of the timer does after a drag held at p.
    int tickAt(const QPoint& p)
    {
        // The bar is centred first, so that neither end cuts the step short. The timer's slot is
        // called directly, which avoids waiting for it; the result is negative when scrolling up.
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        view->doDragAutoScroll(p);
        const int before = bar->value();
        view->scrollTimerDone();
        return bar->value() - before;
    }
};

TEST_F(ListScrollTest, BandsInsideTheViewportScrollFortyPixelsATick)
{
    const QRect area = view->viewport()->rect();
    const int x = area.center().x();
    // A band starts one pixel inside the edge and is 14 pixels deep: with the top at 0, rows 1 to
    // 14 scroll up, while 0 and 15 do not. The bottom mirrors this. The last two points have a
    // height inside a band but lie on the left or right edge, and those columns are left out.
    struct Case {
        QPoint at;
        int delta;
    } cases[] = {
        {{x, area.top() + 1}, -40},
        {{x, area.top() + 14}, -40},
        {{x, area.top()}, 0},
        {{x, area.top() + 15}, 0},
        {{x, area.bottom() - 14}, 40},
        {{x, area.bottom() - 1}, 40},
        {{x, area.bottom()}, 0},
        {{x, area.center().y()}, 0},
        {{area.left(), area.top() + 1}, 0},
        {{area.right(), area.bottom() - 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickAt(c.at), c.delta) << c.at.x() << "," << c.at.y();
}

TEST_F(ListScrollTest, TheTimerRunsInABandAndStopsOnLeaveEnterAndDrop)
{
    // Five pixels down is inside the upper band of 1 to 14.
    const QPoint band(view->viewport()->rect().center().x(), 5);
    view->doDragAutoScroll(band);
    auto* timer = view->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);

    LiveVoiceDrag drag(*view, 3, 3);
    QMimeData none;
    enters(*view, &none, band);
    EXPECT_FALSE(timer->isActive()) << "enter";
    // The timer is started again before each event, as otherwise the check after it would only see
    // the earlier stop.
    view->doDragAutoScroll(band);
    enters(*view, drag.data.get(), band);
    EXPECT_FALSE(timer->isActive()) << "leave";
    view->doDragAutoScroll(band);
    drops(*view, drag.data.get(), drag.data.get(), band);
    EXPECT_FALSE(timer->isActive()) << "drop";
    // The corner lies on two edges and so outside the bands: holding there scrolls nothing.
    view->doDragAutoScroll(QPoint(0, 0));
    EXPECT_EQ(tickAt(QPoint(0, 0)), 0);
}

TEST_F(ListViewTest, EntryIsRefusedUnlessTheDocumentTakesThePayload)
{
    VListView otherType(window.get(), 0);
    for (int v = 0; v < kVoices; ++v)
        new VListViewItem(&otherType, QString(), QString(), 0, v);
    VListView noOwner;
    noOwner.setBank(kBank);

    LiveVoiceDrag sameBank(*view, 3, 5);
    LiveVoiceDrag fromOtherType(otherType, 3, 5);
    // The same two formats that the icon view accepts. The list view wants the voice type to come
    // first and refuses this payload.
    QMimeData typeSecond;
    typeSecond.setData(QStringLiteral("text/plain"), "x");
    typeSecond.setData(QStringLiteral("application/x-veldra-VORN_DIZ"),
                       sameBank.data->data(QStringLiteral("application/x-veldra-VORN_DIZ")));
    // A valid payload changed in its process number alone, so the refusal can only come from that
    // field.
    TVoiceDragInfo forged = QVoiceDrag::fromDropEvent(sameBank.data.get());
    forged.processId += 1;
    QMimeData forgedData;
    forgedData.setData(QStringLiteral("application/x-veldra-VORN_DIZ"), QVoiceDrag::encode(forged));

    const QPoint at = rowCentre(10);
    EXPECT_TRUE(entersAndMoves(*view, sameBank.data.get(), at));
    // Near the bottom edge, to show that entry does not depend on a particular row. The drop
    // itself still needs a row.
    EXPECT_TRUE(entersAndMoves(*view, sameBank.data.get(), QPoint(5, view->viewport()->height() - 5)))
        << "the whole view";
    EXPECT_FALSE(enters(*view, fromOtherType.data.get(), at)) << "differing types";
    EXPECT_FALSE(enters(*view, &typeSecond, at)) << "another type first";
    EXPECT_FALSE(enters(*view, &forgedData, at)) << "another process";
    EXPECT_FALSE(enters(noOwner, sameBank.data.get(), at)) << "no owner";
    // Comes last, since the bank remains locked from here on.
    doc->banks[kBank].editable = false;
    EXPECT_FALSE(enters(*view, sameBank.data.get(), at)) << "not editable";
}

TEST_F(ListViewTest, AMoveWithinTheBankSelectsTheRunWhereItLands)
{
    // A run dropped further down ends just before its target: taking out voices 3 to 5 moves row
    // 10 up to 7, and the run takes 7, 8 and 9. Dropped further up, it starts at the target
    // itself, so 10 to 12 onto 3 become 3 to 5. Dropped inside itself, it stays where it was.
    struct Case {
        int first, last, onto;
        QString call;
        QList<int> selected;
    } cases[] = {
        {3, 5, 10, QStringLiteral("moveVoices(1,3,5,10)"), {7, 8, 9}},
        {10, 12, 3, QStringLiteral("moveVoices(1,10,12,3)"), {3, 4, 5}},
        {3, 5, 4, QStringLiteral("moveVoices(1,3,5,4)"), {3, 4, 5}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh banks, shown before the logs are cleared, so the one refresh
        // expected below is the drop's own.
        doc->makeBanks(3, kVoices);
        window->UpdateLibrary(kBank, -1);
        doc->calls.clear();
        window->refreshes.clear();
        LiveVoiceDrag drag(*view, c.first, c.last);
        EXPECT_TRUE(drops(*view, drag.data.get(), drag.data.get(), rowCentre(c.onto)));
        EXPECT_TRUE(doc->calls.contains(c.call)) << c.call.toStdString();
        EXPECT_EQ(selectedVoices(), c.selected) << c.call.toStdString();
        // The current row follows to the start of the run, so keyboard work goes on from there.
        EXPECT_EQ(view->currentItem(), view->topLevelItem(c.selected.first()));
        EXPECT_EQ(window->refreshes, (QList<QPair<int, int>>{{kBank, -1}}));
        // The refresh shows the moved names in their new places.
        EXPECT_EQ(view->topLevelItem(c.selected.first())->text(0), doc->banks[kBank].names[c.selected.first()]);
    }
    // The last case dropped the run on itself, so row 3 must still show its own voice.
    EXPECT_EQ(view->topLevelItem(3)->text(0), QStringLiteral("B1V3"));
}

TEST_F(ListViewTest, DropsThatMoveNothing)
{
    // This is the range that getSelectedRange gives for an empty selection, so it is what a drag
    // without selected rows would carry.
    LiveVoiceDrag empty(*view, 2147483647, -1);
    EXPECT_FALSE(drops(*view, empty.data.get(), empty.data.get(), rowCentre(4))) << "nothing moved is no drop";
    EXPECT_EQ(callsOf("moveVoices"), 0);
    EXPECT_EQ(callsOf("setVoiceLibraryDirty"), 0) << "an empty range changes nothing";
    EXPECT_TRUE(window->refreshes.isEmpty());

    window->refreshes.clear();
    LiveVoiceDrag drag(*view, 3, 5);
    EXPECT_FALSE(drops(*view, drag.data.get(), drag.data.get(), rowCentre(kVoices - 1) + QPoint(0, 60)));
    TVoiceDragInfo stale = QVoiceDrag::fromDropEvent(drag.data.get());
    // Flipping one bit makes the ticket name no running drag. The entry below uses the good
    // payload and only the drop the stale one, so the drop has to look the ticket up again.
    stale.ticket ^= 1;
    QMimeData staleData;
    staleData.setData(QStringLiteral("application/x-veldra-VORN_DIZ"), QVoiceDrag::encode(stale));
    // The drag ended between the entry and the drop.
    EXPECT_FALSE(drops(*view, drag.data.get(), &staleData, rowCentre(4)));
    EXPECT_EQ(callsOf("moveVoices"), 0);
    EXPECT_TRUE(window->refreshes.isEmpty()) << "below the rows or unresolved: no refresh";
}

TEST_F(ListViewTest, ImportVoicesAreCopiedUpToTheEndOfTheBank)
{
    int importHandle = 0;
    VListView importList;
    importList.setBank(kBank);
    importList.setImportFile(&importHandle);
    // Five voices are dragged onto row 18 of 20, so only voices 0 and 1 find a place, at 18 and
    // 19. The copying stops there and does not run into the next bank.
    LiveVoiceDrag drag(importList, 0, 4);
    doc->calls.clear();
    EXPECT_TRUE(drops(*view, drag.data.get(), drag.data.get(), rowCentre(kVoices - 2)));
    QStringList copies;
    for (const QString& call : doc->calls)
        if (call.startsWith(QLatin1String("copyToMainVoices(")))
            copies.append(call);
    EXPECT_EQ(copies,
              (QStringList{QStringLiteral("copyToMainVoices(file,1,0,1,18,true)"),
                           QStringLiteral("copyToMainVoices(file,1,1,1,19,true)")}));
    // One refresh of the bank covers the whole run, not one for each voice.
    EXPECT_EQ(window->refreshes, (QList<QPair<int, int>>{{kBank, -1}}));
}

// The pages rebuilt while a page's own drag runs (a bulk receive ending in
// the drag's event loop): the source page outlives its drag, and the
// rebuild follows once the drag has returned.
TEST_F(ListViewTest, PagesAreRebuiltAfterTheirDragEnds)
{
    const int pages = window->tabWidget()->count();
    // Becomes null when the page is deleted, which makes the moment of its destruction visible.
    QPointer<VListView> source = view;
    bool sourceLivedThroughRebuild = false;
    // The function runs inside the drag's own event loop, where deleting the source page would
    // pull it away from under the code that is still using it.
    NestedDragLoop drag([&] {
        window->UpdateLibrary(-1, -1);
        sourceLivedThroughRebuild = !source.isNull();
    });
    view->topLevelItem(3)->setSelected(true);
    QVoiceDrag::run(*view, view);

    // Shows that the function really ran, since the checks that follow would mean nothing
    // otherwise.
    ASSERT_EQ(drag.runs, 1);
    EXPECT_TRUE(sourceLivedThroughRebuild);
    ASSERT_FALSE(source.isNull()) << "still in its drag handler";
    // The rebuild comes from the event loop, so the test has to let it run; the old page goes with
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.isNull(); })) << "the held-back rebuild ran";
    EXPECT_EQ(window->tabWidget()->count(), pages);
    // The fixture's pointer still refers to the deleted page and has to be replaced before it is
    // used again.
    view = window->page<VListView>(kBank);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topLevelItemCount(), kVoices);
}

} // namespace
