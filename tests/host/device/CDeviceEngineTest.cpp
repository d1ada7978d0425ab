// The device's protocol without threads: what it answers, what it stores,
// what it refuses, and the contents it starts with.
#include "host/device/CDeviceEngine.h"

#include "tests/host/device/DeviceFixtures.h"

#include <set>

using namespace devicetest;

namespace {

// Fixture for driving the engine directly: a test builds frames with `request` or `set`, passes
// them through `send` or `sendAll`, then checks the verdict, the collected `replies` and what
// `memory` holds. GoogleTest builds a new fixture for each TEST_F, so stored voices, the current
// kind and a half-received set do not carry over from one test to the next. Cases looped over
// inside one test do share them.
class Engine : public ::testing::Test {
protected:
    DeviceVerdict send(const QByteArray& message)
    {
        // Cleared first, so `replies` holds the answers to the latest message alone; a test that
        // needs older replies must copy them before sending again.
        replies.clear();
        return engine.handle(message, replies);
    }
    QByteArray request(const DeviceAddress& a, int device = 0)
    {
        return CDeviceFrame::request(CDeviceFrame::kBulkRequest, device, a);
    }
    // The messages of a framed set of `record`, as the editor sends one.
    std::vector<QByteArray> set(const DeviceKind& kind, const QByteArray& record, const DeviceAddress& header,
                                const DeviceAddress& footer)
    {
        // The order is the protocol's: an empty dump at the header address, one dump per block in
        // the kind's own order, an empty dump at the footer address. Index 0 is therefore the
        // header and block i sits at index i + 1, which the tests that remove or repeat a message
        // rely on.
        std::vector<QByteArray> out{CDeviceFrame::bulkDump(0, header, {})};
        for (const DeviceBlock& b : kind.blocks)
            out.push_back(CDeviceFrame::bulkDump(0, b.first, record.mid(b.offset, b.size)));
        out.push_back(CDeviceFrame::bulkDump(0, footer, {}));
        return out;
    }
    DeviceVerdict sendAll(const std::vector<QByteArray>& messages)
    {
        // Only the last message's verdict is returned. For a framed set that is the footer's, the
        // point where the set as a whole is stored or refused; a refusal earlier in the list does
        // not show in the result.
        DeviceVerdict last;
        for (const QByteArray& m : messages)
            last = send(m);
        return last;
    }
    // Another voice's record: valid contents, different bytes.
    QByteArray otherRecord(int category, int voice) { return memory.voice(category, voice); }

    const CDeviceMap& map = shippedMap();
    // Members are built in the order they are declared: `memory` is made from `map`, and `engine`
    // from both. Moving one of them above what it uses would hand it an object not yet built.
    CDeviceMemory memory{map};
    CDeviceEngine engine{map, memory};
    std::vector<DeviceReply> replies;
};

} // namespace

TEST_F(Engine, AnswersABankVoiceWithHeaderBlocksAndFooter)
{
    ASSERT_EQ(send(request(address(0x0E, 0x00, 0x05))).kind, DeviceVerdict::Accepted);
    const DeviceKind& normal = *map.kind(kNormal);
    // Stops the test on a wrong count, because the lines below index `replies` by block number.
    // The extra two are the header and the footer.
    ASSERT_EQ(replies.size(), normal.blocks.size() + 2);
    // The two bytes after 0x4B are the byte count, zero here, and the next three the address. The
    // checksum brings the sum to 0x80: 0x0E + 0x05 = 0x13 and 0x80 - 0x13 = 0x6D. The footer's
    // address starts with 0x0F, one more, so its checksum is one less, 0x6C.
    EXPECT_EQ(replies.front().bytes, bytes({0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x00, 0x05, 0x6D, 0xF7}));
    EXPECT_EQ(replies.back().bytes, bytes({0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0F, 0x00, 0x05, 0x6C, 0xF7}));
    const QByteArray record = memory.voice(kNormalUser1, 5);
    for (size_t i = 0; i < normal.blocks.size(); ++i) {
        const DeviceBlock& b = normal.blocks[i];
        const QByteArray& m = replies[i + 1].bytes;
        // The overhead is the 11 bytes of an empty dump: nine up to the end of the address, then
        // the checksum and F7. So the address is read at offset 6 and the data at offset 9.
        ASSERT_EQ(m.size(), b.size + CDeviceFrame::kDumpOverhead) << b.name.toStdString();
        EXPECT_EQ(m.mid(6, 3), QByteArray(reinterpret_cast<const char*>(b.first.data()), 3));
        EXPECT_EQ(m.mid(9, b.size), record.mid(b.offset, b.size));
    }
    // The name names the bank and the voice.
    EXPECT_EQ(record.mid(0, 6), QByteArray("N1-005"));
}

TEST_F(Engine, AnswersOnlyTheEditBufferOfTheCurrentKind)
{
    // With the drum kind current, only the request with 0x2F in the middle is answered. The other
    // two are ignored, not rejected, and leave no replies, so an editor asking for the wrong kind
    // hears nothing.
    engine.setCurrentKind(kDrum);
    const struct {
        DeviceAddress request;
        DeviceVerdict::Kind verdict;
        size_t replies;
    } cases[] = {
        {address(0x0E, 0x0F, 0x00), DeviceVerdict::Ignored, 0},
        {address(0x0E, 0x2F, 0x00), DeviceVerdict::Accepted, map.kind(kDrum)->blocks.size() + 2},
        {address(0x0E, 0x1F, 0x00), DeviceVerdict::Ignored, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(send(request(c.request)).kind, c.verdict);
        EXPECT_EQ(replies.size(), c.replies);
    }
}

TEST_F(Engine, AnswersTheMultiABlockAndAParameter)
{
    ASSERT_EQ(send(request(map.multi().request)).kind, DeviceVerdict::Accepted);
    EXPECT_EQ(replies.size(), 19u) << "header, the 17 multi blocks, footer";
    // Index 0 is the header, so index 17 is the seventeenth and last block, just ahead of the
    // footer at 18.
    EXPECT_EQ(replies[17].block, QStringLiteral("kSystemInsertionSlots"));

    // A request at a block's own address gets that block alone, with no header or footer around
    // it: 36 data bytes and 11 of overhead, 47 in all.
    ASSERT_EQ(send(request(address(0x40, 0x01, 0x00))).kind, DeviceVerdict::Accepted);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].bytes.size(), 36 + CDeviceFrame::kDumpOverhead) << "the normal reverb block as one dump";

    ASSERT_EQ(send(CDeviceFrame::parameterChange(0, address(0x37, 0x02, 0x03), bytes({0x05}))).kind,
              DeviceVerdict::Accepted);
    ASSERT_EQ(send(CDeviceFrame::request(CDeviceFrame::kParameterRequest, 0, address(0x37, 0x02, 0x03))).kind,
              DeviceVerdict::Accepted);
    ASSERT_EQ(replies.size(), 1u);
    // A parameter reply carries no byte count and no checksum: the value 0x05 follows the address
    // directly and F7 ends the message, nine bytes in all.
    EXPECT_EQ(replies[0].bytes, bytes({0xF0, 0x7D, 0x10, 0x4B, 0x37, 0x02, 0x03, 0x05, 0xF7}));
}

TEST_F(Engine, IgnoresOtherDevicesAndModels)
{
    EXPECT_EQ(send(request(address(0x0E, 0x00, 0x00), 1)).kind, DeviceVerdict::Ignored);
    // Same maker and device number, but the model byte is 0x4C where the engine's own frames have
    // 0x4B. Messages meant for others are ignored rather than rejected, since several devices may
    // share one line.
    EXPECT_EQ(send(bytes({0xF0, 0x7D, 0x20, 0x4C, 0x0E, 0x00, 0x00, 0xF7})).kind, DeviceVerdict::Ignored);
    // The request ignored above is accepted once the number matches, which shows that the device
    // number alone decided it.
    engine.setDeviceNumber(1);
    EXPECT_EQ(send(request(address(0x0E, 0x00, 0x00), 1)).kind, DeviceVerdict::Accepted);
}

TEST_F(Engine, LogsChannelMessagesAndOtherwiseIgnoresThem)
{
    // The low four bits of the status byte give the channel counted from one: 0x93 is a note on
    // for channel 4, with 0x3C = 60 and 0x64 = 100. 0xC0 is whole with one data byte. The rejected
    // cases are a note on that is one byte short, one that is a byte too long, and one whose
    // velocity 0xE4 has the high bit set, which no data byte may have.
    const struct {
        QByteArray message;
        DeviceVerdict::Kind kind;
        const char* text;
    } cases[] = {
        {bytes({0x93, 0x3C, 0x64}), DeviceVerdict::Ignored, "note on, channel 4, note 60, velocity 100"},
        {bytes({0x80, 0x3C, 0x64}), DeviceVerdict::Ignored, "note off, channel 1, note 60, velocity 100"},
        {bytes({0xC0, 0x05}), DeviceVerdict::Ignored, "channel message c0 05"},
        {bytes({0x90, 0x3C}), DeviceVerdict::Rejected, "not a whole message"},
        {bytes({0x90, 0x3C, 0x64, 0x00}), DeviceVerdict::Rejected, "not a whole message"},
        {bytes({0x90, 0x3C, 0xE4}), DeviceVerdict::Rejected, "not a whole message"},
    };
    for (const auto& c : cases) {
        const DeviceVerdict verdict = send(c.message);
        EXPECT_EQ(verdict.kind, c.kind) << c.text;
        EXPECT_TRUE(verdict.text.contains(QLatin1String(c.text))) << verdict.text.toStdString();
        EXPECT_TRUE(replies.empty());
    }
}

TEST_F(Engine, StoresACompleteSetAndMakesAnEditBufferCurrent)
{
    // Voice 9's record goes into voice 3. It is valid for the bank but differs from what voice 3
    // held, so the comparison below can succeed only if the set was really stored.
    const QByteArray other = otherRecord(kNormalUser1, 9);
    const DeviceBank& bank = *map.bank(kNormalUser1);
    EXPECT_EQ(
        sendAll(set(*map.kind(kNormal), other, bank.numbered(bank.header, 3), bank.numbered(bank.footer, 3))).kind,
        DeviceVerdict::Accepted);
    EXPECT_EQ(memory.voice(kNormalUser1, 3), other);

    const QByteArray drum = otherRecord(kDrumUser, 4);
    const DeviceFramedSet& edit = *map.editBuffer(kDrum);
    EXPECT_EQ(sendAll(set(*map.kind(kDrum), drum, edit.header, edit.footer)).kind, DeviceVerdict::Accepted);
    EXPECT_EQ(memory.editBuffer(kDrum), drum);
    // The current kind was never set here by hand: receiving a complete drum edit-buffer set is
    // what switched it.
    EXPECT_EQ(engine.currentKind(), kDrum);

    // A multiple bulk frames sets without being one.
    EXPECT_EQ(send(CDeviceFrame::bulkDump(0, map.multipleBulkHeader(), {})).kind, DeviceVerdict::Accepted);
    EXPECT_EQ(send(CDeviceFrame::bulkDump(0, map.multipleBulkFooter(), {})).kind, DeviceVerdict::Accepted);
}

TEST_F(Engine, RejectsEachKindOfBadInputAndKeepsItsMemory)
{
    const DeviceKind& normal = *map.kind(kNormal);
    const DeviceBank& bank = *map.bank(kNormalUser1);
    const QByteArray record = otherRecord(kNormalUser1, 1);
    const DeviceBlock& reverb = *normal.blockAt(address(0x40, 0x01, 0x00));
    const QByteArray reverbData = record.mid(reverb.offset, reverb.size);
    const DeviceBlock& common = normal.blocks.front();
    QByteArray outOfRange = record.mid(common.offset, common.size);
    // The offset counts from the start of the block, as does this slice of the record. 0x7F is a
    // legal data byte and the frame is built after the change, with a fitting checksum, so the
    // range check is the only one left to refuse it.
    outOfRange[normal.paramAt(address(0x40, 0x70, 0x0C)).second->offset] = char(0x7F); // its range is 0-16
    std::vector<QByteArray> missing = set(normal, record, bank.header, bank.footer);
    // Index 0 is the header, so index 3 is the third block. The gap is reported only when the
    // footer arrives.
    missing.erase(missing.begin() + 3);
    std::vector<QByteArray> extra = set(normal, record, bank.header, bank.footer);
    // The copy goes in right before the original, so the third block is sent twice in a row while
    // no other block is missing.
    extra.insert(extra.begin() + 3, extra[3]);
    QByteArray highByte = CDeviceFrame::bulkDump(0, reverb.first, reverbData);
    // Data starts at offset 9, so offset 12 is the fourth data byte; no address or count byte is
    // touched.
    highByte[12] = char(0x81);
    QByteArray noF7 = CDeviceFrame::bulkDump(0, reverb.first, reverbData);
    noF7.chop(1);
    QByteArray badSum = CDeviceFrame::bulkDump(0, reverb.first, reverbData);
    // The checksum is the last byte but one. Flipping its lowest bit keeps it below 0x80, so the
    // message is refused for its sum and not for a high byte.
    badSum[badSum.size() - 2] = char(badSum.at(badSum.size() - 2) ^ 1);
    QByteArray badCount = CDeviceFrame::bulkDump(0, reverb.first, reverbData);
    // Offset 5 is the low byte of the count. The block has 36 bytes, so the frame now claims 37
    // while its length stays the same.
    badCount[5] = char(badCount.at(5) + 1);
    const struct {
        const char* what;
        std::vector<QByteArray> messages;
        const char* reason;
    } cases[] = {
        {"no F7", {noF7}, "framing"},
        {"byte of 0x80 or more", {highByte}, "0x80"},
        {"checksum", {badSum}, "checksum"},
        {"byte count", {badCount}, "byte count"},
        {"unknown address", {CDeviceFrame::bulkDump(0, address(0x40, 0x01, 0x01), reverbData)}, "unknown address"},
        {"short block", {CDeviceFrame::bulkDump(0, reverb.first, reverbData.left(reverb.size - 1))}, "bytes, not"},
        {"value out of range", {CDeviceFrame::bulkDump(0, common.first, outOfRange)}, "out of range"},
        {"parameter out of range",
         {CDeviceFrame::parameterChange(0, address(0x40, 0x70, 0x0C), bytes({0x7F}))},
         "out of range"},
        {"parameter length",
         {CDeviceFrame::parameterChange(0, address(0x40, 0x70, 0x0C), bytes({0x01, 0x01}))},
         "bytes"},
        {"block missing", missing, "missing"},
        {"block extra", extra, "repeated"},
        {"footer without header", {CDeviceFrame::bulkDump(0, bank.footer, {})}, "without its header"},
        {"header with data", {CDeviceFrame::bulkDump(0, bank.header, bytes({0x01}))}, "data bytes"},
        {"read-only bank", {CDeviceFrame::bulkDump(0, map.bank(kNormalPreset)->header, {})}, "read-only"},
        {"multiple-bulk footer alone", {CDeviceFrame::bulkDump(0, map.multipleBulkFooter(), {})}, "without header"},
        {"unknown request", {request(address(0x10, 0x00, 0x00))}, "unknown address"},
    };
    // Taken before the first case and compared after each one. The cases share one engine, so a
    // refused message that changed voice 0 or the normal edit buffer would show at the case that
    // did it.
    const QByteArray voice0 = memory.voice(kNormalUser1, 0), edit = memory.editBuffer(kNormal);
    for (const auto& c : cases) {
        const DeviceVerdict v = sendAll(c.messages);
        EXPECT_EQ(v.kind, DeviceVerdict::Rejected) << c.what;
        EXPECT_TRUE(v.text.contains(QLatin1String(c.reason))) << c.what << ": " << v.text.toStdString();
        EXPECT_EQ(memory.voice(kNormalUser1, 0), voice0) << c.what;
        EXPECT_EQ(memory.editBuffer(kNormal), edit) << c.what;
    }
}

// A plug-in voice's native bytes are the parameters of the board its edit
// buffer names: two-byte values on one board, single bytes on another.
TEST_F(Engine, ChecksNativeParametersByTheBoardTheEditBufferNames)
{
    const DeviceAddress boardType = address(0x4C, 0x20, 0x40);
    const DeviceAddress first = address(0x4C, 0x20, 0x00);
    // On the first board the parameter at 0x00 takes two bytes, so 0x01 is its second half and no
    // address of its own, and the next parameter begins at 0x02. On the other board the value at
    // 0x00 is a single byte. With the board bytes all zero, a single byte of 0x7F is taken.
    const struct {
        const char* what;
        QByteArray board;
        DeviceAddress at;
        QByteArray value;
        DeviceVerdict::Kind verdict;
        const char* reason;
    } cases[] = {
        {"ZB note select", bytes({0x4C, 0x03, 0x07}), first, bytes({0x01, 0x7F}), DeviceVerdict::Accepted, "stored"},
        {"ZB note select in one byte",
         bytes({0x4C, 0x03, 0x07}),
         first,
         bytes({0x01}),
         DeviceVerdict::Rejected,
         "1 bytes for a parameter of 2"},
        {"ZB note select's second byte",
         bytes({0x4C, 0x03, 0x07}),
         address(0x4C, 0x20, 0x01),
         bytes({0x01}),
         DeviceVerdict::Rejected,
         "unknown address"},
        {"ZB note tune below its range",
         bytes({0x4C, 0x03, 0x07}),
         address(0x4C, 0x20, 0x02),
         bytes({0x0F}),
         DeviceVerdict::Rejected,
         "out of range"},
        {"QH unison", bytes({0x4C, 0x01, 0x07}), first, bytes({0x01}), DeviceVerdict::Accepted, "stored"},
        {"QH unison in two bytes",
         bytes({0x4C, 0x01, 0x07}),
         first,
         bytes({0x00, 0x01}),
         DeviceVerdict::Rejected,
         "2 bytes for a parameter of 1"},
        {"no board", bytes({0x00, 0x00, 0x00}), first, bytes({0x7F}), DeviceVerdict::Accepted, "stored"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(send(CDeviceFrame::parameterChange(0, boardType, c.board)).kind, DeviceVerdict::Accepted) << c.what;
        // Copied after the board bytes are written, because they lie in this same edit buffer; a
        // copy taken earlier would differ even when the parameter is refused.
        const QByteArray before = memory.editBuffer(kPlugin);
        const DeviceVerdict v = send(CDeviceFrame::parameterChange(0, c.at, c.value));
        EXPECT_EQ(v.kind, c.verdict) << c.what << ": " << v.text.toStdString();
        EXPECT_TRUE(v.text.contains(QLatin1String(c.reason))) << c.what << ": " << v.text.toStdString();
        if (c.verdict == DeviceVerdict::Accepted) {
            EXPECT_EQ(memory.parameter(c.at), c.value) << c.what;
        } else {
            EXPECT_EQ(memory.editBuffer(kPlugin), before) << c.what;
        }
    }
}

TEST_F(Engine, DropsASetBrokenByASecondHeader)
{
    const DeviceKind& normal = *map.kind(kNormal);
    const DeviceBank& bank = *map.bank(kNormalUser1);
    std::vector<QByteArray> broken = set(normal, otherRecord(kNormalUser1, 7), bank.header, bank.footer);
    // Keeps the header and the first three blocks, which leaves the set open with no footer.
    broken.resize(4);
    const QByteArray before = memory.voice(kNormalUser1, 0);
    sendAll(broken);
    const DeviceVerdict v = send(CDeviceFrame::bulkDump(0, bank.numbered(bank.header, 1), {}));
    EXPECT_EQ(v.kind, DeviceVerdict::Rejected);
    EXPECT_TRUE(v.text.contains(QLatin1String("dropped")));
    // The second header did not open a set of its own either: this footer finds neither the old
    // set nor a new one, and is refused.
    EXPECT_EQ(send(CDeviceFrame::bulkDump(0, bank.footer, {})).kind, DeviceVerdict::Rejected) << "the set is gone";
    EXPECT_EQ(memory.voice(kNormalUser1, 0), before);
}

TEST(CDeviceMemory, ContentsLieInRangeAndDiffer)
{
    const CDeviceMap& map = shippedMap();
    CDeviceMemory memory(map);
    // Checks each parameter of the kind where it lies in the record, at the block's offset plus
    // its own. It reads through a bare pointer with no length check, so the record must have the
    // kind's full size.
    const auto inRange = [](const DeviceKind& kind, const QByteArray& record) {
        const auto* b = reinterpret_cast<const unsigned char*>(record.constData());
        for (const DeviceBlock& block : kind.blocks)
            for (const DeviceParam& p : block.params)
                if (!p.accepts(b + block.offset + p.offset))
                    return false;
        return true;
    };
    // A set keeps equal byte strings once, so its size matches the running count only if no two
    // samples were the same.
    std::set<QByteArray> records, blocks;
    int count = 0, voices = 0;
    for (const DeviceBank& bank : map.banks()) {
        const DeviceKind& kind = *map.kind(bank.templateNumber);
        // Samples voices 0, 9, 18 and so on, which covers each bank without reading it whole.
        for (int v = 0; v < bank.voices; v += 9) {
            const QByteArray record = memory.voice(bank.category, v);
            // Must stop the test here: `inRange` would read past the end of a shorter record.
            ASSERT_EQ(record.size(), kind.recordSize);
            EXPECT_TRUE(inRange(kind, record)) << bank.name.toStdString() << " " << v;
            records.insert(record);
            ++voices;
            // Blocks too small to differ by chance are left out.
            for (const DeviceBlock& b : kind.blocks)
                if (b.size >= 30) {
                    blocks.insert(record.mid(b.offset, b.size));
                    ++count;
                }
        }
    }
    EXPECT_EQ(int(blocks.size()), count);
    EXPECT_EQ(int(records.size()), voices);
    EXPECT_EQ(memory.voice(kPluginUser1, 12).left(6), QByteArray("P1-012"));
    EXPECT_EQ(memory.voice(12, 0).left(6), QByteArray("GX-000"));
    std::set<QByteArray> edits;
    for (int t : {kNormal, kDrum, kPlugin}) {
        EXPECT_TRUE(inRange(*map.kind(t), memory.editBuffer(t)));
        // Compares only the bytes up to the end of the second block, so the edit buffers have to
        // differ near their start and not merely somewhere later.
        edits.insert(memory.editBuffer(t).left(map.kind(t)->blocks[1].offset + map.kind(t)->blocks[1].size));
    }
    EXPECT_EQ(edits.size(), 3u);
    EXPECT_TRUE(inRange(*map.kind(kMultiTemplate), memory.multi()));
    // Each part selects a bank the editor lists.
    const auto& pairs = map.partBankPairs();
    for (int part = 0; part < map.parts(); ++part) {
        // The multi's first blocks belong to the parts, one each in order, and a part's bank pair
        // is the first two bytes of its block.
        const int at = map.kind(kMultiTemplate)->blocks[part].offset;
        const std::pair<int, int> pair{memory.multi().at(at), memory.multi().at(at + 1)};
        EXPECT_NE(std::find(pairs.cbegin(), pairs.cend(), pair), pairs.cend()) << "part " << part;
    }
}

// A voice reads the same each time until it is written; a written voice
// stays, its neighbours keep their own contents, and a new fill brings the
// seeded contents back.
TEST(CDeviceMemory, WrittenVoicesStayAndAFillRestoresTheSeededOnes)
{
    const CDeviceMap& map = shippedMap();
    CDeviceMemory memory(map);
    const QByteArray seeded = memory.voice(kNormalUser1, 3), neighbour = memory.voice(kNormalUser1, 4);
    EXPECT_EQ(memory.voice(kNormalUser1, 3), seeded);
    QByteArray changed = seeded;
    // One flipped bit gives a record of the same length that differs from the seeded one.
    changed[changed.size() - 1] = char(changed.back() ^ 0x01);
    // Two refusals that must store nothing: a record one byte short, and a voice number equal to
    // the bank's size, one past the last valid number.
    EXPECT_FALSE(memory.setVoice(kNormalUser1, 3, changed.left(changed.size() - 1)));
    EXPECT_FALSE(memory.setVoice(kNormalUser1, map.bank(kNormalUser1)->voices, changed));
    EXPECT_EQ(memory.voice(kNormalUser1, 3), seeded);
    ASSERT_TRUE(memory.setVoice(kNormalUser1, 3, changed));
    EXPECT_EQ(memory.voice(kNormalUser1, 3), changed);
    EXPECT_EQ(memory.voice(kNormalUser1, 4), neighbour);
    // A second memory made from the same map holds the same seeded bytes, so the contents are
    // repeatable and a write stays within the memory it was made to.
    EXPECT_EQ(CDeviceMemory(map).voice(kNormalUser1, 3), seeded) << "another memory keeps its own";
    memory.fill();
    EXPECT_EQ(memory.voice(kNormalUser1, 3), seeded);
    EXPECT_TRUE(memory.voice(kNormalUser1, -1).isNull());
}
