// The store dialog on the document built on the shipped set: the banks a
// normal user voice may go to, and a store into one of them.
#include "tests/addons/dialogs/ShippedDocumentFixture.h"
#include "tests/addons/dialogs/StoreDialogFixture.h"
#include "tests/support/WaitFor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Wrapper = StoreWrapper;

// Runs the store dialog on the real document, so that bank names, voice names and dirty flags come
// from the shipped set and not from a fake. The fixture loads slot 5 of the first normal user bank
// into the edit buffer, and the tests expect the dialog to propose that slot.
constexpr short kNormalUser1 = 0;
// Slots count from zero in the document and from one in the dialog, so 4 is listed as "  5".
constexpr short kSlot5 = 4;

struct StoreDialogDocumentTest : ShippedDocumentFixture<> {
    // The name alone, as the dialog lists it.
    QString voiceName(short bank, short voice) const
    {
        QString category;
        return doc->voiceNameCategory(bank, voice, category);
    }

    void SetUp() override
    {
        ShippedDocumentFixture::SetUp();
        // A failed assertion in the base method returns from that method alone. Without this check
        // the lines below would use a null doc.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(doc->bankName(kNormalUser1), QStringLiteral("Normal User 1"));
        ASSERT_TRUE(doc->loadToEditBuffer(kNormalUser1, kSlot5, false));
        // Starts from a clean library, so that a dirty flag found later is the work of the store.
        doc->setVoiceLibraryDirty(false);
    }
    Wrapper* open()
    {
        auto* dialog = new Wrapper(nullptr, &cs, nullptr, nullptr, QString());
        dialog->EX_postInitialize(api);
        return dialog;
    }
};

TEST_F(StoreDialogDocumentTest, ANormalUserVoiceGoesToTheNormalUserBanksAtItsOwnNumber)
{
    // Read before the dialog opens, as the reference for the selected row.
    const QString ownName = voiceName(kNormalUser1, kSlot5);
    runStoreDialog(open(), [&ownName](Wrapper& dialog) {
        auto* banks = dialog.form().get<QComboBox>("MemBankComboBox");
        // Inside the lambda a failed assertion leaves the lambda only; runStoreDialog still
        // cancels the dialog.
        ASSERT_EQ(banks->count(), 2);
        EXPECT_EQ(banks->itemText(0), QStringLiteral("Normal User 1"));
        EXPECT_EQ(banks->itemText(1), QStringLiteral("Normal User 2"));
        EXPECT_EQ(banks->currentIndex(), 0);
        auto* voices = dialog.form().get<QTreeWidget>("cVoiceList");
        EXPECT_EQ(voices->topLevelItemCount(), 128);
        const QList<QTreeWidgetItem*> selected = voices->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0]->text(0), QStringLiteral("  5"));
        EXPECT_EQ(selected[0]->text(1), ownName);
    });
}

TEST_F(StoreDialogDocumentTest, StoringSlotFiveUnderANewNameWritesTheLibrary)
{
    runStoreDialog(open(), [](Wrapper& dialog) {
        dialog.form().get<QLineEdit>("cVoiceNameEdit")->setText(QStringLiteral("Demo Pad"));
        dialog.form().get<QPushButton>("StoreButton")->click();
    });
    EXPECT_EQ(voiceName(kNormalUser1, kSlot5).trimmed(), QStringLiteral("Demo Pad"));
    EXPECT_TRUE(doc->isVoiceLibraryDirty());
    // The edit now equals the stored voice, so it no longer counts as changed.
    EXPECT_FALSE(doc->isEditBufferDirty());
}

TEST_F(StoreDialogDocumentTest, ANameChangedElsewhereReplacesTheTypedOne)
{
    runStoreDialog(open(), [this](Wrapper& dialog) {
        auto* edit = dialog.form().get<QLineEdit>("cVoiceNameEdit");
        // Changes the name in the document behind the open dialog. The line may follow later
        // through the event loop, hence the wait.
        doc->setEditVoiceName(QStringLiteral("Bright"), 0);
        EXPECT_TRUE(waitFor([edit] { return edit->text().trimmed() == QLatin1String("Bright"); }))
            << edit->text().toStdString();
    });
}

} // namespace
