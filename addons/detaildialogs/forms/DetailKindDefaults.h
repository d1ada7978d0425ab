#pragma once

#include "addons/shared/FormTable.h"

// The colours and the value box and fader settings every detail form shares:
// cyan values on black with a focus rectangle, and the horizontal fader over
// its groove picture.
namespace DetailKindDefaults {

inline constexpr FormRgb kCyan{0, 255, 255};
inline constexpr FormRgb kBlack{0, 0, 0};
inline constexpr FormRgb kPaleCyan{155, 255, 255};
inline constexpr FormProperty kFocusRect[] = {{"enableFocusRect", true}};

inline constexpr FormKindDefaults kValueBox{.kind = FormKind::TextSlider,
                                            .textColor = kCyan,
                                            .backgroundColor = kBlack,
                                            .tableId = 0,
                                            .useTableId = true,
                                            .clickStepping = true,
                                            .properties = kFocusRect};

inline constexpr FormKindDefaults kFader{.kind = FormKind::Fader,
                                         .focusColor = kPaleCyan,
                                         .tableId = 0,
                                         .horizontal = true,
                                         .picture = "talvo_horzfader.png",
                                         .thumbPicture = "talvo_horzfaderthumb.png"};

} // namespace DetailKindDefaults
