#pragma once

#include "addons/shared/formbuilder/FormTable.h"

// The colours and the control kind that the editor windows of every add-on
// share.
namespace FormKinds {

inline constexpr FormRgb kBlack{0, 0, 0};
inline constexpr FormRgb kCyan{0, 255, 255};
inline constexpr FormRgb kFocusCyan{155, 255, 255};

// A popup of black text on black with a focus rectangle, greyed while
// disabled: its list in one column, its label as wide as its text.
inline constexpr FormKindDefaults kBlackTextPopup{.kind = FormKind::Popup,
                                                  .textColor = kBlack,
                                                  .backgroundColor = kBlack,
                                                  .focusColor = kFocusCyan,
                                                  .buttonTextColor = kCyan,
                                                  .columns = 1,
                                                  .labelSizeToContents = true,
                                                  .grouping = false,
                                                  .enableFocusRect = true,
                                                  .greyOnDisable = true};

} // namespace FormKinds
