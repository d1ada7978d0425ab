/*
 * Damages valid documents at random and feeds them to the loaders of CSynthMemory, checking that a
 * refused document leaves the voice images as they were and that no load changes an image's size.
 * Each test obtains a valid input, saved by a synth memory or made by a builder, and hands it to
 * mutate with a seed and a load function. Most tests share one CSynthMemory, so a mutation that
 * still loads carries its contents into later rounds and tests. For this reason the state is
 * compared just before and just after each load.
 */
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/KbxMaker.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/VsfcFixture.h"

#include <QByteArrayView>
#include <QDataStream>
#include <QFile>
#include <QHashFunctions>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

// The size a saved library file must have; it also tells where the image ends in a stream record,
// four bytes further on.
constexpr int kImageSize = 409088;
constexpr int kRounds = 200;

// A hash of every voice image, and its size.
struct VoiceState {
    // Has entries only for voices with an image, so its positions need not match those of sizes,
    // which has one entry per voice.
    std::vector<size_t> hashes;
    std::vector<int> sizes;
    bool operator==(const VoiceState&) const = default;
};

VoiceState voiceState(CPrmCtrl& hub)
{
    VoiceState state;
    for (short c = 0; c < hub.GetLibCateNum(); ++c) {
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            const unsigned char* image = hub.GetVoiceMem(c, v, &size);
            // A voice without an image counts as -1, so one that appears or vanishes shows up as a
            // change of size.
            state.sizes.push_back(image ? size : -1);
            if (image)
                state.hashes.push_back(qHash(QByteArrayView(reinterpret_cast<const char*>(image), size), 0));
        }
    }
    return state;
}

// A bit flipped (in the first bytes half of the time, where headers and
// lengths lie), a cut, or bytes added.
class Mutator {
public:
    // The fixed seed repeats the same damage in each run, so the round printed by a failure can be
    // found again.
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // The input must not be empty, and head must not exceed its size. With a head of 16, half of
    // the flips fall in bytes 0 to 15 and the others anywhere, the head included.
    QByteArray operator()(QByteArray input, qsizetype head)
    {
        switch (pick(3)) {
        case 0: {
            const qsizetype at = pick(2) ? pick(head) : pick(input.size());
            // Exclusive-or with a single set bit changes the byte for certain: 0x40 with bit 3
            // becomes 0x48.
            input[at] = char(input.at(at) ^ (1 << pick(8)));
            return input;
        }
        case 1:
            // Keeps 0 to size - 1 bytes, so at least one byte is lost and nothing at all may
            // remain.
            return input.left(pick(input.size()));
        default:
            return input + QByteArray(1 + pick(64), char(pick(256)));
        }
    }

private:
    // Gives 0 to below - 1. A bound under 1 is raised to 1, which avoids a division by zero and
    // gives 0.
    qsizetype pick(qsizetype below) { return qsizetype(m_random() % quint64(std::max<qsizetype>(below, 1))); }
    std::mt19937_64 m_random;
};

struct DocumentMutation : HubTest {
    static void SetUpTestSuite()
    {
        HubTest::SetUpTestSuite();
        // Built only after the base class has switched the standard paths to test mode; the
        // teardown runs in the reverse order.
        memory = new CSynthMemory(nullptr, kShippedFolder);
    }
    static void TearDownTestSuite()
    {
        delete memory;
        memory = nullptr;
        HubTest::TearDownTestSuite();
    }

    // Feeds every mutation of the input to a loader; a refused one must
    // leave voice memory as it was, and no voice image changes its size.
    static void mutate(const QByteArray& input, qsizetype head, unsigned seed,
                       const std::function<bool(const QByteArray&)>& load, CSynthMemory* on = nullptr)
    {
        // The hub watched here must belong to the memory that load writes to, so a test with its
        // own memory names it both here and in its lambda.
        CPrmCtrl& hub = *(on ? on : memory)->GetMainPrmCtrl();
        Mutator mutator(seed);
        int refused = 0;
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray mutated = mutator(input, head);
            const VoiceState before = voiceState(hub);
            const bool loaded = load(mutated);
            const VoiceState after = voiceState(hub);
            ASSERT_EQ(after.sizes, before.sizes) << round;
            if (!loaded) {
                ++refused;
                ASSERT_TRUE(after == before) << round;
            }
        }
        // Had nothing been refused, the check for an unchanged state would never have run.
        EXPECT_GT(refused, 0);
    }

    static inline CSynthMemory* memory = nullptr;
    QTemporaryDir folder;

    bool loadFile(const QByteArray& bytes, const char* name, CSynthMemory* on = nullptr)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        // Closing writes out what QFile still buffers, so the loader finds the whole document.
        file.close();
        return (on ? on : memory)->loadFile(path);
    }
};

TEST_F(DocumentMutation, LibraryDocuments)
{
    const QString path = folder.filePath(QStringLiteral("whole.vxr"));
    ASSERT_EQ(memory->saveFile(path), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    ASSERT_EQ(document.size(), kImageSize);
    mutate(document, 16, 1, [this](const QByteArray& bytes) { return loadFile(bytes, "mutated.vxr"); });
}

TEST_F(DocumentMutation, ContainerDocuments)
{
    VsfcFixture fixture(*memory->GetMainPrmCtrl());
    // Declared before container, so the folder is removed only after the memory built from it is
    // gone.
    QTemporaryDir set;
    const QString description =
        shippedWith(set,
                    {{"fileSize=409088\r\n", "fileSize=409088\r\nfileFormat=VSFC\r\n"},
                     {"[library_Voice_Data]\r\n", fixture.Sections() + "[library_Voice_Data]\r\n"}});
    ASSERT_FALSE(description.isEmpty());
    ASSERT_TRUE(fixture.WriteTemplates(set.path()));
    CSynthMemory container(nullptr, description);
    const QString path = folder.filePath(QStringLiteral("whole.tql"));
    ASSERT_EQ(container.saveFile(path), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    ASSERT_EQ(document.size(), fixture.Template().size());
    mutate(
        document,
        VsfcFixture::kHeaderBytes,
        5,
        [this, &container](const QByteArray& bytes) { return loadFile(bytes, "mutated.tql", &container); },
        &container);
}

TEST_F(DocumentMutation, OlderVoiceFiles)
{
    mutate(KbxMaker().bytes(), 128, 2, [this](const QByteArray& bytes) { return loadFile(bytes, "mutated.kbx"); });
}

// The stream's own fields come after the image; they are mutated as often
// as its head.
TEST_F(DocumentMutation, StreamRecords)
{
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        ASSERT_EQ(memory->saveViaStream(out), 1);
    }
    // Starts at 4 + 409088 = 409092, the first byte behind the image.
    const QByteArray tail = record.mid(4 + kImageSize);
    const auto load = [](const QByteArray& bytes) {
        QDataStream in(bytes);
        // QDataStream encodes by version, so the reader must name the one the record was written
        // with.
        in.setVersion(QDataStream::Qt_3_3);
        return memory->loadViaStream(in) == 1;
    };
    mutate(record, 32, 3, load);
    // The tail alone after an intact image: a damaged edit-buffer record
    // refuses the whole stream, which then changes no voice.
    const QByteArray image = record.left(4 + kImageSize);
    // With the whole tail as its head, both ways to choose a flipped byte cover the same range.
    Mutator mutator(4);
    CPrmCtrl& hub = *memory->GetMainPrmCtrl();
    int refused = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
        // A load that succeeded leaves the record's own voices in memory, and copying them again
        // would go unnoticed. The new name makes memory differ from the image, so a refusal that
        // comes after the copy shows.
        hub.SetVoiceName(0, 0, QStringLiteral("Before"));
        const VoiceState before = voiceState(hub);
        const bool loaded = load(image + mutator(tail, tail.size()));
        ASSERT_EQ(voiceState(hub).sizes, before.sizes) << round;
        if (!loaded) {
            ++refused;
            ASSERT_TRUE(voiceState(hub) == before) << round;
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
