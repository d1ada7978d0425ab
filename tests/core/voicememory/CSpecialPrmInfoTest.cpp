/*
 * Exercises the byte-wise address addition and the rules that switch parts off when their values
 * disagree. The fixture loads a description into the format list and then the function list, with
 * a fake hub holding one switch byte and one value byte per part. Each rule test puts bytes into
 * the hub first and then reports a write through CheckSpParam, which judges by what the hub
 * already holds. The outcome is read back from the return value, the switch bytes and the hub's
 * list of changes.
 */
#include "core/voicememory/CSpecialPrmInfo.h"

#include "core/description/CMidiFormat.h"
#include "tests/core/voicememory/VoiceMemoryFixtures.h"

#include <gtest/gtest.h>

namespace {

QByteArray partAddress(int high, int part, int low)
{
    // Starting from a QByteArray makes each + append a byte; adding the chars directly would sum
    // them as integers. Part 3 with 0x37 and 0x12 gives the bytes 37 03 12.
    return QByteArray(1, char(high)) + char(part) + char(low);
}

TEST(CSpecialPrmInfoAddress, AddsWithAnEightBitCarryAndDropsTheLastCarry)
{
    struct Case {
        const char* address;
        const char* step;
        const char* sum;
    } const cases[] = {
        {"370012", "000100", "370112"},
        {"007F00", "000100", "008000"}, // no 7-bit wrap
        {"00FF00", "000100", "010000"},
        {"FFFFFF", "000001", "000000"},
        {"01FF", "0001", "0200"},
    };
    for (const Case& c : cases) {
        // AddAddress overwrites its buffer with the sum, so each case works on its own copy. For
        // 00FF00 + 000100 the middle byte reaches 0x100, stays as 00 and carries 1 into the first
        // byte, giving 010000.
        QByteArray address = bytes(c.address);
        CSpecialPrmInfo::AddAddress(
            int(address.size()), reinterpret_cast<unsigned char*>(address.data()), adr(bytes(c.step)));
        EXPECT_EQ(address, bytes(c.sum)) << c.address << " + " << c.step;
    }
}

class CSpecialPrmInfoTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString path = fixture("functions.tpm");
        ASSERT_EQ(formats.MakeList(path), 1);
        special.InitSet(&formats, &hub);
        ASSERT_EQ(special.MakeList(path), 1);
        // Every part starts present and off, because switchOf reads byte 0 and a missing key would
        // yield an empty array.
        for (int part = 0; part < 16; ++part) {
            hub.values[partAddress(0x37, part, 0x12)] = QByteArray(1, '\0');
            hub.values[partAddress(0x37, part, 0x04)] = QByteArray(1, '\0');
        }
    }

    void setPart(int part, char switchByte, char value)
    {
        hub.values[partAddress(0x37, part, 0x12)] = QByteArray(1, switchByte);
        hub.values[partAddress(0x37, part, 0x04)] = QByteArray(1, value);
    }

    char switchOf(int part) { return hub.values.value(partAddress(0x37, part, 0x12)).at(0); }

    int write(int part, int low) { return special.CheckSpParam(0, adr(partAddress(0x37, part, low)), 3); }

    // The formats and the hub are declared before the object that is given their addresses, so
    // they are destroyed after it.
    CMidiFormat formats;
    FakeVoiceMemoryHub hub;
    CSpecialPrmInfo special;
};

TEST_F(CSpecialPrmInfoTest, ReadsCompleteFunctionsWithOneEntryPerPart)
{
    const QList<SPECIAL_PRM_DATA>& functions = special.GetFunctions();
    ASSERT_EQ(functions.size(), 2); // the function without its row count is dropped
    const SPECIAL_PRM_DATA& arpeggio = functions.at(0);
    EXPECT_EQ(arpeggio.funcType, 100);
    ASSERT_EQ(arpeggio.first.size(), 16);
    ASSERT_EQ(arpeggio.second.size(), 16);
    for (int part = 0; part < 16; ++part) {
        EXPECT_EQ(arpeggio.first.at(part).address, partAddress(0x37, part, 0x12));
        EXPECT_EQ(arpeggio.second.at(part).address, partAddress(0x37, part, 0x04));
    }
    EXPECT_EQ(functions.at(1).funcType, 5);

    // A description without the section has no functions; a missing file fails.
    CSpecialPrmInfo none;
    none.InitSet(&formats, &hub);
    EXPECT_EQ(none.MakeList(fixture("voicememory.tpm")), 1);
    EXPECT_TRUE(none.GetFunctions().isEmpty());
    EXPECT_EQ(none.MakeList(fixture("no-such-file.tpm")), 0);
    // Reading again starts empty.
    EXPECT_EQ(special.MakeList(fixture("functions.tpm")), 1);
    EXPECT_EQ(special.GetFunctions().size(), 2);
}

TEST_F(CSpecialPrmInfoTest, SwitchingAPartOnTurnsOffPartsThatDisagree)
{
    setPart(0, 0x02, 1);
    setPart(3, 0x03, 2);
    setPart(5, 0x02, 1);
    EXPECT_EQ(write(5, 0x12), 1);
    // Only bit 0x02 is cleared: 0x03 becomes 0x01, so the other bit of the switch byte survives.
    // Part 0 holds the same value as part 5 and stays on.
    EXPECT_EQ(switchOf(3), 0x01);
    EXPECT_EQ(switchOf(0), 0x02);
    EXPECT_EQ(switchOf(5), 0x02);
    EXPECT_EQ(hub.changes, QList<QByteArray>{partAddress(0x37, 3, 0x12)});
}

TEST_F(CSpecialPrmInfoTest, AValueThatDisagreesTurnsOffTheWrittenPart)
{
    setPart(0, 0x02, 2);
    setPart(3, 0x02, 2);
    EXPECT_EQ(write(0, 0x04), 0);
    EXPECT_EQ(switchOf(0), 0x02);
    EXPECT_TRUE(hub.changes.isEmpty());

    setPart(7, 0x02, 1);
    EXPECT_EQ(write(0, 0x04), 1);
    // Here the written part gives way, unlike after a switch write: its value 2 clashes with the 1
    // of part 7, and both other parts stay on.
    EXPECT_EQ(switchOf(0), 0x00);
    EXPECT_EQ(switchOf(3), 0x02);
    EXPECT_EQ(switchOf(7), 0x02);
    EXPECT_EQ(hub.changes, QList<QByteArray>{partAddress(0x37, 0, 0x12)});
}

TEST_F(CSpecialPrmInfoTest, WritesNoRuleAppliesToChangeNothing)
{
    // Parts 0 and 3 are both on with different values, so a write matched by mistake would have
    // something to turn off.
    setPart(0, 0x02, 1);
    setPart(3, 0x02, 2);
    hub.values[partAddress(0x38, 0, 0x12)] = QByteArray(1, 0x02);
    hub.values[partAddress(0x38, 1, 0x12)] = QByteArray(1, 0x02);
    struct Case {
        const char* what;
        QByteArray address;
        int type;
    } const cases[] = {
        {"an address no function lists", partAddress(0x37, 0, 0x13), 0},
        {"another message type", partAddress(0x37, 3, 0x12), 1},
        {"a function of another type", partAddress(0x38, 0, 0x12), 0},
        {"a dropped function", partAddress(0x39, 0, 0x12), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(special.CheckSpParam(c.type, adr(c.address), 3), 0) << c.what;
    // Part 3 still holds 2 against the 1 of part 0, so only its cleared switch keeps the rule from
    // applying.
    setPart(3, 0x00, 2);
    EXPECT_EQ(write(3, 0x04), 0) << "a part whose switch is off";
    EXPECT_EQ(switchOf(0), 0x02);
    EXPECT_TRUE(hub.changes.isEmpty());
}

} // namespace
