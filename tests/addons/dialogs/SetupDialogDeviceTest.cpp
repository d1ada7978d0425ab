// The setup dialog on the memory interface built on the shipped set: the
// device number chosen reaches the messages the device is sent.
#include "tests/addons/dialogs/SetupDialogFixture.h"
#include "tests/addons/dialogs/ShippedDocumentFixture.h"
#include "tests/support/RecordingPortProxy.h"
#include "tests/support/WaitFor.h"
#include "utilities/TDocuSaveLoad.h"

#include <memory>

namespace {

// Follows a device number from the preferences through the setup dialog's OK to the bytes that
// reach the recording port. The dialog works on the real memory interface here, so the check ends
// at a whole message and not at a stored value.
struct SetupDialogDeviceTest : ShippedDocumentFixture<RecordingPortProxy> {
    void SetUp() override
    {
        // The settings outlive a test, so values left by an earlier one are dropped first.
        NS_Utilities::editorSettings()->clear();
        ShippedDocumentFixture::SetUp();
    }

    void setParameter(const QString& namedAddress, int value)
    {
        IMemAPI::TCompleteAddress address{0, nullptr};
        ASSERT_EQ(api->MAPI_parse(address, &namedAddress), S_OK);
        // Takes over the parsed array before the next assertion, which may return early.
        const std::unique_ptr<IMemAPI::TSingleAddress[]> addresses(address.addresses);
        ASSERT_GT(address.count, 0);
        const IMemAPI::TSingleAddress& first = addresses[0];
        api->MAPI_setIndParam(first.element, first.param, first.channel, value, 0, IMemAPI::kUserEdit);
    }
};

TEST_F(SetupDialogDeviceTest, TheChosenDeviceNumberAddressesTheDeviceAndTheDocumentIsModified)
{
    // The list counts from one, so the stored 3 is shown as "4".
    prefs.setProperty(FakePrefs::kDeviceNumber, 3);
    auto* dialog = new SetupWrapper(nullptr, &cs, nullptr, nullptr, QString());
    dialog->EX_postInitialize(api);
    runSetupDialog(
        dialog,
        [](SetupWrapper& open) { EXPECT_EQ(setupList(open, "DeviceNoComboBox")->currentText(), QStringLiteral("4")); },
        true);
    auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api->MAPI_qself());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_dirty, 1);
    // Drops what was sent up to now, so the awaited message must come from the edit below.
    proxy.clear();
    setParameter(QStringLiteral("00kNormalCommon/kNrmComVolume"), 90);
    const QByteArray expected = QByteArray::fromHex("F07D134B4000015AF7");
    EXPECT_TRUE(waitFor([&] { return proxy.messages().contains(expected); })) << proxy.messages().size();
}

} // namespace
