// The arpeggio type and phrase list on the fake document: the entry it opens
// on, the values it writes, "No Type", and what Cancel leaves behind.
#include "addons/dialogs/ListSelectIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/addons/dialogs/PickListFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr short kBlock = 0x40;
constexpr short kParam = 0x10;
constexpr short kChannel = 0;
const QString kAddress = QStringLiteral("00kNormalCommonExtra/kNrmComARPType");
const QStringList kTypes = {QStringLiteral("UpOct1"),
                            QStringLiteral("UpOct2"),
                            QStringLiteral("DownOct1"),
                            QStringLiteral("DownOct2"),
                            QStringLiteral("Random"),
                            QStringLiteral("Chord")};

struct ArpSelectDialogTest : ::testing::Test {
    ArpSelectDialogTest()
    {
        // Ties the parameter's name to the block and parameter numbers used by the tests. The name
        // is registered without the leading 00 that kAddress carries.
        api->addName(QStringLiteral("kNormalCommonExtra/kNrmComARPType"), kBlock, kParam);
        api->setQSelf(new PickListVoiceData);
    }
    ~ArpSelectDialogTest() override { api->Release(); }

    // Returns a dialog that is bound but not yet running; runPickList() runs it. The tests add the
    // parameter before calling this, so that its range, value and texts are in place when the
    // dialog is bound.
    ListSelectIEditorExtensions* open()
    {
        auto* dialog = new ListSelectIEditorExtensions(
            nullptr, nullptr, kAddress, true, nullptr, nullptr, QStringLiteral("Arp Select Dialog"));
        dialog->EX_postInitialize(api);
        return dialog;
    }
    static VListBox& list(ListSelectIEditorExtensions& dialog) { return *dialog.form().get<VListBox>("ArpListBox"); }
    // The values written to the parameter, oldest first. This shows writes that the stored value
    // alone would hide, such as the same value written twice.
    QList<int> written() const { return writtenValues(*api, kBlock, kParam, kChannel); }

    FakeMemAPI* api = new FakeMemAPI;
};

TEST_F(ArpSelectDialogTest, OpensOnTheStoredValueAndAHighlightIsWrittenAtOnce)
{
    // The three numbers are the lowest, the highest and the stored value. The list starts at the
    // lowest, so row 0 stands for 10 and row 4 for 14.
    api->addParam(kBlock, kParam, kChannel, 10, 15, 10, kTypes);
    runPickList(open(), [this](ListSelectIEditorExtensions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Arp Select Dialog"));
        EXPECT_EQ(entryTexts(list(dialog)), kTypes);
        EXPECT_EQ(list(dialog).currentRow(), 0);
        EXPECT_EQ(api->value(kBlock, kParam, kChannel), 10);
        list(dialog).setCurrentRow(4);
        // Checked before OK is clicked: the highlight alone has already written the value.
        EXPECT_EQ(api->value(kBlock, kParam, kChannel), 14);
        dialog.form().get<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(api->value(kBlock, kParam, kChannel), 14);
}

TEST_F(ArpSelectDialogTest, AValueAboveTheRangeOpensOnTheFirstEntryAndWritesTheMinimum)
{
    // Stored past the range, as a device may hold it.
    api->addParam(kBlock, kParam, kChannel, 10, 15, 40, kTypes);
    runPickList(open(), [this](ListSelectIEditorExtensions& dialog) {
        EXPECT_EQ(list(dialog).currentRow(), 0);
        // The stored 40 is above the highest value, 15, so the list falls back to row 0. The
        // minimum, 10, is already written while the dialog is open, before it is accepted.
        EXPECT_EQ(api->value(kBlock, kParam, kChannel), 10);
        dialog.accept();
    });
    EXPECT_EQ(api->value(kBlock, kParam, kChannel), 10);
}

TEST_F(ArpSelectDialogTest, CancelPutsTheOpeningValueBack)
{
    api->addParam(kBlock, kParam, kChannel, 0, 5, 2, kTypes);
    runPickList(open(), [](ListSelectIEditorExtensions& dialog) {
        EXPECT_TRUE(dialog.form().find(QStringLiteral("BankCombo"))->isHidden());
        EXPECT_TRUE(dialog.form().find(QStringLiteral("textLabel1"))->isHidden());
        EXPECT_TRUE(dialog.form().find(QStringLiteral("MonitorCheck"))->isHidden());
        list(dialog).setCurrentRow(5);
        list(dialog).setCurrentRow(1);
        dialog.form().get<QPushButton>("CancelButton")->click();
    });
    // The first 2 is written when the dialog opens and highlights the stored value. The two
    // highlights add 5 and 1, and Cancel writes the opening value, 2, again.
    EXPECT_EQ(written(), (QList<int>{2, 5, 1, 2}));
}

TEST_F(ArpSelectDialogTest, ARangeEndingAtNoTypeOffersItAsAThirdBank)
{
    const QStringList texts = {
        QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("No Type")};
    // Here No Type is both the last value of the range and a bank of its own. Row 3 is 16380 + 3 =
    // 16383, so the stored value is found in the first bank and the third need not be opened.
    api->addParam(kBlock, kParam, kChannel, 16380, 16383, 16383, texts);
    runPickList(open(), [this](ListSelectIEditorExtensions& dialog) {
        auto* banks = dialog.form().get<QComboBox>("BankCombo");
        ASSERT_EQ(banks->count(), 3);
        EXPECT_EQ(banks->itemText(2), QStringLiteral("No Type"));
        // 16383 lies inside this range: its own entry is the one.
        EXPECT_EQ(banks->currentIndex(), 0);
        EXPECT_EQ(list(dialog).count(), 4);
        EXPECT_EQ(list(dialog).currentRow(), 3);
        dialog.accept();
    });
    EXPECT_EQ(api->value(kBlock, kParam, kChannel), 16383);
}

TEST_F(ArpSelectDialogTest, NoTypeStoredOutsideTheRangeShowsItAloneAndOkKeepsIt)
{
    // 16383 lies past the range 0 to 5, as 40 did past its range above, but it is not replaced by
    // the minimum: it is the value for No Type and survives OK.
    api->addParam(kBlock, kParam, kChannel, 0, 5, 16383, kTypes);
    runPickList(open(), [](ListSelectIEditorExtensions& dialog) {
        EXPECT_EQ(entryTexts(list(dialog)), QStringList{QStringLiteral("No Type")});
        EXPECT_EQ(dialog.form().get<QComboBox>("BankCombo")->count(), 2);
        dialog.accept();
    });
    EXPECT_EQ(api->value(kBlock, kParam, kChannel), 16383);
}

TEST_F(ArpSelectDialogTest, EntriesAfterAGapWriteTheValueTheyShow)
{
    QStringList gapped = kTypes;
    // Value 3 loses its text and with it its entry, so the rows 0 to 4 stand for the values 0, 1,
    // 2, 4 and 5. From the gap on, a row number is no longer the value.
    gapped[3].clear();
    api->addParam(kBlock, kParam, kChannel, 0, 5, 3, gapped);
    runPickList(open(), [this](ListSelectIEditorExtensions& dialog) {
        // The stored value has no entry: nothing is highlighted, nothing written.
        EXPECT_EQ(list(dialog).currentRow(), -1);
        EXPECT_TRUE(written().isEmpty());
        list(dialog).setCurrentRow(3);
        dialog.accept();
    });
    // Row 3 now stands for 4. It is written once by the highlight and once more when the dialog is
    // accepted.
    EXPECT_EQ(written(), (QList<int>{4, 4}));
}

TEST_F(ArpSelectDialogTest, WithoutAMemoryInterfaceTheListOpensEmpty)
{
    api->addParam(kBlock, kParam, kChannel, 0, 5, 3, kTypes);
    // Made directly and not through open(), because open() would bind it. The parameter exists in
    // the fake interface all the same, which lets the last check show that nothing was written to
    // it.
    auto* dialog = new ListSelectIEditorExtensions(nullptr, nullptr, kAddress, true, nullptr, nullptr, QString());
    runPickList(dialog, [](ListSelectIEditorExtensions& shown) {
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(list(shown).count(), 0);
    });
    EXPECT_TRUE(written().isEmpty());
}

} // namespace
