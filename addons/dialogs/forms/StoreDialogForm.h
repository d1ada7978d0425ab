#pragma once

#include "addons/shared/formbuilder/FormTable.h"

// The store dialog's form: the voice's name and the bank above, the bank's
// voices below, Store and Cancel at the foot.
namespace StoreDialogForm {

inline constexpr FormSize kSize{294, 373};
inline constexpr int kNameLength = 10;
inline constexpr int kBankEntries = 20;

inline constexpr FormColumn kVoiceColumns[] = {{"No."}, {"Voice Name", 300}};

// The captions are drawn small in the caption family and reach left to the
// group's edge, with the fields moved right for them, so both stay whole
// beside their fields at a screen's usual 96 dots per inch.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::GroupBox, "groupBox1", nullptr, {11, 1, 270, 70}},
    {FormKind::Label, "VoiceNameLabel", "groupBox1", {4, 10, 88, 21}, nullptr, kLookArial8, {.text = "Voice Name:"}},
    {FormKind::LineEdit, "cVoiceNameEdit", "groupBox1", {94, 10, 166, 20}, nullptr, kLookNone, {.maxLength = kNameLength}},
    {FormKind::Label, "MemoryBankLabel", "groupBox1", {4, 40, 88, 20}, nullptr, kLookArial8, {.text = "Memory Bank:"}},
    {FormKind::ComboBox, "MemBankComboBox", "groupBox1", {94, 40, 166, 20}, nullptr, kLookNone, {.maxCount = kBankEntries, .visibleRows = kBankEntries}},
    {FormKind::TreeWidget, "cVoiceList", nullptr, {10, 80, 271, 240}, nullptr, kLookNone, {.listColumns = kVoiceColumns}},
    {FormKind::PushButton, "StoreButton", nullptr, {80, 330, 101, 31}, nullptr, kLookNone, {.flags = kFlagDefault, .text = "Store", .shortcut = "Return"}},
    {FormKind::PushButton, "CancelButton", nullptr, {190, 330, 101, 31}, nullptr, kLookNone, {.text = "Cancel", .shortcut = "Esc"}},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"CancelButton", "clicked()", "CancelButton_clicked()"},
    {"StoreButton", "clicked()", "StoreButton_clicked()"},
    {"MemBankComboBox", "activated(int)", "MemBankComboBox_activated(int)"},
    {"cVoiceNameEdit", "textChanged(QString)", "checkInputVoiceName(QString)"},
};

inline constexpr const char* kTabChain[] = {"MemBankComboBox", "StoreButton", "CancelButton"};

} // namespace StoreDialogForm
