// The library window on the fake document: its pages, selection, context
// menu, commands, deferred refreshes and the delayed voice open.
#include "addons/library/VoiceLibrary.h"

#include "addons/library/FindMainWindow.h"
#include "addons/library/IVoiceList.h"
#include "addons/library/PendingLibraryRefresh.h"
#include "addons/library/VIconView.h"
#include "addons/library/VListView.h"
#include "addons/library/VListViewItem.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/WaitFor.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The window as the host editor makes it: it answers the memory interface,
// the toolbar and the add-on it is given, and lets the test choose from its
// context menu.
class TestLibrary : public VoiceLibrary {
public:
    using VoiceLibrary::VoiceLibrary;

    // Borrowed from the fixture, which destroys the window before it releases the interface. A
    // test may set it to null before connecting to get a window with no document behind it.
    IMemAPI* api = nullptr;
    QToolBar* toolBar = nullptr;
    VoiceLibraryAddOn* addOn = nullptr;
    // Chooses the entry by its text; none chosen when empty. Runs while the
    // menu would be open.
    QString choice;
    // Runs once per menu, after the entries are recorded and the choice is found. It stays set for
    // later menus until a test replaces it.
    std::function<void()> whileOpen;
    // Each entry's text, enabled and checked state, as the menu offered them.
    QStringList offered;
    int focusRequests = 0;

    // These hooks read the pointers on every call, so a test can swap a collaborator after the
    // window is constructed.
    IMemAPI* memapi() const override { return api; }
    QToolBar* GetAppToolBar() override { return toolBar; }
    VoiceLibraryAddOn* GetOwnerModule() override { return addOn; }

    VVoiceItem* context() const { return contextItem; }
    QMutex& changeLock() { return libraryChangeLock; }
    bool closing() const { return appClosing; }

protected:
    // Stands in for the blocking menu. The entry is matched by its full text, ampersand included,
    // so "&Paste" is found and "Paste" is not. The enabled state is not checked here: a disabled
    // entry is returned like any other, and no match returns null.
    QAction* runContextMenu(QMenu* menu) override
    {
        offered.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                offered.append(QStringLiteral("-"));
                continue;
            }
            // Gives strings such as "Details on checked" or "&Paste off". The three arguments go
            // into one arg call, so a percent sign in an entry's text is not taken for a
            // placeholder.
            offered.append(
                QStringLiteral("%1 %2%3").arg(action->text(),
                                              action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                              action->isChecked() ? QStringLiteral(" checked") : QString()));
            if (action->text() == choice)
                chosen = action;
        }
        // Called between the choice and the command that acts on it, so a rebuild in here deletes
        // the items the command was meant for.
        if (whileOpen)
            whileOpen();
        return chosen;
    }
};

// The add-on object, released at the end.
struct AddOnDeleter {
    // The add-on is reference counted, so the holder gives up its reference instead of deleting
    // the object.
    void operator()(VoiceLibraryAddOn* addOn) const { addOn->Release(); }
};

// Each test gets its own fake document, memory interface and window. The window is neither
// connected nor shown by SetUp, so a test can still change the banks before the pages are built.
class VoiceLibraryWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        api = new FakeMemAPI;
        api->setQSelf(&doc);
        // Three banks of twenty voices, with names made from the two indexes counted from 0: voice
        // 4 of bank 2 is "B2V4". Tests rely on both the counts and the names.
        doc.makeBanks(3, 20);
        window = std::make_unique<TestLibrary>();
        window->api = api;
    }
    // The order matters: the window borrows the add-on and the interface, and the add-on was
    // initialised with the interface. Releasing the interface comes last because it also owns the
    // document.
    void TearDown() override
    {
        window.reset();
        addOnObject.reset();
        api->Release();
    }

    // The add-on on the same document, as the window's owner.
    VoiceLibraryAddOn* attachAddOn()
    {
        // The holder adopts the reference the object is created with, so nothing is added here.
        // The pointer returned to the test is borrowed and ends with TearDown.
        addOnObject.reset(new VoiceLibraryAddOn);
        addOnObject->GP_initialize(api, nullptr);
        window->addOn = addOnObject.get();
        return addOnObject.get();
    }

    void connectWindow()
    {
        window->connectMemAPI();
        window->show();
        // Clicks need rows that are laid out on an exposed window. A failed ASSERT leaves this
        // helper and not the test, which would then go on with an unexposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Delivers what connecting and showing posted, so that it does not land among the calls a
        // test counts afterwards.
        QCoreApplication::sendPostedEvents();
    }

    QTabWidget& tabs() const { return *window->tabWidget(); }
    QStringList tabLabels() const
    {
        QStringList labels;
        for (int i = 0; i < tabs().count(); ++i)
            labels.append(tabs().tabText(i));
        return labels;
    }
    // Gives null when the page is of the other kind, so a non-null result also tells which view
    // mode is shown. The same holds for iconPage.
    VListView* listPage(int index) const { return qobject_cast<VListView*>(tabs().widget(index)); }
    VIconView* iconPage(int index) const { return qobject_cast<VIconView*>(tabs().widget(index)); }
    // Works in details mode alone, since the page is not checked for null. A rebuild deletes the
    // rows, so fetch them again after one.
    QTreeWidgetItem* row(int page, int voice) const { return listPage(page)->topLevelItem(voice); }
    VVoiceItem* voiceItem(int page, int voice) const { return dynamic_cast<VVoiceItem*>(row(page, voice)); }

    // Makes the page current (which clears every selection) and selects.
    void select(int page, const QList<int>& voices) const
    {
        // If the page is already current, Qt reports no tab change. Earlier selections then stay
        // and the new rows are added to them.
        tabs().setCurrentIndex(page);
        for (int voice : voices)
            row(page, voice)->setSelected(true);
    }
    // Sends a real click to the viewport, whose coordinates visualItemRect uses. The window must
    // have been shown and the row must be in view.
    void clickRow(int page, int voice, Qt::KeyboardModifiers modifiers = {}) const
    {
        VListView& view = *listPage(page);
        const QPoint at = view.visualItemRect(row(page, voice)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, at);
    }
    // Delivers posted messages and events that are ready now. It does not wait for a running
    // timer, so tests of the delayed voice open use their own waits.
    void settle() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Matches the start of the recorded call, so the prefix sets how strict the count is:
    // "initVoice" counts every voice, "voiceNameCategory(2," one bank, and
    // "voiceNameCategory(1,3)" one voice, without also matching voice 30.
    qsizetype callsOf(const QString& prefix) const
    {
        return std::count_if(
            doc.calls.begin(), doc.calls.end(), [&](const QString& call) { return call.startsWith(prefix); });
    }

    // No message box runs: a refused paste says why.
    RecordingDialogs dialogs;
    // Owned by the memory interface.
    FakeVoiceData& doc = *new FakeVoiceData;
    FakeMemAPI* api = nullptr;
    std::unique_ptr<TestLibrary> window;
    // Left to the destructor, members go in reverse order and the add-on would go before the
    // window that uses it. TearDown resets them explicitly for that reason.
    std::unique_ptr<VoiceLibraryAddOn, AddOnDeleter> addOnObject;
};

// The form as built: names, caption, size, layout and the placeholder pages.
TEST_F(VoiceLibraryWindowTest, TheFormStartsWithItsPlaceholders)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("VoiceLibrary"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Voice Library"));
    EXPECT_EQ(window->size(), QSize(616, 399));
    EXPECT_EQ(tabs().objectName(), QStringLiteral("voiceBankTabWidget"));
    EXPECT_EQ(tabs().focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(tabLabels(), (QStringList{QStringLiteral("Tab 1"), QStringLiteral("Tab 2")}));
    EXPECT_TRUE(window->isDetailsMode());
    TestLibrary named(nullptr, "Other");
    EXPECT_EQ(named.objectName(), QStringLiteral("Other"));
}

// Of the six banks three get a page. "Current Normal" is skipped, while "current" and "My Current"
// stay, as case and position count. The null name ends the walk, so the last bank is not reached
// although it has a voice.
TEST_F(VoiceLibraryWindowTest, PagesSkipCurrentBanksAndEndAtTheFirstEmptyName)
{
    doc.banks = {{QStringLiteral("Normal User 1"), 0, true, {QStringLiteral("A")}, {}},
                 {QStringLiteral("Current Normal"), 0, true, {QStringLiteral("B")}, {}},
                 {QStringLiteral("current"), 0, true, {QStringLiteral("C")}, {}},
                 {QStringLiteral("My Current"), 0, false, {QStringLiteral("D")}, {}},
                 {QString(), 0, true, {QStringLiteral("E")}, {}},
                 {QStringLiteral("After the end"), 0, true, {QStringLiteral("F")}, {}}};
    window->connectMemAPI();
    EXPECT_EQ(tabs().maximumWidth(), 600);
    EXPECT_EQ(tabLabels(),
              (QStringList{QStringLiteral("Normal User 1"), QStringLiteral("current"), QStringLiteral("My Current")}));
    // A page carries its bank's number, not its tab position.
    EXPECT_EQ(listPage(1)->bank, 2);
    // Bank 1 has no page, so from there on the tab position lags behind by one: tab 2 shows bank
    // 3. A command that took the tab index for the bank would reach the wrong voices.
    EXPECT_EQ(listPage(2)->bank, 3);
}

// the walk ends at the first null name; a blank stored name is listed.
TEST_F(VoiceLibraryWindowTest, RowsNumberVoicesAndListBlankNames)
{
    // QString("") is empty but not null, unlike a default QString. That difference keeps "Bass" in
    // the list: the blank second name gets a row and the walk goes on to the third.
    doc.banks = {{QStringLiteral("Normal User 1"),
                  0,
                  true,
                  {QStringLiteral("Pad"), QString(""), QStringLiteral("Bass")},
                  {QStringLiteral("Syn"), QStringLiteral("Key"), QStringLiteral("Bs")}},
                 {QStringLiteral("Preset"), 0, false, {QStringLiteral("Piano")}, {}},
                 {QStringLiteral("Empty"), 0, true, {}, {}}};
    connectWindow();
    VListView& list = *listPage(0);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Voice Name"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("No."));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Category"));
    EXPECT_EQ(list.columnWidth(0), 150);
    EXPECT_EQ(list.columnWidth(1), 150);
    // The shown number is the voice index plus one, padded with spaces to three characters; the
    // item itself keeps the index counted from 0.
    EXPECT_EQ(row(0, 0)->text(1), QStringLiteral("  1"));
    EXPECT_EQ(row(0, 1)->text(0), QString());
    EXPECT_EQ(row(0, 1)->text(2), QStringLiteral("Key"));
    EXPECT_EQ(voiceItem(0, 2)->voice, 2);
    // Renaming in place follows the bank: rows of an editable bank can be edited, rows of a preset
    // bank cannot.
    EXPECT_TRUE(row(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(row(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(listPage(2)->topLevelItemCount(), 0);
}

TEST_F(VoiceLibraryWindowTest, NoMemoryInterfaceBuildsNoPages)
{
    // The fixture still holds the interface and releases it; just the window is left without one.
    // Connecting must still remove the two placeholder tabs, and every command below must return
    // without reaching the document.
    window->api = nullptr;
    connectWindow();
    EXPECT_EQ(tabs().count(), 0);
    EXPECT_EQ(window->CreateVoiceList(0), nullptr);
    window->OnPaste();
    window->OnInitVoice();
    window->OnLibraryChanged(0, 1);
    settle();
    EXPECT_TRUE(doc.calls.isEmpty()) << doc.calls.join(QLatin1Char(' ')).toStdString();
}

TEST_F(VoiceLibraryWindowTest, ListModeShowsIconsAndKeepsTheTab)
{
    connectWindow();
    tabs().setCurrentIndex(2);
    window->choice = QStringLiteral("List");
    // The null item stands for empty space, where the view modes can still be chosen. The switch
    // replaces all pages, so the current tab has to be carried over the rebuild.
    window->launchContextMenuImpl(nullptr, {});
    EXPECT_FALSE(window->isDetailsMode());
    EXPECT_EQ(tabs().currentIndex(), 2);
    VIconView* icons = iconPage(2);
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->count(), 20);
    EXPECT_EQ(icons->item(4)->text(), QStringLiteral("B2V4"));
    EXPECT_EQ(icons->flow(), QListView::TopToBottom);
    EXPECT_EQ(icons->resizeMode(), QListView::Adjust);

    // The mode already shown rebuilds nothing.
    window->OnViewModeList();
    // The same page object is still there, so pointers into it and its selection survive choosing
    // the mode already shown.
    EXPECT_EQ(iconPage(2), icons);
    window->OnViewModeDetails();
    EXPECT_TRUE(window->isDetailsMode());
    EXPECT_EQ(tabs().currentIndex(), 2);
    EXPECT_NE(listPage(2), nullptr);
}

// A click emits the voice; the selection check after the release emits it
// again only for exactly one selected voice; keys emit through the check.
TEST_F(VoiceLibraryWindowTest, ClicksAndKeysMonitorSingleVoices)
{
    connectWindow();
    QSignalSpy monitored(window.get(), &VoiceLibrary::MonitorVoice);
    clickRow(0, 3);
    EXPECT_EQ(monitored.count(), 2);
    EXPECT_EQ(monitored.at(0), (QVariantList{0, 3}));
    EXPECT_EQ(monitored.at(1), (QVariantList{0, 3}));

    monitored.clear();
    // Shift extends the selection from row 3 to row 5, three voices. The click itself emits voice
    // 5, then the check sees more than one voice and stays silent, which leaves one signal.
    clickRow(0, 5, Qt::ShiftModifier);
    ASSERT_EQ(monitored.count(), 1);
    EXPECT_EQ(monitored.at(0), (QVariantList{0, 5}));

    monitored.clear();
    listPage(0)->setFocus();
    // Moving the current row from code emits nothing. The single signal counted below therefore
    // comes from the key, which moves from row 7 to row 8.
    listPage(0)->setCurrentItem(row(0, 7));
    QTest::keyClick(listPage(0), Qt::Key_Down);
    ASSERT_EQ(monitored.count(), 1);
    EXPECT_EQ(monitored.at(0), (QVariantList{0, 8}));

    monitored.clear();
    // Rows 8 and 9 are now both selected, so the check emits nothing.
    QTest::keyClick(listPage(0), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(monitored.count(), 0);
}

TEST_F(VoiceLibraryWindowTest, AClickOnEmptySpaceClearsTheCopyTarget)
{
    VoiceLibraryAddOn* addOn = attachAddOn();
    // Three rows leave free space at the bottom of the list. With the usual twenty, the click
    // close to the lower edge could hit a row.
    doc.makeBanks(1, 3);
    connectWindow();
    QSignalSpy monitored(window.get(), &VoiceLibrary::MonitorVoice);
    clickRow(0, 1);
    EXPECT_EQ(addOn->GetCopyTarget(), listPage(0));
    QTest::mouseClick(listPage(0)->viewport(), Qt::LeftButton, {}, QPoint(5, listPage(0)->viewport()->height() - 5));
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);
    // Both signals belong to the click on row 1; the click on empty space adds none.
    EXPECT_EQ(monitored.count(), 2);
}

TEST_F(VoiceLibraryWindowTest, TheIconSelectionMonitorsItsVoice)
{
    connectWindow();
    window->OnViewModeList();
    QSignalSpy monitored(window.get(), &VoiceLibrary::MonitorVoice);
    iconPage(0)->item(6)->setSelected(true);
    // Selecting from code does not run the selection check, so it is called by hand. The lookup of
    // the first selected voice has to work for icon pages as well as for lists.
    window->voiceSelectedIcon();
    ASSERT_EQ(monitored.count(), 1);
    EXPECT_EQ(monitored.at(0), (QVariantList{0, 6}));
    EXPECT_EQ(window->getFirstSelVoiceItem()->voice, 6);
}

// One menu to open, with the state of the bank and clipboard before it. The expected entries use
// the text format that runContextMenu records.
struct MenuCase {
    const char* name;
    int voice; // -1: empty space
    bool editable;
    bool clipboardFits;
    QStringList entries;
};

TEST_F(VoiceLibraryWindowTest, ContextMenuStatesFollowTheItem)
{
    const QStringList modes{QStringLiteral("Details on checked"), QStringLiteral("List on"), QStringLiteral("-")};
    const MenuCase cases[] = {
        {"empty space",
         -1,
         true,
         true,
         modes + QStringList{"&Copy off", "&Paste off", "&Initialize off", "-", "Edit... off"}},
        {"editable, clipboard fits",
         4,
         true,
         true,
         modes + QStringList{"&Copy on", "&Paste on", "&Initialize on", "-", "Edit... on"}},
        {"editable, nothing to paste",
         4,
         true,
         false,
         modes + QStringList{"&Copy on", "&Paste off", "&Initialize on", "-", "Edit... on"}},
        // Paste acts, to say why the bank refuses the voices another takes.
        {"preset bank, voices on the clipboard",
         4,
         false,
         true,
         modes + QStringList{"&Copy on", "&Paste on", "&Initialize off", "-", "Edit... on"}},
    };
    for (const MenuCase& c : cases) {
        doc.makeBanks(2, 8);
        doc.banks[0].editable = c.editable;
        doc.clipboardFits = c.clipboardFits;
        // Rebuilds the pages for the new bank state and deletes the items of the previous case, so
        // the item is looked up after this line.
        window->CreateVoiceLists();
        VVoiceItem* item = c.voice < 0 ? nullptr : voiceItem(0, c.voice);
        // A marker that is compared and not dereferenced. In the empty space case the expected
        // item is null, so starting from null would pass even if the menu had not run.
        VVoiceItem* seen = reinterpret_cast<VVoiceItem*>(1);
        window->whileOpen = [&] { seen = window->context(); };
        window->launchContextMenuImpl(item, {});
        EXPECT_EQ(window->offered, c.entries) << c.name;
        EXPECT_EQ(seen, item) << c.name;
        // The context item lasts as long as the menu and its command. Left set, it would direct a
        // later command to an item that a rebuild may have deleted.
        EXPECT_EQ(window->context(), nullptr) << c.name;
    }
}

TEST_F(VoiceLibraryWindowTest, ContextMenuCommandsActOnTheContextItem)
{
    doc.clipboardFits = true;
    connectWindow();
    QSignalSpy opened(window.get(), &VoiceLibrary::OpenVoiceEditor);
    window->choice = QStringLiteral("Edit...");
    // No voice is selected at this point, so the bank and voice of the signal can come from
    // nothing but the context item.
    window->launchContextMenuImpl(voiceItem(1, 9), {});
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0), (QVariantList{1, 9}));

    window->choice = QStringLiteral("&Paste");
    window->launchContextMenuImpl(voiceItem(1, 4), {});
    EXPECT_TRUE(doc.calls.contains(QStringLiteral("pasteFromClipboard(1,4)")));

    // A disabled entry cannot be chosen.
    doc.calls.clear();
    window->choice = QStringLiteral("&Initialize");
    window->launchContextMenuImpl(nullptr, {});
    EXPECT_EQ(callsOf(QStringLiteral("initVoice")), 0);
}

// a rebuild during the menu, or a mode switch, leaves no copy target
// or context item that points into deleted pages.
TEST_F(VoiceLibraryWindowTest, RebuildsForgetTheCopyTargetAndContextItem)
{
    VoiceLibraryAddOn* addOn = attachAddOn();
    connectWindow();

    select(0, {3, 4});
    // Selecting from code does not run the check that follows a click, and that check is what
    // makes the page the copy target.
    window->voiceSelected();
    ASSERT_EQ(addOn->GetCopyTarget(), listPage(0));
    addOn->OnCopy();
    EXPECT_EQ(callsOf(QStringLiteral("copyToClipboard(0,3,4,")), 1);
    window->OnViewModeList();
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);
    addOn->OnCopy();
    // The count is still 1, from the copy made in details mode: without a target the add-on copies
    // nothing.
    EXPECT_EQ(callsOf(QStringLiteral("copyToClipboard")), 1);

    // A refresh of every bank while the menu is open: the chosen command
    // finds no context item and no selection, so it changes nothing.
    for (const char* entry : {"&Copy", "&Initialize"}) {
        // The window shows icons by now. Each round opens the menu on icon 2 and rebuilds all
        // pages meanwhile, so that icon is gone when the command runs. The target is set inside
        // the menu to give the rebuild something to forget.
        window->choice = QLatin1String(entry);
        window->whileOpen = [&] {
            addOn->SetCopyTarget(iconPage(0));
            emit doc.voiceLibraryModified();
        };
        iconPage(0)->item(2)->setSelected(true);
        window->launchContextMenuImpl(dynamic_cast<VVoiceItem*>(iconPage(0)->item(2)), {});
        EXPECT_EQ(window->context(), nullptr) << entry;
        EXPECT_EQ(addOn->GetCopyTarget(), nullptr) << entry;
        EXPECT_EQ(callsOf(QStringLiteral("copyToClipboard")), 1) << entry;
        EXPECT_EQ(callsOf(QStringLiteral("initVoice")), 0) << entry;
    }

    // A list that is not this window's stays the copy target.
    VListView foreign;
    addOn->SetCopyTarget(&foreign);
    window->CreateVoiceLists();
    EXPECT_EQ(addOn->GetCopyTarget(), &foreign);
}

// exactly the selected voices are initialised, each refreshed.
TEST_F(VoiceLibraryWindowTest, InitializeResetsOnlyTheSelectedVoices)
{
    connectWindow();
    select(1, {2, 5});
    // Building the pages has already read the names, so the record is emptied before the reads
    // made by the refresh are counted.
    doc.calls.clear();
    window->OnInitVoice();
    QStringList inits;
    for (const QString& call : doc.calls) {
        if (call.startsWith(QLatin1String("initVoice")))
            inits.append(call);
    }
    EXPECT_EQ(inits, (QStringList{QStringLiteral("initVoice(1,2)"), QStringLiteral("initVoice(1,5)")}));
    EXPECT_EQ(callsOf(QStringLiteral("voiceNameCategory(1,2)")), 1);
    EXPECT_EQ(callsOf(QStringLiteral("voiceNameCategory(1,5)")), 1);
    // Voice 3 lies between the selected voices 2 and 5. Zero reads show that the selection is not
    // treated as a range.
    EXPECT_EQ(callsOf(QStringLiteral("voiceNameCategory(1,3)")), 0);

    doc.banks[1].editable = false;
    doc.calls.clear();
    // Called directly, past the disabled menu entry: the command cannot rely on the menu to keep a
    // fixed bank unchanged.
    window->OnInitVoice();
    EXPECT_EQ(callsOf(QStringLiteral("initVoice")), 0);
}

// A paste that landed marks the library and refreshes the bank; a refused
// one wrote nothing, so it only says why.
TEST_F(VoiceLibraryWindowTest, PasteRefreshesTheBankAndARefusalSaysWhy)
{
    // A null explanation marks the paste that succeeds. Messages name the bank and not its index,
    // so bank index 2 appears as "Bank 3".
    const struct {
        const char* name;
        bool editable;
        bool fits;
        const char* explanation;
    } cases[] = {
        {"voices of another type", true, false, "the clipboard holds no voices of the type the bank \"Bank 3\" keeps"},
        {"a bank that cannot change", false, true, "the bank \"Bank 3\" cannot be changed"},
        {"pasted", true, true, nullptr},
    };
    connectWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.banks[2].editable = c.editable;
        doc.clipboardFits = c.fits;
        select(2, {6});
        doc.calls.clear();
        dialogs.boxes.clear();
        window->OnPaste();
        EXPECT_EQ(doc.calls.value(0), QStringLiteral("pasteFromClipboard(2,6)"));
        // value gives an empty string past the end, so a refusal that records no second call
        // compares as false. The dirty mark is expected exactly when there is no explanation.
        EXPECT_EQ(doc.calls.value(1) == QStringLiteral("setVoiceLibraryDirty(true)"), !c.explanation);
        // One read for each of the twenty rows: a paste refreshes the whole bank, not just the row
        // it started at.
        EXPECT_EQ(callsOf(QStringLiteral("voiceNameCategory(2,")), c.explanation ? 0 : 20);
        if (!c.explanation) {
            EXPECT_TRUE(dialogs.boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_TRUE(dialogs.boxes.first().text.contains(QLatin1String(c.explanation)))
            << dialogs.boxes.first().text.toStdString();
    }
}

TEST_F(VoiceLibraryWindowTest, AVoiceRefreshRewritesOnlyItsTexts)
{
    connectWindow();
    doc.banks[1].names[3] = QStringLiteral("Warm Pad");
    doc.banks[1].categories[3] = QStringLiteral("Syn");
    doc.banks[1].names[4] = QStringLiteral("Other");
    // The row is kept to show that a refresh changes it in place. Replacing it would lose its
    // selection and leave pointers to a deleted item.
    QTreeWidgetItem* before = row(1, 3);
    // Called on the window's own thread, the refresh is finished on return, so no settle is
    // needed. Voice 4 has changed in the document too, yet keeps its old text until the whole bank
    // is refreshed with voice -1.
    window->UpdateLibrary(1, 3);
    EXPECT_EQ(row(1, 3), before);
    EXPECT_EQ(row(1, 3)->text(0), QStringLiteral("Warm Pad"));
    EXPECT_EQ(row(1, 3)->text(2), QStringLiteral("Syn"));
    EXPECT_EQ(row(1, 4)->text(0), QStringLiteral("B1V4"));
    window->UpdateLibrary(1, -1);
    EXPECT_EQ(row(1, 4)->text(0), QStringLiteral("Other"));
    // A bank without a page refreshes nothing.
    window->UpdateLibrary(7, -1);
}

// The action gets the fixture, the window and the document, so a case can make its change from
// whichever side it comes.
struct StarCase {
    const char* name;
    std::function<void(VoiceLibraryWindowTest&, TestLibrary&, FakeVoiceData&)> act;
};

// The caption gains "*" once the library is changed, whichever way.
TEST_F(VoiceLibraryWindowTest, ChangesMarkTheCaption)
{
    const StarCase cases[] = {
        {"rename",
         [](auto&, TestLibrary& w, FakeVoiceData&) {
             dynamic_cast<IVoiceList*>(w.tabWidget()->widget(0))->RenameItem(0, 3, QStringLiteral("Warm Pad"));
         }},
        {"store", [](auto&, TestLibrary&, FakeVoiceData& d) { emit d.voiceStored(0, 3); }},
        {"paste",
         [](VoiceLibraryWindowTest& t, TestLibrary& w, FakeVoiceData& d) {
             d.clipboardFits = true;
             t.select(0, {3});
             w.OnPaste();
         }},
    };
    for (const StarCase& c : cases) {
        doc.libraryDirty = false;
        // With true the caption is updated before the call returns, which removes the star of the
        // previous case. The changes below update it through a posted message and need settle.
        window->UpdateUI(true);
        ASSERT_EQ(window->windowTitle(), QStringLiteral("Voice Library")) << c.name;
        connectWindow();
        c.act(*this, *window, doc);
        settle();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Voice Library*")) << c.name;
    }
}

// A change reported while one is handled, from any thread, is dropped.
TEST_F(VoiceLibraryWindowTest, AChangeDuringAChangeIsIgnored)
{
    connectWindow();
    doc.calls.clear();
    // QMutex is not recursive by default and is held by this same thread, so waiting for it would
    // hang. The handler has to try the lock and return when it is taken.
    window->changeLock().lock();
    window->OnLibraryChanged(0, 1);
    window->changeLock().unlock();
    EXPECT_EQ(callsOf(QStringLiteral("setVoiceLibraryDirty")), 0);
    window->OnLibraryChanged(0, 1);
    // One call and not two: the dropped change is not kept and replayed once the lock is free.
    EXPECT_EQ(callsOf(QStringLiteral("setVoiceLibraryDirty")), 1);
}

TEST_F(VoiceLibraryWindowTest, DeferredRefreshesCollapseIntoOne)
{
    connectWindow();
    doc.calls.clear();
    window->UpdateUI(false);
    window->UpdateUI(false);
    window->UpdateUI(false);
    // Nothing has been asked of the document yet: the three requests share one message, which is
    // still waiting in the event queue.
    EXPECT_EQ(callsOf(QStringLiteral("isVoiceLibraryDirty")), 0);
    settle();
    EXPECT_EQ(callsOf(QStringLiteral("isVoiceLibraryDirty")), 1);
    // A request made after the message was handled must post a new one. If the pending state were
    // not reset, the window would stop refreshing after the first time.
    window->UpdateUI(false);
    settle();
    EXPECT_EQ(callsOf(QStringLiteral("isVoiceLibraryDirty")), 2);
}

// Counts the library refresh messages the window receives.
class MessageCounter : public QObject {
public:
    int count = 0;
    // Adds 1 for a matching event and 0 for others. Returning false lets the window handle the
    // message, so the rows are still refreshed while it is counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == static_cast<QEvent::Type>(VoiceLibrary::kUpdateLibraryMessage);
        return false;
    }
};

// The requests are made in this order from one worker thread. Merging may refresh more rows than
// were asked for, so the test checks that the listed ones are covered.
struct MergeCase {
    const char* name;
    QList<QPair<int, int>> requests;
    // (bank, voice) rows expected to show the new names afterwards.
    QList<QPair<int, int>> refreshed;
};

// refreshes asked for from another thread while one waits are merged
// into it, never lost; one message at most.
TEST_F(VoiceLibraryWindowTest, OffThreadRefreshesMergeIntoOneMessage)
{
    const MergeCase cases[] = {
        {"one voice", {{1, 3}}, {{1, 3}}},
        {"two voices of a bank", {{1, 3}, {1, 4}}, {{1, 3}, {1, 4}}},
        {"two banks", {{0, 2}, {2, 5}}, {{0, 2}, {2, 5}}},
    };
    connectWindow();
    MessageCounter counter;
    window->installEventFilter(&counter);
    for (const MergeCase& c : cases) {
        doc.makeBanks(3, 20);
        // The pages are built with the old names before the document changes. The other way round,
        // the rows would show "New" from the start and a lost refresh would go unnoticed.
        window->CreateVoiceLists();
        for (auto [bank, voice] : c.refreshed)
            doc.banks[bank].names[voice] = QStringLiteral("New");
        counter.count = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            for (auto [bank, voice] : c.requests)
                window->UpdateLibrary(bank, voice);
        }));
        worker->start();
        // Blocks the window's thread until all requests are made, so none can be handled in
        // between and the single message does not depend on timing. It also keeps the captured
        // references valid for the worker.
        worker->wait();
        settle();
        EXPECT_EQ(counter.count, 1) << c.name;
        for (auto [bank, voice] : c.refreshed)
            EXPECT_EQ(row(bank, voice)->text(0), QStringLiteral("New")) << c.name << " " << bank << "/" << voice;
    }
}

// A voice of -1 means the whole bank, and a bank of -1 every bank. Voices 3 and 4 of bank 1 merge
// to {1, -1}, while voice 3 of banks 1 and 2 gives {-1, -1}, as one request cannot name two banks.
TEST(PendingLibraryRefresh, MergesToTheSmallestCoveringRequest)
{
    using R = PendingLibraryRefresh::Request;
    const struct {
        R a, b, merged;
    } cases[] = {
        {{1, 3}, {1, 3}, {1, 3}},
        {{1, 3}, {1, 4}, {1, -1}},
        {{1, -1}, {1, 4}, {1, -1}},
        {{1, 3}, {2, 3}, {-1, -1}},
        {{-1, -1}, {2, 3}, {-1, -1}},
    };
    for (const auto& c : cases) {
        PendingLibraryRefresh pending;
        EXPECT_FALSE(pending.take());
        pending.add(c.a);
        pending.add(c.b);
        const auto taken = pending.take();
        ASSERT_TRUE(taken);
        EXPECT_EQ(*taken, c.merged) << c.a.bank << "/" << c.a.voice << " + " << c.b.bank << "/" << c.b.voice;
        // Taking empties the store, so a merged request is carried out once.
        EXPECT_FALSE(pending.take());
    }
}

TEST_F(VoiceLibraryWindowTest, ResizingKeepsTheTabsThirtyPixelsNarrower)
{
    window->resize(500, 300);
    // Qt holds back the resize event of a hidden widget until it is shown, so the width is checked
    // after showing: 500 - 30 = 470.
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs().width(), 470);
    EXPECT_EQ(tabs().maximumWidth(), 470);
}

TEST_F(VoiceLibraryWindowTest, ADoubleClickOpensTheVoiceAMomentLater)
{
    connectWindow();
    QSignalSpy opened(window.get(), &VoiceLibrary::OpenVoiceEditor);
    window->openVoiceEditor(row(2, 11), 0);
    // The voice is not opened inside the call, but from a timer once the event loop runs again.
    EXPECT_EQ(opened.count(), 0);
    ASSERT_TRUE(opened.wait(1000));
    EXPECT_EQ(opened.at(0), (QVariantList{2, 11}));
    window->openVoiceEditor(static_cast<QTreeWidgetItem*>(nullptr), 0);
    // A wrong open for the null item would also come after the delay, so the count is checked
    // after a wait. The 1 is the earlier open.
    QTest::qWait(150);
    EXPECT_EQ(opened.count(), 1);
}

// The window going within the delay opens nothing; the wrapper deletes itself
// (the leak checker sees it otherwise).
TEST_F(VoiceLibraryWindowTest, AWindowDestroyedAfterADoubleClickOpensNothing)
{
    connectWindow();
    int opened = 0;
    QObject::connect(window.get(), &VoiceLibrary::OpenVoiceEditor, [&opened] { ++opened; });
    window->OnViewModeList();
    window->openVoiceEditor(iconPage(0)->item(3));
    // Destroys the window while the delayed open is still pending. The reset in TearDown then
    // finds an empty pointer and does nothing.
    window.reset();
    QTest::qWait(200);
    // Deferred deletions are tied to the event loop, so they are flushed here by name to have the
    // wrapper gone before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, 0);
}

TEST_F(VoiceLibraryWindowTest, EditOpensTheFirstSelectedVoice)
{
    connectWindow();
    QSignalSpy opened(window.get(), &VoiceLibrary::OpenVoiceEditor);
    window->OnEdit();
    EXPECT_EQ(opened.count(), 0);
    // Selected in the order 12, 4, yet voice 4 opens: "first" means the topmost in the list, not
    // the first one picked.
    select(1, {12, 4});
    EXPECT_TRUE(window->CanEditSelectedVoice());
    window->OnEdit();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0), (QVariantList{1, 4}));
}

// A tab change drops the selection of every page and the copy target.
TEST_F(VoiceLibraryWindowTest, ATabChangeClearsSelectionsAndTheCopyTarget)
{
    VoiceLibraryAddOn* addOn = attachAddOn();
    connectWindow();
    select(0, {1});
    window->voiceSelected();
    ASSERT_NE(addOn->GetCopyTarget(), nullptr);
    tabs().setCurrentIndex(1);
    EXPECT_TRUE(listPage(0)->selectedItems().isEmpty());
    EXPECT_EQ(addOn->GetCopyTarget(), nullptr);

    // A rebuild is no tab change.
    select(1, {2});
    window->voiceSelected();
    doc.makeBanks(1, 3);
    // Goes from three pages to one while page 1 is current and has a selection, so the current tab
    // itself disappears during the rebuild.
    window->CreateVoiceLists();
    EXPECT_EQ(tabs().count(), 1);
}

TEST_F(VoiceLibraryWindowTest, TheToolbarFollowsTheSelectionAndTheWindow)
{
    QToolBar toolBar;
    auto* edit = new QToolButton(&toolBar);
    edit->setObjectName(QStringLiteral("EditButton"));
    auto* other = new QToolButton(&toolBar);
    // Has the wanted name as its beginning, to show that the button is looked up by its whole
    // name. It must stay enabled while the real one is disabled.
    other->setObjectName(QStringLiteral("EditButtonX"));
    auto* label = new QLabel(&toolBar);
    label->setObjectName(QStringLiteral("DocumentNameLabel"));
    window->toolBar = &toolBar;
    doc.currentFileName = QStringLiteral("/tmp/a.vdz");
    connectWindow();
    settle();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    // The toolbar is not shown in this test, so isVisible would be false either way; isHidden
    // tells whether the label itself was hidden.
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(doc.calls.contains(QStringLiteral("setCurrentFileName(/tmp/a.vdz)")));
    select(0, {2});
    window->voiceSelected();
    settle();
    EXPECT_TRUE(edit->isEnabled());
    window->close();
    // Voice 2 was selected, but a closed window must not leave the button enabled. This is checked
    // without settle, so closing has to disable it at once.
    EXPECT_FALSE(edit->isEnabled());
    window->UpdateUI(true);
    EXPECT_TRUE(label->isHidden());
}

TEST_F(VoiceLibraryWindowTest, NewAndOpenedDocumentsShowTheWindowRebuilt)
{
    connectWindow();
    window->hide();
    tabs().setCurrentIndex(2);
    // The document changes before the signal, since the rebuild reads the banks when the signal
    // arrives. A new document returns to the first tab, while an opened library keeps the current
    // one, 3 below.
    doc.makeBanks(4, 2);
    emit doc.newDoc();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs().count(), 4);
    EXPECT_EQ(tabs().currentIndex(), 0);

    window->hide();
    tabs().setCurrentIndex(3);
    doc.makeBanks(5, 2);
    emit doc.voiceLibraryOpened();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs().count(), 5);
    EXPECT_EQ(tabs().currentIndex(), 3);
}

// A second connection to the document leaves one per signal.
TEST_F(VoiceLibraryWindowTest, ConnectingTwiceRefreshesOnce)
{
    connectWindow();
    window->connectMemAPI();
    doc.calls.clear();
    // Two connections would run the handler twice in a row. The change lock is free again in
    // between, so it would not hide the second run.
    emit doc.voiceStored(1, 2);
    EXPECT_EQ(callsOf(QStringLiteral("setVoiceLibraryDirty")), 1);
}

// A main window that reports its hiding.
class HidingMainWindow : public QMainWindow {
    Q_OBJECT
signals:
    // The window cannot know this test class, so it has to find the signal by name at run time.
    // Renaming it here would leave nothing to hook.
    void aboutToHide();
};

TEST_F(VoiceLibraryWindowTest, TheFirstShowHooksAMainWindowThatReportsHiding)
{
    HidingMainWindow main;
    auto* library = new TestLibrary;
    // The main window takes ownership, hence the plain new. The hook is made on the first show, so
    // the signal is emitted after that.
    main.setCentralWidget(library);
    main.show();
    emit main.aboutToHide();
    EXPECT_TRUE(library->closing());

    // The host's main window has no such signal: nothing is hooked.
    QMainWindow host;
    auto* hosted = new TestLibrary;
    host.setCentralWidget(hosted);
    host.show();
    EXPECT_FALSE(hosted->closing());
}

TEST(FindMainWindow, StopsAtTheFirstTopLevelWidget)
{
    EXPECT_EQ(findMainWindow(nullptr), nullptr);
    QMainWindow main;
    auto* central = new QWidget;
    main.setCentralWidget(central);
    auto* inner = new QWidget(central);
    // The search begins with the widget itself, so a main window finds itself; an inner widget
    // gets there through its parents.
    EXPECT_EQ(findMainWindow(&main), &main);
    EXPECT_EQ(findMainWindow(inner), &main);
    // A window of its own inside the main window is not searched past.
    auto* floating = new QWidget(central, Qt::Window);
    auto* onFloating = new QWidget(floating);
    // The floating window is top level and not a main window, so the search ends there with null,
    // although a main window is further up the parent chain.
    EXPECT_EQ(findMainWindow(onFloating), nullptr);
    QWidget alone;
    EXPECT_EQ(findMainWindow(&alone), nullptr);
}

} // namespace

#include "VoiceLibraryWindowTest.moc"
