#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The receiving dialog's form: a progress bar in a group box, no buttons.
namespace ReceivingDialogForm {

inline constexpr FormSize kSize{332, 108};
inline constexpr const char* kCaption = "Receiving Bulk Data";

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::GroupBox, "groupBox6", nullptr, {10, 10, 311, 81}, nullptr, kLookNone, {.text = "Receive", .alignment = Qt::AlignHCenter}},
    {FormKind::ProgressBar, "ReceiveProgressBar", "groupBox6", {10, 30, 290, 31}},
};
// clang-format on

} // namespace ReceivingDialogForm
