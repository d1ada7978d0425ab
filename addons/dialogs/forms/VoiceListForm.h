#pragma once

#include "addons/shared/FormTable.h"

// The drum key's voice list: the search mode and bank side by side, the
// bank's voices below, the monitor box with OK and Cancel at the foot.
namespace VoiceListForm {

inline constexpr FormSize kSize{273, 313};
inline constexpr int kMaximumWidth = 300;

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::ComboBox, "SearchModeComboBox", nullptr, {11, 11, 120, 22}},
    {FormKind::ComboBox, "BankComboBox", nullptr, {137, 11, 125, 22}},
    {FormKind::ListBox, "VoiceListBox", nullptr, {11, 39, 251, 229}},
    {FormKind::CheckBox, "AuditionCheckBox", nullptr, {11, 274, 90, 28}, nullptr, kLookNone, {.text = "Monitor"}},
    {FormKind::PushButton, "OKButton", nullptr, {112, 274, 72, 28}, nullptr, kLookNone, {.flags = kFlagFixedSize, .text = "OK"}},
    {FormKind::PushButton, "CancelButton", nullptr, {190, 274, 72, 28}, nullptr, kLookNone, {.flags = kFlagFixedSize, .text = "Cancel"}},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"SearchModeComboBox", "activated(int)", "selectSearchMode(int)"},
    {"BankComboBox", "activated(int)", "selectBank(int)"},
    {"VoiceListBox", "currentRowChanged(int)", "selectVoice(int)"},
    {"AuditionCheckBox", "stateChanged(int)", "selectVoice(int)"},
    {"OKButton", "clicked()", "accept()"},
    {"CancelButton", "clicked()", "reject()"},
};

} // namespace VoiceListForm
