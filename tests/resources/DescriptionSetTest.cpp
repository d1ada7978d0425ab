// The shipped description against the device it describes: the symbolic name
// tables of the named addresses, the voice records of the voice library image
// and the effect parameters that each effect type defines.
#include "DescriptionFile.h"

#include "core/memapi/NS_LookupUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace {

using Bytes = std::vector<uint8_t>;

// The macro has to expand to a string literal, because adjacent literals are joined at compile
// time. The paths built from kDir below therefore point into the bundle the build was configured
// with, whatever the working directory.
const QString kDir = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN");

// The rows name their parameters for a musician; the symbols of the name
// tables only give the address (of element or key 0; the multi's rows, which
// have no table, at part 1 and the insertion slots at their own addresses).
Bytes symbolAddress(const std::string& symbol)
{
    static const std::map<std::string, Bytes> untabled = {
        {"kMltRcvChannel", {0x37, 0x00, 0x03}},
        {"kSysInsSlot1", {0x36, 0x00, 0x4D}},
    };
    // These symbols are looked up before the name tables, because their addresses can't be derived
    // from a block and a parameter number found there.
    if (const auto found = untabled.find(symbol); found != untabled.end())
        return found->second;
    // Each table ends with a row whose name is null, so the inner loop needs no length. A block
    // above 0xFF packs two address bytes: block 0x4C20 with parameter 0x0A gives 4C 20 0A. A
    // smaller block is the high byte alone and gets middle byte 0, so block 0x41 with parameter 3
    // gives 41 00 03.
    for (const auto& [blockName, table] : NS_LookupUtility::blockTables)
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row)
            if (symbol == row->name)
                return row->block > 0xFF
                           ? Bytes{uint8_t(row->block >> 8), uint8_t(row->block & 0xFF), uint8_t(row->param)}
                           : Bytes{uint8_t(row->block), 0, uint8_t(row->param)};
    // An unknown symbol gives an empty address, which paramAt turns into a null parameter, so a
    // mistyped name fails at the caller's null check.
    return {};
}

const DescriptionFile::Param* paramAt(const std::vector<DescriptionFile::Block>& blocks, const Bytes& address)
{
    // The empty address is caught here, before findBlock sees it. Both an address in no block and
    // an address where no parameter starts come back as nullptr.
    const DescriptionFile::Block* b = address.empty() ? nullptr : DescriptionFile::findBlock(blocks, address);
    return b ? b->param(address) : nullptr;
}

// A shown name written as a symbol of the name tables: "k", a capital and letters.
bool hasSymbolShape(const std::string& name)
{
    // The size test comes first so that name[1] exists when it is read. The casts matter because
    // isupper and isalnum are undefined for negative char values, which non-ASCII text can
    // produce. "kNrmComPan" has the shape, while "Arp Switch" and "k" do not.
    return name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))
           && std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Loads the main description once per suite and keeps its parsed blocks beside it for the tests,
// which only read them. Its helpers turn a layout section into a list of blocks with their byte
// positions, and then answer two questions from that list: where an address lies in the voice
// record, and what initial value a record byte has. Fixtures derived from it share the same two
// pointers, and each suite fills and frees them again.
class DescriptionSet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_main = new DescriptionFile;
        ASSERT_TRUE(s_main->load(kDir + "/TALVO-VORN.tpm"));
        // The suite keeps its own vector of blocks. The helpers hand out pointers to its elements,
        // so it must not be resized or replaced while a suite runs.
        s_blocks = new std::vector<DescriptionFile::Block>(s_main->blocks());
    }
    static void TearDownTestSuite()
    {
        delete s_blocks;
        delete s_main;
    }

    // Byte position of every block of a voice layout in the voice record.
    static std::vector<std::pair<const DescriptionFile::Block*, int>> layout(const std::string& section)
    {
        std::vector<std::pair<const DescriptionFile::Block*, int>> out;
        // The record is the blocks laid end to end in row order, so a block starts at the sum of
        // the sizes before it. Reordering the rows of a layout section moves every later block in
        // the record.
        int position = 0;
        for (const auto& row : s_main->rows(section)) {
            const Bytes address = DescriptionFile::hex(row.at(1));
            const DescriptionFile::Block* b = DescriptionFile::findBlock(*s_blocks, address);
            // Google Test's ASSERT macros can only be used in functions returning void, so this
            // helper records the failure and skips the row. The positions after a skipped row come
            // out too low by the size of that block, so later mismatches can follow from this one.
            EXPECT_NE(b, nullptr) << row.at(1);
            if (!b)
                continue;
            const DescriptionFile::Param* first = b->param(address);
            // A layout row must name the first byte of its block. Otherwise the running position
            // would not be where the block begins, and adding parameter offsets to it would give
            // wrong record positions.
            EXPECT_TRUE(first && first->offset == 0) << b->name;
            out.emplace_back(b, position);
            position += b->memSize;
        }
        return out;
    }

    // Record position of the parameter at an address.
    static int position(const std::vector<std::pair<const DescriptionFile::Block*, int>>& voice, Bytes address)
    {
        // The result is the block's start plus the parameter's offset within it: element block 41
        // 01 starts at 298 + 155 = 453 in a normal voice, so a parameter at offset 3 lies at 456.
        // A result of -1 means that no block of this layout has a parameter starting at the
        // address.
        for (const auto& [b, at] : voice)
            if (b->contains(address))
                if (const DescriptionFile::Param* p = b->param(address))
                    return at + p->offset;
        return -1;
    }

    // Initial value of the byte at a record position.
    static int initial(const std::vector<std::pair<const DescriptionFile::Block*, int>>& voice, int at)
    {
        // This is the reverse search, from a position to a parameter. A parameter covers size
        // bytes from its start, and the distance into it picks the initial byte: for a two-byte
        // parameter starting at 10, position 11 returns inits[1]. A position that no parameter
        // covers gives -1.
        for (const auto& [b, start] : voice)
            for (const auto& p : b->params)
                if (start + p.offset <= at && at < start + p.offset + p.size)
                    return p.inits.at(at - start - p.offset);
        return -1;
    }

    static inline DescriptionFile* s_main = nullptr;
    static inline std::vector<DescriptionFile::Block>* s_blocks = nullptr;
};

TEST_F(DescriptionSet, BlocksFitADumpAndEveryDataByteHasARow)
{
    // Without this lower bound a description that parsed to nothing would pass, because the loop
    // below would have nothing to check.
    ASSERT_GT(s_blocks->size(), 100u);
    for (const auto& b : *s_blocks) {
        SCOPED_TRACE(b.name);
        // MIDI data bytes carry seven bits. A block of at most 127 bytes has a count that fits the
        // low count byte of a dump and leaves the high one zero.
        EXPECT_LE(b.memSize, 127);
        int bytes = 0;
        // One flag per data byte of the block. The loop proves that no parameter runs past the end
        // and that no two overlap; together with the sum of sizes checked after it, this means
        // each byte belongs to exactly one parameter.
        std::vector<bool> used(b.memSize);
        for (const auto& p : b.params) {
            ASSERT_TRUE(b.contains(p.address)) << p.name;
            EXPECT_LT(p.range, int(b.ranges.size()));
            for (int k = 0; k < p.size; ++k) {
                ASSERT_LT(p.offset + k, b.memSize) << p.name;
                EXPECT_FALSE(used[p.offset + k]) << p.name;
                used[p.offset + k] = true;
            }
            bytes += p.size;
        }
        EXPECT_EQ(bytes, b.memSize);
        // The pointer difference is the index of the block in the vector. It is used to look up
        // the section in block_list, so the check also requires the parsed blocks to stand in the
        // order of that list.
        EXPECT_EQ(s_main->number(s_main->list("block_list").at(&b - s_blocks->data()), "size"), b.memSize);
    }
}

TEST_F(DescriptionSet, EveryTableNameIsAParameterAtItsAddress)
{
    // The native tables live in the board descriptions, one table per board.
    std::map<std::string, std::vector<DescriptionFile::Block>> boards;
    for (const char* code : {"QH", "KM", "ZB", "WQ", "JL", "GX", "YN"}) {
        DescriptionFile board;
        ASSERT_TRUE(board.load(kDir + "/PlugIn/" + QString::fromLatin1(code) + ".tpm"));
        boards[std::string("kPluginNative") + code] = board.blocks();
    }
    int names = 0;
    for (const auto& [blockName, table] : NS_LookupUtility::blockTables) {
        SCOPED_TRACE(blockName);
        // The keys of the map are spelled like the names in blockTables, so a table such as
        // kPluginNativeQH finds its board. A name that is not among the boards is checked against
        // the main description.
        const auto board = boards.find(blockName);
        const auto& blocks = board == boards.end() ? *s_blocks : board->second;
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row, ++names) {
            // Element and key tables take the middle byte from the address: check every one.
            const int channels = row->block > 0xFF ? 1 : (row->block >= 0x47 ? 73 : 4);
            // A two-byte block already holds its middle byte and is tried once. A one-byte block
            // is tried for 73 keys when it is 0x47 or above, and for 4 elements when it is lower.
            // Here ch becomes the middle address byte, so a parameter missing for just one key or
            // element is reported with its number.
            for (int ch = 0; ch < channels; ++ch) {
                const Bytes address =
                    row->block > 0xFF ? Bytes{uint8_t(row->block >> 8), uint8_t(row->block & 0xFF), uint8_t(row->param)}
                                      : Bytes{uint8_t(row->block), uint8_t(ch), uint8_t(row->param)};
                const DescriptionFile::Block* b = DescriptionFile::findBlock(blocks, address);
                ASSERT_NE(b, nullptr) << row->name << " " << ch;
                const DescriptionFile::Param* p = b->param(address);
                ASSERT_NE(p, nullptr) << row->name << " " << ch;
                EXPECT_FALSE(hasSymbolShape(p->name)) << row->name << " " << ch;
            }
        }
    }
    // The exact total guards against a table that is dropped or ends too early, which would make
    // the loops check fewer names without failing. It has to change when names are added or
    // removed, here and in the test that walks the ranges.
    EXPECT_EQ(names, 805);
}

TEST_F(DescriptionSet, MultiByteValuesSpanTheirLowBytes)
{
    struct Case {
        const char* board; // nullptr: the main description
        Bytes address;
        int size;
    };
    // The address is that of the first byte and the size counts the bytes from there. For 47 05 08
    // with size 3, a lookup at 47 05 09 or 47 05 0A must find nothing, since a parameter is found
    // by its first byte only.
    const Case cases[] = {
        {nullptr, {0x40, 0x70, 0x22}, 2},
        {nullptr, {0x41, 0x01, 0x03}, 2},
        {nullptr, {0x43, 0x02, 0x01}, 2},
        {nullptr, {0x47, 0x05, 0x08}, 3},
        {"KM", {0x4C, 0x20, 0x0A}, 2},
        {"KM", {0x4C, 0x20, 0x0F}, 2},
        {"KM", {0x4C, 0x20, 0x17}, 2},
        {"ZB", {0x4C, 0x20, 0x00}, 2},
        {"JL", {0x4C, 0x20, 0x09}, 2},
        {"GX", {0x4C, 0x20, 0x17}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board ? c.board : "main") + " " + std::to_string(c.address[2]));
        // The vector is declared outside the branch because the file object ends with it, while
        // the blocks are still read below. The board's blocks are therefore copied out before the
        // file goes away.
        std::vector<DescriptionFile::Block> board;
        if (c.board) {
            DescriptionFile file;
            ASSERT_TRUE(file.load(kDir + "/PlugIn/" + QString::fromLatin1(c.board) + ".tpm"));
            board = file.blocks();
        }
        const auto& blocks = c.board ? board : *s_blocks;
        const DescriptionFile::Block* b = DescriptionFile::findBlock(blocks, c.address);
        ASSERT_NE(b, nullptr);
        const DescriptionFile::Param* p = b->param(c.address);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->size, c.size);
        // The bytes it spans are no parameters of their own.
        for (int k = 1; k < c.size; ++k)
            EXPECT_EQ(b->param({c.address[0], c.address[1], uint8_t(c.address[2] + k)}), nullptr);
    }
}

TEST_F(DescriptionSet, VoiceRecordsHaveTheLibraryLayout)
{
    struct Case {
        const char* layout;
        int size;
        uint8_t high;
        int reverb, chorus, insA, insB;
        std::vector<int> destinations;
        int tail; // the fixed bytes a converted voice gets after its common part
        std::vector<int> fixed;
    };
    // The numbers of a row depend on each other. In a normal voice the fixed bytes run from 293 to
    // 297, the elements start at 298, and four of 155 bytes end at 918, the record size. In a drum
    // voice 249 + 4 = 253, and 73 keys of 50 bytes end at 3903. Changing the size of one block
    // shifts the positions after it.
    const Case cases[] = {
        {"NormalVoiceBlocks", 918, 0x40, 85, 121, 158, 192, {228, 233, 238, 243, 248, 253}, 293, {0, 2, 16, 64, 0}},
        {"DrumVoiceBlocks", 3903, 0x46, 78, 114, 151, 185, {221, 226, 231, 236, 241, 246}, 249, {0, 84, 64, 0}},
        {"PluginVoiceBlocks", 337, 0x4C, 79, 115, 152, 186, {222, 227}, 230, {2, 16, 64, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto voice = layout(c.layout);
        int size = 0;
        for (const auto& [b, at] : voice)
            size += b->memSize;
        EXPECT_EQ(size, c.size);
        // The order must follow the middle address byte, since mid 1 to 4 picks types[0] to
        // types[3].
        const int types[] = {c.reverb, c.chorus, c.insA, c.insB};
        for (uint8_t mid = 1; mid <= 4; ++mid) {
            // The effect type sits at low address 0 and takes two bytes, followed by sixteen
            // two-byte parameters. Address and record position advance together: parameter 3 of
            // the chorus in a normal voice is at 40 02 08 and at 121 + 2 + 6 = 129.
            EXPECT_EQ(position(voice, {c.high, mid, 0}), types[mid - 1]);
            for (uint8_t i = 0; i < 16; ++i)
                EXPECT_EQ(position(voice, {c.high, mid, uint8_t(2 + 2 * i)}), types[mid - 1] + 2 + 2 * i);
        }
        // The destinations are five bytes apart both in the address and in the record, starting at
        // low address 1. Set 2 of a normal voice is at 40 05 0B and at record position 238.
        for (size_t i = 0; i < c.destinations.size(); ++i)
            EXPECT_EQ(position(voice, {c.high, 5, uint8_t(1 + 5 * i)}), c.destinations[i]);
        // The block with middle byte 0x70 opens the record, although its address is higher than
        // those of the effect blocks. Record order comes from the layout rows and not from sorting
        // addresses.
        EXPECT_EQ(position(voice, {c.high, 0x70, 0}), 0);
        // A new voice starts with what a converted one holds there.
        for (size_t i = 0; i < c.fixed.size(); ++i)
            EXPECT_EQ(initial(voice, c.tail + int(i)), c.fixed[i]) << c.tail + i;
    }
    const auto normal = layout("NormalVoiceBlocks");
    for (uint8_t e = 0; e < 4; ++e)
        EXPECT_EQ(position(normal, {0x41, e, 0}), 298 + 155 * e);
    const auto drum = layout("DrumVoiceBlocks");
    for (uint8_t k = 0; k < 73; ++k)
        EXPECT_EQ(position(drum, {0x47, k, 0}), 253 + 50 * k);
    EXPECT_EQ(position(layout("PluginVoiceBlocks"), {0x4C, 0x10, 0}), 234);
}

TEST_F(DescriptionSet, LibraryImageRegionsAndCategories)
{
    EXPECT_EQ(s_main->number("libraryfile_Com", "fileSize"), 409088);
    EXPECT_EQ(*s_main->value("libraryfile_Header", "header"), "B3915 DIZ V1.00");
    EXPECT_EQ(s_main->number("libraryfile_VoiceHeader", "mem_offset"), 64);
    // The rows of both regions store offsets from the start of their region, so these bases are
    // added before comparing with positions in the file.
    const int directory = s_main->number("libraryfile_Directory", "mem_offset");
    const int voices = s_main->number("library_Voice_Data", "mem_offset");
    EXPECT_EQ(s_main->number("libraryfile_Directory", "directorySize"), 13);
    // Category, directory position, record position, record size, voice count.
    const int expected[][5] = {{0, 128, 5632, 918, 128},
                               {1, 1792, 123136, 918, 128},
                               {2, 3456, 240640, 3903, 32},
                               {3, 3872, 365536, 337, 64},
                               {4, 4704, 387104, 337, 64}};
    // The five rows must join without gaps. 128 directory entries of 13 bytes take 1664 bytes, so
    // the second group starts at 128 + 1664 = 1792. 128 records of 918 bytes take 117504, so the
    // second group of records starts at 5632 + 117504 = 123136. A change of record size or voice
    // count moves every later start.
    const auto dirRows = s_main->rows("libraryfile_Directory");
    const auto voiceRows = s_main->rows("library_Voice_Data");
    const auto categories = s_main->list("voice_memory_category");
    const char* layouts[] = {"NormalVoiceBlocks", "DrumVoiceBlocks", "PluginVoiceBlocks"};
    ASSERT_EQ(dirRows.size(), 5u);
    ASSERT_EQ(voiceRows.size(), 5u);
    // Only the first five of the eighteen categories have a place in the library image, and row i
    // of both regions belongs to category i.
    ASSERT_EQ(categories.size(), 18u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::stoi(dirRows[i][0]), expected[i][0]);
        EXPECT_EQ(directory + std::stoi(dirRows[i][2]), expected[i][1]);
        EXPECT_EQ(voices + std::stoi(voiceRows[i][2]), expected[i][2]);
        EXPECT_EQ(std::stoi(voiceRows[i][3]), expected[i][3]);
        EXPECT_EQ(std::stoi(voiceRows[i][1]), expected[i][4]);
        // The template number indexes the array of layout names above, so it has to be 0, 1 or 2
        // for a category stored in the library.
        const int template_ = s_main->number(categories[i], "template");
        EXPECT_EQ(std::stoi(voiceRows[i][4]), template_);
        EXPECT_EQ(s_main->number(categories[i], "voice_num"), expected[i][4]);
        // The category's layout rows and the bank block list name the same blocks.
        EXPECT_EQ(s_main->rows(categories[i]), s_main->rows(layouts[template_]));
        // The record size written in the file is checked against the sum of the blocks the
        // category names, which ties the image to the layouts the other tests use.
        int size = 0;
        for (const auto& [b, at] : layout(categories[i]))
            size += b->memSize;
        EXPECT_EQ(size, expected[i][3]);
    }
}

TEST_F(DescriptionSet, EveryEffectTypeDefinesSixteenParameters)
{
    const auto styles = s_main->list("DispStyleList");
    const auto ranges = s_main->rows("AssignStyleList");
    const auto assignData = s_main->list("AssignStyleDataList");
    const auto links = s_main->rows("InitLinkList");
    const auto targets = s_main->list("Init adrs");
    const auto data = s_main->list("Init data");
    const auto maps = s_main->list("InitDataMapList");
    int sources = 0;
    for (const auto& b : *s_blocks) {
        for (const auto& p : b.params) {
            // Both conditions are needed. EQ types and arpeggio banks also have a link, but their
            // values are plain numbers and not positions in an assign table; they have a test of
            // their own.
            if (p.link < 0 || p.assign < 100)
                continue; // not an effect type
            ++sources;
            SCOPED_TRACE(p.name);
            ASSERT_LT(p.link, int(links.size()));
            const auto& link = links[p.link];
            // The type parameter offers the types of its assign table; each has a map entry.
            ASSERT_GE(p.assign, 100);
            // Assign numbers from 100 up are rows of AssignStyleList. Such a row holds the lowest
            // position, the highest position and the index of the table with the actual values, so
            // the highest position plus one must equal the number of table rows.
            const auto& range = ranges.at(p.assign - 100);
            const auto typeRows = s_main->rows(assignData.at(std::stoi(range.at(2))));
            EXPECT_EQ(std::stoi(range.at(1)) + 1, int(typeRows.size()));
            // A link row names two things: in column 0 the list of addresses to redefine, in
            // column 1 the map from a type to its data table.
            const std::string& map = maps.at(std::stoi(link.at(1)));
            ASSERT_EQ(s_main->rows(map).size(), typeRows.size());
            const auto targetRows = s_main->rows(targets.at(std::stoi(link.at(0))));
            ASSERT_EQ(targetRows.size(), 16u);
            for (const auto& t : targetRows) {
                const Bytes address = DescriptionFile::hex(t.at(1));
                // The targets must lie in the same block as the type parameter itself, so that
                // choosing a type for one effect never redefines the parameters of another.
                EXPECT_EQ(address[0], p.address[0]);
                EXPECT_EQ(address[1], p.address[1]);
                const DescriptionFile::Block* tb = DescriptionFile::findBlock(*s_blocks, address);
                ASSERT_TRUE(tb && tb->param(address) && tb->param(address)->size == 2) << t.at(1);
            }
            for (size_t i = 0; i < typeRows.size(); ++i) {
                // Map entries are found by position and repeat the type's value in column 0.
                // Comparing it with the assign table catches a type inserted in one list but not
                // in the other, which would give all the later types the wrong parameters.
                const auto& entry = s_main->fields(map, std::to_string(i));
                EXPECT_EQ(entry.at(0), typeRows[i].at(0));
                const std::string& table = data.at(std::stoi(entry.at(1)));
                SCOPED_TRACE(table);
                EXPECT_EQ(s_main->fields(table, "prmSize"), (std::vector<std::string>{"16", "1"}));
                for (int item = 0; item < 16; ++item) {
                    // Each parameter takes two numbered rows, 2 * item for the high byte and 2 *
                    // item + 1 for the low byte. Only the first row also carries the value style,
                    // the display style and the name, hence seven fields against four.
                    const auto first = s_main->fields(table, std::to_string(2 * item));
                    const auto second = s_main->fields(table, std::to_string(2 * item + 1));
                    ASSERT_EQ(first.size(), 7u);
                    ASSERT_EQ(second.size(), 4u);
                    EXPECT_EQ(first[0], "02");
                    // Both halves hold seven bits, so the high one counts 128 and not 256: the hex
                    // pair 07 and 68 means 7 * 128 + 104 = 1000.
                    const int lo = std::stoi(first[1], nullptr, 16) * 128 + std::stoi(second[1], nullptr, 16);
                    const int hi = std::stoi(first[2], nullptr, 16) * 128 + std::stoi(second[2], nullptr, 16);
                    const int init = std::stoi(first[3], nullptr, 16) * 128 + std::stoi(second[3], nullptr, 16);
                    EXPECT_TRUE(lo <= init && init <= hi) << first[6];
                    EXPECT_EQ(first[4], "4");
                    // Display styles from 100 up are positions in DispStyleList, so 100 is its
                    // first table. Smaller numbers are built-in styles and need no table.
                    const int style = std::stoi(first[5]);
                    EXPECT_TRUE(style < 100 || style - 100 < int(styles.size())) << style;
                    // A parameter the type leaves unused is hidden (display style 0xFFFF).
                    EXPECT_EQ(lo == hi, style == -1) << first[6];
                    EXPECT_FALSE(first[6].empty());
                }
            }
        }
    }
    // The filter above skips silently, so the fixed count shows that all the expected effect types
    // were really walked.
    EXPECT_EQ(sources, 12);
}

// The value of a parameter's bytes: 7-bit groups for two-byte values shown by
// style 4, whole bytes otherwise.
int valueOf(const Bytes& bytes, int assign)
{
    // The bytes are read most significant first. The pair 07 68 gives 1000 with assign 4 and 7 *
    // 256 + 104 = 1896 with another assign. A single byte is its own value in either case.
    int v = 0;
    for (uint8_t b : bytes)
        v = v * (bytes.size() == 2 && assign == 4 ? 128 : 256) + b;
    return v;
}

std::string hexKey(int value, int szPrm)
{
    char key[16];
    // The key has to match the text of the table's first column exactly: upper case and padded to
    // two digits per byte. Value 10 gives "0A" with szPrm 1 and "000A" with szPrm 2. A size of 0
    // is treated as one byte.
    std::snprintf(key, sizeof key, "%0*X", 2 * std::max(szPrm, 1), value);
    return key;
}

// The text of a value in a display table of a description file; "<missing>" when it has none.
std::string tableText(const DescriptionFile& file, const std::string& table, int value)
{
    // Rows are read once for each file and table and then kept, because the tests ask for a text
    // for each value in long ranges. The file is part of the key, since the same table name in
    // another file would be a different table.
    static std::map<std::pair<const DescriptionFile*, std::string>, std::map<std::string, std::string>> tables;
    auto [entry, added] = tables.try_emplace({&file, table});
    // If a value occurs twice, emplace keeps the first row. A row without a text column is stored
    // as an empty text, which differs from "<missing>" and counts as present.
    if (added)
        for (const auto& row : file.rows(table))
            entry->second.emplace(row.at(0), row.size() > 1 ? row[1] : std::string());
    const auto text = entry->second.find(hexKey(value, file.number(table, "szPrm")));
    return text == entry->second.end() ? "<missing>" : text->second;
}

// Range, default and shown texts of one parameter, as the readers define them.
struct Definition {
    // For a parameter with an assign table these three are positions in its rows, otherwise they
    // are the values themselves. In both cases they can be passed to tableText.
    int lo = 0, hi = 0, init = 0;
    std::string table; // empty: a built-in style or hidden
    int style = 0;
};

// Adds the board files to the main description, each with its own blocks, and reduces a parameter
// from either source to the range, default and display table that the tests compare. Google Test
// calls the static functions of the derived fixture only, so these call the base versions
// themselves: first when setting up, last when tearing down.
class ParameterWalk : public DescriptionSet {
protected:
    static void SetUpTestSuite()
    {
        DescriptionSet::SetUpTestSuite();
        s_boards = new std::map<std::string, std::pair<DescriptionFile, std::vector<DescriptionFile::Block>>>;
        for (const char* code : {"QH", "KM", "ZB", "WQ", "JL", "GX", "YN"}) {
            // The binding refers to the map entry just created, so the file and its blocks are
            // filled in place. They stay together because a display number of a board parameter
            // only makes sense with that board's own style list.
            auto& [file, blocks] = (*s_boards)[std::string("kPluginNative") + code];
            ASSERT_TRUE(file.load(kDir + QStringLiteral("/PlugIn/") + QLatin1String(code) + QStringLiteral(".tpm")));
            blocks = file.blocks();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_boards;
        DescriptionSet::TearDownTestSuite();
    }

    // The definition of a parameter of the main description or of a board file.
    static Definition define(const DescriptionFile& file, const DescriptionFile::Param& p)
    {
        Definition d;
        d.style = p.display;
        // Assign tables are read from the main description even when the parameter comes from a
        // board file. Only the display styles further down come from the file passed in.
        if (p.assign >= 100) {
            // A position in the rows of an assign table.
            const auto range = s_main->rows("AssignStyleList").at(p.assign - 100);
            d.lo = std::stoi(range.at(0));
            d.hi = std::stoi(range.at(1));
            const auto rows = s_main->rows(s_main->list("AssignStyleDataList").at(std::stoi(range.at(2))));
            // The default is stored as bytes while the range counts rows, so the row with equal
            // bytes is searched. If none matches, the default stays -1, which falls below a range
            // starting at 0 and fails the range check.
            d.init = -1;
            for (size_t i = 0; i < rows.size(); ++i)
                if (DescriptionFile::hex(rows[i].at(0)) == p.inits)
                    d.init = int(i);
        } else {
            d.lo = valueOf(p.mins, p.assign);
            d.hi = valueOf(p.maxs, p.assign);
            d.init = valueOf(p.inits, p.assign);
        }
        // The main description is recognised by its address, so callers must pass the shared
        // object itself and not a copy.
        const bool board = &file != s_main;
        const auto styles = file.list("DispStyleList");
        // Display numbers of tables start at 500 in a board file and at 100 in the main one: 503
        // on a board is styles[3] of that board, and 103 in the main file is styles[3] there.
        // Built-in styles and the hidden style -1 give a negative index and leave the table name
        // empty.
        const int index = p.display - (board ? 500 : 100);
        if (index >= 0 && index < int(styles.size()))
            d.table = styles[index];
        return d;
    }

    static const DescriptionFile::Param* find(const std::vector<DescriptionFile::Block>& blocks,
                                              const std::string& symbol)
    {
        return paramAt(blocks, symbolAddress(symbol));
    }

    static inline std::map<std::string, std::pair<DescriptionFile, std::vector<DescriptionFile::Block>>>* s_boards =
        nullptr;
};

TEST_F(ParameterWalk, EveryTableNameHasARangeAndATextForEveryValue)
{
    int names = 0;
    for (const auto& [blockName, table] : NS_LookupUtility::blockTables) {
        // File and blocks must come from the same place, otherwise the display numbers of the
        // parameter would be looked up in a foreign style list.
        const auto board = s_boards->find(blockName);
        const DescriptionFile& file = board == s_boards->end() ? *s_main : board->second.first;
        const auto& blocks = board == s_boards->end() ? *s_blocks : board->second.second;
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row, ++names) {
            SCOPED_TRACE(row->name);
            const DescriptionFile::Param* p = find(blocks, row->name);
            ASSERT_NE(p, nullptr);
            const Definition d = define(file, *p);
            if (std::string(row->name) == "kPlgNtvPluginBoardType")
                continue; // its rows are completed from the boards (ShippedDescription)
            EXPECT_TRUE(d.lo <= d.init && d.init <= d.hi) << d.lo << " " << d.init << " " << d.hi;
            // Only a parameter that an effect type leaves unused may be hidden.
            if (d.style == -1) {
                EXPECT_NE(std::string(row->name).find("Param"), std::string::npos);
            }
            // A built-in or hidden style has no texts to look up, so only the range check above
            // applies to it.
            if (d.table.empty())
                continue;
            // The whole range is walked, both ends included, because a gap inside a table would
            // not show in its first or last value. ASSERT stops at the first gap instead of
            // reporting one failure for each missing value.
            for (int v = d.lo; v <= d.hi; ++v)
                ASSERT_NE(tableText(file, d.table, v), "<missing>") << d.table << " " << v;
        }
    }
    EXPECT_EQ(names, 805);
}

TEST_F(ParameterWalk, ValuesShowWhatAMusicianExpects)
{
    struct Case {
        const char* board; // nullptr: the main description
        const char* param;
        const char* min;
        const char* init;
        const char* max;
    };
    const Case cases[] = {
        {nullptr, "kNrmComPan", "L63", "C", "R63"},
        {nullptr, "kNrmElmNoteLimitHigh", "C-2", "G8", "G8"},
        {nullptr, "kNrmElmEQ2Freq", "502Hz", "6.3kHz", "15.9kHz"},
        {nullptr, "kNrmElmEQ1Gain", "-12dB", "0dB", "+12dB"},
        {nullptr, "kNrmRevParam1", "300ms", "2.8s", "7.2s"},
        {nullptr, "kNrmComCtrlSrc1", "Pitch Bend", "Mod Wheel", "Assign 2"},
        {nullptr, "kPlgComCtrlSrc2", "Pitch Bend", "Mod Wheel", "Assign 2"},
        {nullptr, "kPlgComInsertionConnectType", "Parallel", "Parallel", "Ins A to B"},
        {nullptr, "kNrmComInsertionConnectType", "Parallel", "Parallel", "Ins B to A"},
        {nullptr, "kSysInsSlot1", "Part 1", "Off", "Off"},
        {nullptr, "kDrmKeyOutputSelect", "Main", "Main", nullptr},
        {"QH", "kPlgNtvQHUnisonSw", "Off", "Off", "On"},
        {"ZB", "kPlgNtvZBNoteSel1Pan", "L63", "C", "R63"},
        {"QH", "kPlgNtvQHTempo", "20bpm", "120bpm", "300bpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // When the main description is meant, this is the end iterator and must not be
        // dereferenced. That is why each later use tests c.board again.
        const auto board = c.board ? s_boards->find(std::string("kPluginNative") + c.board) : s_boards->end();
        const DescriptionFile& file = c.board ? board->second.first : *s_main;
        const DescriptionFile::Param* p = find(c.board ? board->second.second : *s_blocks, c.param);
        ASSERT_NE(p, nullptr);
        const Definition d = define(file, *p);
        ASSERT_FALSE(d.table.empty());
        EXPECT_EQ(tableText(file, d.table, d.lo), c.min);
        EXPECT_EQ(tableText(file, d.table, d.init), c.init);
        // A null maximum means that the last text is not fixed here, and only the first and the
        // default text are compared.
        if (c.max) {
            EXPECT_EQ(tableText(file, d.table, d.hi), c.max);
        }
    }
    // Plain numbers: the routing switches are bit fields that every set and destination starts in.
    struct Plain {
        const char* param;
        int lo, init, hi;
        const char* table;
    };
    // An empty table name is an expectation of its own: the parameter must be shown by a built-in
    // style. The default 0x3F sets the six lowest bits and 0x07 the three lowest, within a range
    // that allows all seven.
    const Plain plain[] = {{"kNrmElmCtrlBoxSw", 0, 0x3F, 127, ""},
                           {"kNrmElmLFOBoxSw", 0, 0x07, 127, ""},
                           {"kNrmElmFilterCutoffFreq", 0, 255, 255, "Number255"},
                           {"kDrmKeyFilterCutoffFreq", 0, 255, 255, "Number255"},
                           {"kNrmElmFilterGain", 0, 128, 255, ""},
                           {"kNrmElmFilterResonance", 0, 0, 70, "Number"},
                           {"kPlgElmVeloSensDepth", 0, 64, 127, "Number"},
                           {"kPlgElmMWPM", 0, 64, 127, ""},
                           {"kMltRcvChannel", 0, 0, 15, ""}};
    for (const Plain& c : plain) {
        SCOPED_TRACE(c.param);
        const DescriptionFile::Param* p = find(*s_blocks, c.param);
        ASSERT_NE(p, nullptr);
        const Definition d = define(*s_main, *p);
        EXPECT_EQ(d.table, c.table);
        EXPECT_EQ(d.lo, c.lo);
        EXPECT_EQ(d.init, c.init);
        EXPECT_EQ(d.hi, c.hi);
    }
    // The windows' own numbering of these lists.
    EXPECT_EQ(s_main->rows("Category").size(), 17u);
    EXPECT_EQ(tableText(*s_main, "FilterType", 4), "LPF12");
    EXPECT_EQ(tableText(*s_main, "FilterType", 21), "Thru");
    EXPECT_EQ(tableText(*s_main, "UserSteps", 0), "2 steps");
    EXPECT_EQ(tableText(*s_main, "UserSteps", 6), "16 steps");
    EXPECT_EQ(tableText(*s_main, "LFOWave", 12), "User");
    // What an effect type's parameters show, through the insertion type's link.
    const DescriptionFile::Param* insertion = find(*s_blocks, "kNrmInsAType");
    ASSERT_NE(insertion, nullptr);
    // Follows the same path as the effect type test: the link row names the map, the map row of a
    // type names its data table, and the table holds two rows for each item.
    const auto link = s_main->rows("InitLinkList").at(insertion->link);
    const std::string map = s_main->list("InitDataMapList").at(std::stoi(link.at(1)));
    // An effect item's first row holds the high 7-bit groups and its name, its second the low groups.
    auto effect = [&](const std::string& type, int item) {
        // If no row of the map has the wanted type, the name stays empty and the comparison with
        // the expected name fails. Item 2 reads rows 4 and 5 of the data table.
        Definition d;
        std::string name;
        for (const auto& row : s_main->rows(map)) {
            if (row.at(0) != type)
                continue;
            const std::string table = s_main->list("Init data").at(std::stoi(row.at(1)));
            const auto high = s_main->fields(table, std::to_string(2 * item));
            const auto low = s_main->fields(table, std::to_string(2 * item + 1));
            auto value = [&](int field) {
                return std::stoi(high.at(field), nullptr, 16) * 128 + std::stoi(low.at(field), nullptr, 16);
            };
            // The display number must be that of a table, 100 or above. A hidden or built-in style
            // gives a negative index, for which at() throws, so only items with a table can be
            // listed below. The style member is not used by these checks and is simply set to 0.
            d = {value(1), value(2), value(3), s_main->list("DispStyleList").at(std::stoi(high.at(5)) - 100), 0};
            name = high.at(6);
        }
        return std::make_pair(d, name);
    };
    struct Effect {
        const char* type;
        int item;
        const char* name;
        const char* min;
        const char* max;
    };
    const Effect effects[] = {{"0C00", 2, "Threshold", "-60dB", "0dB"},
                              {"0C00", 3, "Ratio", "1:1", "inf:1"},
                              {"0C00", 1, "Release", "1ms", "5.0s"},
                              {"0110", 12, "Er/Rev Balance", "E63>R", "E<R63"},
                              {"0C40", 0, "Low Freq", "32Hz", "2.0kHz"},
                              {"0810", 0, "Slow Speed", "0.00Hz", "10.16Hz"}};
    for (const Effect& e : effects) {
        SCOPED_TRACE(std::string(e.type) + " " + e.name);
        const auto [d, name] = effect(e.type, e.item);
        EXPECT_EQ(name, e.name);
        EXPECT_EQ(tableText(*s_main, d.table, d.lo), e.min);
        EXPECT_EQ(tableText(*s_main, d.table, d.hi), e.max);
    }
    // A drum key converted from the older editor's document plays wave 764.
    const DescriptionFile::Param* wave = find(*s_blocks, "kDrmKeyWaveNumber");
    ASSERT_NE(wave, nullptr);
    // A lower bound is enough here: the range may grow, but it must not shrink below the wave that
    // a converted key refers to.
    EXPECT_GE(define(*s_main, *wave).hi, 764);
    // A new normal voice sounds with element 1 only.
    int on = 0;
    // The switches of the elements are packed with element 1 as the highest bit. The defaults 1,
    // 0, 0, 0 build up 1, 2, 4, 8, which is 0b1000; if only element 2 were on, the result would be
    // 0b0100.
    for (uint8_t element = 0; element < 4; ++element) {
        const DescriptionFile::Param* assign = paramAt(*s_blocks, {0x41, element, 0x00});
        ASSERT_NE(assign, nullptr);
        on = on * 2 + assign->inits.at(0);
    }
    EXPECT_EQ(on, 0b1000);
}
// The voice memory categories, the bulk lists that frame them and the banks
// that parts select: every list agrees with the others row by row.
class SetStructure : public DescriptionSet {
protected:
    // The number of blocks in layout t, the data sets a framed voice of template t carries.
    static int layoutBlocks(int t) { return int(s_main->rows(s_main->list("bank_block_adrs_list").at(t)).size()); }

    // Header (footer) row matching an address, as the receive matches it: (category, number) or (-1, -1).
    static std::pair<int, int> match(const std::string& section, const Bytes& address)
    {
        for (const auto& row : s_main->rows(section)) {
            const Bytes m = DescriptionFile::hex(row.at(1)), lo = DescriptionFile::hex(row.at(2)),
                        hi = DescriptionFile::hex(row.at(3));
            // Where the two limits are equal, the byte is fixed and must equal the row's own
            // address; where they differ, the byte may be anything between them, ends included.
            // The first matching row wins, which is unambiguous only because the headers differ in
            // their first two bytes, as checked further down.
            bool ok = true;
            for (size_t j = 0; ok && j < 3; ++j)
                ok = lo[j] == hi[j] ? address[j] == m[j] : lo[j] <= address[j] && address[j] <= hi[j];
            if (ok) {
                // Column 4 tells which address byte carries the voice number, counted from its
                // lower limit, and column 5 is the category. Address 0E 00 05 gives category 0 and
                // number 5.
                const int pos = std::stoi(row.at(4));
                return {std::stoi(row.at(5)), uint8_t(address[pos] - lo[pos])};
            }
        }
        return {-1, -1};
    }
};

TEST_F(SetStructure, CategoriesLayoutsAndTemplates)
{
    struct Case {
        const char* name;
        int templ, voices;
        bool current, preset, edit;
    };
    // The order is part of the description, because other lists refer to a category by its index:
    // 0 to 4 are the user memories, 5 to 13 the presets, and 14 to 17 the current voices followed
    // by the multi. Inserting a category in the middle would shift the numbers used by the header
    // rows and the copy table.
    const Case cases[] = {{"Normal User 1", 0, 128, false, false, true},
                          {"Normal User 2", 0, 128, false, false, true},
                          {"Drum User", 1, 32, false, false, true},
                          {"Plugin User 1", 2, 64, false, false, true},
                          {"Plugin User 2", 2, 64, false, false, true},
                          {"Normal Preset", 0, 128, false, true, false},
                          {"Drum Preset", 1, 128, false, true, false},
                          {"XQR715-QH Preset", 2, 128, false, true, false},
                          {"XQR715-KM Preset", 2, 128, false, true, false},
                          {"XQR715-ZB Preset", 2, 128, false, true, false},
                          {"XQR715-WQ Preset", 2, 128, false, true, false},
                          {"XQR715-JL Preset", 2, 128, false, true, false},
                          {"XQR715-GX Preset", 2, 128, false, true, false},
                          {"XQR715-YN Preset", 2, 128, false, true, false},
                          {"Current Normal", 0, 1, true, false, false},
                          {"Current Drum", 1, 1, true, false, false},
                          {"Current Plug-in", 2, 1, true, false, false},
                          {"Current Multi", 3, 1, false, false, false}};
    const auto categories = s_main->list("voice_memory_category");
    const auto layouts = s_main->list("bank_block_adrs_list");
    // The sizes must agree before the loop, since it reads the local array of cases with the index
    // of the description's list.
    ASSERT_EQ(categories.size(), std::size(cases));
    ASSERT_EQ(layouts.size(), 4u);
    EXPECT_EQ(s_main->list("LibHdrTplList").size(), 4u);
    EXPECT_EQ(s_main->number("voice_memory_template", "size"), 0);
    for (size_t i = 0; i < categories.size(); ++i) {
        const Case& c = cases[i];
        const std::string& section = categories[i];
        SCOPED_TRACE(section);
        EXPECT_EQ(*s_main->value(section, "name"), c.name);
        EXPECT_EQ(s_main->number(section, "template"), c.templ);
        EXPECT_EQ(s_main->number(section, "voice_num"), c.voices);
        EXPECT_EQ(s_main->number(section, "current"), int(c.current));
        EXPECT_EQ(s_main->number(section, "edit"), int(c.edit));
        // A preset category is marked by the presence of the key, whatever its value, and the
        // other tests recognise presets in the same way.
        EXPECT_EQ(s_main->value(section, "preset_voice") != nullptr, c.preset);
        EXPECT_EQ(s_main->rows(section), s_main->rows(layouts.at(c.templ)));
        // Every category has name keys; the multi's name lies in none of its blocks.
        const Bytes name = DescriptionFile::hex(s_main->fields(section, "voice_name_adrs").at(1));
        EXPECT_EQ(s_main->fields(section, "voice_name_adrs").at(2), "10");
        bool held = false;
        for (const auto& row : s_main->rows(section))
            held = held || DescriptionFile::findBlock(*s_blocks, DescriptionFile::hex(row.at(1)))->contains(name);
        // Template 3 is the multi. For the other templates the name must lie in one of the
        // category's blocks, so that it travels with the voice data.
        EXPECT_EQ(held, c.templ != 3);
    }
    EXPECT_EQ(layoutBlocks(3), 17);
    // The header templates: name, voice number and category; the multi's is empty.
    const auto templates = s_main->list("LibHdrTplList");
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(templates[t]);
        const auto rows = s_main->rows(templates[t]);
        ASSERT_EQ(rows.size(), 3u);
        // The first two hex digits of the first layout row are the high address byte of the voice
        // kind. A normal voice gives "40", so its name must be at 407000 and its category at
        // 40700C.
        const std::string high = s_main->rows(layouts[t]).at(0).at(1).substr(0, 2);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "3", "0", high + "7000", "000000", "10", "0", "Name"}));
        EXPECT_EQ(rows[1].at(1), "0");
        EXPECT_EQ(rows[1].at(6), "3");
        EXPECT_EQ(rows[2].at(3), high + "700C");
        EXPECT_EQ(s_main->list("DispStyleList").at(std::stoi(rows[2].at(6)) - 100), "Category");
    }
    EXPECT_EQ(s_main->number(templates[3], "size"), 0);
}

TEST_F(SetStructure, BulkListsFrameWhatTheReceiveExpects)
{
    const auto req = s_main->list("bulk_req_list");
    const auto out = s_main->rows("bulk_out_list");
    // The two lists belong together row by row, so an entry added to one of them needs its partner
    // in the other.
    ASSERT_EQ(req.size(), out.size());
    const std::vector<std::string> names = {
        "Multi", "Normal User 1", "Normal User 2", "Drum User", "Plug-in 1 User", "Plug-in 2 User", "All"};
    ASSERT_EQ(req.size(), names.size());
    // Collects the single item of the first six requests. The "All" request must then repeat the
    // five voice items in the same order, without the multi that comes first.
    std::vector<std::vector<std::string>> framed;
    for (size_t r = 0; r < names.size(); ++r) {
        SCOPED_TRACE(names[r]);
        EXPECT_EQ(*s_main->value(req[r], "name"), names[r]);
        EXPECT_EQ(out[r].at(0), names[r]);
        const auto items = s_main->rows(req[r]);
        if (r < 6) {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].back(), "1"); // framed by a header and a footer
            framed.push_back(items[0]);
        }
        if (r == 6) {
            EXPECT_EQ(items, std::vector<std::vector<std::string>>(framed.begin() + 1, framed.end()));
        }
    }
    // After the name comes the count, 5, and then the numbers of the five rows that "All" stands
    // for. Row 0, the multi, is left out here too.
    EXPECT_EQ(out[6], (std::vector<std::string>{"All", "5", "1", "2", "3", "4", "5"}));
    // Every item sends its category's layout, framed as the receive matches it.
    const auto items = s_main->list("bulk_out_item_list");
    const auto categories = s_main->list("voice_memory_category");
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        const int category = s_main->number(items[i], "LibCateNo");
        const int templ = s_main->number(categories.at(category), "template");
        std::vector<std::string> layout;
        for (const auto& row : s_main->rows(items[i])) {
            EXPECT_EQ(row.at(2), "000000");
            EXPECT_EQ(row.at(3), "000000");
            layout.push_back(row.at(1));
        }
        // The block addresses have to agree in order as well as in content, because the position
        // of a block in the record depends on the blocks before it.
        std::vector<std::string> expected;
        for (const auto& row : s_main->rows(s_main->list("bank_block_adrs_list").at(templ)))
            expected.push_back(row.at(1));
        EXPECT_EQ(layout, expected);
        const auto header = s_main->fields(items[i], "header");
        const auto footer = s_main->fields(items[i], "hooter");
        // Column 3 is the upper limit of the header address, so its third byte is the highest
        // voice number. It is also one less than the voice count: 0x7F for a memory of 128 voices.
        const Bytes last = DescriptionFile::hex(header.at(3));
        // The first and the last voice are the edges of the range. If both match with the right
        // number, the lower limit and the width of the header row are right.
        for (int voice : {0, int(last[2])}) {
            const Bytes h = {0x0E, DescriptionFile::hex(header.at(1))[1], uint8_t(voice)};
            const Bytes f = {0x0F, h[1], uint8_t(voice)};
            EXPECT_EQ(match("header", h), std::make_pair(category, voice));
            EXPECT_EQ(match("hooter", f), std::make_pair(category, voice));
        }
        EXPECT_EQ(s_main->number(categories.at(category), "voice_num"), last[2] + 1);
        // Header and footer differ only in their first byte, 0E against 0F. The remaining digits
        // identify the memory and must be equal.
        EXPECT_EQ(footer.at(1).substr(2), header.at(1).substr(2));
        EXPECT_EQ(int(layout.size()), layoutBlocks(templ));
    }
    // Current-voice row t serves template t: the edit buffer's fixed replies, then the multi.
    const char* replies[] = {"0E0F00", "0E2F00", "0E1F00", "0E1100"};
    // The rows are indexed by template, but the reply addresses do not rise with it: the drum
    // voice, template 1, answers with 0E2F00 and the plug-in voice, template 2, with 0E1F00.
    // Sorting them by address would swap the two.
    const auto current = s_main->list("bulk_out_current_list");
    ASSERT_EQ(current.size(), 4u);
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(s_main->fields(current[t], "header").at(1), replies[t]);
        EXPECT_EQ(s_main->fields(current[t], "hooter").at(1), "0F" + std::string(replies[t]).substr(2));
        EXPECT_EQ(int(s_main->rows(current[t]).size()), layoutBlocks(t));
        // The categories of the current voices follow each other from 14, so template 2 must be
        // recognised as category 16.
        EXPECT_EQ(match("header", DescriptionFile::hex(replies[t])).first, 14 + t);
        EXPECT_EQ(s_main->number(s_main->list("EditBuffSelPrmChngList").at(t), "size"), 0);
    }
    EXPECT_EQ(s_main->number("EditBuffSelPrmChngList", "mode"), 0);
    // Multiple-bulk frames match no category.
    EXPECT_EQ(match("header", {0x0E, 0x7F, 0x00}).first, -1);
    EXPECT_EQ(match("hooter", {0x0F, 0x7F, 0x00}).first, -1);
    // Headers and footers pair up, and no address matches two rows.
    const auto headers = s_main->rows("header");
    const auto footers = s_main->rows("hooter");
    ASSERT_EQ(headers.size(), footers.size());
    for (size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(footers[i].at(1), "0F" + headers[i].at(1).substr(2));
        EXPECT_EQ(std::vector<std::string>(footers[i].begin() + 2, footers[i].end()),
                  std::vector<std::string>(headers[i].begin() + 2, headers[i].end()));
        // Four hex digits are the first two address bytes. Each header is compared with those
        // before it, which covers every pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(headers[i].at(1).substr(0, 4), headers[j].at(1).substr(0, 4));
    }
    // The preset request: one framed item per preset category.
    EXPECT_EQ(s_main->number("common_info", "preset_mode"), 1);
    const auto presets = s_main->rows(s_main->list("preset_bulk_req_list").at(0));
    // The expected list is derived from the categories themselves, so a new preset category
    // without a request item, or one in a different order, is noticed.
    std::vector<int> expected;
    for (size_t c = 0; c < categories.size(); ++c)
        if (s_main->value(categories[c], "preset_voice"))
            expected.push_back(int(c));
    ASSERT_EQ(presets.size(), expected.size());
    for (size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ(match("header", DescriptionFile::hex(presets[i].at(1))).first, expected[i]);
}

TEST_F(SetStructure, BanksAgreeWithTheCopyDescriptions)
{
    DescriptionFile parts;
    ASSERT_TRUE(parts.load(kDir + "/parts.ini"));
    const int count = parts.number("VoiceSelectType0", "CategoryNum");
    ASSERT_EQ(count, s_main->number("PrmCopyInfo", "bank_size"));
    const auto categories = s_main->list("voice_memory_category");
    const auto styles = s_main->list("DispStyleList");
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < count; ++i) {
        // The bank rows are numbered from 1 and the copy rows from 0, so bank i + 1 belongs to
        // copy row i.
        const auto bank = parts.fields("VoiceSelectType0", std::to_string(i + 1));
        const auto copy = s_main->fields("PrmCopyInfo", std::to_string(i));
        ASSERT_EQ(bank.size(), 6u);
        SCOPED_TRACE(bank[1]);
        const int msb = std::stoi(bank[4]), lsb = std::stoi(bank[5]);
        // A part selects its bank by this pair of numbers, so insert reports a second bank with
        // the same pair as a failure.
        EXPECT_TRUE(pairs.insert({msb, lsb}).second);
        EXPECT_LT(msb, 128);
        EXPECT_LT(lsb, 128);
        // The same bank numbers are written in decimal in parts.ini and in hex in the copy table,
        // hence the different bases.
        EXPECT_EQ(std::stoi(copy.at(0), nullptr, 16), msb);
        EXPECT_EQ(std::stoi(copy.at(1), nullptr, 16), lsb);
        const int category = std::stoi(copy.at(2));
        const int voices = s_main->number(categories.at(category), "voice_num");
        EXPECT_TRUE(s_main->has("Info" + copy.at(3)));
        // The fourth field has two meanings. For a bank marked 1 it is a category among the five
        // user memories; for the others it is the index of the table with the preset names.
        if (bank[0] == "1") {
            EXPECT_EQ(std::stoi(bank[3]), category);
            EXPECT_LT(category, 5);
        } else {
            // A preset table's number is never read as a category, and names every program.
            const int table = std::stoi(bank[3]);
            EXPECT_GE(table, int(categories.size()));
            EXPECT_NE(s_main->value(categories.at(category), "preset_voice"), nullptr);
            // The index is used directly here, without taking off 100 as for a display style.
            const std::string& names = styles.at(table);
            for (int program = 0; program < voices; ++program) {
                const std::string name = tableText(*s_main, names, program);
                EXPECT_NE(name, "<missing>");
                // Ten is also the name length that the voice name addresses give.
                EXPECT_LE(name.size(), 10u);
            }
        }
    }
    // A multi part starts with the bank a multi receive falls back to.
    const auto first = s_main->fields("PrmCopyInfo", "0");
    const auto part =
        std::find_if(s_blocks->begin(), s_blocks->end(), [](const auto& b) { return b.name == "kMultiPart1"; });
    // The block is searched by name and the result is dereferenced below, so the test has to stop
    // here if it was not found.
    ASSERT_NE(part, s_blocks->end());
    EXPECT_EQ(part->param({0x37, 0x00, 0x00})->inits.at(0), std::stoi(first.at(0), nullptr, 16));
    EXPECT_EQ(part->param({0x37, 0x00, 0x01})->inits.at(0), std::stoi(first.at(1), nullptr, 16));
    EXPECT_EQ(s_main->number("PrmCopyInfo", "repeat_cnt"), 16);
    EXPECT_EQ(s_main->fields("PrmCopyInfo", "Trigger").at(1), "370002");
    // The part arpeggio rule: a switch byte of each part and its receive channel.
    const auto functions = s_main->list("param_special_func");
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(s_main->number(functions[0], "func_type"), 100);
    EXPECT_EQ(s_main->number(functions[0], "repeat_cnt"), 16);
    const auto row = s_main->fields(functions[0], "0");
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[3], "370003");
    EXPECT_EQ(part->param(DescriptionFile::hex(row[1]))->name, "Arp Switch");
}

TEST_F(SetStructure, LinkedDefinitionsKeepTheirTargetsInRange)
{
    // For every value of an EQ type or an arpeggio bank, each target is in range and named, or hidden.
    const auto links = s_main->rows("InitLinkList");
    const auto targets = s_main->list("Init adrs");
    const auto data = s_main->list("Init data");
    const auto maps = s_main->list("InitDataMapList");
    const auto styles = s_main->list("DispStyleList");
    int sources = 0;
    // These parameters are linked like effect types, but their values are plain numbers from 0 up.
    // The map therefore needs one entry more than the highest value; a maximum of 5 asks for six
    // entries.
    for (const char* name :
         {"kNrmElmEQType", "kDrmKeyEQType", "kNrmComARPTypeBank", "kDrmComARPTypeBank", "kPlgComARPTypeBank"}) {
        SCOPED_TRACE(name);
        const DescriptionFile::Param* p = paramAt(*s_blocks, symbolAddress(name));
        ASSERT_NE(p, nullptr);
        ASSERT_GE(p->link, 0);
        ++sources;
        const auto& link = links.at(p->link);
        const auto targetRows = s_main->rows(targets.at(std::stoi(link.at(0))));
        const auto map = s_main->rows(maps.at(std::stoi(link.at(1))));
        EXPECT_EQ(int(map.size()), valueOf(p->maxs, p->assign) + 1);
        for (const auto& entry : map) {
            const auto items = s_main->rows(data.at(std::stoi(entry.at(1))));
            // Items and targets are matched by position, so each data table must have exactly one
            // row per target address.
            ASSERT_EQ(items.size(), targetRows.size());
            for (const auto& item : items) {
                SCOPED_TRACE(entry.at(0) + " " + item.at(6));
                // These targets are single bytes, as the "01" checked below says, so a field is
                // the whole value and no second row is combined with it.
                const int lo = std::stoi(item.at(1), nullptr, 16), hi = std::stoi(item.at(2), nullptr, 16),
                          init = std::stoi(item.at(3), nullptr, 16), style = std::stoi(item.at(5));
                EXPECT_EQ(item.at(0), "01");
                // A hidden target is pinned to a single value. It has no text to look up, so the
                // remaining checks are skipped for it.
                if (style == -1) {
                    EXPECT_EQ(lo, hi);
                    continue;
                }
                EXPECT_TRUE(lo <= init && init <= hi);
                if (style >= 100) {
                    for (int v = lo; v <= hi; ++v)
                        EXPECT_NE(tableText(*s_main, styles.at(style - 100), v), "<missing>") << v;
                }
            }
        }
    }
    EXPECT_EQ(sources, 5);
}

// Messages formed from the shipped templates alone, and the header rows they match.
TEST_F(SetStructure, MessagesFormedFromTheTemplates)
{
    const auto format = [&](const std::string& name) { return s_main->fields(name, "midi_format"); };
    const Bytes dumpTemplate = DescriptionFile::hex(format("BulkDump").at(1));
    const Bytes requestTemplate = DescriptionFile::hex(format("BulkRequest").at(1));
    // The first field of midi_format states the length of the template in bytes, and the second
    // holds the bytes in hex.
    ASSERT_EQ(int(dumpTemplate.size()), std::stoi(format("BulkDump").at(0)));
    const int countAt = s_main->number("BulkDump", "byte_count_pos");
    const int addressAt = s_main->number("BulkDump", "adrs_pos");
    const int checksumFrom = std::stoi(s_main->fields("BulkDump", "checksum").at(0));
    // Builds a dump in the order the format needs: fixed start, count, address, data, checksum and
    // end byte. The count covers the data only, and the checksum comes after everything it sums.
    auto dump = [&](const Bytes& address, const Bytes& data) {
        Bytes m = dumpTemplate;
        // Brings the message to exactly the length where the address begins. The two count bytes
        // then exist before they are written, and the address appended next lands at its place.
        m.resize(size_t(addressAt));
        m[size_t(countAt)] = uint8_t(data.size() / 256);
        m[size_t(countAt) + 1] = uint8_t(data.size() % 256);
        m.insert(m.end(), address.begin(), address.end());
        m.insert(m.end(), data.begin(), data.end());
        int sum = 0;
        for (size_t i = size_t(checksumFrom); i < m.size(); ++i)
            sum += m[i];
        // The sum of the covered bytes and the checksum is a multiple of 128. For 0E 00 05 without
        // data the sum is 14 + 5 = 19, and -19 & 0x7F is 109, or 0x6D. The mask also keeps the
        // byte within the seven bits MIDI allows for data.
        m.push_back(uint8_t(-sum & 0x7F));
        m.push_back(0xF7);
        return m;
    };
    // A request has neither count nor checksum, so its address follows the template directly.
    auto request = [&](const Bytes& address) {
        Bytes m = requestTemplate;
        m.insert(m.end(), address.begin(), address.end());
        m.push_back(0xF7);
        return m;
    };
    struct Vector {
        Bytes message, expected;
        const char* section; // the header or footer list it matches, or nullptr
        int category, number;
    };
    // The expected bytes are written out in full instead of being computed, so a wrong template or
    // checksum rule can't confirm itself. The first message carries data at an ordinary address
    // and must match no header, hence -1 for both results.
    const Vector vectors[] = {
        {dump({0x36, 0x00, 0x4D}, {0x7F, 0x7F, 0x7F, 0x7F}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x04, 0x36, 0x00, 0x4D, 0x7F, 0x7F, 0x7F, 0x7F, 0x7D, 0xF7},
         "header",
         -1,
         -1},
        {request({0x0E, 0x00, 0x05}), {0xF0, 0x7D, 0x20, 0x4B, 0x0E, 0x00, 0x05, 0xF7}, nullptr, 0, 0},
        {dump({0x0E, 0x00, 0x05}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x00, 0x05, 0x6D, 0xF7},
         "header",
         0,
         5},
        {dump({0x0F, 0x00, 0x05}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0F, 0x00, 0x05, 0x6C, 0xF7},
         "hooter",
         0,
         5},
        {dump({0x0E, 0x0F, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x0F, 0x00, 0x63, 0xF7},
         "header",
         14,
         0},
        {dump({0x0E, 0x2F, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x2F, 0x00, 0x43, 0xF7},
         "header",
         15,
         0},
        {dump({0x0E, 0x1F, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x1F, 0x00, 0x53, 0xF7},
         "header",
         16,
         0},
        {dump({0x0E, 0x11, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x11, 0x00, 0x61, 0xF7},
         "header",
         17,
         0},
        {dump({0x0F, 0x11, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0F, 0x11, 0x00, 0x60, 0xF7},
         "hooter",
         17,
         0},
        {dump({0x0E, 0x7F, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x7F, 0x00, 0x73, 0xF7},
         "header",
         -1,
         -1},
        {dump({0x0F, 0x7F, 0x00}, {}),
         {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0F, 0x7F, 0x00, 0x72, 0xF7},
         "hooter",
         -1,
         -1},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(v.message, v.expected);
        // In a dump the address is in bytes 6 to 8. The request is left out by its null section,
        // since its address already starts at byte 4.
        if (v.section) {
            EXPECT_EQ(match(v.section, {v.message[6], v.message[7], v.message[8]}),
                      std::make_pair(v.category, v.number));
        }
    }
    // The receive's format test accepts the data-carrying dump: template bytes, count and checksum.
    const Bytes& accept = vectors[0].message;
    for (size_t i = 0; i < dumpTemplate.size(); ++i)
        EXPECT_EQ(accept[i], dumpTemplate[i]) << i;
    const int count = accept[size_t(countAt)] * 256 + accept[size_t(countAt) + 1];
    // The count must be what remains of the message after the part before the address, three
    // address bytes, and the checksum with the end byte: 15 - 6 - 3 - 2 = 4 for the first message.
    EXPECT_EQ(count, int(accept.size()) - addressAt - 3 - 2);
    int sum = 0;
    // The sum stops before the last two bytes, the checksum itself and the end byte. Here the
    // bytes 04 36 00 4D and four times 7F add up to 643, which leaves 3 modulo 128, so the
    // checksum is 125, or 0x7D.
    for (size_t i = size_t(checksumFrom); i + 2 < accept.size(); ++i)
        sum += accept[i];
    EXPECT_EQ(accept[accept.size() - 2], (-sum) & 0x7F);
}

} // namespace
