/*
 * Exercises CIniFileJob, from selecting sections and reading keys to splitting values into tokens,
 * together with the parse cache that readers of one path share. Most tests write a small
 * description, open a job on it, select a section and only then read items, because keys are
 * looked up in the selected section. Token reads have an order of their own: a Get1st call or
 * StartItemTokens places the job's cursor, and the later calls move it on. The splitting tests
 * send one row through a copied buffer and through the stored parse and require the same result.
 * The cache tests show that an outcome, even a failed open, stays with its path until Forget is
 * called.
 */
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Gives the value of the n-th repeat of key as text. A failed read gives a marker instead of an
// empty string, so a test can tell an absent key from an empty value.
QString itemText(CIniFileJob& job, const char* key, int n = 0)
{
    char buffer[512];
    return job.GetItem(key, buffer, n) ? QString::fromLatin1(buffer) : QStringLiteral("<missing>");
}

} // namespace

TEST(CIniFileJobTest, SelectsRepeatedSectionsWithAfter)
{
    CIniFileJob job(fixture("parser.ini"));
    ASSERT_TRUE(job.Opened());
    ASSERT_EQ(job.GetSection("a"), 1);
    EXPECT_EQ(itemText(job, "x"), "1");
    // The second argument names a section that has to stand earlier. This selects the [a] that
    // follows [b], whose x is 2, and not the first [a], whose x is 1.
    ASSERT_EQ(job.GetSection("a", "b"), 1);
    EXPECT_EQ(itemText(job, "x"), "2");
    ASSERT_EQ(job.GetSection("b", "a"), 1);
    // A lookup stays inside the selected section: both [a] sections hold an x, but this [b] does
    // not, so the read fails.
    EXPECT_EQ(itemText(job, "x"), "<missing>");
    // 'name=[x]' without a ";" opens a section.
    EXPECT_EQ(job.GetSection("x"), 1);
    // The section [a] exists, but the one it should follow does not, and that alone makes the
    // selection fail.
    EXPECT_EQ(job.GetSection("a", "nowhere"), 0);
    EXPECT_EQ(job.GetSection("c", "x"), 1);
    // A failed selection leaves no section, so keys fail until the next one.
    EXPECT_EQ(job.GetSection("missing"), 0);
    EXPECT_EQ(itemText(job, "x"), "<missing>");
}

TEST(CIniFileJobTest, ReadsKeysAndValuesAsWritten)
{
    CIniFileJob job(fixture("parser.ini"));
    ASSERT_EQ(job.GetSection("a"), 1);
    // n counts repeats of a key from 0, and -1 reads the first as well. A number past the last
    // repeat gives the last one, so dup 2 still reads "second". Names have to match in full,
    // blanks included: "size " and "size" are two keys, and "si" finds neither.
    const struct {
        const char* key;
        int n;
        QString expected;
    } cases[] = {
        {"dup", -1, "first"},
        {"dup", 0, "first"},
        {"dup", 1, "second"},
        {"dup", 2, "second"},
        {"size ", 0, " 4"},
        {"size", 0, "12"},
        {"cut", 0, "4"},
        {"tabbed", 0, "A"},
        {"plain", 0, "no end"},
        {"si", 0, "<missing>"},
        {"; size", 0, "<missing>"},
        {"key before any section", 0, "<missing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemText(job, c.key, c.n), c.expected) << c.key << " " << c.n;

    // The start value shows who wrote last: a key with a text that is no number stores 0 and still
    // returns 1, while an absent key returns 0 and leaves -7 in place.
    int value = -7;
    EXPECT_EQ(job.GetItem("count", value), 1);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(job.GetItem("word", value), 1);
    EXPECT_EQ(value, 0);
    value = -7;
    EXPECT_EQ(job.GetItem("nothing", value), 0);
    EXPECT_EQ(value, -7);
}

TEST(CIniFileJobTest, ValueWithoutEndingCharacterKeepsItsLf)
{
    const QString path = writeDescription({"[s]"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Written by hand so that one line ends in a bare LF and the last has no line end at all. The
    // LF stays in the text of the first value, but the integer read still gets 12 from it.
    file.write("lf=12\nlast=end");
    file.close();
    CIniFileJob job(path);
    ASSERT_EQ(job.GetSection("s"), 1);
    EXPECT_EQ(itemText(job, "lf"), "12\n");
    EXPECT_EQ(itemText(job, "last"), "end");
    int value = 0;
    EXPECT_EQ(job.GetItem("lf", value), 1);
    EXPECT_EQ(value, 12);
}

TEST(CIniFileJobTest, LongLinesAreReadInPiecesOf511)
{
    const QString value(600, QLatin1Char('v'));
    const QString path = writeDescription({"[s]", "long=" + value, "after=1"});
    CIniFileJob job(path);
    ASSERT_EQ(job.GetSection("s"), 1);
    // "long=" takes 5 of the first 511 characters, which leaves 506 for the value. The other 94
    // are not joined to it, and the line after them is still read as a key.
    EXPECT_EQ(itemText(job, "long"), QString(506, QLatin1Char('v')));
    EXPECT_EQ(itemText(job, "after"), "1");
}

TEST(CIniFileJobTest, TokensSplitAtDelimitersAndKeepLeadingBlanks)
{
    CIniFileJob job(fixture("parser.ini"));
    char token[512];
    // Each character of the second argument is a delimiter. A blank is not among them here, so the
    // second token keeps its leading blank.
    job.Get1stStrToken("A, B", "\t,", token);
    EXPECT_STREQ(token, "A");
    job.Get2ndStrToken(token);
    EXPECT_STREQ(token, " B");
    job.Get2ndStrToken(token);
    // Reading past the last token is allowed and gives an empty text or 0, so a caller cannot tell
    // the end of a row from a 0 that was written there.
    EXPECT_STREQ(token, "");
    EXPECT_EQ(job.Get2ndNumToken(), 0);

    // Neighbouring delimiters count as one, so empty fields vanish: ",,1,,-2" gives 1 and then -2.
    // A number read takes the leading digits, so "12ab" is 12, and "x" has none and gives 0.
    EXPECT_EQ(job.Get1stNumToken(",,1,,-2,12ab, 7,x", "\t,"), 1);
    EXPECT_EQ(job.Get2ndNumToken(), -2);
    EXPECT_EQ(job.Get2ndNumToken2(), 12);
    EXPECT_EQ(job.Get2ndNumToken(), 7);
    EXPECT_EQ(job.Get2ndNumToken(), 0);
    // A hex token reads the same with or without its 0x prefix.
    EXPECT_EQ(job.Get1stHexToken("0x1F,7f", ","), 0x1F);
    EXPECT_EQ(job.Get2ndHexToken(), 0x7F);

    // A value longer than any fixed work area is split whole.
    const QByteArray longValue = QByteArray(400, 'a') + ",tail";
    QString text;
    job.Get1stStrToken(longValue.constData(), ",", text);
    EXPECT_EQ(text.size(), 400);
    job.Get2ndStrToken(text);
    EXPECT_EQ(text, "tail");
}

namespace {

// What a reader gets from a row: its first eight tokens as text, as
// decimal numbers and as two hex bytes.
struct SplitRow {
    QList<QByteArray> texts;
    QList<int> numbers;
    QList<QByteArray> hexBytes;
};

// The longest row with listed tokens below has five, so eight reads also compare what the two ways
// return after the end of a row.
constexpr int kReadTokens = 8;

// The row under key as the readers split a value buffer.
SplitRow splitCopy(CIniFileJob& job, const char* key)
{
    SplitRow split;
    char value[kIniValueSize];
    // A missing key leaves all three lists empty, which the caller notices by their size.
    if (!job.GetItem(key, value))
        return split;
    // As large as the value buffer, because a row without delimiters is one single token.
    char token[kIniValueSize];
    job.Get1stStrToken(value, kIniFieldDelimiters, token);
    split.texts.append(token);
    for (int i = 1; i < kReadTokens; ++i) {
        job.Get2ndStrToken(token);
        split.texts.append(token);
    }
    // The same buffer is split three times, which works only because the Get1st calls leave its
    // text unchanged.
    split.numbers.append(job.Get1stNumToken(value, kIniFieldDelimiters));
    for (int i = 1; i < kReadTokens; ++i)
        split.numbers.append(job.Get2ndNumToken());
    job.Get1stStrToken(value, kIniFieldDelimiters, token);
    // Get2ndHexBytes reads on from the job's cursor, so the first token is fetched separately and
    // converted with HexBytes.
    split.hexBytes.append(HexBytes(token, 2));
    for (int i = 1; i < kReadTokens; ++i)
        split.hexBytes.append(Get2ndHexBytes(job, 2));
    return split;
}

// The same row split where the parse holds it.
SplitRow splitInPlace(CIniFileJob& job, const char* key)
{
    SplitRow split;
    if (!job.StartItemTokens(key, kIniFieldDelimiters))
        return split;
    // StartItemTokens places the cursor before the first token and consumes nothing, so all eight
    // reads go through the same call, starting at 0 and not at 1 as in splitCopy.
    for (int i = 0; i < kReadTokens; ++i)
        split.texts.append(job.NextToken().toByteArray());
    // The pass before has moved the cursor past the row, so each new pass has to start the item
    // again.
    job.StartItemTokens(key, kIniFieldDelimiters);
    for (int i = 0; i < kReadTokens; ++i)
        split.numbers.append(job.Get2ndNumToken());
    job.StartItemTokens(key, kIniFieldDelimiters);
    for (int i = 0; i < kReadTokens; ++i)
        split.hexBytes.append(Get2ndHexBytes(job, 2));
    return split;
}

} // namespace

TEST(CIniFileJobTest, RowSplitInPlaceReadsAsItsCopy)
{
    // Built from a QChar because a NUL inside a string literal would end the text there. In the
    // row "12,3", NUL, ",4" the value ends at the NUL, so 4 is never read.
    const QString nul(QChar(0));
    const struct {
        QString row;
        QList<QByteArray> texts; // the first tokens, the rest read empty
    } cases[] = {
        {"", {}},
        {"3A0c7f,F0, 7F", {"3A0c7f", "F0", " 7F"}},
        {",,1,,,-2,12ab,,7,x,", {"1", "-2", "12ab", "7", "x"}},
        {"0x1F,ff,-15g,+9 ,,", {"0x1F", "ff", "-15g", "+9 "}},
        {"12,3" + nul + ",4", {"12", "3"}},
        {"5", {"5"}},
        {QString(300, QLatin1Char('a')) + "," + QString(300, QLatin1Char('b')), {}},
    };
    QStringList lines = {"[s]"};
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines.append(QString::number(i) + "=" + cases[i].row);
    CIniFileJob job(writeDescription(lines));
    ASSERT_EQ(job.GetSection("s"), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const RowKey key(i);
        const SplitRow copy = splitCopy(job, key);
        const SplitRow inPlace = splitInPlace(job, key);
        // Two empty results would compare equal, so the size is checked first to make sure that
        // the row was found.
        ASSERT_EQ(copy.texts.size(), kReadTokens) << i;
        EXPECT_EQ(inPlace.texts, copy.texts) << i;
        EXPECT_EQ(inPlace.numbers, copy.numbers) << i;
        EXPECT_EQ(inPlace.hexBytes, copy.hexBytes) << i;
        for (qsizetype t = 0; t < cases[i].texts.size(); ++t)
            EXPECT_EQ(inPlace.texts.at(t), cases[i].texts.at(t)) << i << " " << t;
    }
    // The long row is cut where a value buffer cuts it.
    const QList<QByteArray> longRow = splitInPlace(job, RowKey(int(std::size(cases)) - 1)).texts;
    EXPECT_EQ(longRow.at(0), QByteArray(300, 'a'));
    EXPECT_GT(longRow.at(1).size(), 200);
    EXPECT_LE(longRow.at(0).size() + 1 + longRow.at(1).size(), kIniValueSize - 1);
    EXPECT_EQ(job.StartItemTokens("missing", kIniFieldDelimiters), 0);
}

TEST(CIniFileJobTest, EachReaderKeepsItsOwnCursor)
{
    CIniFileJob first(fixture("parser.ini"));
    CIniFileJob second(fixture("parser.ini"));
    EXPECT_EQ(first.Get1stNumToken("1,2", ","), 1);
    EXPECT_EQ(second.Get1stNumToken("10,20", ","), 10);
    // With a cursor shared between jobs, the second job's row would be the current one and this
    // read would give 20.
    EXPECT_EQ(first.Get2ndNumToken(), 2);
}

TEST(CIniFileJobTest, ListNamesAreKeptWhole)
{
    const QByteArray name(100, 'n');
    CIniFileJob job(writeDescription(
        {"[list]", "size=1", "0=" + QString::fromLatin1(name), "[" + QString::fromLatin1(name) + "]", "k=v"}));
    QList<QByteArray> names;
    ASSERT_EQ(job.GetListNames("list", nullptr, names), 1);
    ASSERT_EQ(names, QList<QByteArray>{name});
    // The name from the list is used to select the section it refers to. If any of its 100
    // characters were lost on the way, no section would match.
    ASSERT_EQ(job.GetSection(names.first().constData()), 1);
    EXPECT_EQ(itemText(job, "k"), "v");
}

TEST(CIniFileJobTest, ThreadsShareOneParsePerPath)
{
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << writeDescription({"[s]", QStringLiteral("k=%1").arg(i), "list=1,2,3"});
    // Each thread counts its failures in an element of its own, so the counters need no lock, and
    // they are compared only after the join.
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    std::atomic<int> waiting(int(wrong.size()));
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&paths, &wrong, &waiting, t] {
            // All start together, so first reads of a path meet in the cache.
            for (--waiting; waiting > 0;)
                std::this_thread::yield();
            for (int i = 0; i < paths.size(); ++i) {
                CIniFileJob job(paths.at(i));
                int value = -1;
                char row[512];
                // k holds the index of its path, so a parse handed out for another path is
                // noticed. The list row adds up to 1 + 2 + 3 = 6 and would not if threads
                // disturbed each other's cursors.
                if (!job.GetSection("s") || !job.GetItem("k", value) || value != i || !job.GetItem("list", row)
                    || job.Get1stNumToken(row, ",") + job.Get2ndNumToken() + job.Get2ndNumToken() != 6)
                    ++wrong[t];
            }
        });
    }
    // The threads hold references to paths, wrong and waiting, so they have to end before these go
    // out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(CIniFileJobTest, FileThatFailedToOpenStaysUnreadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("later.tpm");
    CIniFileJob before(path);
    EXPECT_FALSE(before.Opened());
    EXPECT_EQ(before.GetSection("s"), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[s]\r\nk=1\r\n");
    file.close();
    CIniFileJob after(path);
    // The file exists by now, but the failed open of the first reader was kept for this path and
    // is what the second reader gets.
    EXPECT_FALSE(after.Opened());
    char buffer[512];
    EXPECT_EQ(after.GetItem("k", buffer), 0);
}

// A forgotten path is parsed again, missing or changed; a reader that holds
// the old parse keeps reading it.
TEST(CIniFileJobTest, AForgottenPathIsReadAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("reused.tpm");
    // The QFile closes when the lambda returns, so the text is written out before the next reader
    // opens the path.
    auto write = [&path](const char* text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    CIniFileJob missing(path);
    EXPECT_FALSE(missing.Opened());
    // Without this the failed open above would be kept, and the file written next would never be
    // seen.
    CIniFileJobCache::Forget(path);
    write("[s]\r\nk=1\r\n");
    CIniFileJob first(path);
    ASSERT_EQ(first.GetSection("s"), 1);
    CIniFileJobCache::Forget(path);
    write("[s]\r\nk=2\r\n");
    CIniFileJob second(path);
    ASSERT_EQ(second.GetSection("s"), 1);
    EXPECT_EQ(itemText(second, "k"), "2");
    // Forget drops the path from the cache but not the parse that this reader still holds, so both
    // versions can be read side by side.
    EXPECT_EQ(itemText(first, "k"), "1");
}

TEST(CIniFileJobTest, FileWithoutSectionsOpensButSelectsNothing)
{
    CIniFileJob job(writeDescription({"k=1", "; comment"}));
    EXPECT_TRUE(job.Opened());
    EXPECT_EQ(job.GetSection("k"), 0);
}

TEST(CIniFileJobTest, StringTrimRightRemovesTrailingWhiteSpace)
{
    QString text = " name \t\r\n";
    StringTrimRight(text);
    EXPECT_EQ(text, " name");
}

TEST(CIniFileJobTest, IntValueIsOneWholeDecimalNumber)
{
    // Blanks and a line end around the number are accepted, but anything else beside it makes the
    // whole value 0, where a token read would take the leading digits.
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"12\n", 12},
        {"+7", 7},
        {"12ab", 0},
        {"12 x", 0},
        {"0x10", 0},
        {"", 0},
    };
    QStringList lines{"[s]"};
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines << QStringLiteral("k%1=%2").arg(i).arg(QString::fromLatin1(cases[i].value));
    // The LF written in "12\n" ends its line, so that value keeps it.
    const QString path = writeDescription(lines);
    CIniFileJob job(path);
    ASSERT_EQ(job.GetSection("s"), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        int value = -99;
        // The return value only says that the key exists: it is 1 for "12ab" and for an empty
        // value too, although both store 0.
        EXPECT_EQ(job.GetItem(QByteArray("k" + QByteArray::number(i)).constData(), value), 1) << cases[i].value;
        EXPECT_EQ(value, cases[i].expected) << cases[i].value;
    }
    int untouched = -99;
    EXPECT_EQ(job.GetItem("missing", untouched), 0);
    EXPECT_EQ(untouched, -99);
    // Token reads still take the leading digits.
    EXPECT_EQ(job.Get1stNumToken("12ab", kIniFieldDelimiters), 12);
}

TEST(CIniFileJobTest, ListSizeLargerThanTheFileFails)
{
    CIniFileJob job(writeDescription({"[s]", "fits=3", "huge=2000000000", "0=a", "1=b"}));
    ASSERT_EQ(job.GetSection("s"), 1);
    int size = -1;
    // Accepted although only rows 0 and 1 are there: the limit comes from the size of the file,
    // not from the rows present. A refused size leaves the variable alone, so it is still 3
    // afterwards.
    EXPECT_EQ(job.GetListSize("fits", size), 1);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(job.GetListSize("huge", size), 0);
    EXPECT_EQ(size, 3);
}

// Repeats are numbered in the order they stand, however many there are.
TEST(CIniFileJobTest, ManyRepeatsOfAKeyAndASectionKeepTheirOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("repeats.tpm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each round writes an empty [s], then [t], then an [s] with five keys. The values of the
    // rounds start at 0, 10 and 20, so a value shows which [s] it came from.
    for (int s = 0; s < 3; ++s) {
        file.write("[s]\r\n[t]\r\nk=t\r\n[s]\r\n");
        for (int k = 0; k < 5; ++k)
            file.write("k=" + QByteArray::number(s * 10 + k) + "\r\n");
    }
    file.close();
    CIniFileJob job(path);
    ASSERT_TRUE(job.Opened());
    // Selects the second [s] of the first round, the nearest one after a [t], whose keys run from
    // 0 to 4.
    ASSERT_EQ(job.GetSection("s", "t"), 1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(itemText(job, "k", k), QString::number(k)) << k;
    // A repeat number past the end stops at the last key of this section and does not run on into
    // the 10 of the next round.
    EXPECT_EQ(itemText(job, "k", 7), "4");
}

// A key with an empty name is stored under its section's own name; however
// many such keys stand before it, a repeat of the section still takes the
// lowest free number and can be selected.
TEST(CIniFileJobTest, EmptyKeysLeaveARepeatedSectionItsNumber)
{
    const struct {
        QByteArray text;
        // The name under which the second section of that name has to be stored, with its number
        // in front: the second [voice] is [1][voice], although four empty keys stand before it.
        const char* repeat;
    } cases[] = {
        {QByteArray::fromHex("5b5d0a3d0a3d0a3d0a5b5d"), "[1][]"},
        {"[voice]\n=a\n=b\n=c\n=d\n[voice]\n", "[1][voice]"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        QFile file(dir.filePath(QStringLiteral("empty-keys.tpm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        // Both cases write to one path, so the file is read straight into a local Parse, where the
        // stored names can be checked directly.
        CIniFileJobCache::Parse parse;
        ASSERT_TRUE(CIniFileJobCache::ReadFile(file.fileName(), parse));
        EXPECT_TRUE(parse.entries.Contains(c.repeat));
    }

    CIniFileJob job(writeDescription({"[voice]", "=a", "=b", "=c", "[mark]", "[voice]", "k=2"}));
    ASSERT_EQ(job.GetSection("voice", "mark"), 1);
    EXPECT_EQ(itemText(job, "k"), "2");
    ASSERT_EQ(job.GetSection("voice"), 1);
    // Empty keys are counted like others, from 0, so "=a" is repeat 0 and this reads "=b".
    EXPECT_EQ(itemText(job, "", 1), "b");
    EXPECT_EQ(itemText(job, "", 2), "c");
}
