/*
 * Describes the dialog as constant tables, including the entries of its chooser and its three
 * lists. The widgets are named in kRows, placed by kLayouts under the same names and put in tab
 * order by kTabChain, so a renamed widget has to be changed in each. The connections cover OK and
 * Cancel alone: choosing a list entry or ticking "Monitor" calls nothing through these tables.
 */
#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The voice list by category: a category or bank chooser above three columns
// of fixed lists, a "Monitor" check box and OK and Cancel below.
namespace VoiceListCategoryForm {

// The size is that of the whole window; the layouts divide it among the columns and the button
// row.
inline constexpr FormWindowSize kWindow{{492, 352}};

// The order fixes the index of each mode: 0 is "Category", 1 is "Bank".
inline constexpr const char* kSearchModes[] = {"Category", "Bank"};
// Code that goes by the row has to follow this order: rows 0 to 5 are the normal presets, 6 and 7
// the normal user banks, 8 is "GM", and 9 and 10 are the drum banks.
inline constexpr const char* kBanks[] = {"NORMAL PRESET1",
                                         "NORMAL PRESET2",
                                         "NORMAL PRESET3",
                                         "NORMAL PRESET4",
                                         "NORMAL PRESET5",
                                         "NORMAL PRESET6",
                                         "NORMAL USER1",
                                         "NORMAL USER2",
                                         "GM",
                                         "DRUM PRESET",
                                         "DRUM USER"};
// The letters run in step with the rows, from row 0 for "BANK A" to row 7 for "BANK H".
inline constexpr const char* kSubBanks[] = {
    "BANK A", "BANK B", "BANK C", "BANK D", "BANK E", "BANK F", "BANK G", "BANK H"};
// These entries are the same whichever bank and sub bank are highlighted, as the tables tie none
// of the lists to another.
inline constexpr const char* kPrograms[] = {"PRE1 A01 FullGrand", "PRE1 A02 Brite Grand", "PRE1 A03 Dark Grand"};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::ComboBox, "CategoryComboBox", nullptr, {}, nullptr, kLookNone, {.items = kSearchModes}},
    {FormKind::Label, "textLabel1", nullptr, {}, nullptr, kLookNone, {.text = "Bank", .alignment = Qt::AlignCenter}},
    {FormKind::ListBox, "listBox2", nullptr, {}, nullptr, kLookNone, {.items = kBanks}},
    {FormKind::Label, "textLabel2", nullptr, {}, nullptr, kLookNone, {.text = "Sub Bank", .alignment = Qt::AlignCenter}},
    {FormKind::ListBox, "listBox3", nullptr, {}, nullptr, kLookNone, {.items = kSubBanks}},
    {FormKind::Label, "textLabel3", nullptr, {}, nullptr, kLookNone, {.text = "Program Change", .alignment = Qt::AlignCenter}},
    {FormKind::ListBox, "listBox4", nullptr, {}, nullptr, kLookNone, {.items = kPrograms}},
    {FormKind::CheckBox, "MonitorCheckBox", nullptr, {}, nullptr, kLookNone, {.text = "Monitor"}},
    {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.text = "OK"}},
    {FormKind::PushButton, "CancelButton", nullptr, {}, nullptr, kLookNone, {.text = "Cancel"}},
};

// Two grids are nested. The outer one has the lists in row 0 and the button row in row 1; the
// inner one, "layout12", has the chooser in its own row 0, above the first column alone, and the
// three columns in row 1. Each column is a vertical layout, so a caption stays above its list. The
// unequal spacers, 61 and 81 pixels, set "Monitor" a little left of the middle of its part. Names
// such as "layout9" count within this form; other forms use them for different layouts.
inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Grid, "VoiceListCategoryLayout", nullptr, {}, 11, 6},
    {FormLayoutKind::Grid, "layout12", "VoiceListCategoryLayout", {0, 0}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "CategoryComboBox", "layout12", {0, 0}},
    {FormLayoutKind::Vertical, "layout9", "layout12", {1, 0}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "textLabel1", "layout9"},
    {FormLayoutKind::Widget, "listBox2", "layout9"},
    {FormLayoutKind::Vertical, "layout10", "layout12", {1, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "textLabel2", "layout10"},
    {FormLayoutKind::Widget, "listBox3", "layout10"},
    {FormLayoutKind::Vertical, "layout11", "layout12", {1, 2}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "textLabel3", "layout11"},
    {FormLayoutKind::Widget, "listBox4", "layout11"},
    {FormLayoutKind::Horizontal, "layout14", "VoiceListCategoryLayout", {1, 0}, kFormKindDefault, 6},
    {FormLayoutKind::Horizontal, "layout13", "layout14", {}, kFormKindDefault, 6},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout13", {}, kFormKindDefault, kFormKindDefault, {61, 20}},
    {FormLayoutKind::Widget, "MonitorCheckBox", "layout13"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout13", {}, kFormKindDefault, kFormKindDefault, {81, 20}},
    {FormLayoutKind::Horizontal, "layout4", "layout14", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "OKButton", "layout4"},
    {FormLayoutKind::Widget, "CancelButton", "layout4"},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"OKButton", "clicked()", "accept()"},
    {"CancelButton", "clicked()", "reject()"},
};

// Goes from the chooser through the lists from left to right and then along the bottom row. The
// captions are left out, as they take no input.
inline constexpr const char* kTabChain[] = {
    "CategoryComboBox", "listBox2", "listBox3", "listBox4", "MonitorCheckBox", "OKButton", "CancelButton"};

} // namespace VoiceListCategoryForm
