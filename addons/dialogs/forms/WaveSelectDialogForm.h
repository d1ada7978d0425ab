#pragma once

#include "addons/dialogs/forms/ValueListForm.h"

// The wave list: every wave by its text above OK and Cancel.
namespace WaveSelectDialogForm {

inline constexpr FormWindowSize kWindow{{263, 344}};
inline constexpr auto kRows = ValueListForm::rows("WaveListBox", kFlagNone);
inline constexpr auto kLayouts = ValueListForm::layouts("WaveSelectDialogLayout", "WaveListBox");

inline constexpr FormWindowConnection kConnections[] = {
    {"WaveListBox", "currentRowChanged(int)", "selectVoice(int)"},
    {"MonitorCheck", "stateChanged(int)", "selectVoice(int)"},
    {"OKButton", "clicked()", "accept()"},
    {"CancelButton", "clicked()", "reject()"},
};

} // namespace WaveSelectDialogForm
