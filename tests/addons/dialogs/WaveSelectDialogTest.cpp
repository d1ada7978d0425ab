// The wave list on the fake document: which element it reads and writes, the
// entries it offers, and what OK and Cancel leave behind.
#include "addons/dialogs/WaveListIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/addons/dialogs/PickListFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Element and drum key waves share the parameter number; the block alone tells them apart.
constexpr short kElementBlock = 0x41;
constexpr short kDrumKeyBlock = 0x47;
constexpr short kWaveParam = 3;
const QString kElementWave = QStringLiteral("FEkNormalElement/kNrmElmWaveNumber");
const QString kDrumKeyWave = QStringLiteral("FEkDrumKey/kDrmKeyWaveNumber");
// The position in this list is the wave value, so value 3 reads "0003:Dark" and the six texts
// match the range 0 to 5 used below.
const QStringList kWaveTexts = {QStringLiteral("Off"),
                                QStringLiteral("0001:Grand"),
                                QStringLiteral("0002:Bright"),
                                QStringLiteral("0003:Dark"),
                                QStringLiteral("0004:Mellow"),
                                QStringLiteral("0005:Soft")};

// open makes a dialog for one address and binds it to the fake interface; runPickList then lets a
// lambda work the list. Parameters have to be added before open, since the entries and the opening
// highlight are checked as soon as the lambda starts.
struct WaveSelectDialogTest : ::testing::Test {
    WaveSelectDialogTest()
    {
        // The names are registered without the leading FE that the addresses given to the dialog
        // carry.
        api->addName(QStringLiteral("kNormalElement/kNrmElmWaveNumber"), kElementBlock, kWaveParam);
        api->addName(QStringLiteral("kDrumKey/kDrmKeyWaveNumber"), kDrumKeyBlock, kWaveParam);
        api->setQSelf(data);
    }
    ~WaveSelectDialogTest() override { api->Release(); }

    // Elements count from 1 here, while the parameter's channel counts from 0. The element is set
    // before binding, so the dialog already knows which channel to read when it meets the
    // interface.
    WaveListIEditorExtensions* open(const QString& address, int normalElement)
    {
        auto* dialog = new WaveListIEditorExtensions(nullptr, nullptr, address, nullptr, nullptr, QString());
        dialog->setNormalElement(normalElement);
        dialog->EX_postInitialize(api);
        return dialog;
    }
    static VListBox& list(WaveListIEditorExtensions& dialog) { return *dialog.form().get<VListBox>("WaveListBox"); }

    FakeMemAPI* api = new FakeMemAPI;
    PickListVoiceData* data = new PickListVoiceData;
};

TEST_F(WaveSelectDialogTest, AnElementsListReadsAndWritesThatElementOnly)
{
    // Element index 0 to 3 holds wave 1 to 4, so the opening row tells which one was read: element
    // 3 is index 2, which holds wave 3. After the choice of 5 the others must still hold 1, 2 and
    // 4.
    for (short element = 0; element < 4; ++element)
        api->addParam(kElementBlock, kWaveParam, element, 0, 5, element + 1, kWaveTexts);
    runPickList(open(kElementWave, 3), [this](WaveListIEditorExtensions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wave Select"));
        EXPECT_EQ(entryTexts(list(dialog)), kWaveTexts);
        EXPECT_EQ(list(dialog).currentRow(), 3);
        list(dialog).setCurrentRow(5);
        dialog.accept();
    });
    EXPECT_EQ(api->value(kElementBlock, kWaveParam, 2), 5);
    for (const short other : {0, 1, 3})
        EXPECT_EQ(api->value(kElementBlock, kWaveParam, other), other + 1) << other;
}

TEST_F(WaveSelectDialogTest, WithoutAnElementTheListFollowsTheCurrentDrumKey)
{
    // Key 12 holds wave 2 and key 0 holds wave 4, so opening on row 2 shows that the document's
    // current key was followed and not channel 0.
    data->drumKey = 12;
    api->addParam(kDrumKeyBlock, kWaveParam, 12, 0, 5, 2, kWaveTexts);
    api->addParam(kDrumKeyBlock, kWaveParam, 0, 0, 5, 4, kWaveTexts);
    // Out of 1 to 4: the drum key stays.
    for (const int ignored : {0, 5}) {
        SCOPED_TRACE(ignored);
        runPickList(open(kDrumKeyWave, ignored), [this](WaveListIEditorExtensions& dialog) {
            EXPECT_EQ(list(dialog).currentRow(), 2);
            list(dialog).setCurrentRow(1);
            // The highlight alone has already written the wave, before accept is called.
            EXPECT_EQ(api->value(kDrumKeyBlock, kWaveParam, 12), 1);
            dialog.accept();
        });
        EXPECT_EQ(api->value(kDrumKeyBlock, kWaveParam, 0), 4);
        // Puts wave 2 back, because the first round leaves 1 behind and the second expects to open
        // on row 2 again.
        api->MAPI_setIndParam(kDrumKeyBlock, kWaveParam, 12, 2, 0, IMemAPI::kUserEdit);
    }
}

TEST_F(WaveSelectDialogTest, CancelPutsTheOpeningWaveBackAfterEveryHighlightWasHeard)
{
    api->addParam(kElementBlock, kWaveParam, 0, 0, 5, 4, kWaveTexts);
    runPickList(open(kElementWave, 1), [this](WaveListIEditorExtensions& dialog) {
        // Only the bank row and the monitor box go; the list and the buttons stay.
        EXPECT_TRUE(dialog.form().find(QStringLiteral("BankCombo"))->isHidden());
        EXPECT_TRUE(dialog.form().find(QStringLiteral("textLabel1"))->isHidden());
        EXPECT_TRUE(dialog.form().find(QStringLiteral("MonitorCheck"))->isHidden());
        EXPECT_FALSE(list(dialog).isHidden());
        list(dialog).setCurrentRow(0);
        list(dialog).setCurrentRow(2);
        dialog.form().get<QPushButton>("CancelButton")->click();
    });
    // The first 4 is written by the opening highlight, 0 and 2 by the two moves, and the last 4 by
    // Cancel.
    EXPECT_EQ(writtenValues(*api, kElementBlock, kWaveParam, 0), (QList<int>{4, 0, 2, 4}));
    EXPECT_EQ(api->value(kElementBlock, kWaveParam, 0), 4);
}

TEST_F(WaveSelectDialogTest, EntriesAfterAGapWriteTheWaveTheyShow)
{
    QStringList gapped = kWaveTexts;
    // With the text of wave 3 empty, its entry is dropped and five rows remain. Row 3 is then
    // "0004:Mellow", so a choice there must write 4; writing the row number would store 3.
    gapped[3].clear();
    api->addParam(kElementBlock, kWaveParam, 0, 0, 5, 3, gapped);
    runPickList(open(kElementWave, 1), [this](WaveListIEditorExtensions& dialog) {
        // The stored wave has no entry: nothing is highlighted, nothing written.
        EXPECT_EQ(list(dialog).count(), 5);
        EXPECT_EQ(list(dialog).currentRow(), -1);
        EXPECT_TRUE(api->writes().isEmpty());
        list(dialog).setCurrentRow(3);
        EXPECT_EQ(list(dialog).currentItem()->text(), QStringLiteral("0004:Mellow"));
        dialog.accept();
    });
    EXPECT_EQ(api->value(kElementBlock, kWaveParam, 0), 4);
}

TEST_F(WaveSelectDialogTest, NoDocumentOrNoMemoryInterfaceOpensAnEmptyListThatWritesNothing)
{
    // The parameter added next does have its texts, so the empty list comes from the absent
    // document and not from a lack of waves.
    api->setQSelf(nullptr);
    api->addParam(kDrumKeyBlock, kWaveParam, 0, 0, 5, 2, kWaveTexts);
    runPickList(open(kDrumKeyWave, 0), [](WaveListIEditorExtensions& dialog) {
        EXPECT_EQ(list(dialog).count(), 0);
        dialog.accept();
    });
    // This dialog is not bound at all, yet it is still shown, with an empty list.
    auto* bare = new WaveListIEditorExtensions(nullptr, nullptr, kDrumKeyWave, nullptr, nullptr, QString());
    runPickList(bare, [](WaveListIEditorExtensions& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(list(dialog).count(), 0);
        // Without a memory interface the monitor box is not touched.
        EXPECT_FALSE(dialog.form().find(QStringLiteral("MonitorCheck"))->isHidden());
    });
    EXPECT_TRUE(api->writes().isEmpty());
}

} // namespace
