#pragma once

#include "addons/shared/FormTable.h"

#include <array>

// The form shared by the arpeggio type list and the wave list: a bank row
// that both hide, the list of values, and the monitor box with OK and
// Cancel at the foot. The list's name, the window's size and whether OK is
// the default button differ.
namespace ValueListForm {

// The rows that go when the dialog runs, so the list fills the window.
inline constexpr const char* kBankRow[] = {"BankCombo", "textLabel1"};

inline constexpr int kMargin = 11;
inline constexpr int kSpacing = 6;
inline constexpr int kRowHeight = 22;
inline constexpr int kButtonWidth = 72;
inline constexpr int kButtonHeight = 28;

constexpr std::array<FormRow, 6> rows(const char* listName, FormSize size, std::uint16_t okFlags)
{
    const int width = size.w - 2 * kMargin;
    const int footY = size.h - kMargin - kButtonHeight;
    const int listY = kMargin + 2 * (kRowHeight + kSpacing);
    const int cancelX = size.w - kMargin - kButtonWidth;
    const int okX = cancelX - kSpacing - kButtonWidth;
    return {{
        {FormKind::Label,
         "textLabel1",
         nullptr,
         {kMargin, kMargin, width, kRowHeight},
         nullptr,
         kLookNone,
         {.text = "Bank:"}},
        {FormKind::ComboBox, "BankCombo", nullptr, {kMargin, kMargin + kRowHeight + kSpacing, width, kRowHeight}},
        {FormKind::ListBox, listName, nullptr, {kMargin, listY, width, footY - kSpacing - listY}},
        {FormKind::CheckBox,
         "MonitorCheck",
         nullptr,
         {kMargin, footY, okX - kSpacing - kMargin, kButtonHeight},
         nullptr,
         kLookNone,
         {.text = "Monitor"}},
        {FormKind::PushButton,
         "OKButton",
         nullptr,
         {okX, footY, kButtonWidth, kButtonHeight},
         nullptr,
         kLookNone,
         {.flags = okFlags, .text = "OK"}},
        {FormKind::PushButton,
         "CancelButton",
         nullptr,
         {cancelX, footY, kButtonWidth, kButtonHeight},
         nullptr,
         kLookNone,
         {.text = "Cancel"}},
    }};
}

} // namespace ValueListForm
