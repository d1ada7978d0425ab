/*
 * Describes the dialog as constant tables whose rows refer to each other by name. BankComboBox and
 * VoiceListBox have no entries here, so the dialog has to fill them. Both the list and the check
 * box call selectVoice(int): the number is a row in one case and a check state in the other, so it
 * does not by itself name a voice.
 */
#pragma once

#include "addons/shared/formbuilder/FormTable.h"

// The drum key's voice list: the search mode and the bank side by side, the
// bank's voices below, the monitor box with OK and Cancel at the foot.
namespace VoiceListForm {

// Set on the outermost layout alone; the nested ones pass kFormKindDefault.
inline constexpr int kMargin = 11;
// The same for all the layouts, which keeps the gaps even.
inline constexpr int kSpacing = 6;
// The limit of 300 lets the width grow by at most 27 pixels from 273, while 32767 leaves the
// height practically free.
inline constexpr FormWindowSize kWindow{{273, 313}, {}, {300, 32767}, {FormPolicy::Preferred, FormPolicy::Preferred}};

// With a single entry, index 0 is the one selectSearchMode(int) can get from a user's choice.
inline constexpr const char* kSearchModes[] = {"Bank"};
// Keeps OK and Cancel at their own size, so that spare width goes to the spacer beside them.
inline constexpr FormSizePolicy kFixed{FormPolicy::Fixed, FormPolicy::Fixed};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::ComboBox, "SearchModeComboBox", nullptr, {}, nullptr, kLookNone, {.items = kSearchModes}},
    {FormKind::ComboBox, "BankComboBox", nullptr},
    {FormKind::ListBox, "VoiceListBox", nullptr, {}, nullptr, kLookNone, {.minimumSize = {0, 200}}},
    {FormKind::CheckBox, "AuditionCheckBox", nullptr, {}, nullptr, kLookNone, {.text = "Monitor"}},
    {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.text = "OK", .sizePolicy = kFixed}},
    {FormKind::PushButton, "CancelButton", nullptr, {}, nullptr, kLookNone, {.text = "Cancel", .sizePolicy = kFixed}},
};

// The choosers share one row above the list in "layout13"; the button row hangs in the outer
// layout, below both. Its one spacer stands after the check box, which keeps "Monitor" at the left
// and pushes OK and Cancel to the right.
inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Vertical, "VoiceListLayout", nullptr, {}, kMargin, kSpacing},
    {FormLayoutKind::Vertical, "layout13", "VoiceListLayout", {}, kFormKindDefault, kSpacing},
    {FormLayoutKind::Horizontal, "unnamedLayout", "layout13", {}, kFormKindDefault, kSpacing},
    {FormLayoutKind::Widget, "SearchModeComboBox", "unnamedLayout"},
    {FormLayoutKind::Widget, "BankComboBox", "unnamedLayout"},
    {FormLayoutKind::Widget, "VoiceListBox", "layout13"},
    {FormLayoutKind::Horizontal, "layout15", "VoiceListLayout", {}, kFormKindDefault, kSpacing},
    {FormLayoutKind::Widget, "AuditionCheckBox", "layout15"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout15", {}, kFormKindDefault, kFormKindDefault, {20, 20}},
    {FormLayoutKind::Widget, "OKButton", "layout15"},
    {FormLayoutKind::Widget, "CancelButton", "layout15"},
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
