/*
 * Checks how convert() rewrites the voices of an old image: known bytes are patched into the image
 * a KbxMaker builds, the whole image is converted, and records of the result are compared at
 * literal offsets. The first tests cover plain record bytes, elements and drum keys, the later
 * ones effect blocks and the destination codes that refer to effect parameters. Edits have to be
 * made before maker.bytes() goes to convert(). Tests that expect an old byte read it from the
 * maker again after the conversion, so the patched image serves as both input and reference.
 */
#include "tests/core/voicememory/KbxConversionFixture.h"
#include "tests/support/KbxMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace KbxFixture;

namespace {

// The offset comes from the layout of the new record, so this applies to converted images and not
// to the maker's own bytes. The result points into image and is valid while image lives unchanged.
const unsigned char* block(const QByteArray& image, KbxMaker::Kind kind, int index, KbxMaker::Block b)
{
    return record(image, kind, index) + newKind(kind).blocks[b];
}

// Old parameters p0 ... p(n-1) with values that are neither 0 nor below 128.
std::vector<int> distinctParams(int count)
{
    // Steps of 37 from 300 give 300 to 855 for 16 parameters without a repeat, so a parameter that
    // lands in the wrong place cannot match by chance.
    std::vector<int> params;
    for (int k = 0; k < count; ++k)
        params.push_back(300 + 37 * k);
    return params;
}

} // namespace

// An old byte 19 of 2 replaces bytes 19 to 21 with 0, 29, 0, or with 0, 91, 0 in a drum voice.
// With 3 or 1 the three bytes pass through. New byte 38 is 64 either way.
TEST(CVoiceConvTest, HeadBytes19To21WhenOldByte19Is2)
{
    struct Case {
        KbxMaker::Kind kind;
        unsigned char old19;
        std::vector<int> expected; // new 19, 20, 21, 38
    };
    const Case cases[] = {
        {KbxMaker::kNormal, 2, {0, 29, 0, 64}},
        {KbxMaker::kDrum, 2, {0, 91, 0, 64}},
        {KbxMaker::kBoard1, 2, {0, 29, 0, 64}},
        {KbxMaker::kBoard2, 2, {0, 29, 0, 64}},
        {KbxMaker::kNormal, 3, {3, 100, 101, 64}},
        {KbxMaker::kDrum, 1, {1, 100, 101, 64}},
    };
    KbxMaker maker;
    int voice = 0;
    for (const Case& c : cases) {
        // One counter serves the whole list, so the cases take voices 0 to 5 across the kinds: the
        // second normal case sits in normal voice 4. The checking loop counts the same way and
        // must stay in step.
        unsigned char* old = maker.voice(c.kind, voice++);
        old[19] = c.old19;
        // 100 and 101 differ from each replacement value in the table, so a carried byte can be
        // told from a set one.
        old[20] = 100;
        old[21] = 101;
    }
    const Converted out = convert(maker.bytes());
    // ASSERT ends the test when the conversion fails, before record offsets are applied to its
    // image.
    ASSERT_EQ(out.result, 1);
    voice = 0;
    for (const Case& c : cases) {
        const unsigned char* rec = record(out.image, c.kind, voice++);
        EXPECT_EQ((std::vector<int>{rec[19], rec[20], rec[21], rec[38]}), c.expected)
            << "kind " << c.kind << " old 19 = " << int(c.old19);
    }
}

// New byte from old byte, at both ends of each run the records carry over.
TEST(CVoiceConvTest, RecordLayoutCarriesTheOldBytes)
{
    struct Case {
        KbxMaker::Kind kind;
        int to;
        int from;
    };
    // The distance between new and old offset grows in steps of 12 along a record: 0 at first,
    // then 12, 24 and 36. In a normal voice 84 comes from 84, 119 from 107, 155 from 131 and 226
    // from 190.
    const Case cases[] = {
        {KbxMaker::kNormal, 66, 66},   {KbxMaker::kNormal, 84, 84},   {KbxMaker::kNormal, 119, 107},
        {KbxMaker::kNormal, 120, 108}, {KbxMaker::kNormal, 155, 131}, {KbxMaker::kNormal, 157, 133},
        {KbxMaker::kNormal, 226, 190}, {KbxMaker::kNormal, 227, 191}, {KbxMaker::kNormal, 229, 193},
        {KbxMaker::kNormal, 232, 196}, {KbxMaker::kNormal, 234, 198}, {KbxMaker::kNormal, 252, 216},
        {KbxMaker::kNormal, 254, 218}, {KbxMaker::kNormal, 292, 256}, {KbxMaker::kDrum, 66, 66},
        {KbxMaker::kDrum, 77, 77},     {KbxMaker::kDrum, 112, 100},   {KbxMaker::kDrum, 113, 101},
        {KbxMaker::kDrum, 148, 124},   {KbxMaker::kDrum, 150, 126},   {KbxMaker::kDrum, 219, 183},
        {KbxMaker::kDrum, 220, 184},   {KbxMaker::kDrum, 222, 186},   {KbxMaker::kDrum, 245, 209},
        {KbxMaker::kDrum, 247, 211},   {KbxMaker::kDrum, 248, 212},   {KbxMaker::kBoard1, 66, 66},
        {KbxMaker::kBoard1, 78, 78},   {KbxMaker::kBoard1, 113, 101}, {KbxMaker::kBoard1, 114, 102},
        {KbxMaker::kBoard1, 149, 125}, {KbxMaker::kBoard1, 151, 127}, {KbxMaker::kBoard1, 220, 184},
        {KbxMaker::kBoard1, 221, 185}, {KbxMaker::kBoard1, 223, 187}, {KbxMaker::kBoard1, 226, 190},
        {KbxMaker::kBoard2, 228, 192}, {KbxMaker::kBoard2, 229, 193},
    };
    // Nothing is patched here: the expected value is whatever the maker put at the old offset of
    // the same voice.
    const KbxMaker maker;
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    for (const Case& c : cases) {
        // A wrong record length would still pass on voice 0, which starts the kind's records;
        // voice 5 shows it.
        for (int voice : {0, 5}) {
            EXPECT_EQ(record(out.image, c.kind, voice)[c.to], maker.voice(c.kind, voice)[c.from])
                << "kind " << c.kind << " new " << c.to << " old " << c.from;
        }
    }
}

// The fixed bytes reach exactly to the next part of the record: normal 293 + 5 = 298, the first
// element; drum 249 + 4 = 253, the first key; boards 230 + 4 = 234, the options.
TEST(CVoiceConvTest, FixedBytesEndTheCommonPart)
{
    struct Case {
        KbxMaker::Kind kind;
        int at;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {KbxMaker::kNormal, 293, {0, 2, 16, 64, 0}},
        {KbxMaker::kDrum, 249, {0, 84, 64, 0}},
        {KbxMaker::kBoard1, 230, {2, 16, 64, 0}},
        {KbxMaker::kBoard2, 230, {2, 16, 64, 0}},
    };
    const Converted out = convert(KbxMaker().bytes());
    ASSERT_EQ(out.result, 1);
    for (const Case& c : cases) {
        for (int voice = 0; voice < KbxMaker::count(c.kind); ++voice) {
            const unsigned char* rec = record(out.image, c.kind, voice) + c.at;
            // The expected list sets how many bytes are compared, so a change to a list's length
            // also changes how much of the record is checked.
            ASSERT_EQ(std::vector<int>(rec, rec + c.bytes.size()), c.bytes) << "kind " << c.kind << " voice " << voice;
        }
    }
}

TEST(CVoiceConvTest, BoardOptionsArriveUnchanged)
{
    const KbxMaker maker;
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    for (KbxMaker::Kind kind : {KbxMaker::kBoard1, KbxMaker::kBoard2}) {
        // New 234 comes from old 194: the shift of 36 at the end of the common part plus the four
        // fixed bytes at 230. The 103 bytes are old 194 to 296.
        for (int voice = 0; voice < 64; ++voice)
            ASSERT_EQ(std::memcmp(record(out.image, kind, voice) + 234, maker.voice(kind, voice) + 194, 103), 0);
    }
}

// Each of the four elements grows from 152 to 155 bytes. New 28 and 88 are put in, which moves
// what follows by one and then by two, and new 154 is added at the end. New 18 and 38 get fixed
// values in the places of old 18 and 37. So old 36 lands at 37, old 87 at 89 and old 151 at 153.
TEST(CVoiceConvTest, Elements)
{
    KbxMaker maker;
    unsigned char* old = maker.voice(KbxMaker::kNormal, 4);
    auto oldElement = [&](int e) { return old + 257 + 152 * e; };
    // Byte 1 is cleared first because a 1 there changes the head of the element. Element 3 alone
    // gets that 1 below, so the other three show the plain copy.
    for (int e = 0; e < 4; ++e)
        oldElement(e)[1] = 0;
    // The results fit twice the old value plus 8, held at 127: 10 gives 28, 0 gives 8, and 100
    // would give 208.
    oldElement(0)[92] = 10;
    oldElement(1)[92] = 0;
    oldElement(2)[92] = 100; // past what the device holds: kept a 7-bit value
    oldElement(3)[1] = 1;
    // 77 cannot be mistaken for the 1 that new byte 4 has to take in this element.
    oldElement(3)[4] = 77;
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    const unsigned char* rec = record(out.image, KbxMaker::kNormal, 4);
    auto element = [&](int e) { return rec + 298 + 155 * e; };

    EXPECT_EQ(element(0)[94], 28);
    EXPECT_EQ(element(1)[94], 8);
    EXPECT_EQ(element(2)[94], 127);
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const unsigned char* ne = element(e);
        const unsigned char* oe = oldElement(e);
        EXPECT_EQ(ne[2], e);
        EXPECT_EQ((std::vector<int>{ne[18], ne[28], ne[38], ne[88]}), (std::vector<int>{0, 11, 127, 64}));
        // Old 147 lies inside the run that ends with old 151, and it is also the source of the
        // byte added at the end.
        EXPECT_EQ(ne[154], oe[147]);
        if (e == 3)
            continue; // its old byte 1 is 1: below
        const std::pair<int, int> carried[] = {{3, 3},
                                               {17, 17},
                                               {19, 19},
                                               {27, 27},
                                               {29, 28},
                                               {37, 36},
                                               {39, 38},
                                               {87, 86},
                                               {89, 87},
                                               {93, 91},
                                               {95, 93},
                                               {153, 151}};
        for (const auto& [to, from] : carried)
            EXPECT_EQ(ne[to], oe[from]) << "new " << to << " old " << from;
    }
    EXPECT_EQ(element(0)[0], oldElement(0)[0]);
    EXPECT_EQ(element(0)[1], 0);
    // Old byte 1 of 1 clears new 0, 1 and 3 and sets new 4.
    EXPECT_EQ((std::vector<int>{element(3)[0], element(3)[1], element(3)[3], element(3)[4]}),
              (std::vector<int>{0, 0, 0, 1}));
}

// Old key byte 1 decides about the first ten bytes: 0 and 3 copy them, 1 converts bytes 8 and 9,
// and 2 sets bytes 0, 1, 6 and 7. A key stays 50 bytes long; the first one moves from 213 to 253.
TEST(CVoiceConvTest, DrumKeys)
{
    struct Case {
        int old1, old8, old9;
        std::vector<int> first10; // -1: the old byte
    };
    // With byte 1 at 1 and byte 8 at 63, a byte 9 of 1, 2 or 3 drops by one, 8 stays 8, and 0 or 5
    // clears both bytes. A byte 8 of 62 clears both as well. So 63, 3 becomes 63, 2.
    const Case cases[] = {
        {0, 63, 3, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {3, 1, 2, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {1, 63, 0, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0}},
        {1, 63, 1, {-1, -1, -1, -1, -1, -1, -1, -1, 63, 0}},
        {1, 63, 2, {-1, -1, -1, -1, -1, -1, -1, -1, 63, 1}},
        {1, 63, 3, {-1, -1, -1, -1, -1, -1, -1, -1, 63, 2}},
        {1, 63, 8, {-1, -1, -1, -1, -1, -1, -1, -1, 63, 8}},
        {1, 63, 5, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0}},
        {1, 62, 1, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0}},
        {2, 40, 9, {0, 0, -1, -1, -1, -1, 5, 124, -1, -1}},
    };
    KbxMaker maker;
    unsigned char* old = maker.voice(KbxMaker::kDrum, 7);
    auto oldKey = [&](int k) { return old + 213 + 50 * k; };
    int key = 0;
    for (const Case& c : cases) {
        // Case n goes to key n, so the ten cases fill keys 0 to 9 of a single drum voice.
        unsigned char* ok = oldKey(key++);
        ok[1] = static_cast<unsigned char>(c.old1);
        ok[8] = static_cast<unsigned char>(c.old8);
        ok[9] = static_cast<unsigned char>(c.old9);
    }
    // Byte 38 lies outside the ten bytes of the table, so keys 0 and 1 can serve both checks. The
    // results follow element byte 92: 90 would give 2 * 90 + 8 = 188 and is held at 127.
    oldKey(0)[38] = 0;
    oldKey(1)[38] = 10;
    oldKey(72)[38] = 90;
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    const unsigned char* rec = record(out.image, KbxMaker::kDrum, 7);
    auto newKey = [&](int k) { return rec + 253 + 50 * k; };

    key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(key);
        const unsigned char* ok = oldKey(key);
        const unsigned char* nk = newKey(key++);
        // A -1 compares with the patched key, so the values set from old1, old8 and old9 have to
        // carry over too.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(nk[i], c.first10[i] < 0 ? ok[i] : c.first10[i]) << "byte " << i;
    }
    EXPECT_EQ(newKey(0)[38], 8);
    EXPECT_EQ(newKey(1)[38], 28);
    EXPECT_EQ(newKey(72)[38], 127);
    for (int k : {0, 40, 72}) {
        // Bytes 10 to 37 and 39 to 49 are plain copies on both sides of the converted byte 38. Key
        // 72 starts at 253 + 50 * 72 = 3853 in the new record.
        EXPECT_EQ(std::memcmp(newKey(k) + 10, oldKey(k) + 10, 28), 0) << "key " << k;
        EXPECT_EQ(std::memcmp(newKey(k) + 39, oldKey(k) + 39, 11), 0) << "key " << k;
    }
}

// Each block is found at its place in every voice kind.
TEST(CVoiceConvEffectTest, BlocksOfEveryKind)
{
    const std::vector<int> p = distinctParams(10);
    // Ten old parameters are spread over sixteen places: the last one moves to place 10 behind a
    // zero, and the places after it hold fixed values.
    const std::vector<int> reverb142 = {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], 0, p[9], 4, 64, 8, 64, 0};
    const std::vector<int> chorus210 = {1, 2, 5, 10, p[4], p[5], 0, 0, 0, 0, 0, 0, p[6], p[7], p[8], p[9]};
    const std::vector<int> insertion900 = {
        p[0], p[1], p[2], p[6], p[8], 0, p[3], p[4], p[5], p[9], p[7], 0, 0, 0, 0, 0};
    // Chorus 210 converts its first four parameters by table, so they get the small values 0 to 3,
    // which come out as 1, 2, 5 and 10. The other six keep their distinct values and show where
    // they move.
    std::vector<int> chorusParams = p;
    chorusParams[0] = 0;
    chorusParams[1] = 1;
    chorusParams[2] = 2;
    chorusParams[3] = 3;
    const std::vector<int> q = distinctParams(16);

    KbxMaker maker;
    const KbxMaker::Kind kinds[] = {KbxMaker::kNormal, KbxMaker::kDrum, KbxMaker::kBoard1, KbxMaker::kBoard2};
    for (KbxMaker::Kind kind : kinds) {
        // Voice 2 of each kind gets the same four effects, so the expected parameters are shared
        // and just the block offsets depend on the kind.
        maker.setEffect(kind, 2, KbxMaker::kReverb, 0x142, p);
        maker.setEffect(kind, 2, KbxMaker::kChorus, 0x210, chorusParams);
        maker.setEffect(kind, 2, KbxMaker::kInsertionA, 0x900, p);
        maker.setEffect(kind, 2, KbxMaker::kInsertionB, 0x300, q);
    }
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    for (KbxMaker::Kind kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(typeOf(block(out.image, kind, 2, KbxMaker::kReverb)), 0x142);
        EXPECT_EQ(paramsOf(block(out.image, kind, 2, KbxMaker::kReverb)), reverb142);
        EXPECT_EQ(typeOf(block(out.image, kind, 2, KbxMaker::kChorus)), 0x218);
        EXPECT_EQ(paramsOf(block(out.image, kind, 2, KbxMaker::kChorus)), chorus210);
        EXPECT_EQ(typeOf(block(out.image, kind, 2, KbxMaker::kInsertionA)), 0x900);
        EXPECT_EQ(paramsOf(block(out.image, kind, 2, KbxMaker::kInsertionA)), insertion900);
        EXPECT_EQ(typeOf(block(out.image, kind, 2, KbxMaker::kInsertionB)), 0x300);
        EXPECT_EQ(paramsOf(block(out.image, kind, 2, KbxMaker::kInsertionB)), q);
    }
}

// Each case gives the type a block is stored under and its sixteen parameters. An invalid type
// becomes 0; chorus and insertion A then hold 46, 64 and 10 from place 10 on, while reverb and
// insertion B are all zero. A type without a row keeps its number: reverb still moves parameters 5
// to 9 to places 10 to 14, insertion B leaves them in place.
TEST(CVoiceConvEffectTest, BlockConversions)
{
    const std::vector<int> p = distinctParams(16);
    const std::vector<int> none(16, 0);
    struct Case {
        const char* what;
        KbxMaker::Block block;
        int type;
        std::vector<int> params;
        int newType;
        std::vector<int> expected;
    };
    // Table A turns 6 into 30 and 127 into 7400; table B turns 127 into 14800. A value past the
    // end gives the same result as 127: 200 in table A gives 7400, and 16383, the largest value
    // two 7-bit bytes can hold, gives 14800 in table B.
    const Case cases[] = {
        {"reverb of an invalid type", KbxMaker::kReverb, 0x123, p, 0, none},
        {"chorus of an invalid type",
         KbxMaker::kChorus,
         0x123,
         p,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 46, 64, 10, 0, 0, 0}},
        {"insertion A of an invalid type",
         KbxMaker::kInsertionA,
         0x7F7F,
         p,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 46, 64, 10, 0, 0, 0}},
        {"insertion B of an invalid type", KbxMaker::kInsertionB, 0x123, p, 0, none},
        {"reverb absent from its table",
         KbxMaker::kReverb,
         0x500,
         p,
         0x500,
         {p[0], p[1], p[2], p[3], p[4], 0, 0, 0, 0, 0, p[5], p[6], p[7], p[8], p[9], 0}},
        {"reverb 140",
         KbxMaker::kReverb,
         0x140,
         p,
         0x140,
         {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], 0, p[9], 4, 64, 7, 64, 0}},
        {"chorus 220, tables A and fixed values",
         KbxMaker::kChorus,
         0x220,
         {6, p[1], 127, p[3], p[4], p[5], p[6], p[7], p[8], p[9]},
         0x220,
         {30, p[1], 7400, p[3], p[4], 1700, 1780, 0, 0, 0, 0, 0, p[5], p[6], p[7], p[8]}},
        {"chorus 240, table B",
         KbxMaker::kChorus,
         0x240,
         {127, p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]},
         0x240,
         {14800, p[1], p[2], p[3], p[4], p[6], p[7], p[8], p[9], 0, p[5], 0, 0, 0, 0, 0}},
        {"chorus table A past its end",
         KbxMaker::kChorus,
         0x248,
         {200, p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]},
         0x248,
         {7400, p[1], p[2], p[3], p[4], p[6], p[7], p[8], p[9], 0, p[5], 0, 0, 0, 0, 0}},
        {"chorus table B past its end",
         KbxMaker::kChorus,
         0x240,
         {16383, p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]},
         0x240,
         {14800, p[1], p[2], p[3], p[4], p[6], p[7], p[8], p[9], 0, p[5], 0, 0, 0, 0, 0}},
        {"chorus 530 drops seven",
         KbxMaker::kChorus,
         0x530,
         p,
         0x530,
         {p[0], p[1], p[2], 0, 0, 0, 0, 0, 0, 0, 28, 64, 46, 64, 0, 0}},
        {"insertion A A00 stored as A08",
         KbxMaker::kInsertionA,
         0xA00,
         p,
         0xA08,
         {p[0], p[1], p[2], p[3], p[4], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"insertion A F10 stored as F18",
         KbxMaker::kInsertionA,
         0xF10,
         p,
         0xF18,
         {p[0], p[1], p[2], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"insertion A F00",
         KbxMaker::kInsertionA,
         0xF00,
         p,
         0xF00,
         {p[1], p[2], p[3], p[4], p[6], p[0], p[5], 0, 0, 0, 0, 0, 0, 0, p[7], 0}},
        {"insertion B D20",
         KbxMaker::kInsertionB,
         0xD20,
         p,
         0xD20,
         {p[1], p[2], p[3], p[6], p[0], p[4], p[5], p[7], p[8], p[12], p[9], p[10], p[11], 0, 0, 0}},
        {"insertion B 811",
         KbxMaker::kInsertionB,
         0x811,
         p,
         0x811,
         {p[0], p[2], p[3], p[4], p[1], p[5], p[6], p[7], p[8], 0, p[10], p[11], p[12], 0, 1, 0}},
        {"insertion B absent from its table", KbxMaker::kInsertionB, 0x300, p, 0x300, p},
    };
    KbxMaker maker;
    int voice = 0;
    // Case n takes normal voice n, so the list cannot be longer than the number of normal voices.
    for (const Case& c : cases)
        maker.setEffect(KbxMaker::kNormal, voice++, c.block, c.type, c.params);
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    voice = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned char* b = block(out.image, KbxMaker::kNormal, voice++, c.block);
        EXPECT_EQ(typeOf(b), c.newType);
        EXPECT_EQ(paramsOf(b), c.expected);
    }
}

// Just the low seven bits of the first parameter are renumbered; the high part, 2 here, has to
// survive. A low part of 1 makes the parameter 257, which becomes 264. The other fifteen
// parameters stay.
TEST(CVoiceConvEffectTest, InsertionBE50RenumbersItsFirstParameter)
{
    const std::vector<int> p = distinctParams(16);
    const int lows[][2] = {{0, 11}, {1, 8}, {2, 5}, {3, 3}, {11, 11}};
    KbxMaker maker;
    int voice = 0;
    for (const auto& [low, expected] : lows) {
        std::vector<int> params = p;
        params[0] = 2 * 128 + low;
        maker.setEffect(KbxMaker::kNormal, voice++, KbxMaker::kInsertionB, 0xE50, params);
    }
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    voice = 0;
    for (const auto& [low, expected] : lows) {
        SCOPED_TRACE(low);
        const unsigned char* b = block(out.image, KbxMaker::kNormal, voice++, KbxMaker::kInsertionB);
        EXPECT_EQ(typeOf(b), 0xE50);
        std::vector<int> params = p;
        params[0] = 2 * 128 + expected;
        EXPECT_EQ(paramsOf(b), params);
    }
}

// Old codes 4 to 13 stand for insertion A parameters 0 to 9, and 14 to 29 for insertion B
// parameters 0 to 15; the new ranges begin at 4 and 20. A code follows its parameter: with A 900,
// old 7 is parameter 3, which moves to place 6, so the code becomes 10. With B D20, old 14 is
// parameter 0, now at place 4, which gives 24. A dropped parameter gives 0.
TEST(CVoiceConvEffectTest, Destinations)
{
    struct Case {
        const char* what;
        int insertionA;
        int insertionB;
        int oldCode;
        int newCode;
    };
    const Case cases[] = {
        {"below the insertion codes", 0x900, 0xD20, 3, 3},
        {"insertion A 900, old parameter 3", 0x900, 0x300, 7, 10},
        {"insertion A of no row uses row 0", 0x000, 0x300, 12, 18},
        {"insertion A of an invalid type uses row 0", 0x123, 0x300, 13, 13},
        {"insertion A parameter the row drops", 0xF10, 0x300, 7, 0},
        {"insertion A corrected before the look-up", 0xA00, 0x300, 8, 8},
        {"insertion A corrected, dropped", 0xA00, 0x300, 9, 0},
        {"insertion B absent from its table", 0x900, 0x300, 14, 20},
        {"insertion B D20, old parameter 0", 0x900, 0xD20, 14, 24},
        {"insertion B 250 drops parameter 1", 0x900, 0x250, 15, 0},
        {"insertion B D30, old parameter 15", 0x900, 0xD30, 29, 29},
        {"insertion B D30, old parameter 8", 0x900, 0xD30, 22, 30},
        {"plus 6", 0x900, 0xD20, 32, 38},
        {"plus 7", 0x900, 0xD20, 33, 40},
        {"last plus 7", 0x900, 0xD20, 61, 68},
        {"62", 0x900, 0xD20, 62, 39},
        {"past the table", 0x900, 0xD20, 63, 0},
        {"far past the table", 0x900, 0xD20, 127, 0},
    };
    KbxMaker maker;
    int voice = 0;
    for (const Case& c : cases) {
        maker.setEffect(KbxMaker::kNormal, voice, KbxMaker::kInsertionA, c.insertionA);
        maker.setEffect(KbxMaker::kNormal, voice, KbxMaker::kInsertionB, c.insertionB);
        // The counter advances in the last of the three statements, so both effects and the code
        // go into one voice. The conversion of the code depends on those effect types.
        maker.voice(KbxMaker::kNormal, voice++)[KbxMaker::destinationOffset(KbxMaker::kNormal, 0)] =
            static_cast<unsigned char>(c.oldCode);
    }
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    voice = 0;
    for (const Case& c : cases)
        EXPECT_EQ(record(out.image, KbxMaker::kNormal, voice++)[newKind(KbxMaker::kNormal).destinations[0]], c.newCode)
            << c.what;
}

// Every destination slot of every kind is converted.
TEST(CVoiceConvEffectTest, DestinationSlotsOfEveryKind)
{
    KbxMaker maker;
    const KbxMaker::Kind kinds[] = {KbxMaker::kNormal, KbxMaker::kDrum, KbxMaker::kBoard1, KbxMaker::kBoard2};
    for (KbxMaker::Kind kind : kinds) {
        // The codes count down from 62, so each slot of a kind expects a different value and slots
        // read in the wrong order show.
        for (int slot = 0; slot < KbxMaker::destinationCount(kind); ++slot)
            maker.voice(kind, 1)[KbxMaker::destinationOffset(kind, slot)] = static_cast<unsigned char>(62 - slot);
    }
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    for (KbxMaker::Kind kind : kinds) {
        for (int slot = 0; slot < KbxMaker::destinationCount(kind); ++slot) {
            // 62 has its own result, 39; the codes below it gain 7, so slot 1 holds 61 and gives
            // 68. The formula holds down to code 33, which is slot 29.
            const int expected = slot == 0 ? 39 : 69 - slot;
            EXPECT_EQ(record(out.image, kind, 1)[newKind(kind).destinations[slot]], expected)
                << "kind " << kind << " slot " << slot;
        }
    }
}
