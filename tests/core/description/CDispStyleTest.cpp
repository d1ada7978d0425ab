/*
 * Checks how a parameter value becomes display text. Built-in style numbers compute the text on a
 * fresh object, while styles from a description look the value up in a table that MakeList fills,
 * partly from the plug-in boards. show() makes both paths comparable by returning a marker text
 * when a style gives no answer.
 */
#include "core/description/CDispStyle.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <gtest/gtest.h>

namespace {

QString show(const CDispStyle& styles, short style, const QByteArray& value, CEditorBlk* block = nullptr)
{
    // The marker stays in place if nothing is written, so the check below catches a return value
    // that disagrees with the text.
    QString text = "<none>";
    const bool shown = styles.GetDispStyle(style, adr(value), static_cast<unsigned char>(value.size()), text, block);
    EXPECT_EQ(shown, text != "<none>");
    return text;
}

} // namespace

TEST(CDispStyleTest, BuiltInFormulas)
{
    CDispStyle styles;
    const struct {
        short style;
        const char* hex;
        QString text;
    } cases[] = {
        {1, "00040005", "5"},    {1, "00040000", "0"},   {1, "00030F0B", "5"}, {2, "0800", "0"},
        {2, "070F", "1"},        {3, "00", "  1"},       {4, "7F", "127"},     {5, "05", "  5"},
        {6, "7B", "12.3"},       {7, "0005", "0.05"},    {8, "00", "-64"},     {11, "00", "-192"},
        {19, "01", "195"},       {23, "05", "-5"},       {23, "00", "0"},      {25, "0400", "0"},
        {31, "0001000001", "0"}, {35, "00", "-1048576"}, {37, "03", "300"},    {3, "", "  1"},
        {32, "00", "<none>"},    {99, "00", "<none>"},   {0, "00", "<none>"},  {-1, "00", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(styles, c.style, bytes(c.hex)), c.text) << c.style << " " << c.hex;
}

TEST(CDispStyleTest, FileTablesByHexKey)
{
    CDispStyle styles;
    ASSERT_EQ(styles.MakeList(fixture("styles.tpm"), nullptr), 1);
    ASSERT_EQ(styles.GetList().size(), 4);
    EXPECT_EQ(show(styles, 100, bytes("7F01")), "On"); // szPrm 1 keeps the last byte
    EXPECT_EQ(show(styles, 100, bytes("01")), "On");
    // Keys are compared as upper-case hex text, so a row written in lower case is not found.
    EXPECT_EQ(show(styles, 100, bytes("0A")), "<none>"); // the file wrote "0a"
    EXPECT_EQ(show(styles, 101, bytes("00")), "second");
    EXPECT_EQ(show(styles, 104, bytes("00")), "<none>");
    EXPECT_EQ(show(styles, 500, bytes("00")), "<none>");
    // Without boards the empty voice-file section has no name and no rows.
    EXPECT_TRUE(styles.GetList().at(3).name.isNull());
    EXPECT_TRUE(styles.GetList().at(3).table.isEmpty());
}

TEST(CDispStyleTest, BoardSectionsAreCompletedFromTheBoards)
{
    BoardModel model;
    ASSERT_TRUE(model.read());
    CEditorBlk& blocks = model.blocks;
    CPlugInBoardBlk& boards = model.boards;

    CDispStyle styles;
    ASSERT_EQ(styles.MakeList(fixture("styles.tpm"), &boards), 1);
    const DSOBJ& names = styles.GetList().at(2);
    // Three boards leave two keys besides 000000 because two of them share 4C0207. A map keeps one
    // entry per key, unlike the row table in CAsgnStyle, which holds that row twice.
    EXPECT_EQ(names.table.keys(), (QList<QString>{"000000", "2C0107", "4C0207"}));
    EXPECT_EQ(names.table.value("2C0107"), "Alpha");
    EXPECT_EQ(names.table.value("4C0207"), "Gama"); // the later board replaces the text
    EXPECT_EQ(styles.GetList().at(3).table.value("2C0107"), "alpha.txt");

    // Style 500 needs both a selected board and the blocks passed in; without either it gives no
    // text.
    EXPECT_EQ(show(styles, 500, bytes("00"), &blocks), "<none>");
    boards.SetSelectedPlugInBoardNo(0);
    EXPECT_EQ(show(styles, 500, bytes("00"), &blocks), "Off");
    EXPECT_EQ(show(styles, 500, bytes("00"), nullptr), "<none>");
}

TEST(CDispStyleTest, MissingStyleSectionFails)
{
    // The second case does contain the named section, but ahead of the list that names it, where
    // it is not found. The third promises two rows and supplies one.
    const QStringList cases[] = {
        {"[DispStyleList]", "size=1", "0=Gone"},
        {"[Early]", "szPrm=0", "size=0", "[DispStyleList]", "size=1", "0=Early"},
        {"[DispStyleList]", "size=1", "0=Rows", "[Rows]", "szPrm=0", "size=2", "0=00,a"},
    };
    for (const QStringList& lines : cases) {
        CDispStyle styles;
        EXPECT_EQ(styles.MakeList(writeDescription(lines), nullptr), 0) << qPrintable(lines.join('|'));
    }
}
