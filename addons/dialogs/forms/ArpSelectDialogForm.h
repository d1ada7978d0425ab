#pragma once

#include "addons/dialogs/forms/ValueListForm.h"

// The arpeggio type or phrase list: every value by its text above OK and
// Cancel.
namespace ArpSelectDialogForm {

inline constexpr FormWindowSize kWindow{{274, 328}};
inline constexpr auto kRows = ValueListForm::rows("ArpListBox", kFlagDefault);
inline constexpr auto kLayouts = ValueListForm::layouts("ArpSelectDialogLayout", "ArpListBox");

inline constexpr FormWindowConnection kConnections[] = {
    {"BankCombo", "activated(int)", "selectBank(int)"},
    {"ArpListBox", "currentRowChanged(int)", "selectVoice(int)"},
    {"MonitorCheck", "stateChanged(int)", "selectVoice(int)"},
    {"OKButton", "clicked()", "accept()"},
    {"CancelButton", "clicked()", "reject()"},
};

} // namespace ArpSelectDialogForm
