#include "core/control/CPrmCtrl.h"

#include "tests/core/control/HubFixtures.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

namespace {

// Triggers of the shipped set: part k's bank select at 37 0k 00 and 37 0k 01,
// its voice number at 37 0k 02; the first listed bank is 00 00.
struct Triggers : HubTest {
    void SetUp() override
    {
        ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
        hub.SetMIDI(&proxy, 0);
    }

    int read(const char* hex)
    {
        unsigned char* value = nullptr;
        unsigned char size = 0;
        return hub.GetData(0, const_cast<unsigned char*>(adr(bytes(hex))), value, size);
    }

    CPrmCtrl hub{nullptr};
    RecordingProxy proxy;
};

TEST_F(Triggers, AnUnknownBankIsResetToTheFirstListedOne)
{
    poke(hub, "370100", "3F");
    poke(hub, "370101", "05");
    poke(hub, "370102", "12");
    EXPECT_EQ(hub.CopyParamSet(), 1);
    EXPECT_EQ(storedBytes(hub, "370100"), bytes("00"));
    EXPECT_EQ(storedBytes(hub, "370101"), bytes("00"));
    EXPECT_EQ(storedBytes(hub, "370102"), bytes("00"));
    // Parts whose bank is listed stay as they are and send nothing.
    EXPECT_EQ(
        proxy.messages(),
        (QList<QByteArray>{bytes("F07D104B37010000F7"), bytes("F07D104B37010100F7"), bytes("F07D104B37010200F7")}));

    proxy.clear();
    EXPECT_EQ(hub.CopyParamSet(), 0);
    EXPECT_TRUE(proxy.messages().isEmpty());
}

TEST_F(Triggers, ACheckOfAKnownBankChangesNothingWithoutALibraryHub)
{
    poke(hub, "370300", "3F");
    poke(hub, "370301", "01");
    const QByteArray before = modelDigest(hub);
    QByteArray voice = bytes("05");
    EXPECT_EQ(hub.CheckTriggerAddres(0,
                                     const_cast<unsigned char*>(adr(bytes("370302"))),
                                     3,
                                     1,
                                     reinterpret_cast<unsigned char*>(voice.data()),
                                     false),
              1);
    EXPECT_EQ(modelDigest(hub), before);
    EXPECT_TRUE(proxy.messages().isEmpty());
    // Another message type, no trigger, or an unlisted bank: nothing to check.
    EXPECT_EQ(hub.CheckTriggerAddres(1,
                                     const_cast<unsigned char*>(adr(bytes("370302"))),
                                     3,
                                     1,
                                     reinterpret_cast<unsigned char*>(voice.data()),
                                     false),
              0);
    EXPECT_EQ(hub.CheckTriggerAddres(0,
                                     const_cast<unsigned char*>(adr(bytes("370303"))),
                                     3,
                                     1,
                                     reinterpret_cast<unsigned char*>(voice.data()),
                                     false),
              0);
    poke(hub, "370301", "05");
    EXPECT_EQ(hub.CheckTriggerAddres(0,
                                     const_cast<unsigned char*>(adr(bytes("370302"))),
                                     3,
                                     1,
                                     reinterpret_cast<unsigned char*>(voice.data()),
                                     false),
              0);
    EXPECT_EQ(hub.ParamCopy(0, 0, nullptr, nullptr, false), 1);
}

TEST_F(Triggers, TheCheckFlagIsClearedByAKnownTriggerOnly)
{
    hub.SetTriggerCheck(1);
    ASSERT_EQ(read("37000B"), 1);
    EXPECT_EQ(hub.GetTriggerCheck(), 1);
    EXPECT_EQ(read("7F7F7F"), 0);
    EXPECT_EQ(hub.GetTriggerCheck(), 1);
    poke(hub, "370200", "3F");
    poke(hub, "370201", "05");
    ASSERT_EQ(read("370202"), 1);
    EXPECT_EQ(hub.GetTriggerCheck(), 1);
    ASSERT_EQ(read("370002"), 1);
    EXPECT_EQ(hub.GetTriggerCheck(), 0);
    // Without the flag a read checks nothing.
    ASSERT_EQ(read("370002"), 1);
    EXPECT_EQ(hub.GetTriggerCheck(), 0);
}

TEST_F(Triggers, WithoutABankListNothingIsReset)
{
    QTemporaryDir folder;
    CPrmCtrl noBanks(nullptr);
    ASSERT_EQ(noBanks.CreatePrmCtrl(0, shippedWith(folder, {{"bank_size=14\r\n", "bank_size=0\r\n"}})), 1);
    ASSERT_FALSE(noBanks.GetCopyPrmInfo().GetTriggerList().empty());
    noBanks.SetMIDI(&proxy, 0);
    poke(noBanks, "370100", "3F");
    poke(noBanks, "370101", "05");
    poke(noBanks, "370102", "12");
    EXPECT_EQ(noBanks.CopyParamSet(), 0);
    EXPECT_EQ(storedBytes(noBanks, "370100"), bytes("3F"));
    EXPECT_EQ(storedBytes(noBanks, "370102"), bytes("12"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

} // namespace
