#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The receive dialog's form: the list of what can be requested above a group
// box with the progress and Start or Stop in one place, Close at the foot.
namespace ReceiveDialogForm {

inline constexpr FormSize kSize{313, 212};
inline constexpr const char* kCaption = "Receive";
inline constexpr const char* kTitle = "Receive";

// The type caption is drawn small in the caption family and reaches 12
// pixels further than the form drew it, the list starting that much later,
// so it stays whole at the larger fonts of a desktop screen.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Label, "ReceiveTypeLabel", nullptr, {10, 10, 82, 41}, nullptr, kLookArial8, {.text = "ReceiveType"}},
    {FormKind::ComboBox, "ReceiveTypeComboBox", nullptr, {92, 20, 198, 20}},
    {FormKind::GroupBox, "GroupBox", nullptr, {10, 60, 281, 100}, nullptr, kLookNone, {.text = kTitle, .alignment = Qt::AlignHCenter}},
    {FormKind::ProgressBar, "ReceiveProgressBar", "GroupBox", {10, 20, 261, 31}, nullptr, kLookNone, {.flags = kFlagShowPercent}},
    {FormKind::PushButton, "StartButton", "GroupBox", {90, 60, 101, 31}, nullptr, kLookNone, {.text = "Start", .toolTip = ""}},
    {FormKind::PushButton, "StopButton", "GroupBox", {89, 60, 101, 31}, nullptr, kLookNone, {.text = "Stop", .toolTip = ""}},
    {FormKind::PushButton, "CloseButton", nullptr, {190, 170, 101, 31}, nullptr, kLookNone, {.text = "Close", .toolTip = ""}},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"CloseButton", "clicked()", "close()"},
    {"StartButton", "clicked()", "StartTransfer()"},
    {"StopButton", "clicked()", "stopTransfer()"},
};

inline constexpr const char* kTabChain[] = {"ReceiveTypeComboBox", "StopButton", "StartButton", "CloseButton"};

} // namespace ReceiveDialogForm
