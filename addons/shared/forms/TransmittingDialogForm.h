#pragma once

#include "addons/shared/formbuilder/FormTable.h"

// The transmitting dialog's form, compiled into the dialogs add-on and the
// voice library's monitor dialog: one progress bar, no buttons.
namespace TransmittingDialogForm {

inline constexpr FormSize kSize{340, 77};
inline constexpr const char* kCaption = "Transmitting bulk data.....";
// Shown until the first send of the dialog starts.
inline constexpr int kInitialProgress = 20;

inline constexpr FormRow kRows[] = {
    {FormKind::ProgressBar,
     "TransmitProgressBar",
     nullptr,
     {30, 30, 300, 31},
     nullptr,
     kLookNone,
     {.flags = kFlagShowPercent}},
};

} // namespace TransmittingDialogForm
