/*
 * Tests copying voices to the clipboard and pasting them back, with sound, foreign and damaged
 * data. A record is a four-byte header with the bank and the first and last voice, followed by one
 * image for each voice. Tests that must know where a voice came from mark it first, then let the
 * document copy or paste and compare bank images from before and after. The clipboard is shared by
 * the whole process, so SetUp empties it. The last test pastes randomly altered records and
 * compares each answer with a rule worked out in the test itself.
 */
#include "tests/core/memapi/DocumentFixture.h"

#include "core/voicememory/CDizMem.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

const QString kVoicesType = QStringLiteral("application/x-veldra-talvo-editor-2");

// Answers an empty array both when the clipboard holds nothing and when it holds data of other
// types only.
QByteArray clipboardVoices()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return mime ? mime->data(kVoicesType) : QByteArray();
}

void putOnClipboard(const QByteArray& data)
{
    // No delete is needed: the clipboard takes ownership of the mime data in setMimeData.
    auto* mime = new QMimeData;
    mime->setData(kVoicesType, data);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

QByteArray header(int bank, int first, int last)
{
    // The length is passed explicitly because bank 0 or voice 0 puts a zero byte in the header,
    // which would end a C string. Numbers are narrowed to one byte, so -128 to 127 is the range a
    // voice number can have.
    const char bytes[] = {'\x75', char(bank), char(first), char(last)};
    return QByteArray(bytes, sizeof bytes);
}

// Bytes as a paste keeps them: none above a data byte's range.
QByteArray heldAt7F(QByteArray bytes)
{
    // Compared as unsigned: where char is signed, 0xFF would be -1, count as less than 0x7F and
    // pass unchanged.
    for (char& byte : bytes)
        byte = char(std::min<unsigned char>(static_cast<unsigned char>(byte), 0x7F));
    return bytes;
}

} // namespace

// The shipped banks: Normal User 1 (0) and 2 (1), both 128 voices of 918
// bytes, the drum bank (2) of 32 voices, two board banks (3, 4) of 64.
struct DocumentClipboardTest : DocumentTest {
    void SetUp() override
    {
        DocumentTest::SetUp();
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        normal = bankNamed("Norm");
        drum = bankNamed("Drum");
        // The tests use bank 1 as the second bank of the normal type by its number, which relies
        // on this order of the shipped banks.
        ASSERT_EQ(normal, 0);
        ASSERT_GT(drum, 0);
    }

    // Distinct bytes in each voice, so a copy shows where it came from.
    void mark(short bank, short voice, char value)
    {
        // Only the last eight bytes are filled, directly in the voice memory. This is why later
        // checks look at right(8) or at the last byte of an image.
        int size = 0;
        unsigned char* bytes = hub->GetVoiceMem(bank, voice, &size);
        std::fill(bytes + size - 8, bytes + size, value);
    }

    short normal = -1;
    short drum = -1;
};

TEST_F(DocumentClipboardTest, CopiedVoicesAreTheHeaderAndTheImages)
{
    for (short voice = 3; voice <= 5; ++voice)
        mark(normal, voice, char(voice));
    ASSERT_TRUE(doc->copyToClipboard(normal, 3, 5, nullptr));
    const QByteArray data = clipboardVoices();
    // 4 header bytes and 3 voices of 918 bytes: 4 + 2754 = 2758.
    ASSERT_EQ(data.size(), 2758);
    EXPECT_EQ(data.left(4), QByteArray::fromHex("75000305"));
    EXPECT_TRUE(data.mid(4) == image(normal, 3) + image(normal, 4) + image(normal, 5));
}

TEST_F(DocumentClipboardTest, CopiesThatCannotBeMadeAnswerFalseAndLeaveTheClipboard)
{
    // Known data is put there first, so a refused copy that cleared or replaced the clipboard
    // would show. The refusals cover a negative last voice, a reversed range, a range one past
    // voice 127 and a bank that does not exist.
    putOnClipboard("mine");
    EXPECT_FALSE(doc->copyToClipboard(normal, 0, -1, nullptr));
    EXPECT_FALSE(doc->copyToClipboard(normal, 5, 2, nullptr));
    EXPECT_FALSE(doc->copyToClipboard(normal, 127, 128, nullptr));
    EXPECT_FALSE(doc->copyToClipboard(99, 0, 0, nullptr));
    EXPECT_EQ(clipboardVoices(), QByteArray("mine"));
}

TEST_F(DocumentClipboardTest, PastingWritesFromTheVoiceOnAndStopsAtTheBanksEnd)
{
    for (short voice = 3; voice <= 5; ++voice)
        mark(normal, voice, char(0x10 + voice));
    ASSERT_TRUE(doc->copyToClipboard(normal, 3, 5, nullptr));
    const QByteArray copied = image(normal, 3);
    const QByteArray before126 = image(1, 126);
    // Three voices are pasted at the last of 128, so only the first, marked 0x13, has room. The
    // header names bank 0, yet the paste goes to the bank given here.
    ASSERT_TRUE(doc->pasteFromClipboard(1, 127));
    EXPECT_EQ(image(1, 127).right(8), copied.right(8));
    EXPECT_TRUE(image(1, 126) == before126);
}

TEST_F(DocumentClipboardTest, PastedBytesAboveTheDataRangeAreHeldAt0x7F)
{
    QByteArray foreign = image(normal, 0);
    foreign.replace(0, 16, QByteArray(16, '\xFF'));
    putOnClipboard(header(normal, 0, 0) + foreign);
    ASSERT_TRUE(doc->pasteFromClipboard(normal, 9));
    const QByteArray pasted = image(normal, 9);
    EXPECT_EQ(pasted.left(16), QByteArray(16, '\x7F'));
    // The untouched part must come through byte for byte, so holding the range changes nothing
    // that already lies within it.
    EXPECT_EQ(pasted.mid(16), foreign.mid(16));
}

TEST_F(DocumentClipboardTest, PastesOfAnotherVoiceSizeOrNothingWriteNothing)
{
    ASSERT_TRUE(doc->copyToClipboard(drum, 0, 0, nullptr));
    const QByteArray before = bankImages(normal);
    // The refusal depends on the target: the same drum voice that a normal bank cannot take is
    // still offered to the drum bank below.
    EXPECT_FALSE(doc->pasteFromClipboard(normal, 0));
    EXPECT_FALSE(doc->canPasteFromClipboard(normal, 0));
    EXPECT_TRUE(doc->canPasteFromClipboard(drum, 7));

    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    EXPECT_FALSE(doc->pasteFromClipboard(normal, 0));
    EXPECT_TRUE(bankImages(normal) == before);
}

TEST_F(DocumentClipboardTest, PasteIsOfferedForBanksOfTheSameType)
{
    ASSERT_TRUE(doc->copyToClipboard(normal, 0, 1, nullptr));
    EXPECT_TRUE(doc->canPasteFromClipboard(1, 0));
    EXPECT_EQ(doc->bankType(normal), doc->bankType(1));
    // The marker byte alone is shorter than the four-byte header, so there is no voice range to
    // read.
    putOnClipboard(QByteArray(1, '\x75'));
    EXPECT_FALSE(doc->canPasteFromClipboard(normal, 0));
    EXPECT_FALSE(doc->canPasteFromClipboard(-1, 0));
}

// 256 drum images (first -128, last 127) pass every check of the format
// but are more than any bank could take.
TEST_F(DocumentClipboardTest, DataLongerThanAnyBankCouldTakeIsRefused)
{
    ASSERT_TRUE(doc->copyToClipboard(drum, 0, 0, nullptr));
    // One drum image without its header, from which records of any length are built below.
    const QByteArray one = clipboardVoices().mid(4);
    const int largest = std::max(hub->GetLibCateInfo(normal).voiceNum, hub->GetLibCateInfo(drum).voiceNum);
    const QByteArray before = bankImages(drum);
    putOnClipboard(header(drum, -128, 127) + one.repeated(256));
    EXPECT_FALSE(doc->pasteFromClipboard(drum, 0));
    EXPECT_TRUE(bankImages(drum) == before);

    // With banks of 128 and 32 voices, largest is 128 and the record runs from voice 0 to 127. It
    // is accepted although the drum bank has room for 32.
    putOnClipboard(header(drum, 0, largest - 1) + one.repeated(largest));
    EXPECT_TRUE(doc->pasteFromClipboard(drum, 0));
}

// A bank whose voice names must differ: a voice written through the voice
// memory is renamed while another voice has its name.
struct UniqueNamesClipboardTest : DocumentClipboardTest {
    UniqueNamesClipboardTest()
    {
        // Set in the constructor because the test framework runs it before SetUp. The member copy
        // already exists here, since members are constructed before the body runs.
        descriptionFolder =
            shippedWith(copy, {{"name=Normal User 1\r\n", "name=Normal User 1\r\nname_duplicate=0\r\n"}});
    }
    QTemporaryDir copy;
};

TEST_F(UniqueNamesClipboardTest, ACopyFromAnImportFileLeavesTheLibraryAsItWas)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("swapped.vxr"));
    CDizMem& voices = hub->GetDizMem();
    // The import file has the library's two names the other way round, so
    // each kept voice is written back while the other still has its name.
    voices.SetVoiceName(normal, 3, QStringLiteral("Beta"));
    voices.SetVoiceName(normal, 4, QStringLiteral("Alpha"));
    // The file gets 0x31 and 0x41, the library 0x30 and 0x40 further down, so the copied bytes
    // tell which of the two they came from.
    mark(normal, 3, 0x31);
    mark(normal, 4, 0x41);
    ASSERT_EQ(api->memory()->saveFile(file), 1);
    voices.SetVoiceName(normal, 3, QStringLiteral("Alpha"));
    voices.SetVoiceName(normal, 4, QStringLiteral("Beta"));
    mark(normal, 3, 0x30);
    mark(normal, 4, 0x40);
    // Taken after the names and marks are put back: this is the state that copying from the import
    // file must leave behind.
    const QByteArray library = bankImages(normal);

    ITalvoVoiceData::ImportFile import = doc->loadImportFile(file);
    ASSERT_NE(import, nullptr);
    ASSERT_TRUE(doc->copyToClipboard(normal, 3, 4, import));
    EXPECT_TRUE(bankImages(normal) == library);
    EXPECT_EQ(voices.GetVoiceName(normal, 3).trimmed(), QStringLiteral("Alpha"));
    const QByteArray data = clipboardVoices();
    ASSERT_EQ(data.size(), 4 + 2 * 918);
    // The last byte of each image carries the mark: offset 4 + 918 - 1 = 921 for the first voice,
    // 1839 for the second.
    EXPECT_EQ(data.at(4 + 918 - 1), '\x31');
    EXPECT_EQ(data.at(4 + 2 * 918 - 1), '\x41');

    // A range running past the bank's end is refused for an import file as well, again without a
    // trace in the library.
    EXPECT_FALSE(doc->copyToClipboard(normal, 127, 128, import));
    EXPECT_TRUE(bankImages(normal) == library);
    doc->closeImportFile(import);
}

// Whatever another program leaves on the clipboard, a paste writes exactly
// what a well-formed record says, or nothing.
TEST_F(DocumentClipboardTest, MutatedClipboardDataIsPastedOnlyWhenWellFormed)
{
    for (short voice = 0; voice < 4; ++voice)
        mark(normal, voice, char(0x50 + voice));
    ASSERT_TRUE(doc->copyToClipboard(normal, 0, 3, nullptr));
    const QByteArray valid = clipboardVoices();
    const qsizetype size = image(normal, 0).size();
    const int voiceCount = hub->GetLibCateInfo(1).voiceNum;

    // The fixed seed repeats the same rounds on each run. The C++ standard fixes the output of
    // mt19937 but not that of its distributions, hence the plain remainder in pick.
    std::mt19937 random(20261214);
    auto pick = [&](int below) { return int(random() % unsigned(below)); };
    int accepted = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray data = valid;
        for (int change = 1 + pick(3); change > 0; --change) {
            switch (pick(5)) {
            case 0:
                data[pick(4)] = char(pick(256));
                break;
            case 1:
                // The + 1 lets the new length be anything from zero up to the present size, so a
                // truncation may also change nothing.
                data.truncate(pick(int(data.size()) + 1));
                break;
            case 2:
                // Half of the time a whole voice's length is added, which a changed header can
                // turn into a valid longer record; otherwise one to eight stray bytes.
                data.append(QByteArray(pick(2) ? int(size) : 1 + pick(8), char(pick(256))));
                break;
            case 3:
                if (!data.isEmpty())
                    data[pick(int(data.size()))] = char(pick(256));
                break;
            default:
                data[2] = char(pick(8) - 2);
                data[3] = char(pick(8) - 2);
                break;
            }
        }
        const short target = short(pick(voiceCount));
        const QByteArray before = bankImages(1);
        putOnClipboard(data);
        const bool pasted = doc->pasteFromClipboard(1, target);

        // The voice numbers are read as signed bytes, so 0xFF is -1. First -1 and last 2 make four
        // voices, and with 4 * 918 + 4 = 3676 bytes that record counts as well-formed. The bank
        // byte plays no part in the rule.
        const int first = data.size() >= 4 ? static_cast<signed char>(data.at(2)) : 0;
        const int last = data.size() >= 4 ? static_cast<signed char>(data.at(3)) : -1;
        const bool wellFormed =
            data.size() >= 4 && data.at(0) == '\x75' && last >= first && data.size() == size * (last - first + 1) + 4;
        ASSERT_EQ(pasted, wellFormed) << "round " << round;
        if (!pasted) {
            ASSERT_TRUE(bankImages(1) == before) << "round " << round;
            continue;
        }
        ++accepted;
        // A record of four voices pasted at 126 of 128 writes two. The checks below require the
        // voices before the target and after the last written one to be unchanged.
        const int written = std::min(last - first + 1, voiceCount - target);
        ASSERT_TRUE(bankImages(1).left(qsizetype(target) * size) == before.left(qsizetype(target) * size));
        const qsizetype end = (qsizetype(target) + written) * size;
        ASSERT_TRUE(bankImages(1).mid(end) == before.mid(end));
        // The expected bytes are limited to 0x7F first, because an altered record may hold larger
        // ones.
        for (int i = 0; i < written; ++i)
            ASSERT_EQ(image(1, short(target + i)).right(8), heldAt7F(data.mid(4 + i * size, size)).right(8))
                << "round " << round;
    }
    // The mutations leave some records well-formed, so both ways are taken.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 300);
}
