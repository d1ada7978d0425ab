#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <array>

// The form shared by the arpeggio type list and the wave list: a bank row
// that both take out when they run, the list of values, and the monitor box
// with OK and Cancel at the foot. The names of the outer layout and of the
// list, the window's size and whether OK is the default button differ.
namespace ValueListForm {

// The rows that go when the dialog runs, so the list fills the window.
inline constexpr const char* kBankRow[] = {"BankCombo", "textLabel1"};
inline constexpr const char* kBanks[] = {"Preset", "User"};

inline constexpr int kMargin = 11;
inline constexpr int kSpacing = 6;

constexpr std::array<FormRow, 6> rows(const char* listName, std::uint16_t okFlags)
{
    return {{
        {FormKind::Label, "textLabel1", nullptr, {}, nullptr, kLookNone, {.text = "Bank:"}},
        {FormKind::ComboBox, "BankCombo", nullptr, {}, nullptr, kLookNone, {.items = kBanks}},
        {FormKind::ListBox, listName, nullptr},
        {FormKind::CheckBox, "MonitorCheck", nullptr, {}, nullptr, kLookNone, {.text = "Monitor"}},
        {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.flags = okFlags, .text = "OK"}},
        {FormKind::PushButton, "CancelButton", nullptr, {}, nullptr, kLookNone, {.text = "Cancel"}},
    }};
}

constexpr std::array<FormLayoutRow, 9> layouts(const char* outerName, const char* listName)
{
    return {{
        {FormLayoutKind::Vertical, outerName, nullptr, {}, kMargin, kSpacing},
        {FormLayoutKind::Vertical, "layout5", outerName, {}, kFormKindDefault, kSpacing},
        {FormLayoutKind::Widget, "textLabel1", "layout5"},
        {FormLayoutKind::Widget, "BankCombo", "layout5"},
        {FormLayoutKind::Widget, listName, "layout5"},
        {FormLayoutKind::Horizontal, "layout4", "layout5", {}, kFormKindDefault, kSpacing},
        {FormLayoutKind::Widget, "MonitorCheck", "layout4"},
        {FormLayoutKind::Widget, "OKButton", "layout4"},
        {FormLayoutKind::Widget, "CancelButton", "layout4"},
    }};
}

} // namespace ValueListForm
