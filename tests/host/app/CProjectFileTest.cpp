/*
 * Checks the project file format from both sides: what is written is compared with bytes put
 * together by hand, and damaged or oversized input must be refused with a telling error. Round
 * trips alone would miss a mistake made alike in writing and reading, which is why the envelope is
 * built here without the class under test. The tests that touch the disk work in a temporary
 * folder that goes away with the test.
 */
#include "host/app/CProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const CFUUIDBytes kClassId = {
    0xAF, 0x3A, 0x46, 0xC2, 0xB4, 0x1C, 0x48, 0x79, 0x8C, 0xCA, 0x8A, 0xBE, 0x89, 0x63, 0x2E, 0xBA};

// Lays out 8 bytes of magic, 16 of class id, a 4-byte length and then the state, so the header
// takes 28 bytes. The length is passed in as raw bytes so that a test can make it disagree with
// the state.
QByteArray envelope(const QByteArray& lengthField, const QByteArray& state)
{
    return QByteArray("VORNPRJ1") + QByteArray(reinterpret_cast<const char*>(&kClassId), 16) + lengthField + state;
}

} // namespace

TEST(CProjectFile, WritesTheEnvelopeAndReadsItBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.vornprj"));
    const CProjectFile::Contents written{kClassId, QByteArray("KVTS5800state")};
    QString error;
    ASSERT_TRUE(CProjectFile::write(path, written, &error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The state has 13 characters, hence 0000000d: the length is stored with its highest byte
    // first, whatever the machine's own order.
    EXPECT_EQ(file.readAll(), envelope(QByteArray::fromHex("0000000d"), "KVTS5800state"));

    CProjectFile::Contents read;
    ASSERT_TRUE(CProjectFile::read(path, read, &error)) << error.toStdString();
    EXPECT_TRUE(read.classId == kClassId);
    EXPECT_EQ(read.state, written.state);
}

TEST(CProjectFile, EmptyStateRoundTrips)
{
    CProjectFile::Contents read;
    // An empty state is valid and leaves a bare header; the null error pointer shows that a caller
    // may decline the text.
    ASSERT_TRUE(CProjectFile::decode(CProjectFile::encode({kClassId, {}}), read, nullptr));
    EXPECT_TRUE(read.state.isEmpty());
}

TEST(CProjectFile, RefusesDamagedFilesAndKeepsWhatWasThere)
{
    // 28 header bytes and 4 of state make 32. Cutting at 15 ends inside the class id (bytes 8 to
    // 23), cutting at 26 inside the length (bytes 24 to 27). The length 01000001 is 16777217, one
    // more than the limit the message names.
    const QByteArray good = envelope(QByteArray::fromHex("00000004"), "abcd");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty file", {}, "The file is empty: it is not a project file"},
        {"other magic", QByteArray("VORNPRJ2") + good.mid(8), "holds 32 bytes but is not a project file"},
        {"cut inside the class id", good.left(15), "cut short inside its header"},
        {"cut inside the length", good.left(26), "cut short inside its header"},
        {"cut inside the state", good.left(good.size() - 1), "3 of 4 bytes"},
        {"bytes after the state", good + "x", "1 bytes after the editor state"},
        {"length past the limit", envelope(QByteArray::fromHex("01000001"), "abcd"), "at most 16777216"},
        {"length of all ones", envelope(QByteArray::fromHex("ffffffff"), "abcd"), "at most 16777216"},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so a decoder that stored part of a bad file before refusing it would
        // be caught.
        CProjectFile::Contents kept{kClassId, QByteArray("kept")};
        QString error;
        EXPECT_FALSE(CProjectFile::decode(c.bytes, kept, &error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(kept.state, QByteArray("kept")) << c.name;
    }
}

TEST(CProjectFile, AStateOfTheLargestSizeIsTakenAndOneByteMoreIsNot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.vornprj"));
    const CProjectFile::Contents largest{kClassId, QByteArray(CProjectFile::kMaxState, 'x')};
    QString error;
    ASSERT_TRUE(CProjectFile::write(path, largest, &error));
    CProjectFile::Contents read;
    ASSERT_TRUE(CProjectFile::read(path, read, &error)) << error.toStdString();
    EXPECT_EQ(read.state.size(), qsizetype(CProjectFile::kMaxState));

    // The extra byte goes in behind the class's back: the length in the header still names the
    // largest size, so the file is now one byte too long.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("y");
    file.close();
    EXPECT_FALSE(CProjectFile::read(path, read, &error));
    EXPECT_TRUE(error.contains(QLatin1String("bytes after the editor state"))) << error.toStdString();

    // The limit holds on writing too, so no file is produced that reading would then refuse.
    const CProjectFile::Contents tooLarge{kClassId, QByteArray(CProjectFile::kMaxState + 1, 'x')};
    EXPECT_FALSE(CProjectFile::write(path, tooLarge, &error));
}

TEST(CProjectFile, FilesThatCannotBeWrittenOrOpenedSayWhy)
{
    QTemporaryDir folder;
    QString error;
    // A folder where the file should go cannot be replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(CProjectFile::write(folder.filePath(QStringLiteral("taken")), {kClassId, "new"}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("cannot be written"))) << error.toStdString();
    CProjectFile::Contents read;
    EXPECT_FALSE(CProjectFile::read(folder.filePath(QStringLiteral("missing")), read, &error));
    EXPECT_TRUE(error.contains(QLatin1String("cannot be opened"))) << error.toStdString();
}
