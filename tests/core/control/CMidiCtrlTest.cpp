/*
 * Checks how parameter changes, bulk requests and bulk dumps become MIDI bytes. Most tests write a
 * small format description, load it into the hub and let a CMidiCtrl fill the template with device
 * number or channel, address, count, data and checksum, while a recording proxy catches what
 * leaves. A message with a data byte above 7F is refused, counted and logged; others can be
 * captured or suppressed on the way. The controller takes the hub's device number when it is made,
 * so that setting has to come first.
 */
#include "core/control/CMidiCtrl.h"

#include "core/control/CPrmCtrl.h"
#include "tests/core/description/DescriptionFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

namespace {

const QString kShipped = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/TALVO-VORN.tpm");

// The defaults form a plain exclusive message: four fixed bytes, with the device number in byte 2,
// and the address from byte 4. A position of -1 leaves that field out. The order of the members
// matters, because some templates below are filled by position.
struct Template {
    int kind = 0;
    const char* format = "4,F07E0006";
    int device = 2;
    int count = -1;
    int address = 4;
    const char* checksum = "-1,0";
    int adrsLen = 3;
    QStringList patch;
};

// A description whose one message type forms every message with t.
QString describe(const Template& t)
{
    QStringList lines{"[midi_format]", "size=1", "0=0,0,0,0", "[midi_format_list]", "size=1", "0=T", "[T]"};
    lines << QStringLiteral("midi_type=%1").arg(t.kind) << QStringLiteral("midi_format=%1").arg(QLatin1String(t.format))
          << QStringLiteral("device_num_pos=%1").arg(t.device) << QStringLiteral("byte_count_pos=%1").arg(t.count)
          << QStringLiteral("adrs_pos=%1").arg(t.address)
          << QStringLiteral("checksum=%1").arg(QLatin1String(t.checksum)) << "header=0"
          << QStringLiteral("adrsLen=%1").arg(t.adrsLen) << "modify_flag=0" << t.patch;
    return writeDescription(lines);
}

struct Forming : ::testing::Test {
    CPrmCtrl hub{nullptr};
    RecordingProxy proxy;

    void SetUp() override { hub.SetMIDI(&proxy, 0); }

    // Loads the template anew and makes a fresh CMidiCtrl for every call, so each message uses the
    // hub's settings of that moment.
    void send(const Template& t, const char* address, const char* data)
    {
        ASSERT_EQ(hub.GetMidiFormat().MakeList(describe(t)), 1);
        const QByteArray a = bytes(address);
        const QByteArray d = bytes(data);
        CMidiCtrl(&hub, 0).ParamChange(0, adr(a), adr(d), static_cast<short>(d.size()), -1);
    }
};

TEST_F(Forming, FormsEachKindFromItsTemplate)
{
    const Template sysex;
    // The count takes bytes 4 and 5, which moves the address to 6. The checksum runs from byte 4:
    // in hex, 00+01+01+02+03+05 is 0C, and 80 less 0C gives 74.
    Template counted = sysex;
    counted.count = 4;
    counted.address = 6;
    counted.checksum = "4,0";
    Template patched = sysex;
    patched.patch = QStringList{"data_pos=7", "data_len_status=1", "data_status=1", "data_offset=2"};
    // Byte 8 is the closing F7 of the plain message, so the patch must leave it alone.
    Template patchOnF7 = sysex;
    patchOnF7.patch = QStringList{"data_pos=8", "data_len_status=0"};
    // The low digit of the status byte comes from the channel, not the device number: channel 5
    // makes C0 into C5, and 0x15 is masked to the same 5.
    const Template program{3, "1,C0", 0, -1, 0, "-1,0", 0, {}};
    const Template control{1, "1,B0", 0, -1, 0, "-1,0", 2, {}};
    // The plain message has bytes 0 to 8, so position 9 lies outside: nothing is sent, and this
    // does not count as refused.
    Template deviceOutside = sysex;
    deviceOutside.device = 9;
    const struct {
        const char* name;
        Template t;
        unsigned char device;
        unsigned char channel;
        const char* address;
        const char* data;
        const char* expected; // empty: nothing written
        int refused;
    } cases[] = {
        {"plain", sysex, 3, 0, "010203", "05", "F07E030601020305F7", 0},
        {"count and checksum", counted, 3, 0, "010203", "05", "F07E0306000101020305 74F7", 0},
        {"data patch", patched, 3, 0, "010203", "05", "F07E030601020325F7", 0},
        {"patch not before the checksum", patchOnF7, 3, 0, "010203", "05", "F07E030601020305F7", 0},
        {"program change", program, 3, 5, "", "0A", "C50A", 0},
        {"program change, channel masked", program, 3, 0x15, "", "0A", "C50A", 0},
        {"control change", control, 3, 0, "B007", "64", "B00764", 0},
        {"8-bit data refused", sysex, 3, 0, "010203", "85", "", 1},
        {"device number masked", sysex, 0x13, 0, "010203", "05", "F07E030601020305F7", 0},
        {"device outside the message", deviceOutside, 3, 0, "010203", "05", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proxy.clear();
        hub.SetDeviceNumber(c.device);
        hub.SetMidiCh(c.channel);
        // The hub's counter runs on through the rows, so each row checks the difference.
        const int refusedBefore = hub.RefusedMessageCount();
        send(c.t, c.address, c.data);
        const QByteArray expected = bytes(c.expected);
        EXPECT_EQ(proxy.messages(), expected.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{expected});
        EXPECT_EQ(hub.RefusedMessageCount() - refusedBefore, c.refused);
    }
}

TEST_F(Forming, RefusalIsLogged)
{
    LogCapture log("vorn.control");
    send(Template{}, "010203", "85");
    EXPECT_TRUE(proxy.messages().isEmpty());
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().contains(QStringLiteral("refused")));
}

TEST(MidiCtrl, CheckSums)
{
    const unsigned char three[] = {0x01, 0x02, 0x03};
    const unsigned char eighty[] = {0x40, 0x40};
    // 01+02+03 is 06, and 80 less 06 is 7A. A sum of exactly 80 has to give 0, since 80 itself
    // does not fit in seven bits.
    EXPECT_EQ(CMidiCtrl::GetCheckSum(three, 3), 0x7A);
    EXPECT_EQ(CMidiCtrl::GetCheckSum(nullptr, 0), 0);
    EXPECT_EQ(CMidiCtrl::GetCheckSum(eighty, 2), 0);
}

// A count of 128 or more puts a status byte into the message: it is formed in
// base 256 and then refused.
TEST_F(Forming, CountsInBaseTwoHundredFiftySix)
{
    Template counted;
    counted.count = 4;
    counted.address = 6;
    counted.checksum = "4,0";
    ASSERT_EQ(hub.GetMidiFormat().MakeList(describe(counted)), 1);
    const QByteArray address = bytes("010203");
    const QByteArray data(200, '\x01');
    LogCapture log("vorn.control");
    CMidiCtrl midi(&hub, 0);
    midi.ParamChange(0, adr(address), adr(data), 200, -1);
    EXPECT_TRUE(proxy.messages().isEmpty());
    EXPECT_EQ(hub.RefusedMessageCount(), 1);
    ASSERT_EQ(log.messages().size(), 1);
    // 200 is C8, so the count reads 00 C8; base 128 would give 01 48.
    EXPECT_TRUE(log.messages().first().contains(QStringLiteral("f0 7e 00 06 00 c8 01 02 03")));
}

TEST_F(Forming, CaptureHandsTheMessageOverOnce)
{
    ASSERT_EQ(hub.GetMidiFormat().MakeList(describe(Template{})), 1);
    const QByteArray address = bytes("010203");
    const QByteArray data = bytes("05");
    CMidiCtrl midi(&hub, 0);
    midi.PreProcessNextMessage();
    midi.ParamChange(0, adr(address), adr(data), 1, -1);
    EXPECT_TRUE(proxy.messages().isEmpty());
    int length = 0;
    EXPECT_EQ(midi.GetPreProcessedMessage(length), bytes("F07E000601020305F7"));
    EXPECT_EQ(length, 9);
    // Fetching empties the capture, so a second call gets a null array and length 0.
    EXPECT_TRUE(midi.GetPreProcessedMessage(length).isNull());
    EXPECT_EQ(length, 0);
    // Capture lasts one message.
    midi.ParamChange(0, adr(address), adr(data), 1, -1);
    EXPECT_EQ(proxy.messages().size(), 1);
}

TEST_F(Forming, SuppressedMessagesAreDropped)
{
    hub.SuppressMIDI(true);
    send(Template{}, "010203", "05");
    EXPECT_TRUE(proxy.messages().isEmpty());
    hub.SuppressMIDI(false);
    send(Template{}, "010203", "05");
    // One message, not two: the suppressed one is dropped, not held back for later.
    EXPECT_EQ(proxy.messages().size(), 1);
}

TEST_F(Forming, ShippedTemplates)
{
    ASSERT_EQ(hub.GetMidiFormat().MakeList(kShipped), 1);
    hub.SetDeviceNumber(0);
    CMidiCtrl midi(&hub, 0);
    const QByteArray change = bytes("400100");
    const QByteArray value = bytes("0142");
    midi.ParamChange(0, adr(change), adr(value), 2, -1);
    const QByteArray request = bytes("0E0005");
    midi.BulkRequest(0, adr(request), nullptr, 0);
    EXPECT_EQ(proxy.messages(), (QList<QByteArray>{bytes("F07D104B40010001 42F7"), bytes("F07D204B0E0005F7")}));

    // The checksum covers count, address and data. For the dump without data 0E+00+05 is 13, and
    // 80 less 13 gives 6D. For the other the sum is 283, its low seven bits are 03, and 80 less 03
    // gives 7D.
    const struct {
        const char* address;
        const char* data;
        const char* expected;
    } dumps[] = {{"36004D", "7F7F7F7F", "F07D004B0004 36004D 7F7F7F7F 7DF7"},
                 {"0E0005", "", "F07D004B0000 0E0005 6DF7"}};
    for (const auto& dump : dumps) {
        SCOPED_TRACE(dump.expected);
        const QByteArray address = bytes(dump.address);
        const QByteArray data = bytes(dump.data);
        // Starts at a size no message can have, so a call that fails to set it is noticed.
        int size = -1;
        const QByteArray message =
            midi.PreProcessBulkOut(0, adr(address), adr(data), static_cast<short>(data.size()), size);
        EXPECT_EQ(message, bytes(dump.expected));
        EXPECT_EQ(size, message.size());
    }
}

TEST_F(Forming, KeepsTheHubsSettingsAsTheyWereWhenMade)
{
    ASSERT_EQ(hub.GetMidiFormat().MakeList(describe(Template{})), 1);
    hub.SetDeviceNumber(3);
    CMidiCtrl midi(&hub, 0);
    // This comes too late for midi, which still writes 03; a new device number needs a new
    // CMidiCtrl.
    hub.SetDeviceNumber(5);
    const QByteArray address = bytes("010203");
    const QByteArray data = bytes("05");
    midi.ParamChange(0, adr(address), adr(data), 1, -1);
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{bytes("F07E030601020305F7")});
}

TEST_F(Forming, TypesOutsideTheListFormNothing)
{
    ASSERT_EQ(hub.GetMidiFormat().MakeList(describe(Template{})), 1);
    const QByteArray address = bytes("010203");
    const QByteArray data = bytes("05");
    CMidiCtrl midi(&hub, 0);
    midi.ParamChange(1, adr(address), adr(data), 1, -1);
    midi.BulkRequest(-1, adr(address), adr(data), 1);
    // When nothing is formed the size stays as it was, so a caller has to look at the returned
    // array instead.
    int size = 7;
    EXPECT_TRUE(midi.PreProcessBulkOut(1, adr(address), adr(data), 1, size).isNull());
    EXPECT_EQ(size, 7);
    EXPECT_TRUE(proxy.messages().isEmpty());
}

} // namespace
