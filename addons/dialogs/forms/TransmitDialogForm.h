#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The transmit dialog's form: the list of what can be sent above a group box
// with the progress and Start or Stop in one place, Close at the foot.
namespace TransmitDialogForm {

inline constexpr FormSize kSize{313, 214};
inline constexpr const char* kCaption = "Transmit";
inline constexpr int kTypeEntries = 20;

// The type caption is drawn small in the caption family and reaches 12
// pixels further than the form drew it, the list starting that much later,
// so it stays whole at the larger fonts of a desktop screen.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Label, "TransmitTypeLabel", nullptr, {10, 10, 82, 41}, nullptr, kLookArial8, {.text = "TransmitType"}},
    {FormKind::ComboBox, "TransmitTypeComboBox", nullptr, {92, 20, 198, 20}, nullptr, kLookNone, {.maxCount = kTypeEntries, .visibleRows = kTypeEntries}},
    {FormKind::GroupBox, "GroupBox", nullptr, {10, 60, 281, 100}, nullptr, kLookNone, {.text = "Transmit", .alignment = Qt::AlignHCenter}},
    {FormKind::ProgressBar, "TransmitProgressBar", "GroupBox", {10, 20, 261, 31}, nullptr, kLookNone, {.flags = kFlagShowPercent}},
    {FormKind::PushButton, "StartButton", "GroupBox", {90, 60, 101, 31}, nullptr, kLookNone, {.text = "Start", .toolTip = ""}},
    {FormKind::PushButton, "StopButton", "GroupBox", {90, 60, 101, 31}, nullptr, kLookNone, {.text = "Stop", .toolTip = ""}},
    {FormKind::PushButton, "CloseButton", nullptr, {190, 170, 101, 31}, nullptr, kLookNone, {.text = "Close", .toolTip = ""}},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"CloseButton", "clicked()", "close()"},
    {"StartButton", "clicked()", "StartTransfer()"},
    {"StopButton", "clicked()", "stopTransfer()"},
};

inline constexpr const char* kTabChain[] = {"TransmitTypeComboBox", "StopButton", "StartButton", "CloseButton"};

} // namespace TransmitDialogForm
