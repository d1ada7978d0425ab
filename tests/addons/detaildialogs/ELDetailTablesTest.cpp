// The element detail window's tables, checked as data: what the builder and
// init() are handed, before a widget exists.

#include "addons/detaildialogs/forms/ELDetailForm.h"

#include "core/memapi/NS_LookupUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ELDetailTables;

const FormRow* rowNamed(const std::string& name)
{
    const auto* row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const FormRow& r) { return name == r.name; });
    return row == std::end(kRows) ? nullptr : row;
}

bool isBoundKind(FormKind kind)
{
    return kind == FormKind::TextSlider || kind == FormKind::Fader || kind == FormKind::Popup;
}

// "FEkNormalElementEQ/kNrmElmEQ1Freq" names a row of the core's table for
// block kNormalElementEQ.
bool resolves(const std::string& address)
{
    const auto slash = address.find('/');
    if (address.rfind("FE", 0) != 0 || slash == std::string::npos)
        return false;
    const std::string block = address.substr(2, slash - 2);
    const std::string param = address.substr(slash + 1);
    for (const auto& [blockName, table] : NS_LookupUtility::blockTables) {
        if (!blockName || block != blockName)
            continue;
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row)
            if (param == row->name)
                return true;
    }
    return false;
}

TEST(ELDetailTablesTest, RowsAreTheWindowsWidgetsOnceEach)
{
    ASSERT_EQ(std::size(kRows), 362U);
    std::map<FormKind, int> counts;
    std::set<std::string> names;
    for (const FormRow& row : kRows) {
        ++counts[row.kind];
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
    const std::map<FormKind, int> expected = {
        {FormKind::TabWidget, 1},
        {FormKind::TabPage, 7},
        {FormKind::GroupFrame, 8},
        {FormKind::TextSlider, 110},
        {FormKind::Fader, 110},
        {FormKind::Popup, 3},
        {FormKind::HotspotLabel, 1},
        {FormKind::Label, 122},
    };
    EXPECT_EQ(counts, expected);

    // Pages in tab order, each creating its group frames and their titles
    // before anything else.
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (kRows[i].kind == FormKind::TabPage)
            pages.push_back(kRows[i].name);
        if (kRows[i].kind == FormKind::GroupFrame) {
            const FormKind before = kRows[i - 1].kind;
            EXPECT_TRUE(before == FormKind::TabPage || before == FormKind::Label) << kRows[i].name;
            EXPECT_EQ(kRows[i + 1].kind, FormKind::Label) << kRows[i].name;
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{kOsc, kPitch, kFilterEG, kFilterScale, kAmpEG, kAmpScale, kLfo}));
}

// A value box and the fader with the next number sit side by side on one
// address, the caption above them; an address that is not in the core's
// tables is one of the rows init() takes out of use.
TEST(ELDetailTablesTest, EachCellsControlsShareAnAddressThatResolvesUnlessTakenOutOfUse)
{
    std::set<std::string> outOfUse;
    for (const FormInitAdjustment& adjustment : kRowsOutOfUse) {
        ASSERT_NE(rowNamed(adjustment.control), nullptr) << adjustment.control;
        if (adjustment.action == FormAdjustment::HideUnbind)
            outOfUse.insert(rowNamed(adjustment.control)->address);
    }
    EXPECT_EQ(outOfUse.size(), 7U);

    std::set<std::string> addresses;
    std::set<std::string> unresolved;
    for (const FormRow& row : kRows) {
        if (row.address)
            addresses.insert(row.address);
        if (row.address && !resolves(row.address))
            unresolved.insert(row.address);
        if (row.kind != FormKind::TextSlider)
            continue;
        const std::string number = std::string(row.name).substr(std::strlen("cTextSlider"));
        const FormRow* fader = rowNamed("cFader" + std::to_string(std::stoi(number) + 1));
        ASSERT_NE(fader, nullptr) << row.name;
        EXPECT_STREQ(fader->address, row.address) << row.name;
        EXPECT_STREQ(fader->parent, row.parent) << row.name;
        EXPECT_EQ(fader->rect.x, row.rect.x + 70) << row.name;
        // The Scaling Pan fader stands a pixel above its box.
        EXPECT_EQ(fader->rect.y, row.rect.y - (std::string(fader->name) == "cFader477" ? 1 : 0)) << row.name;
    }
    EXPECT_EQ(addresses.size(), 112U);
    EXPECT_EQ(unresolved, outOfUse);
}

// Labels whose text is their address show it untranslated; every one heads
// the cell bound to that address.
TEST(ELDetailTablesTest, AddressLabelsAndLookupPairsHeadTheirCells)
{
    auto headsCell = [](const FormRow& label, const char* address) {
        return std::any_of(std::begin(kRows), std::end(kRows), [&](const FormRow& box) {
            return box.kind == FormKind::TextSlider && std::strcmp(box.address, address) == 0
                   && std::strcmp(box.parent, label.parent) == 0 && box.rect.x == label.rect.x + 5
                   && box.rect.y == label.rect.y + 16;
        });
    };
    int addressLabels = 0;
    for (const FormRow& row : kRows) {
        if (row.kind != FormKind::Label || !(row.extras.flags & kFlagAddressText))
            continue;
        ++addressLabels;
        EXPECT_EQ(row.extras.text, nullptr) << row.name;
        EXPECT_TRUE(headsCell(row, row.address)) << row.name;
    }
    EXPECT_EQ(addressLabels, 8);

    for (const auto& [label, address] : kLookupPairs) {
        const FormRow* row = rowNamed(label);
        ASSERT_NE(row, nullptr) << label;
        EXPECT_STREQ(row->extras.text, "StaticText") << label;
        EXPECT_TRUE(headsCell(*row, address)) << label;
    }
}

// The chain names every control once, in creation order of their numbers,
// except the four of the extra column on "AMP EG"; each re-link skips
// only controls of rows taken out of use.
TEST(ELDetailTablesTest, FocusChainLinksEveryControlButTheExtraColumn)
{
    ASSERT_EQ(std::size(kFocusChain), 221U);
    const std::vector<std::string> chain(std::begin(kFocusChain), std::end(kFocusChain));
    EXPECT_EQ(std::set<std::string>(chain.begin(), chain.end()).size(), chain.size());
    // After the tab widget and the two wave controls, numbers only ascend.
    auto numberOf = [](const std::string& name) { return std::stoi(name.substr(name.find_first_of("0123456789"))); };
    for (std::size_t i = 4; i < chain.size(); ++i)
        EXPECT_LT(numberOf(chain[i - 1]), numberOf(chain[i])) << chain[i];
    const std::set<std::string> extraColumn = {"cTextSlider800", "cFader801", "cTextSlider802", "cFader803"};
    for (const FormRow& row : kRows) {
        const bool linked = std::find(chain.begin(), chain.end(), row.name) != chain.end();
        const bool expected =
            (isBoundKind(row.kind) || row.kind == FormKind::HotspotLabel || row.kind == FormKind::TabWidget)
            && !extraColumn.contains(row.name);
        EXPECT_EQ(linked, expected) << row.name;
    }

    std::set<std::string> hidden;
    for (const FormInitAdjustment& adjustment : kRowsOutOfUse)
        hidden.insert(adjustment.control);
    ASSERT_EQ(std::size(kFocusRelinks), 3U);
    for (const FormNameList link : kFocusRelinks) {
        ASSERT_EQ(link.size(), 2U);
        const auto from = std::find(chain.begin(), chain.end(), link[0]);
        const auto to = std::find(chain.begin(), chain.end(), link[1]);
        ASSERT_TRUE(from != chain.end() && to != chain.end()) << link[0];
        ASSERT_GT(to - from, 1) << link[0];
        EXPECT_TRUE(std::all_of(from + 1, to, [&](const std::string& name) { return hidden.contains(name); }))
            << link[0];
    }
}

} // namespace
