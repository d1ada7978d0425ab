// Faults aimed at the device's replies: each kind changes exactly what it
// names, once or always.
#include "host/device/CDeviceFault.h"

#include "tests/host/device/DeviceFixtures.h"

using namespace devicetest;

namespace {

// Fixture that gets real replies from an engine and lets a fault change them before a test looks
// at them. `drumVoice` supplies the untouched replies, `CDeviceFault::apply` alters that list in
// place and tells whether it acted, and `verdict` gives the parser's complaint about a single
// message, empty when it has none.
class Fault : public ::testing::Test {
protected:
    // The replies to a request for Drum User voice 2: header, 81 blocks, footer.
    std::vector<DeviceReply> drumVoice()
    {
        std::vector<DeviceReply> out;
        engine.handle(CDeviceFrame::request(CDeviceFrame::kBulkRequest, 0, address(0x0E, kDrumUser, 0x02)), out);
        return out;
    }
    static QString verdict(const QByteArray& message) { return CDeviceFrame::parse(message).error; }

    const CDeviceMap& map = shippedMap();
    CDeviceMemory memory{map};
    CDeviceEngine engine{map, memory};
    // Passed by reference to `apply` and kept between calls. A test that aims at a reply by its
    // number sets it back to zero first, so that the numbering starts again with the new list.
    int count = 0;
};

} // namespace

TEST(CDeviceFaultSpec, ParsesWhatTheProgramTakes)
{
    CDeviceFault f;
    ASSERT_TRUE(
        CDeviceFault::parse(QStringLiteral("leave-out-block:set=bank 0 voice 5:block=kNormalCommon:always"), f));
    EXPECT_EQ(f.kind, CDeviceFault::LeaveOutBlock);
    EXPECT_EQ(f.set, QStringLiteral("bank 0 voice 5"));
    EXPECT_EQ(f.block, QStringLiteral("kNormalCommon"));
    EXPECT_TRUE(f.always);
    // The text form has its own fixed order, block before set, whatever order the fields were
    // given in, so it need not equal the string that was parsed.
    EXPECT_EQ(f.text(), QStringLiteral("leave-out-block:block=kNormalCommon:set=bank 0 voice 5:always"));
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("checksum:reply=3"), f));
    EXPECT_EQ(f.reply, 3);
    for (const char* bad : {"", "none", "melt", "checksum:reply=x", "checksum:reply=-1", "checksum:colour=red"})
        EXPECT_FALSE(CDeviceFault::parse(QString::fromLatin1(bad), f)) << bad;
}

TEST_F(Fault, EachKindSpoilsWhatItNames)
{
    // `reply = 6` counts from one, so index 5 is spoiled. The counts start from 83 replies: one
    // block less is 82, one more is 84, and the set sent twice is 166.
    const struct {
        CDeviceFault::Kind kind;
        int replies;       // how many replies remain
        int spoiled;       // the reply it spoils, or -1
        const char* error; // what the device's own parser then says of it
    } cases[] = {
        {CDeviceFault::WrongChecksum, 83, 5, "checksum"},
        {CDeviceFault::WrongByteCount, 83, 5, "byte count"},
        {CDeviceFault::Truncated, 83, 5, "byte count"},
        {CDeviceFault::NoF7, 83, 5, "framing"},
        {CDeviceFault::HighByte, 83, 5, "0x80"},
        {CDeviceFault::WrongLength, 83, 5, ""},
        {CDeviceFault::InsideBlock, 83, 5, ""},
        {CDeviceFault::LeaveOutBlock, 82, -1, ""},
        {CDeviceFault::ExtraBlock, 84, -1, ""},
        {CDeviceFault::Silence, 0, -1, ""},
        {CDeviceFault::RepeatSet, 166, -1, ""},
    };
    const std::vector<DeviceReply> clean = drumVoice();
    for (const auto& c : cases) {
        CDeviceFault fault;
        fault.kind = c.kind;
        fault.reply = 6;
        std::vector<DeviceReply> replies = clean;
        count = 0;
        ASSERT_TRUE(fault.apply(replies, count)) << fault.text().toStdString();
        ASSERT_EQ(int(replies.size()), c.replies) << fault.text().toStdString();
        // Where replies are removed, added or repeated, the positions no longer match those of
        // `clean`, so only the number of replies is checked.
        if (c.spoiled < 0)
            continue;
        for (int i = 0; i < c.replies; ++i)
            if (i != c.spoiled) {
                EXPECT_EQ(replies[i].bytes, clean[i].bytes) << fault.text().toStdString() << " " << i;
            }
        EXPECT_NE(replies[c.spoiled].bytes, clean[c.spoiled].bytes) << fault.text().toStdString();
        EXPECT_TRUE(verdict(replies[c.spoiled].bytes).contains(QLatin1String(c.error))) << fault.text().toStdString();
    }
}

TEST_F(Fault, AimsAtABlockOrASetOnceOrAlways)
{
    CDeviceFault once;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("checksum:block=kDrumKey7"), once));
    std::vector<DeviceReply> first = drumVoice(), second = drumVoice();
    EXPECT_TRUE(once.apply(first, count));
    // Index 15 in the list, where the header is index 0, so this is the fifteenth block of the
    // set.
    EXPECT_FALSE(verdict(first[8 + 7].bytes).isEmpty()) << "the dump of kDrumKey7";
    // Without `always` a fault acts once. The second list has the same block in it, yet `apply`
    // reports that it did nothing.
    EXPECT_FALSE(once.apply(second, count)) << "spent";

    CDeviceFault always;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("header-elsewhere:set=bank 2 voice 2:always"), always));
    for (int round = 0; round < 2; ++round) {
        std::vector<DeviceReply> replies = drumVoice();
        EXPECT_TRUE(always.apply(replies, count));
        // The request was for voice 2, and the header now names voice 3. The parser still finds no
        // error in it, so the frame is well formed and only the address is wrong.
        EXPECT_EQ(CDeviceFrame::parse(replies.front().bytes).address, address(0x0E, kDrumUser, 0x03));
        EXPECT_TRUE(verdict(replies.front().bytes).isEmpty());
    }
    CDeviceFault elsewhere;
    ASSERT_TRUE(CDeviceFault::parse(QStringLiteral("silence:set=bank 2 voice 9"), elsewhere));
    std::vector<DeviceReply> replies = drumVoice();
    // The set named is voice 9 of the same bank while the replies are for voice 2, so nothing
    // matches and the 83 replies all remain.
    EXPECT_FALSE(elsewhere.apply(replies, count)) << "another set";
    EXPECT_EQ(replies.size(), 83u);
}

TEST_F(Fault, ChangesTheDeviceByte)
{
    for (const auto& [kind, byte] :
         {std::pair{CDeviceFault::OtherDevice, 0x01}, std::pair{CDeviceFault::DeviceByte7F, 0x7F}}) {
        CDeviceFault fault;
        fault.kind = kind;
        std::vector<DeviceReply> replies = drumVoice();
        count = 0;
        ASSERT_TRUE(fault.apply(replies, count));
        // Offset 2 holds the device number in a bulk dump. With no reply, block or set named, the
        // fault acts on the first reply, the header, and the next one stays as the engine sent it.
        EXPECT_EQ(uchar(replies[0].bytes.at(2)), byte);
        EXPECT_EQ(replies[1].bytes, drumVoice()[1].bytes);
    }
}
