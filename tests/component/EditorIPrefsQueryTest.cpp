/*
 * Checks the editor preference store on its own, built with no owner. Values are set and read by
 * number, and helpers carry them through a byte stream and back, so the tests can compare exact
 * bytes, cut a stream short or overwrite parts of it. The rule behind the stream tests is that a
 * read replaces the stored values as a whole or, when it fails, leaves them as they were. Both
 * directions have to use the same stream version, because the layout of the values depends on it.
 */
#include "component/EditorIPrefsQuery.h"

#include <QBuffer>
#include <QDataStream>

#include <memory>
#include <random>

#include <gtest/gtest.h>

namespace {

const QString kNullText = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

QByteArray written(EditorIPrefsQuery& prefs)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version fixes how each value is laid out; without it the byte comparisons below would
    // depend on the Qt release in use.
    stream.setVersion(QDataStream::Qt_3_3);
    EXPECT_EQ(prefs.writeToStream(stream), S_OK);
    return bytes;
}

HRESULT readBack(EditorIPrefsQuery& prefs, const QByteArray& bytes)
{
    // Built from a const array, the stream is read-only, so a read can't alter the caller's bytes.
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_3_3);
    return prefs.readFromStream(stream);
}

TEST(EditorIPrefsQuery, FreshObjectAnswersTheDefaults)
{
    EditorIPrefsQuery prefs(nullptr);
    // Defaults are answered without being stored: 0 comes back here, yet propertyValueAvailable(0)
    // is still false at the end of the test.
    EXPECT_EQ(prefs.getProperty(0), QVariant(0));
    for (int id : {1, 2, 3, 4, 10})
        EXPECT_EQ(prefs.getProperty(id), QVariant(1)) << id;
    EXPECT_EQ(prefs.getProperty(8).toString(), kNullText);
    EXPECT_EQ(prefs.getProperty(9).toString(), kNullText);
    for (int id : {11, 12, 512, 513, 514, 515, 516, 518, 519})
        EXPECT_FALSE(prefs.getProperty(id).isValid()) << id;
    // The flag picks the identifier: false reads property 8, true reads property 9.
    EXPECT_TRUE(prefs.getGUID(false).isNull());
    EXPECT_TRUE(prefs.getGUID(true).isNull());
    EXPECT_FALSE(prefs.propertyValueAvailable(0, nullptr));
}

TEST(EditorIPrefsQuery, PortIdentifiersParseOrFallBackToNull)
{
    EditorIPrefsQuery prefs(nullptr);
    const QUuid id = QUuid::createUuid();
    prefs.setProperty(8, id.toString());
    prefs.setProperty(9, QStringLiteral("not an identifier"));
    EXPECT_EQ(prefs.getGUID(false), id);
    EXPECT_TRUE(prefs.getGUID(true).isNull());
}

TEST(EditorIPrefsQuery, StreamHoldsOnlyTheValuesInTheOldFormat)
{
    EditorIPrefsQuery prefs(nullptr);
    // An empty store is just its 32-bit count of zero.
    EXPECT_EQ(written(prefs), QByteArray::fromHex("00000000"));
    prefs.setProperty(519, 5);
    const QByteArray bytes = written(prefs);
    // Four big-endian words: count 1, key 0x207 = 519, type 0x10 for an integer in this stream
    // version, value 5.
    EXPECT_EQ(bytes, QByteArray::fromHex("00000001000002070000001000000005"));

    EditorIPrefsQuery other(nullptr);
    other.setProperty(516, 40);
    ASSERT_EQ(readBack(other, bytes), S_OK);
    EXPECT_EQ(other.getProperty(519).toInt(), 5);
    EXPECT_FALSE(other.getProperty(516).isValid()); // replaced, not merged
    // The temporary store lives until the end of the full expression, long enough to be written.
    // Reading its zero count must empty the other store.
    ASSERT_EQ(readBack(other, written(*std::make_unique<EditorIPrefsQuery>(nullptr))), S_OK);
    EXPECT_FALSE(other.getProperty(519).isValid());
}

TEST(EditorIPrefsQuery, DamagedStreamLeavesTheValuesUnchanged)
{
    EditorIPrefsQuery source(nullptr);
    source.setProperty(0, 3);
    source.setProperty(519, 5);
    const QByteArray bytes = written(source);
    EditorIPrefsQuery prefs(nullptr);
    prefs.setProperty(519, 9);
    // The cuts fall inside the count, inside the first key and one byte before the end. At the
    // last one a whole entry may already be decoded, so values must not be taken over one by one.
    for (qsizetype cut : {qsizetype(2), qsizetype(6), bytes.size() - 1}) {
        EXPECT_EQ(readBack(prefs, bytes.left(cut)), E_FAIL) << cut;
        EXPECT_EQ(prefs.getProperty(519).toInt(), 9) << cut;
        EXPECT_FALSE(prefs.propertyValueAvailable(0, nullptr)) << cut;
    }
}

// A value of a type no preference has (here a byte array claiming 2 GiB) is
// refused before it is read.
TEST(EditorIPrefsQuery, ValuesOfOtherTypesAreRefusedUnread)
{
    // One entry for key 519 with type 0x1D and a length of 0x7FFFFFFF, with no data behind it.
    const QByteArray bytes = QByteArray::fromHex("00000001"
                                                 "00000207"
                                                 "0000001D"
                                                 "7FFFFFFF");
    EditorIPrefsQuery prefs(nullptr);
    prefs.setProperty(519, 9);
    EXPECT_EQ(readBack(prefs, bytes), E_FAIL);
    EXPECT_EQ(prefs.getProperty(519).toInt(), 9);
}

TEST(EditorIPrefsQuery, WithoutOwnerTheHostAndServerPartsFail)
{
    EditorIPrefsQuery prefs(nullptr);
    IMPClientInfo* info = nullptr;
    EXPECT_EQ(prefs.getClientInfo(&info), E_FAIL);
    // With no owner, even a null result pointer gives E_FAIL.
    EXPECT_EQ(prefs.getClientInfo(nullptr), E_FAIL);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    EXPECT_EQ(prefs.writeUIPrefsToStream(stream), E_FAIL);
    EXPECT_EQ(prefs.readUIPrefsFromStream(stream), E_FAIL);
}

} // namespace

namespace {

// Random damage to a valid stream: every read either succeeds or changes
// nothing, and never crashes.
TEST(EditorIPrefsQuery, SeededMutationsOfTheStream)
{
    EditorIPrefsQuery source(nullptr);
    source.setProperty(0, 3);
    source.setProperty(8, QUuid::createUuid().toString());
    source.setProperty(519, 5);
    source.setProperty(11, QStringLiteral("Synth In"));
    const QByteArray valid = written(source);
    // The fixed seed repeats the same sequence of damage in each run, so a reported round can be
    // found again.
    std::mt19937 random(18);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = valid;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[qsizetype(random() % bytes.size())] = char(random());
        // About a third of the rounds also lose their tail, down to anything from 0 to size - 1
        // bytes.
        if (random() % 3 == 0)
            bytes.truncate(qsizetype(random() % bytes.size()));
        EditorIPrefsQuery prefs(nullptr);
        prefs.setProperty(519, 9);
        // Damage can still leave a readable stream, which may rightly change 519, so the old value
        // is required only after a failed read.
        if (readBack(prefs, bytes) != S_OK) {
            ASSERT_EQ(prefs.getProperty(519).toInt(), 9) << round;
        }
    }
}

} // namespace
