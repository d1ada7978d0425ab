// The shipped description against the device it describes: the symbolic name
// tables of the named addresses, the voice records of the voice library image
// and the effect parameters that each effect type defines.
#include "DescriptionFile.h"

#include "core/memapi/NS_LookupUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

const QString kDir = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN");

class DescriptionSet : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_main = new DescriptionFile;
        ASSERT_TRUE(s_main->load(kDir + "/TALVO-VORN.tpm"));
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
        int position = 0;
        for (const auto& row : s_main->rows(section)) {
            const Bytes address = DescriptionFile::hex(row.at(1));
            const DescriptionFile::Block* b = DescriptionFile::findBlock(*s_blocks, address);
            EXPECT_NE(b, nullptr) << row.at(1);
            if (!b)
                continue;
            const DescriptionFile::Param* first = b->param(address);
            EXPECT_TRUE(first && first->offset == 0) << b->name;
            out.emplace_back(b, position);
            position += b->memSize;
        }
        return out;
    }

    // Record position of the parameter at an address.
    static int position(const std::vector<std::pair<const DescriptionFile::Block*, int>>& voice, Bytes address)
    {
        for (const auto& [b, at] : voice)
            if (b->contains(address))
                if (const DescriptionFile::Param* p = b->param(address))
                    return at + p->offset;
        return -1;
    }

    // Initial value of the byte at a record position.
    static int initial(const std::vector<std::pair<const DescriptionFile::Block*, int>>& voice, int at)
    {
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
    ASSERT_GT(s_blocks->size(), 100u);
    for (const auto& b : *s_blocks) {
        SCOPED_TRACE(b.name);
        EXPECT_LE(b.memSize, 127);
        int bytes = 0;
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
        const auto board = boards.find(blockName);
        const auto& blocks = board == boards.end() ? *s_blocks : board->second;
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row, ++names) {
            // Element and key tables take the middle byte from the address: check every one.
            const int channels = row->block > 0xFF ? 1 : (row->block >= 0x47 ? 73 : 4);
            for (int ch = 0; ch < channels; ++ch) {
                const Bytes address = row->block > 0xFF
                    ? Bytes{uint8_t(row->block >> 8), uint8_t(row->block & 0xFF), uint8_t(row->param)}
                    : Bytes{uint8_t(row->block), uint8_t(ch), uint8_t(row->param)};
                const DescriptionFile::Block* b = DescriptionFile::findBlock(blocks, address);
                ASSERT_NE(b, nullptr) << row->name << " " << ch;
                const DescriptionFile::Param* p = b->param(address);
                ASSERT_NE(p, nullptr) << row->name << " " << ch;
                EXPECT_EQ(p->name, row->name);
            }
        }
    }
    EXPECT_EQ(names, 805);
}

TEST_F(DescriptionSet, MultiByteValuesSpanTheirLowBytes)
{
    struct Case
    {
        const char* board;  // nullptr: the main description
        Bytes address;
        int size;
    };
    const Case cases[] = {
        {nullptr, {0x40, 0x70, 0x22}, 2}, {nullptr, {0x41, 0x01, 0x03}, 2}, {nullptr, {0x43, 0x02, 0x01}, 2},
        {nullptr, {0x47, 0x05, 0x08}, 3},
        {"KM", {0x4C, 0x20, 0x0A}, 2},    {"KM", {0x4C, 0x20, 0x0F}, 2},    {"KM", {0x4C, 0x20, 0x17}, 2},
        {"ZB", {0x4C, 0x20, 0x00}, 2},    {"JL", {0x4C, 0x20, 0x09}, 2},    {"GX", {0x4C, 0x20, 0x17}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board ? c.board : "main") + " " + std::to_string(c.address[2]));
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
    struct Case
    {
        const char* layout;
        int size;
        uint8_t high;
        int reverb, chorus, insA, insB;
        std::vector<int> destinations;
        int tail;                // the fixed bytes a converted voice gets after its common part
        std::vector<int> fixed;
    };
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
        const int types[] = {c.reverb, c.chorus, c.insA, c.insB};
        for (uint8_t mid = 1; mid <= 4; ++mid) {
            EXPECT_EQ(position(voice, {c.high, mid, 0}), types[mid - 1]);
            for (uint8_t i = 0; i < 16; ++i)
                EXPECT_EQ(position(voice, {c.high, mid, uint8_t(2 + 2 * i)}), types[mid - 1] + 2 + 2 * i);
        }
        for (size_t i = 0; i < c.destinations.size(); ++i)
            EXPECT_EQ(position(voice, {c.high, 5, uint8_t(1 + 5 * i)}), c.destinations[i]);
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
    const int directory = s_main->number("libraryfile_Directory", "mem_offset");
    const int voices = s_main->number("library_Voice_Data", "mem_offset");
    EXPECT_EQ(s_main->number("libraryfile_Directory", "directorySize"), 13);
    // Category, directory position, record position, record size, voice count.
    const int expected[][5] = {{0, 128, 5632, 918, 128}, {1, 1792, 123136, 918, 128}, {2, 3456, 240640, 3903, 32},
                               {3, 3872, 365536, 337, 64}, {4, 4704, 387104, 337, 64}};
    const auto dirRows = s_main->rows("libraryfile_Directory");
    const auto voiceRows = s_main->rows("library_Voice_Data");
    const auto categories = s_main->list("voice_memory_category");
    const char* layouts[] = {"NormalVoiceBlocks", "DrumVoiceBlocks", "PluginVoiceBlocks"};
    ASSERT_EQ(dirRows.size(), 5u);
    ASSERT_EQ(voiceRows.size(), 5u);
    ASSERT_EQ(categories.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::stoi(dirRows[i][0]), expected[i][0]);
        EXPECT_EQ(directory + std::stoi(dirRows[i][2]), expected[i][1]);
        EXPECT_EQ(voices + std::stoi(voiceRows[i][2]), expected[i][2]);
        EXPECT_EQ(std::stoi(voiceRows[i][3]), expected[i][3]);
        EXPECT_EQ(std::stoi(voiceRows[i][1]), expected[i][4]);
        const int template_ = s_main->number(categories[i], "template");
        EXPECT_EQ(std::stoi(voiceRows[i][4]), template_);
        EXPECT_EQ(s_main->number(categories[i], "voice_num"), expected[i][4]);
        // The category's layout rows and the bank block list name the same blocks.
        EXPECT_EQ(s_main->rows(categories[i]), s_main->rows(layouts[template_]));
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
            if (p.link < 0)
                continue;
            ++sources;
            SCOPED_TRACE(p.name);
            ASSERT_LT(p.link, int(links.size()));
            const auto& link = links[p.link];
            // The type parameter offers the types of its assign table; each has a map entry.
            ASSERT_GE(p.assign, 100);
            const auto& range = ranges.at(p.assign - 100);
            const auto typeRows = s_main->rows(assignData.at(std::stoi(range.at(2))));
            EXPECT_EQ(std::stoi(range.at(1)) + 1, int(typeRows.size()));
            const std::string& map = maps.at(std::stoi(link.at(1)));
            ASSERT_EQ(s_main->rows(map).size(), typeRows.size());
            const auto targetRows = s_main->rows(targets.at(std::stoi(link.at(0))));
            ASSERT_EQ(targetRows.size(), 16u);
            for (const auto& t : targetRows) {
                const Bytes address = DescriptionFile::hex(t.at(1));
                EXPECT_EQ(address[0], p.address[0]);
                EXPECT_EQ(address[1], p.address[1]);
                const DescriptionFile::Block* tb = DescriptionFile::findBlock(*s_blocks, address);
                ASSERT_TRUE(tb && tb->param(address) && tb->param(address)->size == 2) << t.at(1);
            }
            for (size_t i = 0; i < typeRows.size(); ++i) {
                const auto& entry = s_main->fields(map, std::to_string(i));
                EXPECT_EQ(entry.at(0), typeRows[i].at(0));
                const std::string& table = data.at(std::stoi(entry.at(1)));
                SCOPED_TRACE(table);
                EXPECT_EQ(s_main->fields(table, "prmSize"), (std::vector<std::string>{"16", "1"}));
                for (int item = 0; item < 16; ++item) {
                    const auto first = s_main->fields(table, std::to_string(2 * item));
                    const auto second = s_main->fields(table, std::to_string(2 * item + 1));
                    ASSERT_EQ(first.size(), 7u);
                    ASSERT_EQ(second.size(), 4u);
                    EXPECT_EQ(first[0], "02");
                    const int lo = std::stoi(first[1], nullptr, 16) * 128 + std::stoi(second[1], nullptr, 16);
                    const int hi = std::stoi(first[2], nullptr, 16) * 128 + std::stoi(second[2], nullptr, 16);
                    const int init = std::stoi(first[3], nullptr, 16) * 128 + std::stoi(second[3], nullptr, 16);
                    EXPECT_TRUE(lo <= init && init <= hi) << first[6];
                    EXPECT_EQ(first[4], "4");
                    const int style = std::stoi(first[5]);
                    EXPECT_TRUE(style < 100 || style - 100 < int(styles.size())) << style;
                    // A parameter the type leaves unused is hidden (display style 0xFFFF).
                    EXPECT_EQ(lo == hi, style == -1) << first[6];
                    EXPECT_FALSE(first[6].empty());
                }
            }
        }
    }
    EXPECT_EQ(sources, 12);
}

TEST_F(DescriptionSet, ValueTextsAMusicianExpects)
{
    const auto styles = s_main->list("DispStyleList");
    auto text = [&](const std::string& style, const std::string& key) {
        for (const auto& row : s_main->rows(style))
            if (row.at(0) == key)
                return row.size() > 1 ? row[1] : std::string();
        return std::string("<missing>");
    };
    EXPECT_EQ(text("Pan", "01"), "L63");
    EXPECT_EQ(text("Pan", "40"), "C");
    EXPECT_EQ(text("Pan", "7F"), "R63");
    EXPECT_EQ(text("Note", "00"), "C-2");
    EXPECT_EQ(text("Note", "7F"), "G8");
    EXPECT_EQ(s_main->rows("Category").size(), 17u);
    // The element window draws the filter type's value as its graph type: 21 is the flat line.
    EXPECT_EQ(text("FilterType", "04"), "LPF12");
    EXPECT_EQ(text("FilterType", "12"), "LPF12+HPF12");
    EXPECT_EQ(text("FilterType", "15"), "Thru");
    // The user LFO graph's step counts by value.
    EXPECT_EQ(text("UserSteps", "00"), "2 steps");
    EXPECT_EQ(text("UserSteps", "03"), "6 steps");
    EXPECT_EQ(text("UserSteps", "06"), "16 steps");
    // Parameters that show those texts use the tables' ranges.
    auto find = [&](const std::string& name) -> const DescriptionFile::Param* {
        for (const auto& b : *s_blocks)
            for (const auto& p : b.params)
                if (p.name == name)
                    return &p;
        return nullptr;
    };
    struct Case
    {
        const char* param;
        const char* style;
        uint8_t min, max;
    };
    const Case cases[] = {{"kNrmComPan", "Pan", 1, 127},       {"kNrmElmNoteLimitHigh", "Note", 0, 127},
                          {"kNrmComVoiceMainCategory", "Category", 0, 16}, {"kDrmKeyPan", "Pan", 1, 127},
                          {"kPlgRevPan", "Pan", 1, 127},       {"kDrmChoPan", "Pan", 1, 127},
                          {"kNrmComARPType", "ArpType", 0, 127}, {"kNrmComCtrlSrc1", "CtrlSource", 0, 103},
                          {"kNrmComCtrlDest6", "CtrlDest", 0, 68}, {"kDrmKeyInsEffSwitch", "InsEffSw", 0, 2},
                          {"kNrmElmInsEffSwitch", "InsEffSw", 0, 2},
                          {"kNrmComQEDPortamentoMode", "PortaMode", 0, 1},
                          {"kNrmElmFilterType", "FilterType", 0, 21},
                          {"kNrmComUserWaveTotalStep", "UserSteps", 0, 6},
                          {"kDrmKeyWaveType", "KeyWaveType", 0, 1},    {"kDrmKeyAssign", "OnOff", 0, 1},
                          {"kNrmComLFOWave", "LFOWave", 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        const DescriptionFile::Param* p = find(c.param);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(styles.at(p->display - 100), c.style);
        EXPECT_EQ(p->mins.at(0), c.min);
        EXPECT_EQ(p->maxs.at(0), c.max);
    }
    EXPECT_EQ(text("KeyWaveType", "01"), "Voice");
    // The common LFO reaches the user wave that the user LFO window edits.
    EXPECT_EQ(text("LFOWave", "0C"), "User");
    // A drum key converted from the older editor's document plays wave 764 (bytes 5, 124).
    const DescriptionFile::Param* wave = find("kDrmKeyWaveNumber");
    ASSERT_NE(wave, nullptr);
    EXPECT_GE(wave->maxs.at(0) * 128 + wave->maxs.at(1), 764);
    EXPECT_EQ(styles.at(wave->display - 100), "Wave");
    EXPECT_EQ(text("Wave", "02FC"), "0765:Flute 61");
    // The filter graph's scales; a new voice starts with its filter open and answers velocity.
    struct Range
    {
        const char* param;
        int min, max, init;
    };
    const Range ranges[] = {{"kNrmElmFilterCutoffFreq", 0, 255, 255}, {"kDrmKeyFilterCutoffFreq", 0, 255, 255},
                            {"kNrmElmFilterGain", 0, 255, 128},       {"kNrmElmDistance", 0, 255, 128},
                            {"kNrmElmFilterResonance", 0, 70, 0},     {"kDrmKeyFilterResonance", 0, 70, 0},
                            {"kPlgElmVeloSensDepth", 0, 127, 64},     {"kPlgElmVeloSensOffset", 0, 127, 64}};
    auto value = [](const std::vector<uint8_t>& bytes) {
        return bytes.size() == 2 ? bytes[0] * 128 + bytes[1] : bytes.at(0);
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.param);
        const DescriptionFile::Param* p = find(r.param);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(value(p->mins), r.min);
        EXPECT_EQ(value(p->maxs), r.max);
        EXPECT_EQ(value(p->inits), r.init);
    }
    // Every key of a new drum voice sounds.
    EXPECT_EQ(find("kDrmKeyAssign")->inits.at(0), 1);
}

} // namespace
