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

namespace {

QString descriptionDir()
{
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    return QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN");
}

QStringList shippedFiles()
{
    QStringList files;
    QDirIterator it(descriptionDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order; sorting keeps runs and their traces comparable.
    files.sort();
    return files;
}

bool wholeMatch(const std::string& text, const QRegularExpression& pattern)
{
    // hasMatch() also accepts a match inside the text, so it is the caller's anchored pattern that
    // makes this a whole match.
    return pattern.match(QString::fromStdString(text)).hasMatch();
}

TEST(DescriptionLint, TheSetIsInstalled)
{
    const QStringList files = shippedFiles();
    EXPECT_TRUE(files.contains(descriptionDir() + "/TALVO-VORN.tpm"));
    // Counts only names of exactly two capital letters directly inside PlugIn.
    EXPECT_EQ(files.filter(QRegularExpression("/PlugIn/[A-Z]{2}\\.tpm$")).size(), 7);
}

TEST(DescriptionLint, LinesAndValuesFollowTheReaderRules)
{
    for (const QString& path : shippedFiles()) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // The last line must be terminated too. The split then leaves an empty piece after the
        // final newline, which is removed below so that it is not taken for a line.
        ASSERT_TRUE(data.endsWith("\r\n"));
        QList<QByteArray> lines = data.split('\n');
        lines.removeLast();
        for (int n = 0; n < lines.size(); ++n) {
            const std::string line = lines[n].toStdString();
            SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + line);
            // A newline without a CR on an empty line would give an empty string here, on which
            // back() must not be called.
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\r');
            // The length includes the CR but not the newline, so a line has at most 509 characters
            // of text.
            ASSERT_LT(line.size(), 511u);
            const std::string body = line.substr(0, line.size() - 1);
            // Unsigned, so that bytes from 0x80 up compare as large values; only printable ASCII
            // passes, which rules out TAB even in comments.
            for (unsigned char c : body)
                ASSERT_TRUE(c >= 0x20 && c < 0x7F);
            if (body.empty() || body[0] == ';')
                continue;
            if (body[0] == '[') {
                ASSERT_EQ(body.back(), ']');
                // Without its two brackets a name has at most 63 characters, which leaves one
                // place of a 64-character slot for the terminator.
                ASSERT_LE(body.size() - 2, 63u);
                continue;
            }
            const auto eq = body.find('=');
            ASSERT_NE(eq, std::string::npos);
            const std::string value = body.substr(eq + 1);
            // Brackets would make load() take the line for a section header, and ";" or TAB would
            // cut the value short.
            EXPECT_EQ(value.find_first_of("[];\t"), std::string::npos);
            // A space after a comma shifts the hex pairs: " 7F" is read as " 7" and "F", giving 07
            // and 0F instead of 7F.
            EXPECT_EQ(value.find(", "), std::string::npos);
            // Keys are looked up by exact text, so "size =3" would store "size " and a search for
            // "size" would miss it.
            EXPECT_EQ(body.substr(0, eq).find(' '), std::string::npos);
        }
    }
}

TEST(DescriptionLint, ListedSectionsExistAfterTheirListAndAreUnique)
{
    // List sections whose keys "0" ... name further sections.
    const char* lists[] = {"midi_format_list",
                           "block_list",
                           "DispStyleList",
                           "AssignStyleDataList",
                           "Init adrs",
                           "Init data",
                           "InitDataMapList",
                           "bank_block_adrs_list",
                           "LibHdrTplList",
                           "voice_memory_category",
                           "bulk_req_list",
                           "bulk_out_item_list",
                           "bulk_out_current_list",
                           "EditBuffSelPrmChngList",
                           "preset_bulk_req_list",
                           "param_special_func"};
    for (const QString& path : shippedFiles().filter(".tpm")) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int sectionLines = 0;
        for (const QByteArray& line : file.readAll().split('\n'))
            sectionLines += line.startsWith('[');
        DescriptionFile d;
        ASSERT_TRUE(d.load(path));
        // sectionOrder() holds a repeated name once, so a duplicate header makes the number of
        // header lines larger than the number of sections.
        EXPECT_EQ(int(d.sectionOrder().size()), sectionLines);
        for (const char* list : lists) {
            // Not every file has all the lists; an absent one is no error.
            if (!d.has(list))
                continue;
            for (const std::string& name : d.list(list)) {
                SCOPED_TRACE(std::string(list) + " -> " + name);
                EXPECT_LE(name.size(), 63u);
                // sectionIndex() gives -1 for a missing section, so this one comparison fails both
                // for a name that does not exist and for one placed before its list.
                EXPECT_GT(d.sectionIndex(name), d.sectionIndex(list));
            }
        }
    }
}

TEST(DescriptionLint, HexFieldsArePairsOfUpperCaseDigits)
{
    const QRegularExpression address(QRegularExpression::anchoredPattern(u"[0-9A-F]{6}"));
    // A first digit of 0 to 7 keeps the byte at 7F or below.
    const QRegularExpression dataByte(QRegularExpression::anchoredPattern(u"[0-7][0-9A-F]"));
    for (const QString& path : shippedFiles().filter(".tpm")) {
        SCOPED_TRACE(path.toStdString());
        DescriptionFile d;
        ASSERT_TRUE(d.load(path));
        for (const std::string& block : d.list("block_list")) {
            for (int row = 0, n = d.number(block, "size"); row < n; ++row) {
                const auto f = d.fields(block, std::to_string(row));
                // blocks() reads fields by position from 0 to 10. fields() drops empty ones, so a
                // blank field shows up here as a count below 11 before it can shift the others.
                ASSERT_EQ(f.size(), 11u) << block << " row " << row;
                EXPECT_TRUE(wholeMatch(f[0], address)) << f[0];
                for (int i : {4, 5, 6})
                    EXPECT_TRUE(wholeMatch(f[i], dataByte)) << block << " " << f[i];
            }
        }
    }
}

TEST(DescriptionLint, AddressFieldsAreThreeSevenBitBytes)
{
    DescriptionFile d;
    ASSERT_TRUE(d.load(descriptionDir() + "/TALVO-VORN.tpm"));
    // Six digits in which the first of each pair is at most 7: "08007F" passes, "080080" does not.
    const QRegularExpression address(QRegularExpression::anchoredPattern(u"[0-7][0-9A-F][0-7][0-9A-F][0-7][0-9A-F]"));
    // Section, key, the positions of its address fields.
    struct Field {
        std::string section, key;
        std::vector<int> at;
    };
    // The places are collected first and checked in one loop at the end, because the sections keep
    // their addresses at different positions.
    std::vector<Field> fields;
    for (const char* list : {"header", "hooter"})
        for (int i = 0, n = d.number(list, "size"); i < n; ++i)
            fields.push_back({list, std::to_string(i), {1, 2, 3}});
    // These lists name sections, and each named section has numbered rows of its own.
    for (const char* list : {"bulk_req_list", "preset_bulk_req_list"})
        for (const std::string& row : d.list(list))
            for (int i = 0, n = d.number(row, "size"); i < n; ++i)
                fields.push_back({row, std::to_string(i), {1, 2, 3}});
    for (const char* list : {"bulk_out_item_list", "bulk_out_current_list"})
        for (const std::string& item : d.list(list)) {
            // Besides its numbered rows, an item has a header and a hooter entry with the same
            // address positions.
            fields.push_back({item, "header", {1, 2, 3}});
            fields.push_back({item, "hooter", {1, 2, 3}});
            for (int i = 0, n = d.number(item, "size"); i < n; ++i)
                fields.push_back({item, std::to_string(i), {1, 2, 3}});
        }
    fields.push_back({"multiple_bulk_control", "header0", {1, 2, 3}});
    fields.push_back({"multiple_bulk_control", "footer0", {1, 2, 3}});
    for (const char* key : {"repeat_address", "BankMSB", "BankLSB", "Trigger"})
        fields.push_back({"PrmCopyInfo", key, {1}});
    for (const std::string& f : d.list("param_special_func")) {
        // Here the addresses sit at other positions, and the rows are counted by param_size
        // instead of size.
        fields.push_back({f, "repeat_address", {0, 1}});
        for (int i = 0, n = d.number(f, "param_size"); i < n; ++i)
            fields.push_back({f, std::to_string(i), {1, 3}});
    }
    // Missing lists and sizes add no entries and raise no error, so without this floor the test
    // could pass after checking next to nothing.
    ASSERT_GT(fields.size(), 100u);
    for (const Field& f : fields) {
        const auto values = d.fields(f.section, f.key);
        // A missing key gives no fields at all; stopping here keeps at() below from throwing on
        // it.
        ASSERT_FALSE(values.empty()) << f.section << " " << f.key;
        for (int at : f.at)
            EXPECT_TRUE(wholeMatch(values.at(at), address)) << f.section << " " << f.key << " " << values.at(at);
    }
}

TEST(DescriptionLint, BanksAndBoardsAreWellFormed)
{
    DescriptionFile parts;
    ASSERT_TRUE(parts.load(descriptionDir() + "/parts.ini"));
    // A missing key gives -1, which the next check rejects as well as 0.
    const int count = parts.number("VoiceSelectType0", "CategoryNum");
    ASSERT_GT(count, 0);
    // These keys count from 1 up to and including the number, unlike the rows counted from 0
    // elsewhere.
    for (int i = 1; i <= count; ++i)
        EXPECT_EQ(parts.fields("VoiceSelectType0", std::to_string(i)).size(), 6u) << i;
    // Each dot stands for one character of any kind, so exactly two follow the dash.
    const QRegularExpression boardName("^XQR715-..$");
    for (const QString& path : shippedFiles().filter(QRegularExpression("/PlugIn/[A-Z]{2}\\.tpm$"))) {
        DescriptionFile board;
        ASSERT_TRUE(board.load(path));
        const std::string* name = board.value("PlugInBorad", "Name");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(boardName.match(QString::fromStdString(*name)).hasMatch()) << *name;
    }
}

TEST(DescriptionLint, BlockRangesAndLinkItemsFitTheirTargets)
{
    for (const QString& path : shippedFiles().filter(".tpm")) {
        SCOPED_TRACE(path.toStdString());
        DescriptionFile d;
        ASSERT_TRUE(d.load(path));
        const auto blocks = d.blocks();
        for (const auto& b : blocks) {
            // The links' reset walks repeating address bytes; no range repeats one.
            for (int i = 0, n = d.number(b.name, "adrsInfoSize"); i < n; ++i) {
                // Fields 0 and 1 are the start and end of the range, as blocks() reads them; at()
                // throws if the entry has fewer than four fields.
                const auto info = d.fields(b.name, "info" + std::to_string(i));
                EXPECT_EQ(info.at(2), info.at(3)) << b.name;
            }
            for (const auto& p : b.params)
                for (int k = 0; k < p.size; ++k)
                    EXPECT_TRUE(p.mins[k] < 0x80 && p.maxs[k] < 0x80 && p.inits[k] < 0x80) << p.name;
        }
        // Files without links are done once their blocks have been checked.
        if (!d.has("InitLinkList"))
            continue;
        // The links refer to these three lists by position. In a link, field 0 picks the target
        // section from the first and field 1 the map from the third; field 1 of each map row then
        // picks the data table from the second.
        const auto targets = d.list("Init adrs");
        const auto data = d.list("Init data");
        const auto maps = d.list("InitDataMapList");
        for (const auto& link : d.rows("InitLinkList")) {
            const auto targetRows = d.rows(targets.at(std::stoi(link.at(0))));
            for (const auto& entry : d.rows(maps.at(std::stoi(link.at(1))))) {
                const std::string& table = data.at(std::stoi(entry.at(1)));
                // Runs on across all targets, because the table packs their items one after
                // another: if the first target has size 2 it uses rows 0 and 1, and the second
                // starts at row 2. A wrong size therefore misplaces everything after it.
                int row = 0;
                for (const auto& target : targetRows) {
                    const auto item = d.fields(table, std::to_string(row));
                    ASSERT_EQ(item.size(), 7u) << table << " " << row;
                    // The size is written in hex, so "10" means 16 rows.
                    const int size = std::stoi(item[0], nullptr, 16);
                    // The target in element or key 0 has the item's size.
                    const auto address = DescriptionFile::hex(target.at(1));
                    const DescriptionFile::Block* b = DescriptionFile::findBlock(blocks, address);
                    // Asserted, not just expected, because the next line uses both pointers. The
                    // address must be the start of a parameter, not merely lie within a block's
                    // range.
                    ASSERT_TRUE(b && b->param(address)) << target.at(1);
                    EXPECT_EQ(b->param(address)->size, size) << table << " " << item[6];
                    for (int k = 0; k < size; ++k, ++row) {
                        // Each row of the item has its own three data bytes in fields 1 to 3,
                        // while the size was taken from the item's first row only.
                        const auto bytes = d.fields(table, std::to_string(row));
                        for (int f : {1, 2, 3})
                            EXPECT_LT(std::stoi(bytes.at(f), nullptr, 16), 0x80) << table << " " << row;
                    }
                }
            }
        }
    }
}

} // namespace
