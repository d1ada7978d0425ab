#include "core/description/ScopedRemoteCtrlMode.h"
#include "tests/core/remote/SurfaceRig.h"
#include "tests/core/remote/SurfaceScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShippedSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <random>

// The surface fuzzer's seed scripts changed in many seeded ways and played on
// a manager set up on the surface's fixture: whatever the surface and the
// editor send, every step leaves the manager sane.

namespace {

QByteArray RandomBytes(std::mt19937& random, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(random() % 256));
    return bytes;
}

// A step of any kind, its bytes at random.
QByteArray RandomStep(std::mt19937& random)
{
    switch (random() % 4) {
    case 0:
        return char(SurfaceScript::kParamMark) + RandomBytes(random, 13);
    case 1:
        return char(SurfaceScript::kRefreshMark) + QByteArray(3, '\0') + RandomBytes(random, 1);
    case 2:
        return char(SurfaceScript::kTicksMark) + QByteArray(1, char(random() % 12));
    default: // what the surface sends, mostly
        static const char kStatus[] = {char(0x90), char(0xB0), char(0xE0), char(0xE8), char(0xEF)};
        return kStatus[random() % std::size(kStatus)] + RandomBytes(random, 2);
    }
}

QByteArray Mutated(QByteArray script, std::mt19937& random)
{
    auto pick = [&random](qsizetype size) { return qsizetype(random() % quint32(std::max<qsizetype>(size, 1))); };
    switch (random() % 5) {
    case 0: // a flipped bit
        if (!script.isEmpty())
            script[pick(script.size())] ^= char(1 << (random() % 8));
        return script;
    case 1: // a step put in anywhere, at a step's start or not
        return script.insert(pick(script.size() + 1), RandomStep(random));
    case 2: // a stretch dropped
        return script.remove(pick(script.size()), 1 + pick(8));
    case 3: { // a stretch repeated
        const qsizetype at = pick(script.size());
        return script.insert(at, script.mid(at, 1 + pick(12)));
    }
    default: // cut short
        return script.left(pick(script.size()));
    }
}

struct RemoteMessagesMutationTest : ShippedHubSuite {
    void SetUp() override
    {
        const QDir corpus(QStringLiteral(VORN_SURFACE_SCRIPTS));
        for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
            seeds.append(readAll(corpus.filePath(name)));
        const std::array<QByteArray, 2> routes = {QByteArray(), QByteArray("2-0-5")};
        for (size_t i = 0; i < routes.size(); ++i) {
            folders[i] = root.filePath(QString::number(i));
            ASSERT_TRUE(QDir().mkpath(folders[i]));
            ASSERT_TRUE(WriteSurfaceFolder(folders[i], qEnvironmentVariable("VORN_TEST_FIXTURES"), routes[i]));
        }
    }

    ScopedRemoteCtrlMode mode;
    QList<QByteArray> seeds;
    QTemporaryDir root;
    // From the fixture's initial route, and from a page deep in a tree.
    std::array<QString, 2> folders;
};

} // namespace

TEST(SurfaceScriptTest, ReadsMessagesAndMarkedSteps)
{
    const QByteArray script = QByteArray::fromHex("E00040"
                                                  "F9FFFE37010B0001001000000102"
                                                  "FA0000001F"
                                                  "FB0A"
                                                  "90");
    const std::vector<SurfaceStep> steps = SurfaceScript::Read(script);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, SurfaceStep::kMessage);
    EXPECT_EQ(steps[0].bytes, (std::array<unsigned char, 3>{0xE0, 0x00, 0x40}));
    EXPECT_EQ(steps[1].kind, SurfaceStep::kParam);
    EXPECT_EQ(steps[1].midiFormat, -2);
    EXPECT_EQ(steps[1].bytes, (std::array<unsigned char, 3>{0x37, 0x01, 0x0B}));
    EXPECT_EQ(steps[1].specialType, 1);
    EXPECT_EQ(steps[1].specialArgument, 16);
    EXPECT_EQ(steps[1].value, 0x102);
    EXPECT_EQ(steps[2].kind, SurfaceStep::kRefresh);
    EXPECT_EQ(steps[2].word, 0x1Fu);
    EXPECT_EQ(steps[3].kind, SurfaceStep::kTicks);
    EXPECT_EQ(steps[3].ticks, 10);
    // A short message is filled up with 0.
    EXPECT_EQ(steps[4].kind, SurfaceStep::kMessage);
    EXPECT_EQ(steps[4].bytes, (std::array<unsigned char, 3>{0x90, 0x00, 0x00}));
    // A marked step cut short is dropped.
    EXPECT_TRUE(SurfaceScript::Read(QByteArray::fromHex("F9FFFE37010B")).empty());
    EXPECT_TRUE(SurfaceScript::Read(QByteArray::fromHex("FA0000")).empty());
    EXPECT_TRUE(SurfaceScript::Read(QByteArray::fromHex("FB")).empty());
}

TEST_F(RemoteMessagesMutationTest, ChangedScriptsLeaveTheManagerSane)
{
    ASSERT_GE(seeds.size(), 5);
    std::mt19937 random(44);
    int deviceWrites = 0, surfaceWrites = 0;
    for (int run = 0; run < 300; ++run) {
        // The seeds as they are first, then with one to three changes.
        QByteArray script = seeds.at(run % seeds.size());
        for (int change = 0; change < run / int(seeds.size()) % 4; ++change)
            script = Mutated(script, random);
        for (const QString& folder : folders) {
            SurfaceRig rig(*hub, folder);
            EXPECT_EQ(rig.Play(script), QString()) << "run " << run << ": " << script.toHex(' ').toStdString();
            deviceWrites += rig.DeviceWrites();
            surfaceWrites += rig.SurfaceWrites();
        }
    }
    // The scripts reached the surface and the device.
    EXPECT_GT(deviceWrites, 0);
    EXPECT_GT(surfaceWrites, 0);
}
