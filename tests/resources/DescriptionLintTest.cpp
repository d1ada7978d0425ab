// Authoring rules of every shipped description file: the readers cut values
// at TAB, ";" and CR, pair hex digits from the first character after a comma,
// keep list names in 64-character slots and look style and data sections up
// after their list section.
#include "DescriptionFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <regex>

namespace {

QString descriptionDir()
{
    return QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN");
}

QStringList shippedFiles()
{
    QStringList files;
    QDirIterator it(descriptionDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

TEST(DescriptionLint, TheSetIsInstalled)
{
    const QStringList files = shippedFiles();
    EXPECT_TRUE(files.contains(descriptionDir() + "/TALVO-VORN.tpm"));
    EXPECT_EQ(files.filter(QRegularExpression("/PlugIn/[A-Z]{2}\\.tpm$")).size(), 7);
}

TEST(DescriptionLint, LinesAndValuesFollowTheReaderRules)
{
    for (const QString& path : shippedFiles()) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        ASSERT_TRUE(data.endsWith("\r\n"));
        QList<QByteArray> lines = data.split('\n');
        lines.removeLast();
        for (int n = 0; n < lines.size(); ++n) {
            const std::string line = lines[n].toStdString();
            SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + line);
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\r');
            ASSERT_LT(line.size(), 511u);
            const std::string body = line.substr(0, line.size() - 1);
            for (unsigned char c : body)
                ASSERT_TRUE(c >= 0x20 && c < 0x7F);
            if (body.empty() || body[0] == ';')
                continue;
            if (body[0] == '[') {
                ASSERT_EQ(body.back(), ']');
                ASSERT_LE(body.size() - 2, 63u);
                continue;
            }
            const auto eq = body.find('=');
            ASSERT_NE(eq, std::string::npos);
            const std::string value = body.substr(eq + 1);
            EXPECT_EQ(value.find_first_of("[];\t"), std::string::npos);
            EXPECT_EQ(value.find(", "), std::string::npos);
            EXPECT_EQ(body.substr(0, eq).find(' '), std::string::npos);
        }
    }
}

TEST(DescriptionLint, ListedSectionsExistAfterTheirListAndAreUnique)
{
    // List sections whose keys "0" ... name further sections.
    const char* lists[] = {"midi_format_list", "block_list", "DispStyleList", "AssignStyleDataList",
                           "Init adrs", "Init data", "InitDataMapList", "bank_block_adrs_list",
                           "LibHdrTplList", "voice_memory_category"};
    for (const QString& path : shippedFiles().filter(".tpm")) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int sectionLines = 0;
        for (const QByteArray& line : file.readAll().split('\n'))
            sectionLines += line.startsWith('[');
        DescriptionFile d;
        ASSERT_TRUE(d.load(path));
        EXPECT_EQ(int(d.sectionOrder().size()), sectionLines);
        for (const char* list : lists) {
            if (!d.has(list))
                continue;
            for (const std::string& name : d.list(list)) {
                SCOPED_TRACE(std::string(list) + " -> " + name);
                EXPECT_LE(name.size(), 63u);
                EXPECT_GT(d.sectionIndex(name), d.sectionIndex(list));
            }
        }
    }
}

TEST(DescriptionLint, HexFieldsArePairsOfUpperCaseDigits)
{
    const std::regex address("^[0-9A-F]{6}$");
    const std::regex dataByte("^[0-7][0-9A-F]$");
    for (const QString& path : shippedFiles().filter(".tpm")) {
        SCOPED_TRACE(path.toStdString());
        DescriptionFile d;
        ASSERT_TRUE(d.load(path));
        for (const std::string& block : d.list("block_list")) {
            for (int row = 0, n = d.number(block, "size"); row < n; ++row) {
                const auto f = d.fields(block, std::to_string(row));
                ASSERT_EQ(f.size(), 11u) << block << " row " << row;
                EXPECT_TRUE(std::regex_match(f[0], address)) << f[0];
                for (int i : {4, 5, 6})
                    EXPECT_TRUE(std::regex_match(f[i], dataByte)) << block << " " << f[i];
            }
        }
    }
}

} // namespace
