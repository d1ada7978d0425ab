/*
 * Checks the conversion of an older voice file, synthesised by KbxMaker, into a newer image
 * supplied by the caller. The tests follow it from recognition by size and header, through bank
 * sizes, to the header text, directory entries and voice records it writes. convert() returns the
 * answer, the resulting image and the converter that was used. Because the image is filled
 * beforehand, the tests can also show which bytes a conversion leaves alone.
 */
#include "core/voicememory/CTalvoFileConverter.h"
#include "tests/core/voicememory/KbxConversionFixture.h"
#include "tests/support/KbxMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace KbxFixture;

namespace {

constexpr KbxMaker::Kind kKinds[] = {KbxMaker::kNormal, KbxMaker::kDrum, KbxMaker::kBoard1, KbxMaker::kBoard2};

// The regions a conversion writes: the header text twice, the directory
// entries and the records of the voices the older file holds.
std::vector<bool> writtenRegions()
{
    // One flag for each byte of the image; bytes not marked below are expected to keep their
    // earlier value.
    std::vector<bool> written(kImageSize, false);
    auto mark = [&](int from, int length) {
        for (int i = from; i < from + length; ++i)
            written[i] = true;
    };
    mark(0, 15);
    mark(64, 15);
    for (KbxMaker::Kind kind : kKinds) {
        const NewKind& k = newKind(kind);
        // A directory entry takes 13 bytes. The count is that of the older file, so slots it
        // cannot fill stay unmarked.
        mark(k.directoryAt, KbxMaker::count(kind) * 13);
        mark(k.recordsAt, KbxMaker::count(kind) * k.size);
    }
    return written;
}

} // namespace

TEST(CKBXToVXRConverterTest, RecognisesOnlyTheOlderFileBySizeAndHeader)
{
    struct Case {
        const char* what;
        int sourceSize;
        int imageSize;
        int changedByte; // -1: none
        int expected;
    };
    // Bytes up to 126 take part in the recognition and byte 127 does not. Both sizes must match
    // exactly, so a single byte more or less in the source is refused.
    const Case cases[] = {
        {"the synthesised file", KbxMaker::kSize, kImageSize, -1, 1},
        {"byte 127 changed", KbxMaker::kSize, kImageSize, 127, 1},
        {"byte 126 changed", KbxMaker::kSize, kImageSize, 126, 0},
        {"first text byte changed", KbxMaker::kSize, kImageSize, 0, 0},
        {"a space of the text changed", KbxMaker::kSize, kImageSize, 31, 0},
        {"the container mark changed", KbxMaker::kSize, kImageSize, 51, 0},
        {"source one byte short", KbxMaker::kSize - 1, kImageSize, -1, 0},
        {"source one byte long", KbxMaker::kSize + 1, kImageSize, -1, 0},
        {"image one byte short", KbxMaker::kSize, kImageSize - 1, -1, 0},
        {"empty source", 0, kImageSize, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KbxMaker maker;
        QByteArray source = maker.bytes();
        source.resize(c.sourceSize);
        // Flipping one bit guarantees a different value whatever the byte held. Cases that alter a
        // byte keep the full source size, so the index is in range.
        if (c.changedByte >= 0)
            source[c.changedByte] = char(source[c.changedByte] ^ 0x01);
        QByteArray image = imageBefore();
        image.resize(c.imageSize);
        const Converted out = convert(source, image);
        EXPECT_EQ(out.result, c.expected);
        // The converter is handed back only on success, so callers can test the pointer as well as
        // the result.
        EXPECT_EQ(out.used != nullptr, c.expected == 1);
        if (c.expected == 0) {
            EXPECT_EQ(out.image, image) << "a refused file writes nothing";
        }
    }
}

TEST(CKBXToVXRConverterTest, NullBuffersAreRefused)
{
    // ConvertFile is called directly here, so the converters are set up first.
    CTalvoFileConverter::initialise();
    QByteArray image = imageBefore();
    KbxMaker maker;
    CTalvoFileConverter* used = nullptr;
    EXPECT_EQ(CTalvoFileConverter::ConvertFile(
                  nullptr, KbxMaker::kSize, reinterpret_cast<unsigned char*>(image.data()), kImageSize, used),
              0);
    EXPECT_EQ(CTalvoFileConverter::ConvertFile(
                  reinterpret_cast<unsigned char*>(maker.bytes().data()), KbxMaker::kSize, nullptr, kImageSize, used),
              0);
    EXPECT_EQ(used, nullptr);
}

TEST(CKBXToVXRConverterTest, BankSizes)
{
    const Converted out = convert(KbxMaker().bytes());
    ASSERT_NE(out.used, nullptr);
    // Numbers outside the banks, such as -1, 5 and 1000, give size 0, and so does bank 1, for
    // which the older file has no voices.
    const int expected[][2] = {{-1, 0}, {0, 128}, {1, 0}, {2, 16}, {3, 64}, {4, 64}, {5, 0}, {1000, 0}};
    for (const auto& [bank, size] : expected)
        EXPECT_EQ(out.used->GetBankSize(bank), size) << "bank " << bank;
}

// Normal bank 2, the drum slots 16-31, the rest of the header and the tail
// keep what the caller's image held.
TEST(CKBXToVXRConverterTest, WritesOnlyItsRegions)
{
    const QByteArray before = imageBefore();
    const Converted out = convert(KbxMaker().bytes(), before);
    ASSERT_EQ(out.result, 1);
    const std::vector<bool> written = writtenRegions();
    int kept = 0;
    for (int i = 0; i < kImageSize; ++i) {
        if (!written[i]) {
            // Stops at the first difference, as one misplaced record would otherwise report
            // thousands of bytes.
            ASSERT_EQ(out.image[i], before[i]) << "byte " << i;
            ++kept;
        }
    }
    // Header rest, normal bank 2's directory and records, drum slots 16-31, the tail.
    EXPECT_EQ(kept, (128 - 30) + 1664 + 16 * 13 + 96 + 128 * 918 + 16 * 3903 + 416);
}

TEST(CKBXToVXRConverterTest, HeaderTextAndDirectories)
{
    const Converted out = convert(KbxMaker().bytes());
    ASSERT_EQ(out.result, 1);
    EXPECT_EQ(out.image.mid(0, 15), QByteArray("B3915 DIZ V1.00"));
    EXPECT_EQ(out.image.mid(64, 15), QByteArray("B3915 DIZ V1.00"));
    for (KbxMaker::Kind kind : kKinds) {
        for (int i = 0; i < KbxMaker::count(kind); ++i) {
            const QByteArray entry = out.image.mid(newKind(kind).directoryAt + i * 13, 13);
            // The name fills the first 10 bytes of the entry and three zero bytes complete its 13.
            ASSERT_EQ(entry, KbxMaker::name(kind, i) + QByteArray(3, 0)) << "kind " << kind << " voice " << i;
        }
    }
}

// Every voice lands in its own slot: its distinct head bytes arrive there.
TEST(CKBXToVXRConverterTest, EveryVoiceInItsSlot)
{
    // Kept in a variable because the pointers from voice() are used throughout the loops.
    const KbxMaker maker;
    const Converted out = convert(maker.bytes());
    ASSERT_EQ(out.result, 1);
    for (KbxMaker::Kind kind : kKinds) {
        for (int i = 0; i < KbxMaker::count(kind); ++i) {
            const unsigned char* old = maker.voice(kind, i);
            const unsigned char* rec = record(out.image, kind, i);
            // Bytes 0 to 18 and 22 to 37 must arrive unchanged at the same offsets; bytes 19 to 21
            // are not compared here.
            ASSERT_EQ(std::memcmp(rec, old, 19), 0) << "kind " << kind << " voice " << i;
            ASSERT_EQ(std::memcmp(rec + 22, old + 22, 16), 0) << "kind " << kind << " voice " << i;
        }
    }
}
