// The drum key's voice list on the fake document: the bank and voice it opens
// on, what a bank or voice choice writes, what OK and Cancel tell the
// document, and the documents it can show nothing of.
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/addons/dialogs/PickListFixture.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Wrapper = DialogsIEditorExtensions<VoiceList>;

// The constructor registers this pair under the voice number's name, and store, stored and written
// use it too, so the test and the dialog meet at one parameter.
constexpr short kBlock = 0x47;
constexpr short kParam = 0x08;
constexpr int kDrumKey = 5;
constexpr int kPart = 3;

// Bank MSB from bit 16, LSB in bits 8 to 15, voice counted from 0 in the low byte: packed(63, 8,
// 5) is 0x3F0805. A voice or LSB above 255 would spill into the field above it.
int packed(int msb, int lsb, int voice)
{
    return msb << 16 | lsb << 8 | voice;
}

QStringList voiceTexts(const QString& bank, int count)
{
    QStringList texts;
    for (int number = 0; number < count; ++number)
        texts << QStringLiteral("%1 %2").arg(bank).arg(number + 1);
    return texts;
}

// A test lays out banks with addBank, puts a packed value in with store, then hands the dialog
// from open to runPickList, whose lambda acts on it. What reached the fakes is read back through
// stored, written and told.
struct VoiceListTest : ::testing::Test {
    VoiceListTest()
    {
        api->addName(QStringLiteral("kDrumKey/kDrmKeyVoiceNumber"), kBlock, kParam);
        data->drumKey = kDrumKey;
        api->setQSelf(data);
    }
    ~VoiceListTest() override { api->Release(); }

    // A display bank whose voice names end after count voices.
    void addBank(const QString& name, short msb, short lsb, int count)
    {
        // The size is read before the bank goes in, so the first bank gets index 0 and the next
        // one 1.
        data->banks.push_back({name, short(data->banks.size()), msb, lsb});
        // The bank's own pair is the address of its names: LSB as block, MSB as parameter, under
        // the part that open sets. The range stays 0 to 127 for a short bank too; the null string
        // after the last name is what ends it, so 40 names give 40 rows.
        api->addParam(lsb, msb, kPart, 0, 127, 0, voiceTexts(name, count) << QString());
    }
    // The top of the range leaves room for all three packed bytes. Setting a value this way must
    // not count as a write, since tests expect written() to be empty after it.
    void store(int value) { api->addParam(kBlock, kParam, kDrumKey, 0, 0xFFFFFF, value); }
    int stored() const { return api->value(kBlock, kParam, kDrumKey); }
    QList<int> written() const { return writtenValues(*api, kBlock, kParam, kDrumKey); }
    // Compares the full slot text, parentheses included. A misspelt name just answers false, so an
    // EXPECT_FALSE on it would pass without testing anything.
    bool told(const char* slot) const { return data->calls.contains(QLatin1String(slot)); }

    Wrapper* open()
    {
        auto* dialog = new Wrapper(nullptr, nullptr, nullptr, nullptr, QString());
        dialog->setChannel(kPart);
        dialog->EX_postInitialize(api);
        return dialog;
    }
    static VListBox& voices(Wrapper& dialog) { return *dialog.form().get<VListBox>("VoiceListBox"); }
    static QComboBox& banks(Wrapper& dialog) { return *dialog.form().get<QComboBox>("BankComboBox"); }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand after the index is set.
    static void chooseBank(Wrapper& dialog, int entry)
    {
        banks(dialog).setCurrentIndex(entry);
        emit banks(dialog).activated(entry);
    }

    FakeMemAPI* api = new FakeMemAPI;
    PickListVoiceData* data = new PickListVoiceData;
};

TEST_F(VoiceListTest, OpensOnTheStoredBankAndVoiceAndKeepsThem)
{
    addBank(QStringLiteral("PRE1"), 63, 0, 128);
    addBank(QStringLiteral("USR1"), 63, 8, 40);
    store(packed(63, 8, 5));
    runPickList(open(), [this](Wrapper& dialog) {
        EXPECT_TRUE(told("getVoiceParameterData()"));
        EXPECT_EQ(banks(dialog).currentIndex(), 1);
        EXPECT_EQ(voices(dialog).count(), 40);
        EXPECT_EQ(voices(dialog).currentRow(), 5);
        EXPECT_EQ(voices(dialog).currentItem()->text(), QStringLiteral("USR1 6"));
        EXPECT_TRUE(dialog.form().find(QStringLiteral("SearchModeComboBox"))->isHidden());
        EXPECT_TRUE(dialog.form().find(QStringLiteral("AuditionCheckBox"))->isHidden());
        EXPECT_EQ(stored(), packed(63, 8, 5));
        dialog.form().get<QPushButton>("OKButton")->click();
    });
    EXPECT_EQ(stored(), packed(63, 8, 5));
    // OK and Cancel end differently: OK has the document delete its voice data, Cancel has it
    // reset, and neither may do both.
    EXPECT_TRUE(told("deleteVoiceParameterData()"));
    EXPECT_FALSE(told("resetVoiceParameterData()"));
}

TEST_F(VoiceListTest, AnotherBankWritesItsFirstVoiceAndCancelPutsTheOpeningVoiceAndMarkBack)
{
    addBank(QStringLiteral("PRE1"), 63, 0, 128);
    addBank(QStringLiteral("USR1"), 63, 8, 40);
    store(packed(63, 0, 9));
    runPickList(open(), [this](Wrapper& dialog) {
        chooseBank(dialog, 1);
        EXPECT_EQ(stored(), packed(63, 8, 0));
        voices(dialog).setCurrentRow(7);
        EXPECT_EQ(stored(), packed(63, 8, 7));
        // The document marks its edit buffer for each voice heard.
        data->setEditBufferDirty(true);
        dialog.form().get<QPushButton>("CancelButton")->click();
    });
    // The last entry shows that the opening voice came back through a write of its own, after
    // those for voices 0 and 7 of USR1.
    EXPECT_EQ(written().last(), packed(63, 0, 9));
    EXPECT_EQ(stored(), packed(63, 0, 9));
    EXPECT_FALSE(data->isEditBufferDirty());
    EXPECT_TRUE(told("resetVoiceParameterData()"));
    EXPECT_FALSE(told("deleteVoiceParameterData()"));
}

TEST_F(VoiceListTest, OpenedAndCancelledItWritesNothing)
{
    addBank(QStringLiteral("PRE1"), 63, 0, 128);
    addBank(QStringLiteral("USR1"), 63, 8, 40);
    // The second value belongs to no listed bank, so the list falls back to its first voice. Even
    // then, opening must not write, and the dirty mark set beforehand must survive Cancel.
    for (const int value : {packed(63, 8, 5), packed(10, 10, 81)}) {
        SCOPED_TRACE(value);
        store(value);
        data->setEditBufferDirty(true);
        runPickList(open(), [](Wrapper& dialog) { dialog.form().get<QPushButton>("CancelButton")->click(); });
        EXPECT_TRUE(written().isEmpty()) << written().size();
        EXPECT_EQ(stored(), value);
        EXPECT_TRUE(data->isEditBufferDirty());
    }
}

TEST_F(VoiceListTest, TwoBanksOfOnePairShowTheFirst)
{
    // GM takes index 0 so that a match at index 1 cannot be mistaken for the fall-back to the
    // first bank.
    addBank(QStringLiteral("GM"), 0, 0, 10);
    addBank(QStringLiteral("PRE1"), 63, 0, 20);
    addBank(QStringLiteral("PRE1 copy"), 63, 0, 20);
    store(packed(63, 0, 2));
    runPickList(open(), [](Wrapper& dialog) {
        EXPECT_EQ(banks(dialog).currentIndex(), 1);
        EXPECT_EQ(voices(dialog).currentRow(), 2);
    });
}

TEST_F(VoiceListTest, AValueOfNoListedBankOrPastTheBanksEndShowsTheFirstVoiceWhichOkKeeps)
{
    addBank(QStringLiteral("PRE1"), 63, 0, 4);
    addBank(QStringLiteral("USR1"), 63, 8, 4);
    // No bank has the pair 10/10, and USR1 holds voices 0 to 3, so voice 4 is one past its end.
    // Both show row 0 of PRE1, but the stored value changes to packed(63, 0, 0) only on accept.
    for (const int value : {packed(10, 10, 1), packed(63, 8, 4)}) {
        SCOPED_TRACE(value);
        store(value);
        runPickList(open(), [this, value](Wrapper& dialog) {
            EXPECT_EQ(banks(dialog).currentIndex(), 0);
            EXPECT_EQ(voices(dialog).currentRow(), 0);
            EXPECT_EQ(stored(), value);
            dialog.accept();
        });
        EXPECT_EQ(stored(), packed(63, 0, 0));
    }
}

// Mend: documents the list can show nothing of end the fall-back, write
// nothing, and leave OK disabled.
TEST_F(VoiceListTest, NothingToShowWritesNothingAndLeavesOkDisabled)
{
    const struct {
        const char* name;
        std::function<void(VoiceListTest&)> arrange;
    } cases[] = {
        {"no display bank", [](VoiceListTest&) {}},
        {"an empty first bank",
         [](VoiceListTest& t) {
             // The fall-back looks at the first bank alone: USR1 has four voices, yet the list
             // stays empty.
             t.addBank(QStringLiteral("EMPTY"), 1, 1, 0);
             t.addBank(QStringLiteral("USR1"), 63, 8, 4);
         }},
        {"no voice data", [](VoiceListTest& t) { t.api->setQSelf(new QObject); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each case, because addBank appends and the banks of one case would
        // otherwise show up in the next.
        data = new PickListVoiceData;
        data->drumKey = kDrumKey;
        api->setQSelf(data);
        store(packed(20, 20, 3));
        c.arrange(*this);
        runPickList(open(), [](Wrapper& dialog) {
            EXPECT_EQ(voices(dialog).count(), 0);
            EXPECT_FALSE(dialog.form().find(QStringLiteral("OKButton"))->isEnabled());
            dialog.reject();
        });
        EXPECT_EQ(stored(), packed(20, 20, 3));
    }
    // Nothing was heard, so nothing is put back.
    EXPECT_TRUE(written().isEmpty()) << written().size();
}

TEST_F(VoiceListTest, WithoutAMemoryInterfaceTheDialogIsNotShown)
{
    auto* dialog = new Wrapper(nullptr, nullptr, nullptr, nullptr, QString());
    const QPointer<Wrapper> guard(dialog);
    dialog->EX_execute();
    // A deferred delete waits for an event loop, and none runs here, so the pending ones are
    // delivered by hand. The guard then turns null if the dialog disposed of itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

} // namespace
