// The store dialog on a document of a few banks: the lists it offers, the
// names it stores, and the cases where it stores nothing.
#include "tests/addons/dialogs/StoreDialogFixture.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Wrapper = StoreWrapper;

// Runs the store dialog on a fake document whose banks, edit slot and store result the tests set
// themselves. The lambda given to runStoreDialog plays the user, and afterwards data->calls tells
// what was stored and dialogs.boxes what the user was told. A store is expected as
// storeEditBuffer(bank,voice) with both numbers counted from zero, while the dialog lists voices
// from one.
struct StoreDialogTest : ::testing::Test {
    void SetUp() override
    {
        // The edit voice is a normal one, so banks 0, 1 and 5 qualify. The preset is not editable,
        // the drum bank is of another kind, and "Current Normal" is left out although it is
        // editable. Entry 2 of the bank list therefore stands for bank 5.
        data->banks = {{QStringLiteral("Normal User 1"), true, 128},
                       {QStringLiteral("Normal User 2"), true, 64},
                       {QStringLiteral("Normal Preset"), false, 128},
                       {QStringLiteral("Drum User"), true, 32},
                       {QStringLiteral("Current Normal"), true, 1},
                       {QStringLiteral("Normal User 3"), true, 3}};
        // Bank 1 and voice 4 are "Normal User 2" and the row numbered 5.
        data->editBank = 1;
        data->editVoice = 4;
        data->editNotStored = false;
        data->editName = QStringLiteral("Warm Pad");
        // The dialog reaches the document through the memory interface, so this must precede
        // EX_postInitialize.
        api->setQSelf(data);
    }
    void TearDown() override { api->Release(); }

    // Allocated on the heap because runStoreDialog checks that the dialog has been deleted on
    // return.
    Wrapper* open()
    {
        auto* dialog = new Wrapper(nullptr, nullptr, nullptr, nullptr, QString());
        dialog->EX_postInitialize(api);
        return dialog;
    }
    static QStringList bankEntries(const Wrapper& dialog)
    {
        QStringList entries;
        auto* banks = dialog.form().get<QComboBox>("MemBankComboBox");
        for (int index = 0; index < banks->count(); ++index)
            entries << banks->itemText(index);
        return entries;
    }
    // Number and name of the selected row, or an empty list when no row is selected.
    static QStringList selectedRow(const Wrapper& dialog)
    {
        const QList<QTreeWidgetItem*> rows = dialog.form().get<QTreeWidget>("cVoiceList")->selectedItems();
        return rows.isEmpty() ? QStringList() : QStringList{rows.first()->text(0), rows.first()->text(1)};
    }
    static void chooseBank(Wrapper& dialog, int entry)
    {
        auto* banks = dialog.form().get<QComboBox>("MemBankComboBox");
        // Setting the index in code does not emit activated, which Qt keeps for choices by the
        // user, so it is emitted by hand below.
        banks->setCurrentIndex(entry);
        emit banks->activated(entry);
    }
    // click() has no effect on a disabled button, as with a real mouse.
    static void click(Wrapper& dialog, const char* button) { dialog.form().get<QPushButton>(button)->click(); }
    QStringList stores() const { return data->calls.filter(QStringLiteral("storeEditBuffer")); }

    FakeMemAPI* api = new FakeMemAPI;
    BankedVoiceData* data = new BankedVoiceData;
    RecordingDialogs dialogs;
};

TEST_F(StoreDialogTest, OffersTheEditableBanksOfTheVoicesKindOnItsOwnBankAndNumber)
{
    runStoreDialog(open(), [this](Wrapper& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Store Voice"));
        EXPECT_EQ(dialog.form().get<QLineEdit>("cVoiceNameEdit")->text(), QStringLiteral("Warm Pad"));
        EXPECT_EQ(bankEntries(dialog),
                  (QStringList{QStringLiteral("Normal User 1"),
                               QStringLiteral("Normal User 2"),
                               QStringLiteral("Normal User 3")}));
        // The list opens on the edit voice's own bank, not on its first entry.
        EXPECT_EQ(dialog.form().get<QComboBox>("MemBankComboBox")->currentIndex(), 1);
        auto* voices = dialog.form().get<QTreeWidget>("cVoiceList");
        EXPECT_EQ(voices->topLevelItemCount(), 64);
        // Numbers are padded to three characters, so 64 gets one blank and 100 none.
        EXPECT_EQ(voices->topLevelItem(63)->text(0), QStringLiteral(" 64"));
        EXPECT_EQ(selectedRow(dialog), (QStringList{QStringLiteral("  5"), QStringLiteral("Normal User 2 5")}));

        // Changing the bank keeps the number: row 5 stays selected, now with the name it has in
        // the other bank.
        chooseBank(dialog, 0);
        EXPECT_EQ(voices->topLevelItemCount(), 128);
        EXPECT_EQ(voices->topLevelItem(99)->text(0), QStringLiteral("100"));
        EXPECT_EQ(selectedRow(dialog), (QStringList{QStringLiteral("  5"), QStringLiteral("Normal User 1 5")}));
        auto* store = dialog.form().get<QPushButton>("StoreButton");
        EXPECT_TRUE(store->isEnabled());

        // Three voices: the edit voice's number is not there, so Store has no slot and is off.
        chooseBank(dialog, 2);
        // The rows end at number 3, so the edit voice's number 5 has no counterpart.
        EXPECT_EQ(voices->topLevelItemCount(), 3);
        EXPECT_TRUE(selectedRow(dialog).isEmpty());
        EXPECT_FALSE(store->isEnabled());
        click(dialog, "StoreButton");
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_TRUE(data->calls.contains(QStringLiteral("ObserveEditVoiceName()")));
}

TEST_F(StoreDialogTest, StoresTheNameAsTypedAndABlankOneAsUntitled)
{
    struct Case {
        QString typed;
        QString stored;
    };
    // Empty and all-blank names become "Untitled", but blanks around other text are kept, and so
    // is a backslash.
    for (const Case& c : {Case{QString(), QStringLiteral("Untitled")},
                          Case{QStringLiteral("   "), QStringLiteral("Untitled")},
                          Case{QStringLiteral(" Pad "), QStringLiteral(" Pad ")},
                          Case{QStringLiteral("Pad\\1"), QStringLiteral("Pad\\1")}}) {
        data->calls.clear();
        // Starts as true, so that the expected false must have been written while the dialog ran.
        bool stayedOpen = true;
        runStoreDialog(
            open(),
            [&c](Wrapper& dialog) {
                dialog.form().get<QLineEdit>("cVoiceNameEdit")->setText(c.typed);
                click(dialog, "StoreButton");
            },
            &stayedOpen);
        EXPECT_FALSE(stayedOpen) << c.typed.toStdString();
        // The name is set on the edit buffer as part of storing, so that the stored voice carries
        // it.
        EXPECT_TRUE(data->calls.contains(QStringLiteral("setEditVoiceName(%1,0)").arg(c.stored)));
        EXPECT_EQ(stores(), QStringList{QStringLiteral("storeEditBuffer(1,4)")});
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(StoreDialogTest, RefusesANameBeyondAsciiAndBringsTheOpeningNameBack)
{
    bool stayedOpen = false;
    runStoreDialog(
        open(),
        [](Wrapper& dialog) {
            auto* edit = dialog.form().get<QLineEdit>("cVoiceNameEdit");
            // One character outside ASCII is enough to refuse the whole name.
            edit->setText(QStringLiteral("Caf\u00e9"));
            click(dialog, "StoreButton");
            // The name from the opening returns, not the typed one with the offending character
            // removed.
            EXPECT_EQ(edit->text(), QStringLiteral("Warm Pad"));
        },
        &stayedOpen);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN Editor"));
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Use the ASCII characters only"));
    // The refusal comes before the document is touched: neither a store nor a new name is
    // recorded.
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_TRUE(data->calls.filter(QStringLiteral("setEditVoiceName")).isEmpty());
}

TEST_F(StoreDialogTest, TypedYenSignShowsAsBackslashAndTheLineTakesTenCharacters)
{
    runStoreDialog(open(), [](Wrapper& dialog) {
        auto* edit = dialog.form().get<QLineEdit>("cVoiceNameEdit");
        // The line opens with "Warm Pad", which would use up eight of the ten characters.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("A\u00a5B"));
        EXPECT_EQ(edit->text(), QStringLiteral("A\\B"));
        QTest::keyClicks(edit, QStringLiteral("CDEFGHIJKL"));
        // Three characters are there already, so seven of the next ten fit, C to I, and the last
        // three are dropped.
        EXPECT_EQ(edit->text(), QStringLiteral("A\\BCDEFGHI"));
    });
}

TEST_F(StoreDialogTest, ReturnStoresAndEscapeCancels)
{
    bool stayedOpen = true;
    runStoreDialog(
        open(), [](Wrapper& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, &stayedOpen);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(stores().isEmpty());

    runStoreDialog(
        open(),
        [](Wrapper& dialog) { QTest::keyClick(dialog.form().get<QLineEdit>("cVoiceNameEdit"), Qt::Key_Return); },
        &stayedOpen);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(stores(), QStringList{QStringLiteral("storeEditBuffer(1,4)")});
}

// An edit of no known slot (a project's, the first of a run) is offered the
// first bank of its kind, but no slot: Store, the default button, stores
// nothing until the user picks one.
TEST_F(StoreDialogTest, AnEditOfNoKnownSlotIsProposedNoSlot)
{
    data->editBank = 0;
    data->editVoice = 0;
    // Bank 0 and voice 0 would name a real slot. This flag tells the dialog not to take them for
    // one.
    data->editNotStored = true;
    bool stayedOpen = false;
    runStoreDialog(
        open(),
        [](Wrapper& dialog) {
            EXPECT_EQ(dialog.form().get<QComboBox>("MemBankComboBox")->currentIndex(), 0);
            EXPECT_TRUE(selectedRow(dialog).isEmpty());
            chooseBank(dialog, 1);
            // Choosing another bank does not bring a proposal either.
            EXPECT_TRUE(selectedRow(dialog).isEmpty());
            QTest::keyClick(dialog.form().get<QLineEdit>("cVoiceNameEdit"), Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());

            auto* voices = dialog.form().get<QTreeWidget>("cVoiceList");
            // The rectangle is in viewport coordinates, so the click below goes to the viewport
            // and not to the tree itself.
            const QRect third = voices->visualItemRect(voices->topLevelItem(2));
            QTest::mouseClick(voices->viewport(), Qt::LeftButton, {}, third.center());
            EXPECT_EQ(selectedRow(dialog).value(0), QStringLiteral("  3"));
            click(dialog, "StoreButton");
        },
        &stayedOpen);
    EXPECT_FALSE(stayedOpen);
    // Bank 1 was chosen from the list, and the row numbered 3 is voice 2.
    EXPECT_EQ(stores(), QStringList{QStringLiteral("storeEditBuffer(1,2)")});
}

TEST_F(StoreDialogTest, WithoutAQualifyingBankBothListsStayEmptyAndStoreDoesNothing)
{
    // One bank fails for not being editable, the other for being "Current Normal", so no bank is
    // left to offer.
    data->banks = {{QStringLiteral("Normal Preset"), false, 128}, {QStringLiteral("Current Normal"), true, 1}};
    data->editBank = 0;
    bool stayedOpen = false;
    runStoreDialog(
        open(),
        [](Wrapper& dialog) {
            EXPECT_EQ(dialog.form().get<QComboBox>("MemBankComboBox")->count(), 0);
            EXPECT_EQ(dialog.form().get<QTreeWidget>("cVoiceList")->topLevelItemCount(), 0);
            click(dialog, "StoreButton");
        },
        &stayedOpen);
    // Store was clicked without a slot, and the dialog must not close as if it had succeeded.
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(stores().isEmpty());
    // Without a bank there is nothing to list, so the document is not asked for a voice name.
    EXPECT_TRUE(data->calls.filter(QStringLiteral("voiceNameCategory")).isEmpty());
}

TEST_F(StoreDialogTest, AFailedStoreIsReportedAndTheDialogKeepsSlotAndName)
{
    // Makes the fake document answer that the store failed.
    data->storeAnswer = false;
    bool stayedOpen = false;
    runStoreDialog(
        open(),
        [](Wrapper& dialog) {
            dialog.form().get<QLineEdit>("cVoiceNameEdit")->setText(QStringLiteral("Demo Pad"));
            click(dialog, "StoreButton");
            // The typed name stays for another try, unlike a refused name, which is replaced by
            // the opening one.
            EXPECT_EQ(dialog.form().get<QLineEdit>("cVoiceNameEdit")->text(), QStringLiteral("Demo Pad"));
            EXPECT_EQ(selectedRow(dialog).value(0), QStringLiteral("  5"));
        },
        &stayedOpen);
    EXPECT_TRUE(stayedOpen);
    // The attempt was made once and is not repeated by the dialog on its own.
    EXPECT_EQ(stores(), QStringList{QStringLiteral("storeEditBuffer(1,4)")});
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN Editor"));
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("The voice could not be stored."));
}

} // namespace
