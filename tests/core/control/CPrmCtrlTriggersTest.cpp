/*
 * Covers the trigger addresses of the shipped set and what the hub does when the bank they select
 * is not in its list. The tests write bank and voice bytes straight into the edit memory, then run
 * the whole-set copy, a single check or a plain read. Results show in the return value, the stored
 * bytes and the messages on the recording port. Two tests work on altered copies of the set, one
 * without banks and one with a wider bank number.
 */
#include "core/control/CPrmCtrl.h"

#include "tests/core/control/HubFixtures.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

namespace {

// Triggers of the shipped set: part k's bank select at 37 0k 00 and 37 0k 01,
// its voice number at 37 0k 02; the first listed bank is 00 00.
struct Triggers : HubTest {
    // The port is set after the build, and a failed build ends the test here before its body runs.
    void SetUp() override
    {
        ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
        hub.SetMIDI(&proxy, 0);
    }

    int read(const char* hex)
    {
        unsigned char* value = nullptr;
        unsigned char size = 0;
        // The temporary array lives until the end of this full expression, so the address pointer
        // is valid during the call. The value is dropped, since the tests want the result and the
        // effect on the check flag.
        return hub.GetData(0, const_cast<unsigned char*>(adr(bytes(hex))), value, size);
    }

    CPrmCtrl hub{nullptr};
    RecordingProxy proxy;
};

TEST_F(Triggers, AnUnknownBankIsResetToTheFirstListedOne)
{
    // Bank 3F 05 is not listed, so bank and voice of part 1 all go back to 00, with one message
    // each in the order MSB, LSB, voice.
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
    // The first run left a listed bank behind, so a second one finds nothing to reset and returns
    // 0.
    EXPECT_EQ(hub.CopyParamSet(), 0);
    EXPECT_TRUE(proxy.messages().isEmpty());
}

TEST_F(Triggers, ACheckOfAKnownBankChangesNothingWithoutALibraryHub)
{
    // Bank 3F 01 is listed. The check therefore returns 1, but with no library hub to copy from it
    // leaves the model as it is.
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
    // Changing the LSB alone makes the bank 3F 05, which is not listed, so the same trigger
    // address now gives 0.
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

// The flag must survive a read of an ordinary parameter, of an unknown address and of a trigger
// whose bank is not listed. The read of part 0's voice number, with its bank as shipped, is the
// first to clear it.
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
    // The triggers are still there, so the missing reset comes from the empty bank list and not
    // from a lack of triggers.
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

// Every part's bank MSB two bytes wide (the LSB's row becomes its second
// byte) and the bank LSB moved to the part's receive channel: a bank number
// counts by the low byte of its stored bytes, and a reset writes the listed
// byte under a zero high byte.
TEST_F(Triggers, ABankNumberWiderThanOneByteCountsByItsLowByte)
{
    QList<QPair<QByteArray, QByteArray>> changes = {{"BankLSB=0,370001\r\n", "BankLSB=0,370003\r\n"}};
    for (int part = 0; part < 16; ++part) {
        // Gives the part as two upper-case hex digits as the set writes them, for example 10
        // becomes 0A; otherwise the text to replace would not be found.
        const QByteArray pp = QByteArray::number(part, 16).rightJustified(2, '0').toUpper();
        changes.append({"0=37" + pp + "00,0,0,1,00,7F,00,0,165,-1,Bank MSB\r\n1=37" + pp
                            + "01,0,1,1,00,7F,00,0,165,-1,Bank LSB\r\n",
                        "0=37" + pp + "00,0,0,2,00,7F,00,0,165,-1,Bank MSB\r\n1=37" + pp
                            + "01,0,1,1,00,7F,00,0,165,-1,Bank MSB\r\n"});
    }
    QTemporaryDir folder;
    CPrmCtrl wide(nullptr);
    ASSERT_EQ(wide.CreatePrmCtrl(0, shippedWith(folder, changes)), 1);
    wide.SetMIDI(&proxy, 0);
    // Confirms that the altered rows took effect before the cases rely on a two-byte bank number.
    ASSERT_EQ(storedBytes(wide, "370100").size(), 2);

    // With the LSB at 01, the stored 01 3F counts as bank 3F 01, which is listed. In 3F 7F the low
    // byte is 7F, and bank 7F 01 is not listed, although the high byte alone would have matched.
    const struct {
        const char* msb;
        bool reset;
    } cases[] = {{"013F", false}, {"3F7F", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msb);
        proxy.clear();
        poke(wide, "370100", c.msb);
        // In this set the bank LSB is read from 37 01 03, so the value goes there and not to 37 01
        // 01.
        poke(wide, "370103", "01");
        poke(wide, "370102", "12");
        EXPECT_EQ(wide.CopyParamSet(), c.reset ? 1 : 0);
        if (!c.reset) {
            EXPECT_EQ(storedBytes(wide, "370100"), bytes(c.msb));
            EXPECT_TRUE(proxy.messages().isEmpty());
            continue;
        }
        EXPECT_EQ(storedBytes(wide, "370100"), bytes("0000"));
        EXPECT_EQ(storedBytes(wide, "370103"), bytes("00"));
        EXPECT_EQ(storedBytes(wide, "370102"), bytes("00"));
        ASSERT_EQ(proxy.messages().size(), 3);
        // The first message carries both bytes of the wide bank number, 00 00, after the address
        // 37 01 00.
        EXPECT_EQ(proxy.messages().first(), bytes("F07D104B3701000000F7"));
    }
}

} // namespace
