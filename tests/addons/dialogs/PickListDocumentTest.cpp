// The wave and voice lists on the memory interface built on the shipped set:
// the texts they show and the bytes a highlight and Cancel send.
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/WaveListIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/addons/dialogs/PickListFixture.h"
#include "tests/addons/dialogs/ShippedDocumentFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using Messages = QList<QByteArray>;

// Runs the wave and voice dialogs against a real document and compares the exact messages that
// reach the proxy. Each test opens a dialog, clears the proxy, changes the selection and expects
// one message at once, before the dialog is closed. Two of them then cancel and check that the
// opening value is back both in memory and among the messages sent. Element numbers given to the
// dialog start at 1, while those in memory and in the messages start at 0.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

using PickListDocumentTest = ShippedDocumentFixture<>;

TEST_F(PickListDocumentTest, TheFirstElementsWaveListShowsEveryWaveAndSendsAHighlightAtOnce)
{
    const QString address = QStringLiteral("FEkNormalElement/kNrmElmWaveNumber");
    IMemAPI::TCompleteAddress parsed{0, nullptr};
    api->MAPI_parse(parsed, &address);
    // MAPI_parse leaves the address array to its caller, and this pointer frees it at the end of
    // the test.
    const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
    ASSERT_GT(parsed.count, 0);
    const short block = entries[0].element;
    const short param = entries[0].param;
    const int opening = api->MAPI_getIndParam(block, param, 0, false, nullptr);
    // If row 100 were already current, highlighting it would change nothing and no message would
    // follow.
    ASSERT_NE(opening, 100);

    auto* dialog = new WaveListIEditorExtensions(nullptr, &cs, address, nullptr, nullptr, QString());
    dialog->setNormalElement(1);
    dialog->EX_postInitialize(api);
    runPickList(dialog, [this](WaveListIEditorExtensions& shown) {
        auto& list = *shown.form().get<VListBox>("WaveListBox");
        ASSERT_EQ(list.count(), 1024);
        // Rows count from 0 but the labels from 1, so row 100 reads 0101.
        EXPECT_EQ(list.item(100)->text(), QStringLiteral("0101:EP Noise 1"));
        proxy.clear();
        list.setCurrentRow(100);
        // After the block 41 come element 00, parameter 03 and the value in two 7-bit halves: 100
        // is 00 64.
        EXPECT_EQ(proxy.messages(), Messages{hex("F07D104B4100030064F7")});
        shown.reject();
    });
    EXPECT_EQ(api->MAPI_getIndParam(block, param, 0, false, nullptr), opening);
    ASSERT_FALSE(proxy.messages().isEmpty());
    // Byte 8 is the low half of the value, so the last message must carry the opening wave again.
    EXPECT_EQ(proxy.messages().last().at(8), char(opening & 0x7F));
}

TEST_F(PickListDocumentTest, EachElementsWaveListSendsToThatElement)
{
    for (const int element : {1, 3}) {
        SCOPED_TRACE(element);
        auto* dialog = new WaveListIEditorExtensions(
            nullptr, &cs, QStringLiteral("FEkNormalElement/kNrmElmWaveNumber"), nullptr, nullptr, QString());
        dialog->setNormalElement(element);
        dialog->EX_postInitialize(api);
        runPickList(dialog, [this, element](WaveListIEditorExtensions& shown) {
            proxy.clear();
            shown.form().get<VListBox>("WaveListBox")->setCurrentRow(200);
            // Element 3 is sent as 02. Row 200 is 1 * 128 + 72, hence the halves 01 48.
            const QByteArray expected =
                QByteArray::fromHex("F07D104B41") + char(element - 1) + QByteArray::fromHex("030148F7");
            EXPECT_EQ(proxy.messages(), Messages{expected});
            shown.accept();
        });
    }
}

TEST_F(PickListDocumentTest, AnotherBankOnADrumKeySendsItsPairAndCancelSendsTheOpeningVoiceAgain)
{
    constexpr int kKey = 14;
    doc->setCurrDrumKeyChannel(kKey);
    short id = 0, msb = 0, lsb = 0;
    // The second bank must exist, and the call fills in the msb and lsb that the message is
    // expected to carry.
    ASSERT_FALSE(doc->nthDisplayBank(1, id, msb, lsb).isEmpty());
    const QString address = QStringLiteral("FEkDrumKey/kDrmKeyVoiceNumber");
    IMemAPI::TCompleteAddress parsed{0, nullptr};
    api->MAPI_parse(parsed, &address);
    const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
    ASSERT_GT(parsed.count, 0);
    const int opening = api->MAPI_getIndParam(entries[0].element, entries[0].param, kKey, false, nullptr);

    auto* dialog = new DialogsIEditorExtensions<VoiceList>(nullptr, &cs, nullptr, nullptr, QString());
    dialog->EX_postInitialize(api);
    runPickList(dialog, [this, msb, lsb](DialogsIEditorExtensions<VoiceList>& shown) {
        auto& banks = *shown.form().get<QComboBox>("BankComboBox");
        EXPECT_GT(shown.form().get<VListBox>("VoiceListBox")->count(), 0);
        proxy.clear();
        banks.setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so the test emits it itself.
        emit banks.activated(1);
        // Choosing a bank sends its msb and lsb with 0 as the last value byte, for drum key 14.
        const QByteArray expected =
            QByteArray::fromHex("F07D104B47") + char(kKey) + char(0x08) + char(msb) + char(lsb) + char(0) + char(0xF7);
        EXPECT_EQ(proxy.messages(), Messages{expected});
        // Cleared again so that a restoring message found below must come from the cancel.
        proxy.clear();
        shown.reject();
    });
    EXPECT_EQ(api->MAPI_getIndParam(entries[0].element, entries[0].param, kKey, false, nullptr), opening);
    // The opening value packs msb, lsb and number into one integer, a byte each: 0x3F0002 would go
    // out as 3F 00 02.
    const QByteArray restored = QByteArray::fromHex("F07D104B47") + char(kKey) + char(0x08) + char(opening >> 16)
                                + char((opening >> 8) & 0xFF) + char(opening & 0xFF) + char(0xF7);
    EXPECT_TRUE(proxy.messages().contains(restored));
}

} // namespace
