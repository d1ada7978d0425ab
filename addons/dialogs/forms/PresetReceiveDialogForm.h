/*
 * Describes the dialog with two ways of placing widgets. The explanation and its two buttons are
 * arranged by layouts inside a container, while the widgets below have fixed rectangles and no
 * layout row. ReceiveProgressBar and Status overlap, as do StartButton and StopButton, so the code
 * that uses the form has to show one of each pair at a time. The buttons reach the dialog through
 * slots given by name, which its class has to offer.
 */
#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The preset receive dialog's form: the explanation beside Close and Setup,
// below it the progress bar and the red status sharing one place, and Start
// or Stop in one place at the foot.
namespace PresetReceiveDialogForm {

// The fixed rectangles have to fit in here: Status ends at 10 + 291 = 301 of 303 pixels across,
// the buttons at 201 + 25 = 226 of 237 down.
inline constexpr FormSize kSize{303, 237};
inline constexpr const char* kCaption = "Receive Preset Voices";

// The breaks start each sentence on a new line; the label also wraps words, so longer sentences
// fold within its width.
inline constexpr const char* kExplanation =
    "Preset Voice data must be loaded.\n"
    "In order to load Preset Voice data appropriate ports must be selected. \n"
    "Press the \"Setup\" button and select the ports, then press the \"Start\" button.";

// Used by CloseButton alone; SetupButton keeps the default policy.
inline constexpr FormSizePolicy kFixedPolicy{FormPolicy::Fixed, FormPolicy::Fixed};
// Keeps the text clear of the button column.
inline constexpr FormSize kTextSpacer{16, 20};
// Parts the two buttons, with Close at the top of the column and Setup at its foot.
inline constexpr FormSize kButtonSpacer{20, 40};

// "layout9" is the plain container of the upper layout.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Group, "layout9", nullptr, {12, 12, 284, 146}},
    {FormKind::Label, "textLabel1", "layout9", {}, nullptr, kLookNone, {.flags = kFlagWordWrap, .text = kExplanation, .alignment = Qt::AlignTop}},
    {FormKind::PushButton, "CloseButton", "layout9", {}, nullptr, kLookNone, {.text = "&Close", .sizePolicy = kFixedPolicy}},
    {FormKind::PushButton, "SetupButton", "layout9", {}, nullptr, kLookNone, {.text = "&Setup"}},
    {FormKind::ProgressBar, "ReceiveProgressBar", nullptr, {12, 172, 282, 22}, nullptr, kLookNone, {.flags = kFlagShowPercent}},
    {FormKind::Label, "Status", nullptr, {10, 172, 291, 21}, nullptr, kLookNone, {.text = "textLabel1", .textColor = {255, 0, 0}, .alignment = Qt::AlignCenter}},
    {FormKind::PushButton, "StartButton", nullptr, {112, 201, 82, 25}, nullptr, kLookNone, {.text = "Start"}},
    {FormKind::PushButton, "StopButton", nullptr, {111, 201, 82, 25}, nullptr, kLookNone, {.text = "Stop"}},
};

// "layout9" names two things: as the parent in the first row it is the container from kRows, and
// in the later rows it is the layout which that first row creates. The first row therefore has to
// stay first.
inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Horizontal, "layout9", "layout9", {}, 11, 6},
    {FormLayoutKind::Widget, "textLabel1", "layout9"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout9", {}, kFormKindDefault, kFormKindDefault, kTextSpacer},
    {FormLayoutKind::Vertical, "layout8", "layout9", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "CloseButton", "layout8"},
    {FormLayoutKind::VerticalSpacer, nullptr, "layout8", {}, kFormKindDefault, kFormKindDefault, kButtonSpacer},
    {FormLayoutKind::Widget, "SetupButton", "layout8"},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"StartButton", "clicked()", "StartTransfer()"},
    {"StopButton", "clicked()", "stopTransfer()"},
    {"CloseButton", "clicked()", "close()"},
    {"SetupButton", "clicked()", "launchSetup()"},
};

} // namespace PresetReceiveDialogForm
