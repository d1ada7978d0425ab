/*
 * Describes the dialog in a base form and an addition to it, which have to be applied in order.
 * kRows and kLayouts come first, since the additional rows hang in their "GroupBox" and "layout9".
 * Then the widgets named in kRemoteRows leave the grid, which frees its row 3 for kChannelRows and
 * kChannelLayouts. The tab chain names the channel list as well, so it is complete only after that
 * step. The port lists and the interval list have no entries in the tables and are left for the
 * dialog to fill; an index into the interval list is meant to be an index into kIntervals, so that
 * index 2 stands for 30 ms.
 */
#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The setup dialog's form: a group box with the grid of ports, device
// number, bulk interval and dial mode, and OK and Cancel below it. The
// remote port rows are part of the form; the dialog takes them out.
namespace SetupDialogForm {

// Gives the size alone and leaves the other window fields at their defaults. No row has a
// rectangle of its own, because the layouts place all the widgets.
inline constexpr FormWindowSize kWindow{{397, 255}};

// Sets each caption against the field to its right and level with the middle of it, however long
// the caption is.
inline constexpr int kLabelAlignment = Qt::AlignRight | Qt::AlignVCenter;
// Shared by the field rows and the button row. After a field it takes up the rest of the row, so
// that a list with short entries is not drawn across the whole column.
inline constexpr FormSize kSpacer{40, 20};

// Serves both the device number and the MIDI channel. The text is one more than the index of its
// entry: index 0 shows "1" and index 15 shows "16", so code that works with the index has to allow
// for the difference.
inline constexpr const char* kNumbers[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};
// The order fixes the index of each mode, 0 for "Rotate" and 1 for the other, so new modes belong
// at the end if indexes are kept anywhere.
inline constexpr const char* kDialModes[] = {"Rotate", "Up/Down or Left/Right"};

// The bulk interval of each entry of the interval list, in ms.
inline constexpr int kIntervals[] = {15, 20, 30, 50, 100};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::GroupBox, "GroupBox", nullptr, {}, nullptr, kLookNone, {.text = ""}},
    {FormKind::Label, "MIDIInRemotePortLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "MIDI In Remote Port :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "MIDIInRemoteComboBox", "GroupBox"},
    {FormKind::Label, "MIDIInLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "MIDI In Port :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "MIDIInComboBox", "GroupBox"},
    {FormKind::Label, "MIDIOutLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "MIDI Out Port :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "MIDIOutComboBox", "GroupBox"},
    {FormKind::Label, "MIDIOutRemoteLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "MIDI Out Remote Port :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "MIDIOutRemoteComboBox", "GroupBox"},
    {FormKind::Label, "DeviceNoLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "Device No. :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "DeviceNoComboBox", "GroupBox", {}, nullptr, kLookNone, {.items = kNumbers}},
    {FormKind::Label, "DumpIntervalLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "Bulk Interval :", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "DumpIntervalComboBox", "GroupBox"},
    {FormKind::Label, "DialMovementLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "Dial Mouse Control:", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "DialMovementComboBox", "GroupBox", {}, nullptr, kLookNone, {.items = kDialModes}},
    {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.text = "OK"}},
    {FormKind::PushButton, "CancelButton", nullptr, {}, nullptr, kLookNone, {.text = "Cancel"}},
};

// The group box is placed in "layout28" as a widget and is then itself the parent of
// "GroupBoxLayout", which holds the grid "layout9" at its top. The grid has rows 0 to 6, with
// captions in column 0 and fields in column 1. The port lists sit directly in their cells and can
// use the full column; the last three fields each share a horizontal layout with a spacer. In
// "layout27" spacers stand before, between and after OK and Cancel, which spreads the two buttons
// over the width.
inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Vertical, "SetupDialogLayout", nullptr, {}, 11, 6},
    {FormLayoutKind::Vertical, "layout28", "SetupDialogLayout", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "GroupBox", "layout28"},
    {FormLayoutKind::Vertical, "GroupBoxLayout", "GroupBox", {}, 11, 6, {}, Qt::AlignTop},
    {FormLayoutKind::Grid, "layout9", "GroupBoxLayout", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "MIDIInRemotePortLabel", "layout9", {0, 0}},
    {FormLayoutKind::Widget, "MIDIInRemoteComboBox", "layout9", {0, 1}},
    {FormLayoutKind::Widget, "MIDIInLabel", "layout9", {1, 0}},
    {FormLayoutKind::Widget, "MIDIInComboBox", "layout9", {1, 1}},
    {FormLayoutKind::Widget, "MIDIOutLabel", "layout9", {2, 0}},
    {FormLayoutKind::Widget, "MIDIOutComboBox", "layout9", {2, 1}},
    {FormLayoutKind::Widget, "MIDIOutRemoteLabel", "layout9", {3, 0}},
    {FormLayoutKind::Widget, "MIDIOutRemoteComboBox", "layout9", {3, 1}},
    {FormLayoutKind::Widget, "DeviceNoLabel", "layout9", {4, 0}},
    {FormLayoutKind::Horizontal, "layout5", "layout9", {4, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "DeviceNoComboBox", "layout5"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout5", {}, kFormKindDefault, kFormKindDefault, kSpacer},
    {FormLayoutKind::Widget, "DumpIntervalLabel", "layout9", {5, 0}},
    {FormLayoutKind::Horizontal, "layout6", "layout9", {5, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "DumpIntervalComboBox", "layout6"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout6", {}, kFormKindDefault, kFormKindDefault, kSpacer},
    {FormLayoutKind::Widget, "DialMovementLabel", "layout9", {6, 0}},
    {FormLayoutKind::Horizontal, "layout22", "layout9", {6, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "DialMovementComboBox", "layout22"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout22", {}, kFormKindDefault, kFormKindDefault, kSpacer},
    {FormLayoutKind::Horizontal, "layout27", "layout28", {}, kFormKindDefault, 6},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout27", {}, kFormKindDefault, kFormKindDefault, kSpacer},
    {FormLayoutKind::Widget, "OKButton", "layout27"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout27", {}, kFormKindDefault, kFormKindDefault, kSpacer},
    {FormLayoutKind::Widget, "CancelButton", "layout27"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout27", {}, kFormKindDefault, kFormKindDefault, kSpacer},
};

// The MIDI channel row, which the dialog adds where the remote output row was.
inline constexpr FormRow kChannelRows[] = {
    {FormKind::Label, "MidiChannelLabel", "GroupBox", {}, nullptr, kLookNone, {.text = "MIDI Ch:", .alignment = kLabelAlignment}},
    {FormKind::ComboBox, "MIDIChannelComboBox", "GroupBox", {}, nullptr, kLookNone, {.items = kNumbers}},
};

// Cells (3, 0) and (3, 1) are those of MIDIOutRemoteLabel and MIDIOutRemoteComboBox in kLayouts.
// These have to be out of the grid first, or two widgets would lie in the same cell. Row 0, the
// remote input, gets no replacement.
inline constexpr FormLayoutRow kChannelLayouts[] = {
    {FormLayoutKind::Widget, "MidiChannelLabel", "layout9", {3, 0}},
    {FormLayoutKind::Horizontal, "midichannellayout", "layout9", {3, 1}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "MIDIChannelComboBox", "midichannellayout"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "midichannellayout", {}, kFormKindDefault, kFormKindDefault, kSpacer},
};
// clang-format on

// Hidden and taken out of the grid.
inline constexpr const char* kRemoteRows[] = {
    "MIDIInRemotePortLabel", "MIDIInRemoteComboBox", "MIDIOutRemoteLabel", "MIDIOutRemoteComboBox"};

// Signals and slots are given as text, so a misspelt name is not caught as a misspelt function
// would be. accept() and reject() are slots of QDialog, which a dialog class can override to save
// or drop its settings.
inline constexpr FormWindowConnection kConnections[] = {
    {"OKButton", "clicked()", "accept()"},
    {"CancelButton", "clicked()", "reject()"},
};

// Follows the grid from top to bottom and then the buttons. The remote lists are left out because
// they are hidden, and MIDIChannelComboBox, which comes from kChannelRows, stands third to match
// its place in grid row 3.
inline constexpr const char* kTabChain[] = {"MIDIInComboBox",
                                            "MIDIOutComboBox",
                                            "MIDIChannelComboBox",
                                            "DeviceNoComboBox",
                                            "DumpIntervalComboBox",
                                            "DialMovementComboBox",
                                            "OKButton",
                                            "CancelButton"};

} // namespace SetupDialogForm
